#pragma once
// "Informe Alumnos Becados": rebuilds the year's scholarship holders and prints the reserved list
// of the chosen courses.

#include "finance/scholarships/informe_becas.h"

#include <QList>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

class Form_InformeBecas : public QWidget {
    Q_OBJECT
public:
    // `modo`: ModoBecados as the menu left it; anything but "becados" loads nothing more.
    explicit Form_InformeBecas(const QString& modo, QWidget* parent = nullptr);

    void HideFrameBecados();

    // Handlers, public for the tests as the buttons call them.
    void cmb_modalidad_becados_Click();
    void chk_todos_cursos_becados_Click();
    void btn_rep_cursos_Click();

    // What the window holds for "Generar Reporte".
    SeleccionBecados Seleccion() const;
    const QList<CursoBecado>& cursos() const { return cursos_; }

    QGroupBox* Frame_cursos_becados = nullptr;
    QComboBox* Cmb_anho_Becados = nullptr;
    QComboBox* cmb_modalidad_becados = nullptr;
    QListWidget* lst_cursos_becados = nullptr;
    QCheckBox* chk_todos_cursos_becados = nullptr;
    QRadioButton* Option_vulnerable = nullptr;
    QRadioButton* Option_todas = nullptr;
    QRadioButton* Option_Libre = nullptr;
    QRadioButton* Option_Economica = nullptr;
    std::array<QRadioButton*, 2> opt_destino_cartola{};
    QPushButton* btn_rep_cursos = nullptr;
    QPushButton* btn_can_cursos = nullptr;

private:
    void lanza(const InformeBecados& informe);

    QList<CursoBecado> cursos_;  // the grade and letter of each list item, at its position
};

}  // namespace kalmeo::finance
