#pragma once
// "Observación retiro" (`Form_observacion_retiro`): a student withdrawn in the working year, found
// by name or RUN, and his withdrawal report (`alumno_baja`). The withdrawal step of the application
// results opens it with the student's name and RUN written into its two boxes.

#include "common/ui/apertura_observacion.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QPushButton;

namespace kalmeo::students {

class BusquedaAlumnoUi;

class Form_observacion_retiro : public QWidget, public common::RecibeAperturaObservacion {
    Q_OBJECT
public:
    explicit Form_observacion_retiro(QWidget* parent = nullptr);

    void Command1_Click();
    // The withdrawal step's student: his name, then his RUN, written into the search boxes as typing
    // them would (each write searches).
    void prellena(const common::AperturaObservacion& apertura) override;

    BusquedaAlumnoUi* busqueda;
    QPushButton* Command1;
    QPushButton* btnOtroProfesor;
    platform::report::ReportControl cr_obs;
};

}  // namespace kalmeo::students
