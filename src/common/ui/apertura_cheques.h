#pragma once
// Opening the cheque intake window pre-filled, from the cash desk after a payment by cheque and from
// enrolment when the guardian's cheques are missing. The caller never includes the intake's headers:
//
//   common::AperturaCheques a;
//   a.nombreAlumno = "PEREZ SOTO ANA";  a.runAlumno = "22334455-0";
//   a.agno = 2026;                        // cash desk: fills school, guardian and grids at once
//   // enrolment instead: a.nombreApoderado = "..."; a.rutApoderado = "..."; (no year)
//   common::AbreIngresoCheques(a);        // or AbreIngresoCheques(a, "Form_Ingreso_Cheques_tol")
//
// The window opens (or comes forward) modeless with the student's name and RUN written without
// searching and both boxes locked; with a year it selects it and shows the student at once, without
// one it shows the guardian given and waits for "Ver Alumno" or a choice of year.

#include <QString>

#include <optional>

class QWidget;

namespace kalmeo::common {

struct AperturaCheques {
    QString nombreAlumno, runAlumno;
    std::optional<int> agno;
    QString nombreApoderado, rutApoderado;  // written only when not empty
};

// What an intake window offers its openers.
class RecibeAperturaCheques {
public:
    virtual ~RecibeAperturaCheques() = default;
    virtual void prellena(const AperturaCheques& apertura) = 0;
};

// Opens the named intake window and pre-fills it; nullptr when it could not open.
QWidget* AbreIngresoCheques(const AperturaCheques& apertura,
                            const QString& ventana = QStringLiteral("Form_Ingreso_Cheques"));

}  // namespace kalmeo::common
