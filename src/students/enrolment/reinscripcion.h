#pragma once
// The one-by-one next-year re-enrolment save of `Form_Matr_Alu_Act_Prox_Agno` after its blocking
// checks: the guardian link of the next year, then the enrolment created, rewritten or removed with
// its logs, audit line, payment flags, fee plan and accounting snapshots.
//
// The link is committed at once and alone (a later stop keeps it). Everything after it is one
// transaction under the lock of the student's applicant row, which re-reads the enrolment state the
// window decided from and refuses a state another workstation changed; a fee plan that cannot be
// rebuilt rolls it all back. The messages come back in the result, for after the commit.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

struct SolicitudReinscripcion {
    QString ciAlu;
    int agno = 0;  // Y, the year of the grid's row; the enrolment is for Y + 1
    QString codEns;
    int numGra = 0;
    QString codJor;
    bool matricular = false;  // "Matricular" ticked (or grey): the enrolment is confirmed
    bool cargos = false;      // "Creación de cargos": create or rewrite; off: remove
    bool repite = false;
    QDate fechaPanel;         // the enrolment date of the panel
    int pago = -1;            // 0 "No Paga", 1 "Cuponera", 2 "Contado", 3 "Cheque"
    int beca = -1;            // 0 "Sin Beca", 1 "Beca 100%", 2 "Beca 50%"
    bool contadoCheque = false, contadoTransferencia = false;
};

enum class VinculoProximo { Existente, Copiado, SinVinculo };
// The student's guardian link of Y + 1, copied from the first one of Y when missing, committed alone.
VinculoProximo AseguraVinculoProximo(const QString& ciAlu, int agno, platform::Connection& cn);

struct EstadoReinscripcion {
    qint64 cuenta = 0;  // active enrolments of Y + 1
    QDate fecMat;       // the stored date of one of them
    bool conCurso = false;
    bool operator==(const EstadoReinscripcion&) const = default;
};
EstadoReinscripcion LeeEstadoReinscripcion(const QString& ciAlu, int agnoProximo, platform::Connection& cn);

struct ResultadoReinscripcion {
    enum class Fin {
        Guardado, Eliminado, SinCambios, FaltanDatos, SinApoderado, ConCurso, Protestos, NivelInvalido,
        CambiadoPorOtro, EliminacionVacia, PlanFallido
    };
    Fin fin = Fin::Guardado;
    // The boxes to show after the commit, in order (none for SinCambios).
    std::vector<platform::MessageRequest> mensajes;
};

// The blocking checks of the save that read only this campus, in the save's order: cash without its
// instrument, 4th secondary without repeating, then (with "Matricular" ticked) a conditional or
// cancelled enrolment, a possible repeater, a block of the admission system; then, for the guardian
// `rutApo`, amended and rescued cheques and the campus blacklist. The first refusal, or nothing.
struct BloqueoReinscripcion {
    int paso = 0;
    platform::MessageRequest aviso;
};
// The window runs them in three stretches, with the debt, the guardian's contact data and the
// network's lists between them (the save's order): the student's (1 to 6), the guardian's cheques
// (11, 12) and the campus blacklist (15).
enum class TramoBloqueos { Todos, Alumno, ChequesApoderado, ListaColegio };
std::optional<BloqueoReinscripcion> RevisaBloqueosReinscripcion(const SolicitudReinscripcion& s, const QString& rutApo,
                                                                platform::Connection& cn,
                                                                TramoBloqueos tramo = TramoBloqueos::Todos);

// The debt of a student about to be enrolled: whether he or his guardian owes, the user's right to
// enrol debtors (`usuarios`.`matricular_con_deuda`) and the workstation he may do it from.
struct DeudaReinscripcion {
    bool deudor = false;
    qint64 permiso = 0;
    QString equipo;
    platform::MessageRequest rechazo;  // the refusal when the right is 0
};
DeudaReinscripcion LeeDeudaReinscripcion(const QString& ciAlu, platform::Connection& cn);
// After "Yes, renegotiated": the refusal when the user may not enrol debtors from this workstation.
std::optional<platform::MessageRequest> RevisaEquipoDeudaReins(const DeudaReinscripcion& d, const QString& equipo);

// The guardian's mobile number and e-mail as the save tests them; each completed one is written and
// committed at once, alone (a later stop keeps it).
bool CelularValidoReins(const QString& texto);
bool EmailValidoReins(const QString& texto);
struct ContactoReinscripcion {
    QString celular, email;
};
ContactoReinscripcion LeeContactoReinscripcion(const QString& rutApo, platform::Connection& cn);
void GuardaCelularReinscripcion(const QString& rutApo, const QString& tecleado, platform::Connection& cn);
void GuardaEmailReinscripcion(const QString& rutApo, const QString& tecleado, platform::Connection& cn);

// The network's blacklists of guardians and of students on the shared database, opened for the
// check and closed after it: the refusal (also when the shared database cannot be reached), or nothing.
std::optional<platform::MessageRequest> RevisaListasComunesReinscripcion(const QString& rutApo, const QString& ciAlu,
                                                                        platform::Connection& cn);

// The student is registered as repeating in the year (`matriculas`.`cod_sit` 'R').
bool RepitenteRegistradoReins(const QString& ciAlu, int agno, platform::Connection& cn);
// The typed authorisation code of a repeater against the owner-only setting [Accesos] CodRepitencia
// (kept as its hash): the refusal, or nothing. A workstation without one refuses.
std::optional<platform::MessageRequest> RevisaCodigoRepitencia(const QString& tecleado);

// Refuses before any write when a choice is missing. `visto` is the state the window decided on
// (and asked the removal's question from).
ResultadoReinscripcion GuardaReinscripcion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                           platform::Connection& cn);

}  // namespace kalmeo::students
