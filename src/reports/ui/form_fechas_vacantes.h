#pragma once
// The vacancy frame of FormFechas ("Seleccione tipo de informe"): the scenario of the vacancy
// projection, which "Aceptar" opens with it. Offered through "Herramientas" as "Proyección de
// Vacantes", since no menu item opens the chooser in this mode.

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kalmeo::reports {

class FormFechasVacantes : public QWidget {
    Q_OBJECT
public:
    explicit FormFechasVacantes(QWidget* parent = nullptr);
    // Opens the projection in the chosen scenario (none chosen: the scenario of the last choice,
    // at first none) and closes.
    void btn_acep_vacantes_Click();

    QGroupBox* Frame_Vacantes;
    QRadioButton* Opt_vacantes[3];
    QPushButton* btn_acep_vacantes;

private:
    int escenario_ = 0;
};

}  // namespace kalmeo::reports
