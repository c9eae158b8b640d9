#pragma once
// "Mantención de asignaturas por profesor": a teacher's subjects per course and year, assigned from
// the grade's subjects and taken back. The rules and writes are academic/asignacion_profesores.h.

#include "academic/courses/asignacion_profesores.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kalmeo::academic {

class BusquedaProfesor;

class Form_man_asi_x_prof : public QWidget {
    Q_OBJECT
public:
    // nullptr (after telling the user) when the user does not reach its menu item.
    static Form_man_asi_x_prof* Abre();
    Form_man_asi_x_prof();

    // The handlers, as the window's events call them.
    void EligeProfesor(const ProfesorEncontrado& profesor);
    void cmb_mod_asi_prof_Click();
    void cmb_numgra_asi_prof_Click();
    void cmb_let_cur_asi_prof_Click();
    void Cmb_Agno_Click();
    void Btn_asigna_asi_Click();
    void btn_quita_asi_Click();
    void btn_lim_asi_prof_Click();

private:
    void CargaAsignaturas();
    std::optional<CursoProfesor> curso() const;
    QString rutProfesor() const;
    static void llenaLista(QListWidget* lista, const std::vector<AsignaturaItem>& items);
    static std::optional<AsignaturaItem> itemElegido(const QListWidget* lista);

    QComboBox* Cmb_Agno;
    QLineEdit* txt_nom_asi_prof;
    QListWidget* lst_nom_asi_prof;
    QLineEdit* txt_rut_asi_prof;
    QLineEdit* txt_dig_asi_prof;
    QComboBox* cmb_mod_asi_prof;
    QComboBox* cmb_numgra_asi_prof;
    QComboBox* cmb_let_cur_asi_prof;
    QListWidget* lst_asi_existentes;
    QListWidget* lst_asi_asignadas;
    QPushButton* Btn_asigna_asi;
    QPushButton* btn_quita_asi;
    QPushButton* btn_lim_asi_prof;
    QPushButton* btn_cerr_asi_prof;
    BusquedaProfesor* busqueda_;
};

}  // namespace kalmeo::academic
