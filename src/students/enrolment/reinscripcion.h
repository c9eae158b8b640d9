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
#include "students/enrolment/matricula_masiva.h"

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
    // The campus variant's panel: the two payment types by name, the enrolment fee's value as typed,
    // the ticked discounts (`id_descuento`) and the guardian examined by the checks.
    QString formaPago, tpMensualidad, valorMatricula;
    std::vector<int> descuentos;
    QString rutApo;
    // Whether the student was registered as repeating Y when the window's repeater check asked
    // (RepitenteRegistradoReins); the save reads it again under lock and refuses a promotion saved
    // meanwhile that changed it. None: no check was made.
    std::optional<bool> repitenteVisto;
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
        CambiadoPorOtro, EliminacionVacia, PlanFallido, MatriculaDoble, SinArancelUF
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
// The user's right to enrol debtors (`usuarios`.`matricular_con_deuda`); 0 when missing or not a number.
qint64 PermisoMatricularConDeuda(platform::Connection& cn);
// `campus`: the debt as the campus variant measures it (ValidaDeudor_tol).
DeudaReinscripcion LeeDeudaReinscripcion(const QString& ciAlu, platform::Connection& cn, bool campus = false);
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
// The campus variant also looks for the guardian as holder of blacklisted cheques and names the
// campus whatever the reason.
std::optional<platform::MessageRequest> RevisaListasComunesReinscripcion(const QString& rutApo, const QString& ciAlu,
                                                                        platform::Connection& cn, bool campus = false);

// The student is registered as repeating in the year (`matriculas`.`cod_sit` 'R').
bool RepitenteRegistradoReins(const QString& ciAlu, int agno, platform::Connection& cn);
// The typed authorisation code of a repeater against the owner-only setting [Accesos] CodRepitencia
// (kept as its hash): the refusal, or nothing. A workstation without one refuses.
std::optional<platform::MessageRequest> RevisaCodigoRepitencia(const QString& tecleado);

// Refuses before any write when a choice is missing. `visto` is the state the window decided on
// (and asked the removal's question from).
ResultadoReinscripcion GuardaReinscripcion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                           platform::Connection& cn);

// --- The campus variant (`Form_Matr_Alu_Act_Prox_Agno_tol`) ---------------------------------------

// The panel's choices, before anything is read: both payment types, the last secondary grade, the
// enrolment fee's value (required for a row of 2022 on; when given, whole pesos above 0 as typed).
std::optional<platform::MessageRequest> RevisaEleccionesCampus(const SolicitudReinscripcion& s);
// The value typed in the panel, in pesos; nullopt when empty or not an amount.
std::optional<qint64> ValorMatriculaCampus(const SolicitudReinscripcion& s);
// A student blocked for Y + 1 as conditional, with an expired enrolment or as repeating.
std::optional<platform::MessageRequest> RevisaCondicionalCampus(const QString& ciAlu, int agnoProximo,
                                                                platform::Connection& cn);
// The guardian's first cheque of the DICOM check year (cfg ReinsAnnoChequesDicom, 2020) without a
// verification code (empty or three characters).
std::optional<platform::MessageRequest> RevisaDicomCampus(const QString& rutApo, platform::Connection& cn);
// The guardian in the lists of protested-cheque holders or of card mandates loaded from outside.
enum class ListaTemporalCampus { Ninguna, Protestados, Pat };
ListaTemporalCampus ListaTemporalApoderado(const QString& rutApo, platform::Connection& cn);
platform::MessageRequest RechazoListaTemporal(ListaTemporalCampus lista, platform::Connection& cn);
// Whether the guardian's cheques of Y + 1 fall short of the payment types chosen by cheque.
bool FaltanChequesCampus(const SolicitudReinscripcion& s, platform::Connection& cn);
// The next-year level of the campus variant: the general table and play group ("111") to pre-kinder.
std::optional<NivelSiguiente> NivelSiguienteCampus(const QString& codEns, int numGra);

// The campus save after its checks and the link of Y + 1: the enrolment created, rewritten or
// removed, its payment types, the fee plan, the enrolment fee's value, the UF base, the discounts
// and the totals of every month row holding his fees (whatever guardian it is of), with their
// months' coupons judged (out of collection when owing nothing, back when owed again), in one
// transaction with their logs and audit rows. Ticked
// discounts replace the stored ones (every net back to its pre-discount amount first); none ticked
// keeps them. Refuses before any write without the course's UF base or with two enrolments of Y + 1.
ResultadoReinscripcion GuardaReinscripcionCampus(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                                 platform::Connection& cn);

}  // namespace kalmeo::students
