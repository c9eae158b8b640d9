#pragma once
// The plan corrections of the cash desk: the rebuild of a guardian's plan ("Recalcular
// Mensualidad"), the split of a cheque payer's year into ten cheques, the deletion of an unpaid
// fee detail, and the 2009 early-enrolment discount of five per cent with its mass tools.
//
// Each operation checks the user's right when it runs, decides, then writes in one transaction
// with its finance audit row; a failure or a stopped rebuild leaves nothing. Messages come back in
// the result for the window to show after the commit.

#include "common/dinero.h"
#include "finance/ledger/mensualidades.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

using common::Pesos;

struct ResultadoCorreccion {
    bool hecho = false;                                // written and committed
    std::optional<platform::MessageRequest> rechazo;   // refused: nothing written
    Avisos avisos;                                     // messages to show once it has ended
};

// --- Rights ---------------------------------------------------------------------------------------

// The finance flag of the login; the refusal when it is off.
std::optional<platform::MessageRequest> RechazoSinAccesoFinanzas();
// A stored user flag as the program reads it: the number at the start of the text, to the nearest
// whole number (a half to even); empty or not a number is 0.
bool BanderaUsuario(const QString& valor);
// The logged-in user's `borrar_mensualidades`.
bool PuedeBorrarMensualidades(platform::Connection& cn);

// --- The 2009 early-enrolment group ---------------------------------------------------------------

// The year of the discount (setting; 2009 by default); the year before it holds the early enrolments.
int AnnoCincoPorCiento();

struct MiembroGrupo {
    QString runAlu;
    Pesos montoMarzo;  // amount to pay of the month-3 detail of the discount year
};
// The guardian's students who had a month-3 detail with an amount in the discount year without a
// scholarship, and a December detail of the year before with a confirmed enrolment; `confirmado`
// also asks a confirmed enrolment in the discount year. One entry per student, by RUN.
std::vector<MiembroGrupo> GrupoMatriculaAnticipada(const QString& rutApo, bool confirmado, platform::Connection& cn);

// --- "Recalcular Mensualidad" ---------------------------------------------------------------------

// Takes the 2009 discount off the guardian's group, then rebuilds the guardian's plan of `agno`.
ResultadoCorreccion RecalculaMensualidad(const QString& rutApo, int agno, platform::Connection& cn);

// --- "Documentar con 10 cheques" ------------------------------------------------------------------

// One fee detail of a student's year, as the split reads it.
struct DetallePlan {
    Folio folio = 0;
    int mes = 0;
    MontosDetalle montos;  // with its own discount, agreement code and decimal net fee
    Pesos abono;
    QString estado;
};

struct PlanDiezCuotas {
    bool valido = false;   // one detail a month from March to December
    std::vector<std::pair<Folio, MontosDetalle>> cambios;  // details to rewrite, in month order
};
// The enrolment and incorporation fees without a credit join the sums and go to 0; those with a
// credit stay as they are, out of the sums. Months 3 to 12 share the sums of the gross fee and of
// the sibling, scholarship, agreement, payment-type and discount exemptions in ten; month 12 takes
// the remainders. Sums of 0 or less give 0.
PlanDiezCuotas ReparteDiezCuotas(const std::vector<DetallePlan>& detalles);
// The nets (as the ledger stores them, never below 0) of the student's year before and after the
// split; DocumentaDiezCheques documents a student only when they are equal, and names him otherwise.
std::pair<Pesos, Pesos> NetosDelAnno(const std::vector<DetallePlan>& detalles, const PlanDiezCuotas& plan);

// What tells one window's ten cheques from another's: the students it takes, its test and the
// text of its refusal ("El alumno ", the student's name, then this).
struct PerfilDiezCheques {
    bool soloMatriculados = true;  // the guardian's students enrolled in the year; otherwise all of his
    // The student's detail of the test month (a setting) must carry a payment-type exemption above 0;
    // otherwise a March detail is enough.
    bool exencionTipoPagoDelMes = false;
    bool sinAbonosEnElAnno = false;  // nothing credited on any detail of the year
    const char* rechazo = " no cuenta con tipo de pago cheques";
};
// The electronic-receipt window's (QRA001's window too), the printed-receipt window's and QRK001's.
inline constexpr PerfilDiezCheques kDiezChequesElectronica{};
inline constexpr PerfilDiezCheques kDiezChequesImpresa{true, true, false, " no cuenta con tipo de pago cheques"};
inline constexpr PerfilDiezCheques kDiezChequesQuenal{
    false, true, true, " no cuenta con tipo de pago cheques o tiene cancelado febrero o algun mes del arancel"};

