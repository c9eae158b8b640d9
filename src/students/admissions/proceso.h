#pragma once
// The applicant's road through admission as the process window `Form_NFicha_PRoceso` shows it: the
// hand-off state the results and enrolment windows read when they load, the applicant's
// application, the state sentence (`verEstado`), which steps are open, the campus rules of the
// result and the enrolment window, and the annulment of a withdrawal.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kalmeo::students {

// What the process window hands to the windows it opens. `run_actual` is set just before the
// results or enrolment window opens; `proceso` is 1 while the process window is open.
struct ContextoProceso {
    QString run_actual;
    int proceso = 0;
    QString EtapaProceso;  // the step a withdrawal made from the process window records
};
ContextoProceso& contextoProceso();

// Whether a results or enrolment window opening now was opened by the process window.
bool abiertoDesdeProceso();

// The applicant's application row (`postulaciones`).
struct Postulacion {
    QString ciAlu;
    std::optional<QDateTime> horaEvaluacion;  // date and hour of the test
    std::optional<int> anno;
    QString codJor;
    QString fechaPostulacion;  // as stored: "yyyy-mm-dd", "0000-00-00" or empty
    std::optional<int> resultado;
    QString situacion;
};
// The applicant's application (the newest by application date when there are several).
std::optional<Postulacion> LeePostulacion(const QString& run, platform::Connection& cn);

// The state sentence of an applicant, from the application (none: never applied), the working year
// and today's date.
QString FraseEstado(const std::optional<Postulacion>& postulacion, int annoActual, const QDate& hoy);
// verEstado: the sentence of the trimmed RUN; empty for a blank RUN.
QString verEstado(const QString& run, int annoActual, const QDate& hoy, platform::Connection& cn);

// Which steps the refresh leaves open.
struct Pasos {
    bool postulacion = false;  // "Postulación"
    bool nota = false;         // "Asignación de Nota"
    bool matricular = false;   // "Matricular"
    QString fechaPrueba, horaPrueba, fechaPostulacion;  // the frame's boxes: dd-mm-yyyy, HH:MM
};
Pasos PasosProceso(const QString& ciAlu, const std::optional<Postulacion>& postulacion);
// A result that offers enrolment (10 to 70 inclusive).
bool ResultadoMatriculable(std::optional<int> resultado);

// The campus's scale of test results, by the campus code (cfg CODVQ).
struct EscalaResultado {
    int digitos = 2;   // the result box's length
    QString signo;     // shown beside the result box
    int maximo = 70;
    int aprobacion = 40;
    bool exigeSetenta = false;  // the CRM counts an accepted applicant only from 70 up
};
EscalaResultado escalaResultado(const QString& codigoCampus);
// The campus code as cfg holds it now; empty when there is none.
QString CodigoCampus(platform::Connection& cn);

// The enrolment window of the campus: the one "Alumnos Nuevos sin curso" opens there.
QString ventanaMatricula(const QString& codigoCampus);

// "Anular Renuncia": deletes every withdrawal of the typed RUN. The message to show, if any.
std::optional<platform::MessageRequest> AnulaRenuncia(const QString& run, platform::Connection& cn);

}  // namespace kalmeo::students
