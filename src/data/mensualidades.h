#pragma once
// The fee ledger: `fnza_mensualidad` (a guardian's month row for a campus, month and year) and
// `fnza_detalle_mensualidad` (a student's fee detail under it). Every insert, update and delete of
// the two tables is here, with the rule that derives their states. The procedures that callers use
// (num_folio_mens … dtll_impago) are in finance/ledger/mensualidades.h.
//
// Locking: an operation that changes a detail and its month row locks the detail first, then the
// month row (the book's one order, finance/shared/bloqueo_libro.h); the derivations read the row
// they write under lock. So inside a transaction a state always follows the amounts that another
// workstation's credit left, never lags them.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::data {

using Folio = qint64;

// --- The state rule -------------------------------------------------------------------------------

// State codes of month rows and fee details.
namespace estados {
inline constexpr char kCancelada[] = "clda";  // credited = amount (also a new row at 0 and 0)
inline constexpr char kAbonada[] = "abon";    // something credited, less than the amount
inline constexpr char kCredito[] = "cred";    // credited more than the amount
inline constexpr char kImpaga[] = "impg";     // nothing credited on an amount above 0
inline constexpr char kNula[] = "nula";       // the three frozen states: set from outside the
inline constexpr char kRetirado[] = "reti";   // program, never replaced by the derivation
inline constexpr char kRepactada[] = "rpto";
inline constexpr char kProtestada[] = "prot";  // a blocked guardian's month; the next derivation replaces it
inline constexpr char kErronea[] = "erro";     // a detail of gross fee 0 that the fee schedule removes
}  // namespace estados

// 'nula', 'reti' or 'rpto', in any letter case (the server compares them so too).
bool EstadoCongelado(const QString& estado);

// The state a row takes from its amount A (monto_tot_cuota, monto_mens) and credited amount C
// (monto_abono, abono_mens): a frozen state stays; else, in this order, 'clda' C = A, 'abon'
// A > C > 0, 'cred' A < C and C > 0, 'impg' C = 0 < A. nullopt when none holds (a negative
// credit, a negative amount with nothing credited): the caller's derivation error.
std::optional<QString> EstadoDerivado(const QString& estadoActual, common::Pesos monto, common::Pesos abono);

// The same rule as an SQL expression over three columns or expressions, for re-deriving many rows
// in one statement (the cash desks do on opening):
//   UPDATE fnza_detalle_mensualidad SET estado_dtll = <sqlEstadoDerivado("estado_dtll",
//       "monto_tot_cuota", "monto_abono")> WHERE …
// A frozen row, and a row that matches no condition, keeps the state it has.
QString sqlEstadoDerivado(const QString& estado, const QString& monto, const QString& abono);

// The condition that no movement of a receipt points at the detail named by `detalle` (the table
// or its alias): paid, annulled or given back by a credit note or a protest, a movement keeps its
// detail, which the receipt, its annulment and the books name. Every delete of details adds it;
// inside a transaction its read is a locking one, so a movement committed before the delete's lock
// is always seen.
QString sqlSinMovimientos(const QString& detalle = QStringLiteral("fnza_detalle_mensualidad"));

// --- Dates ----------------------------------------------------------------------------------------

// The due date the ledger writes: the 10th of month `mes` of `agno` (1 to 12). An invalid date
// for a month outside 1 to 12.
QDate FechaVencimiento(int mes, int agno);

// --- Month rows -----------------------------------------------------------------------------------

// Creates the guardian's month row for the campus (its six characters), month and year, state
// 'clda', amounts 0, never credited; when the row exists already it is left untouched. Returns
// the row's folio either way.
Folio CreaMensualidad(const QString& runApo, const QString& colegio, int mes, int agno, platform::Connection& cn);

// Locks the month row for the rest of the transaction; false when it does not exist.
bool BloqueaMensualidad(Folio folioMens, platform::Connection& cn);

// Amount and decimal amount of the row; false when it does not exist.
bool FijaMontoMensualidad(Folio folioMens, common::Pesos monto, const common::UF& montoDecimal,
                          platform::Connection& cn);

// Adds the amount (negative: a reversal) to the credited amount and sets the pay date; false when
// the row does not exist. A credited amount beyond the column's 32 bits is refused by the server.
bool AbonaMensualidad(Folio folioMens, common::Pesos monto, const QDate& fechaPago, platform::Connection& cn);

