#pragma once
// The fee ledger's procedures: folio look-ups, creation of month rows and fee details, fixing a
// detail's amounts (which rebuilds its month row's total), crediting a detail (which credits its
// month row too), the state derivation of both, and three readers. The fee schedule, the cash
// desks, receipts, annulments, credit notes and moves of a payment all go through them; the table
// writes and the state rule are in data/mensualidades.h.
//
// Every procedure runs on the connection it is given. Those that write more than one row
// (crear_folio_dtll, fijar_montos_detalle, abonar_detalle) run in one transaction, a savepoint
// inside the caller's, so the caller's audit row commits with them and a failure leaves nothing.
// They lock the detail before its month row; a caller that changes several details locks them all
// first (BloqueaLibro, BloqueaPlanApoderado), so these locks find them held.
//
// Months are 1 (incorporation fee), 2 (enrolment fee, 'ct00') and 3 to 12 (the monthly fees,
// 'esco') of the school year `agno`. Amounts are whole pesos within the columns' 32 bits: an
// amount or a net fee beyond them raises ErrorFinanzas 6 ("Desbordamiento"), a credited total
// beyond them is refused by the server; nothing ever wraps.
//
// Boxes that the program showed from inside the ledger ("Folios erróneos", "Folio n no existe",
// the three-line box of a detail whose state cannot be derived) come back in Resultado::avisos;
// the text-log line of exemptions above the gross fee in Resultado::avisos.lineasLog.

#include "common/dinero.h"
#include "data/mensualidades.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kalmeo::finance {

using data::Folio;
using data::MontosDetalle;

// --- Month rows -----------------------------------------------------------------------------------

// The folio of the guardian's month row of the campus (first six characters), month and year; 0
// when there is none, or ("Folios erróneos") more than one.
Resultado<Folio> num_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno,
                                platform::Connection& cn);
// Creates the month row (state 'clda', amounts 0, due on the 10th) and returns its folio; an
// existing row of the same guardian, campus, month and year is returned untouched.
Folio crear_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno, platform::Connection& cn);
// Derives and writes the row's state: true, also for a frozen row; false ("Folio n no existe")
// when the row does not exist. Amounts that match no state raise ErrorFinanzas 518.
Resultado<bool> actualiza_estado_mens(Folio folioMens, platform::Connection& cn);
// Sets the amount and decimal amount, then derives the state.
Resultado<bool> fijar_mens(Folio folioMens, common::Pesos monto, const common::UF& montoDecimal,
                           platform::Connection& cn);
// The same for several month rows, with the same checks, whatever their number: the rows read under
// their lock in folio order, then their amounts and states written in one statement (the pair
// inside a transaction of its own when the caller has none); the warnings of the rows that no
// longer exist.
struct MontoMes {
    Folio folioMens = 0;
    common::Pesos monto;
    common::UF montoDecimal;
};
Resultado<bool> fijar_mens(const std::vector<MontoMes>& meses, platform::Connection& cn);
// Adds the amount (negative: a reversal) to the credited amount, sets the pay date, derives.
Resultado<bool> abonar_mens(Folio folioMens, common::Pesos monto, const QDate& fechaPago, platform::Connection& cn);

// --- Fee details ----------------------------------------------------------------------------------

// The folio of the student's detail of the concept, month and year; the campus is not compared.
// 0 when there is none or ("Folios erróneos") more than one.
Resultado<Folio> num_folio_dtll(const QString& runAlu, const QString& concepto, const QString& colegio, int mes,
                                int agno, platform::Connection& cn);
// Creates the detail (state 'clda', amounts 0, due on the 10th) under the guardian's month row of
// the campus, month and year, creating that row when there is none; returns its folio. An
// existing detail of the same student, concept, month and year is returned untouched, its credit
// kept.
Folio crear_folio_dtll(const QString& runAlu, const QString& runApo, const QString& concepto, const QString& colegio,
                       int mes, int agno, platform::Connection& cn);
// Derives and writes the detail's state: true, also for a frozen detail; false when the detail
// does not exist ("Folio n no existe") or its amounts match no state (the box of error 514).
Resultado<bool> actualiza_estado_dtll(Folio folioDtll, platform::Connection& cn);
// The detail's month folio; 0 when the detail does not exist.
Folio num_mens_from_dtll(Folio folioDtll, platform::Connection& cn);