// A student as the test reads him.
struct AlumnoDiezCheques {
    QString runAlu;
    bool matriculado = false;           // an enrolment of the year
    QString indCheq;                    // its cheque payment-type flag
    std::vector<DetallePlan> detalles;  // every detail of the year
};
// The month the profile's test looks at: the setting's (May), or March.
int MesPruebaDiezCheques(const PerfilDiezCheques& perfil);
// Whether the student is a cheque payer the window documents: enrolled with `ind_cheq` 1 and a
// detail of the test month (with its payment-type exemption above 0 when the profile asks it), and
// nothing credited in the year when the profile asks it.
bool PasaPruebaDiezCheques(const PerfilDiezCheques& perfil, const AlumnoDiezCheques& alumno);

// The guardian's cheque payers of the year split into ten cheques, one transaction with an audit
// row per student changed. What chose each student is read again under the plan's lock: a student
// whose enrolment or details another workstation changed meanwhile is left as he is and named.
ResultadoCorreccion DocumentaDiezCheques(const QString& rutApo, int agno, platform::Connection& cn,
                                         const PerfilDiezCheques& perfil = kDiezChequesElectronica);

// --- Deleting a fee detail (key "b") --------------------------------------------------------------

// Deletes the detail when nothing has been credited to it, lowering its month row (deleted when
// left empty and uncredited) and re-deriving the row's state.
ResultadoCorreccion EliminaMensualidad(Folio folioDtll, const QString& rutApo, platform::Connection& cn);

// --- The five per cent of 2009 --------------------------------------------------------------------

// The monthly discount D of a plan of `cuotas` instalments of `mensual` less the enrolment fee:
// A = (cuotas·M − 5 %·cuotas·M − E) / 10, D = M − A rounded half to even, exactly.
Pesos DescuentoCincoPorCiento(int cuotas, Pesos mensual, Pesos matricula);

struct CincoPorCientoEscrito {
    int descontados = 0;
    // The students of the group left without the discount, each named with why: no longer in the
    // group, their March fee discounted since the group was read, a fee the discount lowers already
    // paid or credited (the discount would leave it below what was paid), or a discount that would
    // not lower their fees (no enrolment fee to subtract).
    QStringList omitidos;
};
// Writes the discount of the guardian's qualifying students (enrolment fee paid in December of the
// year before, not discounted yet) and the guardian's month totals of the year. Inside the
// caller's transaction, which holds the guardian's plan of the year (its rebuild, or its lock in
// the book's order); each student is read again under that lock before his discount is written,
// and the month totals are taken from the details as the lock reads them (another desk's change
// since the caller's first read included).
CincoPorCientoEscrito Cinco_por_cierto(const QString& rutApo, platform::Connection& cn);

// Rebuilds the plan of `agno`, then Cinco_por_cierto, in one transaction; on a window of another
// year than the discount's, both plans are locked first.
ResultadoCorreccion AplicaCincoPorCiento(const QString& rutApo, int agno, platform::Connection& cn);

// The guardians the mass generation takes.
QStringList ApoderadosGeneraCincoPorCiento(platform::Connection& cn);
// One guardian of the mass generation: group's discount off, plan of the year rebuilt, discount
// written; its own transaction.
ResultadoCorreccion GeneraCincoPorCientoApoderado(const QString& rutApo, platform::Connection& cn);

// The mass reversal's first step, its own transaction: the discount exemption off every detail of
// the year. Returns the details changed.
qint64 QuitaCincoPorCiento(platform::Connection& cn);
// The guardians whose plans still carry a discount in their amount to pay (what is left of an
// interrupted reversal too).
QStringList ApoderadosRevierteCincoPorCiento(platform::Connection& cn);
// One guardian of the reversal: the plan of the year rebuilt, its own transaction.
ResultadoCorreccion RevierteCincoPorCientoApoderado(const QString& rutApo, platform::Connection& cn);

}  // namespace kalmeo::finance