// --- Fee details ----------------------------------------------------------------------------------

// Creates the student's detail of the concept, month and year under the month row, state 'clda',
// amounts 0, never credited; when the detail exists already it is left untouched (its credit
// kept). Returns the detail's folio either way.
Folio CreaDetalle(const QString& runAlu, Folio folioMens, const QString& colegio, const QString& concepto, int mes,
                  int agno, platform::Connection& cn);

struct MontosDetalle {
    common::Pesos total;            // monto_total, the gross fee
    common::Pesos exencionHermano;  // monto_exen_hno
    common::Pesos exencionBeca;     // monto_exen_bca
    common::Pesos exencionDescuento;  // monto_exen_desc
    common::Pesos exencionConvenio;   // monto_exen_conv
    common::Pesos exencionTipoPago;   // monto_exen_tipo_pago
    common::UF netoDecimal;         // monto_tot_cuota_d, as the caller computed it
    QString codConvenio = QStringLiteral("none");
};

// A fee's amounts in UF (monto_total_UF, monto_tot_cuota_UF, and monto_exen_UF their difference),
// written with its pesos where the ledger decided they follow them, and the UF value its pesos then
// stand at (valor_uf_cuota; 0: not known).
struct MontosUF {
    common::UF total, neto;
    common::UF valor;
};

// Gross fee, exemptions, net fee, decimal net fee and agreement code, and the UF amounts when given;
// the credit and pay date are not touched. False when the detail does not exist.
bool FijaMontosDetalle(Folio folioDtll, const MontosDetalle& montos, common::Pesos neto, platform::Connection& cn,
                       const std::optional<MontosUF>& uf = std::nullopt);

// As AbonaMensualidad, for a detail. A reversal (an amount below 0), here and in the writes below,
// leaves the UF value its pesos were priced at unknown (valor_uf_cuota 0): part of what was paid at
// it went back.
bool AbonaDetalle(Folio folioDtll, common::Pesos monto, const QDate& fechaPago, platform::Connection& cn);

// The credit of AbonaMensualidad and AbonaDetalle together with the state the caller derived
// (EstadoDerivado) from the row it holds under lock, in one statement, `colegio` cut to its campus
// as DerivaEstado* writes it; false when the row does not exist.
bool AbonaMensualidadConEstado(Folio folioMens, common::Pesos monto, const QDate& fechaPago, const QString& estado,
                               platform::Connection& cn);
bool AbonaDetalleConEstado(Folio folioDtll, common::Pesos monto, const QDate& fechaPago, const QString& estado,
                           platform::Connection& cn);

// Several rows credited in one statement each (a receipt's details, then their month rows), every
// row as the statements above write it: its amount added, the pay date set and, unless `estado` is
// empty (a frozen row, left as it is), the state the caller derived under lock with the campus cut as
// the ...ConEstado statements cut it; a frozen detail has its campus cut still, as AbonaDetalle does.
// Returns the rows matched.
struct AbonoDeFila {
    Folio folio = 0;
    common::Pesos monto;
    std::optional<QString> estado;
};
qint64 AbonaDetalles(const std::vector<AbonoDeFila>& abonos, const QDate& fechaPago, platform::Connection& cn);
qint64 AbonaMensualidades(const std::vector<AbonoDeFila>& abonos, const QDate& fechaPago, platform::Connection& cn);
// Many details' amounts and states at once, as a rebuild of a plan decided them on the rows it holds
// under lock: FijaMontosDetalle with the derived state, `colegio` cut to its campus, in one
// statement for all of them.
struct MontosFijados {
    Folio folioDtll = 0;
    MontosDetalle montos;
    common::Pesos neto;
    QString estado;
    std::optional<MontosUF> uf;  // none: its UF amounts stay
};
void FijaMontosDetalles(const std::vector<MontosFijados>& detalles, platform::Connection& cn);

// Many month rows' amounts, decimal amounts and states at once; a frozen row keeps its `colegio`,
// the others take it cut to their campus, as the derivation writes it. One statement.
struct MontoMensualidadFijado {
    Folio folioMens = 0;
    common::Pesos monto;
    common::UF montoDecimal;
    QString estado;
    bool congelada = false;
};
void FijaMontosMensualidades(const std::vector<MontoMensualidadFijado>& meses, platform::Connection& cn);