// Stores the gross fee, the five exemptions, the decimal net fee and the agreement code, with the
// net fee = gross − exemptions (0, and a log line, when negative); derives the detail's state;
// rebuilds the month row's amounts from all its details and derives its state. Answers the
// detail's derivation. Raises 515 when the detail or its month row does not exist, 517 when the
// month total finds no detail, 518 from the month row; when the detail's state cannot be derived
// (514) nothing stays and the answer is false.
Resultado<bool> fijar_montos_detalle(platform::Connection& cn, Folio folioDtll, const MontosDetalle& montos);
// fijar_montos_detalle for many details at once, all of them and their month rows held under lock
// by the caller (`libro`): each entry decided as fijar_montos_detalle decides it, on the rows as the
// lock read them, a later entry of a detail replacing an earlier one; then the details written in
// one statement, and in two more the totals and states of their month rows, taken again from all
// their details. A detail whose state cannot be derived (514) keeps what it had. Answers each
// entry's result, in order. Raises 515 for a detail or month row `libro` lacks and 518 from a
// month row.
std::vector<Resultado<bool>> FijaMontosDetallesBloqueados(const std::vector<std::pair<Folio, MontosDetalle>>& montos,
                                                          const LibroBloqueado& libro, platform::Connection& cn);
// The gross fee less the five exemptions (below 0 when they exceed it); error 6 when out of 32 bits.
common::Pesos NetoDeMontos(const MontosDetalle& montos);

// A fee's price is one thing at the UF campus: a save that changes the pesos of a fee priced in UF
// (its UF gross or net not 0) changes its UF amounts with them, so the day's repricing, the contract
// and the promissory note read the price saved. `AlValor` (a price typed or taken from the fee's own
// amounts): each changed amount in UF at the value its pesos stand at, its gross pesos over its UF
// gross (its net over its UF net where it has no gross), to four places. `PorProporcion` (a plan
// rebuilt from the schedule, whose pesos are no UF price): the UF gross stays and the UF net is the
// net's share of the gross. nullopt for a fee not in UF, one whose pesos stay, or one whose value
// cannot be told. The ledger's writers (fijar_montos_detalle, FijaMontosDetallesBloqueados at the
// value, EscribePlanApoderado by proportion) write what it gives.
enum class PrecioEnUF { AlValor, PorProporcion };
std::optional<data::MontosUF> UFDeLosPesos(const DetalleBloqueado& d, common::Pesos total, common::Pesos neto,
                                           PrecioEnUF modo);

// A fee of a guardian's plan as a rebuild prices it: a detail of the plan (its folio) or, with
// folio 0, a new one of the student, campus, concept and month, due on the 10th.
struct CuotaPlan {
    Folio folio = 0;
    QString runAlu;
    QString colegio;
    QString concepto;
    int mes = 0;
    MontosDetalle montos;
};
// What a rebuild writes of a guardian's plan of a year that it holds under the plan's lock
// (BloqueaPlanApoderado, `plan`: every detail of his month rows and of his students of the year,
// `alumnos`, and their month rows): each fee decided as FijaMontosDetallesBloqueados decides it, a
// new one as a detail just created, a later entry of a detail replacing an earlier one; the new
// ones created with those amounts, under the month rows of their campus and month, which are
// created where the plan lacks them; the other details written; the totals and states of their
// month rows taken again from all their details (a row of another guardian's read under its lock,
// as his own rows' details are all held); then the guardian's month rows' credits and states from
// their details (a row without any keeps its credit); and the year tidied: the students' details of
// gross 0 marked 'erro', the 'erro' details of gross 0 of the students or under his month rows with
// nothing credited and no movement deleted, with the students' unpaid enrolment fees of
// `colegioSinCuotaCero` (six characters) when given, and his month rows left without details. Each
// statement is sent only when the plan as held gives it something to do, so a plan made anew takes
// one for its month rows and one for its details. Answers each fee's result, in order; raises as
// FijaMontosDetallesBloqueados does. With `escritor`, the plan's rows are written by its statements,
// prepared once.
std::vector<Resultado<bool>> EscribePlanApoderado(const QString& runApo, const QStringList& alumnos, int agno,
                                                  const std::vector<CuotaPlan>& cuotas,
                                                  const QString& colegioSinCuotaCero, const LibroBloqueado& plan,
                                                  platform::Connection& cn, data::EscritorPlanes* escritor = nullptr);

