#pragma once
// "Mantención de Talleres por Profesor": a teacher found by name, a course chosen, and the grade's
// workshops given to or taken from the teacher there (academic/talleres_profesor.h). Both lists are
// emptied whenever the year, teaching type or grade change, so what they show is the course acted on.

#include "academic/workshops/talleres_profesor.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::academic {

class SelectorTalleres;

class Form_mant_tall_x_prof : public QWidget {
    Q_OBJECT
public:
    static Form_mant_tall_x_prof* Abre();
    Form_mant_tall_x_prof();

    void txt_nombre_Change();
    void lst_nombre_DblClick();
    void CargaListas();
    void Btn_asigna_asi_Click();
    void btn_quita_asi_Click();
    void btn_lim_asi_prof_Click();

    SelectorTalleres* selector() const { return selector_; }

private:
    data::CursoTaller curso() const;
    static void llenaTalleres(QListWidget* lista, const std::vector<TallerItem>& items);
    static const TallerItem* elegido(const QListWidget* lista, const std::vector<TallerItem>& items);

    SelectorTalleres* selector_;
    QLineEdit* txt_nombre;
    QListWidget* lst_nombre;
    QLineEdit* txt_rut;
    QListWidget* lst_existentes;
    QListWidget* lst_asignadas;
    QPushButton* Btn_asigna_asi;
    QPushButton* btn_quita_asi;
    QPushButton* btn_lim_asi_prof;
    QPushButton* btn_cerr_asi_prof;
    std::vector<ProfesorTaller> encontrados_;
    ProfesorTaller profesor_;
    std::vector<TallerItem> disponibles_, asignados_;
};

}  // namespace kalmeo::academic