// What a rebuild of a guardian's plan of a year writes of the rows it decided on under the plan's
// lock (finance/ledger/mensualidades.h, EscribePlanApoderado), one statement each:
// - the month rows the plan lacks, each created as CreaMensualidad creates it, with the amount,
//   decimal amount and state its new details give it (none credited). A row that exists is a
//   duplicate: the lock holds every row of the guardian's year, so none is added meanwhile.
struct MensualidadNueva {
    QString colegio;
    int mes = 0;
    common::Pesos monto;
    common::UF montoDecimal;
    QString estado;
};
void CreaMensualidadesPlan(const QString& runApo, int agno, const std::vector<MensualidadNueva>& meses,
                           platform::Connection& cn);
// - the details the plan lacks, each created as CreaDetalle creates it under the guardian's month
//   row of its campus and month, in the order given, with its amounts and state written as
//   FijaMontosDetalles writes them. Every one of them is created, or the transaction runs again.
struct DetalleNuevo {
    QString runAlu;
    QString colegio;
    QString concepto;
    int mes = 0;
    MontosDetalle montos;
    common::Pesos neto;
    QString estado;
};
void CreaDetallesPlan(const QString& runApo, int agno, const std::vector<DetalleNuevo>& detalles,
                      platform::Connection& cn);
// - the month rows it changes: with `conMontos`, their amount and decimal amount, and the campus
//   cut as FijaMontosMensualidades cuts it; their credit and state always.
//   The amounts are a MontoMensualidadFijado's, written only with `conMontos`.
struct MensualidadRehecha : MontoMensualidadFijado {
    bool conMontos = false;
    common::Pesos abono;
};
void FijaMensualidadesPlan(const std::vector<MensualidadRehecha>& meses, platform::Connection& cn);
// Those three and FijaMontosDetalles, each statement prepared once (at its first use) for a caller
// that rebuilds many plans on one connection: their texts are the same for any plan and any number
// of rows, and the server then only runs them.
class EscritorPlanes {
public:
    explicit EscritorPlanes(platform::Connection& cn);
    ~EscritorPlanes();
    void creaMensualidades(const QString& runApo, int agno, const std::vector<MensualidadNueva>& meses);
    void creaDetalles(const QString& runApo, int agno, const std::vector<DetalleNuevo>& detalles);
    void fijaDetalles(const std::vector<MontosFijados>& detalles);
    void fijaMensualidades(const std::vector<MensualidadRehecha>& meses);

private:
    struct Sentencias;
    std::unique_ptr<Sentencias> s_;
};

// --- Deriving a row's state -----------------------------------------------------------------------

enum class Derivacion {
    Escrita,       // the derived state was written (also when it did not change)
    Congelada,     // a frozen state: nothing written
    NoExiste,      // no such row
    SinCondicion,  // the amounts match no condition: nothing written
};

struct EstadoDerivacion {
    Derivacion derivacion = Derivacion::NoExiste;
    QString estado;         // the state the row has now
    Folio folioMens = 0;    // a detail's month row
    common::Pesos monto, abono;  // its amount and credit as the lock read them
};

// Reads the row under lock and writes its derived state, with `colegio` cut to its campus in the
// same statement.
EstadoDerivacion DerivaEstadoMensualidad(Folio folioMens, platform::Connection& cn);
EstadoDerivacion DerivaEstadoDetalle(Folio folioDtll, platform::Connection& cn);
// The same for several month rows in two statements, whatever their number: all read under one
// lock, the states of those that take one written in one UPDATE. One result per folio, in order.
std::vector<EstadoDerivacion> DerivaEstadosMensualidades(const std::vector<Folio>& folios, platform::Connection& cn);

// Several month rows' amount and decimal amount in one statement.
struct MontoMensualidad {
    Folio folioMens = 0;
    common::Pesos monto;
    common::UF montoDecimal;
};
void FijaMontosMensualidades(const std::vector<MontoMensualidad>& montos, platform::Connection& cn);

// --- The scholarship third ------------------------------------------------------------------------

// The year's details without a scholarship exemption are no longer charged to the third.
qint64 DesmarcaTercioDetalles(int agno, platform::Connection& cn);
// Every detail of the student in the year is charged to the third.
qint64 MarcaTercioDetalles(const QString& runAlu, int agno, platform::Connection& cn);