// Credits the amount (negative: a reversal) to the detail and its month row (locked in that order),
// sets both pay dates and derives both states. Answers the detail's derivation; when it cannot be derived (a reversal
// taking the credit below 0, error 514) nothing stays and the answer is false. A detail that does
// not exist changes nothing ("Folio n no existe", "Folio 0 no existe"). 518 is raised.
// A fee's money has one owner: a payment (an amount above 0) never credits a fee above what it still
// owes as its lock reads it (its net less its credit), whichever window pays it; one that would is
// refused whole with ErrorFinanzas 530 (AbonoSobreLoAdeudado), nothing written. Exactly what is
// owed, or less, or 0, is a payment. A price lowered after a payment may still leave a fee credited
// above its net: that is no payment, and the save that lowers it names it (AvisoSaldoAFavor).
Resultado<bool> abonar_detalle(Folio folioDtll, common::Pesos monto, const QDate& fechaPago, platform::Connection& cn);
// abonar_detalle for a caller whose transaction already holds the detail and its month row under
// lock (BloqueaLibro, `libro`): the same rows written, both states derived from the rows as the lock
// read them and the credits `libro` has taken so far, which it keeps, so several credits of one
// month row or detail derive alike. The detail must be in `libro`. When the detail's state cannot
// be derived (514) nothing is written and the answer is false; 518 is raised before writing.
Resultado<bool> AbonaDetalleBloqueado(Folio folioDtll, common::Pesos monto, const QDate& fechaPago,
                                      LibroBloqueado& libro, platform::Connection& cn);
// AbonaDetalleBloqueado's decision alone: `libro` takes the credit (amounts, states, pay date) and
// nothing is written, so a caller crediting many rows decides each in turn, as AbonaDetalleBloqueado
// would, and writes them all at once with EscribeAbonosBloqueados. A payment above what the fee
// still owes is refused (530) as abonar_detalle refuses it; with `cn` its message also names the
// receipts that paid the fee.
Resultado<bool> DecideAbonoBloqueado(Folio folioDtll, common::Pesos monto, const QDate& fechaPago,
                                     LibroBloqueado& libro);
Resultado<bool> DecideAbonoBloqueado(Folio folioDtll, common::Pesos monto, const QDate& fechaPago,
                                     LibroBloqueado& libro, platform::Connection& cn);
// Writes what DecideAbonoBloqueado decided for these details (each the sum of its credits) and their
// month rows, one statement per table: the same rows the credits one by one would leave. A month a
// reversal leaves owing again gets back the coupons taken out of it (cupones_sin_deuda.h): those are
// returned, to be told.
std::vector<CuponRetirado> EscribeAbonosBloqueados(const std::map<Folio, common::Pesos>& abonos, const QDate& fechaPago,
                                                   const LibroBloqueado& libro, platform::Connection& cn);
// The refusal (530) of a payment of `monto` on the fee `d` as its lock read it: the fee named (its
// concept, month and year, the student, its folio), its net and credit, and the receipts that paid
// it (their physical folios, read on `cn`; without it, none named).
ErrorFinanzas AbonoSobreLoAdeudado(Folio folioDtll, common::Pesos monto, const DetalleBloqueado& d,
                                   platform::Connection* cn);
// What a save that leaves a paid fee's net below its credit (a price lowered after the payment) tells
// the user: the fee, its credit and its new net, and what is left in the guardian's favour. nullopt
// when the net covers the credit. fijar_montos_detalle names every fee it leaves so; the many-rows
// writes and the UF conversion, those whose net they lower.
std::optional<platform::MessageRequest> AvisoSaldoAFavor(Folio folioDtll, const QDate& vencimiento,
                                                         common::Pesos abono, common::Pesos netoNuevo);
// A detail's net, credit and due date; `bloquea` reads it under its lock. nullopt when it does not exist.
struct CuotaAbonada {
    common::Pesos neto, abono;
    QDate vencimiento;
    QString textoVencimiento() const { return vencimiento.toString(QStringLiteral("dd/MM/yyyy")); }
};
std::optional<CuotaAbonada> LeeCuotaAbonada(Folio folioDtll, bool bloquea, platform::Connection& cn);
// The error (514) a caller raises when abonar_detalle refused the amount: the detail's net and
// credit as they stand and what it would have been left with, named, instead of an unknown error.
ErrorFinanzas AbonoImposible(Folio folioDtll, common::Pesos monto, platform::Connection& cn);
// The same, on the detail as the caller holds it.
ErrorFinanzas AbonoImposible(Folio folioDtll, common::Pesos monto, const CuotaAbonada& cuota);

