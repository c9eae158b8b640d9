#pragma once
// What the early-end and remarks windows record on a student's class-list rows of the working
// year: the early end of the year (`Form_terminoant`) on the open row, and the remarks of the
// enrolment register (`Form_observacion_registro`) on every row of the year, with the school site
// of the enrolment at the campuses that show it. A record that finds no row says so.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QString>

#include <optional>

namespace kalmeo::students {

// --- Early end -------------------------------------------------------------------------------------

struct DatosTermino {
    QString codEns, desEns, letCur;
    int numGra = 0;
    QString apoderado;  // names and two surnames
    QString estado;     // "ACTIVO", "RETIRADO" or empty
    QString razon;      // the recorded reason; empty: none recorded
    QDate termino;
};
DatosTermino CargaDatosTermino(const QString& ciAlu, int agno, platform::Connection& cn);

inline constexpr int kLargoRazonTermino = 20;

// Records (or, with `anula`, cancels) the early end on the open row; the message tells what came of it
// (nothing to tell after a record that changed the row).
struct ResultadoTermino {
    bool hecho = false;
    std::optional<platform::MessageRequest> mensaje;
};
ResultadoTermino RegistraTermino(const QString& ciAlu, int agno, const QDate& fecha, const QString& razon,
                                 platform::Connection& cn);
ResultadoTermino AnulaTermino(const QString& ciAlu, int agno, platform::Connection& cn);

// --- Enrolment-register remarks ------------------------------------------------------------------

inline constexpr int kLargoObservacion = 50;

// Whether the campus shows the school site: `cfg` CODVQ read now, QRF001 and QRG001.
bool MuestraSitio(platform::Connection& cn);

struct ObservacionAlumno {
    QString localEscolar;
    std::optional<QString> observacion;  // none: no class-list row of the year
};
ObservacionAlumno CargaObservacion(const QString& ciAlu, int agno, platform::Connection& cn);

// "Asignar": the remarks on every class-list row of the student and year and, where the site is
// shown (`sitio` given), the site of the year's enrolment, in one transaction.
platform::MessageRequest AsignaObservacion(const QString& ciAlu, int agno, const std::optional<QString>& sitio,
                                           const QString& observacion, platform::Connection& cn);

// --- Withdrawal report -----------------------------------------------------------------------------

// The teaching type's name in the withdrawal report ("Play Group" for any code not named).
QString EnsenanzaRetiro(const QString& codEns);

// The eleven formula fields of `alumno_baja` for the RUN, each "name = 'value'". The withdrawal date
// and the course come from the working year's withdrawal (inactive enrolment, course row not closed
// by a change); a RUN without one takes the first withdrawal date of any year and the first course
// row of the year. An empty RUN gives no formulas and a message.
struct InformeRetiro {
    QStringList formulas;
    std::optional<platform::MessageRequest> aviso;
};
InformeRetiro FormulasRetiro(const QString& rut, int agno, const QTime& hora, platform::Connection& cn);

}  // namespace kalmeo::students