// --- Tidying a guardian's plan of a year ----------------------------------------------------------
// Marks 'erro' every detail of the student in the year whose gross fee is 0.
qint64 MarcaDetallesSinMonto(const QString& runAlu, int agno, platform::Connection& cn);
// The same for these students, in one statement.
qint64 MarcaDetallesSinMonto(const QStringList& alumnos, int agno, platform::Connection& cn);
// The guardian's month rows of the year: credited sums from their details and the state rule
// (frozen states stay), in one statement.
void RecalculaMensualidadesApoderado(const QString& runApo, int agno, platform::Connection& cn);
// Deletes the year's 'erro' details of gross 0 with nothing credited and no movement, of these
// students or under the guardian's month rows of the year; with `colegioCuotaCero`, also these
// students' enrolment-fee details of that campus (six characters) and year with nothing credited
// and no movement, in the same statement as their 'erro' ones.
qint64 EliminaDetallesErroneos(const QString& runApo, const QStringList& alumnos, int agno, platform::Connection& cn,
                               const QString& colegioCuotaCero = {});
// Deletes the guardian's month rows of the year that have no detail left.
qint64 EliminaMensualidadesVacias(const QString& runApo, int agno, platform::Connection& cn);
// Creates the guardian's month rows of the campus (its six characters) and year for these months,
// as CreaMensualidad creates each (in month order), leaving existing ones untouched. One statement.
void CreaMensualidades(const QString& runApo, const QString& colegio, const QList<int>& meses, int agno,
                       platform::Connection& cn);
// PasaMensualidad, ApuntaDetalles and ApuntaDetallesAlumno for many month rows, each in one
// statement: `hacia` pairs each row's folio with the row that takes its details.
qint64 PasaMensualidades(const QList<Folio>& folios, const QString& runApoNuevo, platform::Connection& cn);
qint64 ApuntaDetalles(const QList<std::pair<Folio, Folio>>& hacia, platform::Connection& cn);
struct ApunteAlumno {
    Folio desde = 0;
    Folio hacia = 0;
    int mes = 0;
};
qint64 ApuntaDetallesAlumno(const QList<ApunteAlumno>& apuntes, const QString& runAlu, platform::Connection& cn);
// A month row, with every detail under it, passes to another guardian; rows matched.
qint64 PasaMensualidad(Folio folioMens, const QString& runApoNuevo, platform::Connection& cn);
// The details under one month row go under another: all of them, or only the student's of the month.
qint64 ApuntaDetalles(Folio desde, Folio hacia, platform::Connection& cn);
qint64 ApuntaDetallesAlumno(Folio desde, Folio hacia, const QString& runAlu, int mes, platform::Connection& cn);
// These month rows' amount, decimal amount and credit taken again from their details (0 with none),
// then their states derived (frozen states stay).
void RehaceMensualidades(const QList<Folio>& folios, platform::Connection& cn);
// Deletes the given month rows when they have no detail left.
qint64 EliminaMensualidadesVaciasDe(const QList<Folio>& folios, platform::Connection& cn);
// Puts details in a frozen state ('nula', 'reti' or 'rpto'; anything else is refused). The program
// never derives these: they arrive from the campus's older systems and data conversions, for which
// the demo campus stands in.
qint64 CongelaDetalles(const QList<Folio>& folios, const QString& estado, platform::Connection& cn);
// Deletes the student's 'erro' details of the year with gross 0, nothing credited and no movement.
qint64 EliminaDetallesErroneosAlumno(const QString& runAlu, int agno, platform::Connection& cn);

// A guardian's RUT changed: the month rows of the old RUT take the new one. Rows changed.
qint64 CambiaRunApoderadoMensualidades(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

// --- Payment dates of a fee year --------------------------------------------------------------------

// The fee year's stored payment dates made to agree with its receipts, as the annual debt report
// counts them: the standard receipts (kind 3) dated in calendar year `agno` take their receipt date
// as payment date; the movements due in that year take the date of their receipt (the latest, should
// one movement have several); and the details of school year `agno` take the latest date of their
// movements not annulled (a detail whose movements are all annulled keeps its date). One
// transaction with its audit row that holds only the rows it changes, found by plain reads first and
// locked in the book's order (details, receipts, movements); a deadlock runs it all again. Rows
// changed of each table.
struct FechasPagoCorregidas {
    qint64 boletas = 0;
    qint64 movimientos = 0;
    qint64 detalles = 0;
};
FechasPagoCorregidas CorrigeFechasPagoAnualidad(int agno, platform::Connection& cn);

}  // namespace kalmeo::data