// A save that rewrote a student's fees of the year in place (the discounts, the UF base:
// data/mensualidades_descuentos.h) on rows its transaction holds, and summed the month rows of the
// guardian `runApo` his link names first: `meses` are the month rows that hold his fees, each with
// its guardian. Those of other guardians (his link names none, or first one who holds none of them)
// take their totals again from their details. Answers them.
QList<Folio> RehaceMesesDeOtrosApoderados(const std::map<Folio, QString>& meses, const QString& runApo,
                                          platform::Connection& cn);

// --- Locks ----------------------------------------------------------------------------------------
// In the book's one order (finance/shared/bloqueo_libro.h): the details first, then the month rows.

// Locks every detail of the detail's month row, then the month row, before the row's total is
// taken again from its details. Answers the month row; 0 when the detail does not exist (or has
// none).
Folio BloqueaMesDeDetalle(Folio folioDtll, platform::Connection& cn);
// Locks a guardian's plan of a year: the details of his month rows of the year and of his students
// of that year, then the month rows, in two statements. When another change moved, deleted or added
// any of them since this transaction's first read, the whole transaction runs again (BloqueaVigente).
LibroBloqueado BloqueaPlanApoderado(const QString& runApo, const QStringList& alumnos, int agno,
                                    platform::Connection& cn);
// The parts that lock names (BloqueaVigente): his month rows of the year, their details, and the
// details of the year of `alumnos`; without them, of his students of the year as a statement that
// reads them reads them (apo_x_alu joined to their enrolments of the year), for a plain read in the
// same statement (LecturaPlanaDelLibro).
std::vector<ParteDelLibro> PartesPlanApoderado(const QString& runApo, int agno,
                                               const std::optional<QStringList>& alumnos);
// The same parts, without `alumnos`, naming the plans of several guardians at once.
std::vector<ParteDelLibro> PartesPlanesApoderados(const QStringList& runApos, int agno);

// --- Readers --------------------------------------------------------------------------------------

struct ConceptoDetalle {
    QString concepto;
    QDate fechaVencimiento;
    common::Pesos saldo;  // monto_tot_cuota − monto_abono
};
// nullopt when the detail does not exist.
std::optional<ConceptoDetalle> concepto_de_detalle(Folio folioDtll, platform::Connection& cn);

// A live detail (not 'nula', 'reti' nor 'rpto') as the mass receipts and scholarship windows list it.
struct DetalleMes {
    Folio folioDtll = 0;
    QString concepto;
    QDate fechaVencimiento;
    common::Pesos total;
    common::Pesos exencionHermano;
    common::Pesos exencionBeca;
    common::Pesos exencionDescuento;  // monto_exen_desc + monto_exen_tipo_pago
    common::Pesos exencionConvenio;
    common::Pesos neto;
    common::Pesos abono;
    std::optional<QDate> fechaPago;   // none while never credited
    QString estado;
    QString codConvenio;
};
// The student's live details of the month and year, in the order the server gives; the campus is
// not compared. Empty when there is none.
std::vector<DetalleMes> DtllMesAlu(const QString& runAlu, const QString& colegio, int mes, int agno,
                                   platform::Connection& cn);

// Whether the detail's state is 'impg'. A detail that does not exist raises 622.
bool dtll_impago(Folio folioDtll, platform::Connection& cn);

// --- Shared by the finance procedures ------------------------------------------------------------

// The amount when it fits the ledger's 32-bit columns; ErrorFinanzas 6 otherwise.
common::Pesos en32Bits(common::Pesos monto);

// The state of a month row that may hold the cash desk's negative charges (cashdesk/cargos_caja.h):
// the rule's, and unpaid for a total below 0 with nothing credited, which the rule leaves without a
// state; nullopt when neither gives one. Every writer of such a row uses it, so the row's state does
// not depend on which of them wrote it last.
std::optional<QString> EstadoMesConCargos(const QString& estado, common::Pesos total, common::Pesos abono);

}  // namespace kalmeo::finance
