#pragma once
// Receipts: recording a payment as a receipt with its movements and credits (crear_boleta), its
// look-ups, annulment, spoiled folios, the last physical folio and the 2004-season receipts. The
// cash desks, mass receipts, full-scholarship receipts and the annulment window call them; the
// callers write the finance audit log, in the same transaction.
//
//   platform::Transaction tx(cn);
//   auto boleta = finance::crear_boleta(folio, colegio, runApo, runAlu, hoy, hoy, Pesos(185000), "caja",
//                                       "ctdo", {{folioDtll, Pesos(185000)}}, {}, {}, cn);
//   data::BitacoraFinanzas(runAlu, runApo, "Emisión Boleta", ..., folio, folio, cn);
//   tx.commit();
//
// crear_boleta and AnularBoleta are one transaction each (a savepoint inside the caller's): a
// refusal or failure at any statement leaves nothing. They lock in the book's one order (details,
// month rows, receipts, movements, cheques: finance/shared/bloqueo_libro.h), and outside a
// caller's transaction one that lost to another workstation's runs again whole (platform/retry.h).
// Their numbered errors are ErrorFinanzas with the program's numbers and texts (521: the campus
// already booked the physical folio; 530: a fee paid above what it still owes).

#include "common/dinero.h"
#include "data/boletas.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <set>
#include <vector>

namespace kalmeo::finance {

using data::Folio;

// One detail row handed to crear_boleta.
struct FilaBoleta {
    Folio folioDtll = 0;
    common::Pesos monto;
    int formaPago = 1;  // with two payment forms: 1 the first, any other value the second
};

// What each row of a receipt of `montoBoleta` credits its fee, as crear_boleta spreads it: with two
// payment forms each row its own amount; otherwise the total over the rows in order, each at most
// its own amount, the last any excess.
std::vector<common::Pesos> AbonosDeFilas(const std::vector<FilaBoleta>& filas, common::Pesos montoBoleta,
                                         bool dosFormas);

struct BoletaRegistrada {
    Folio folioBlta = 0;               // the internal folio
    std::vector<Folio> movimientos;    // one per detail row, in row order
    std::set<Folio> mesesSaldados;     // the month rows the receipt leaves with nothing to pay
    Avisos avisos;
};

// Records a receipt: the receipt row (its campus the first six characters of `colegio`), one
// movement per detail row with its link, and the credit of each fee detail and its month row.
// With two payment forms (both `tipoPago1` and `tipoPago2` given) each row keeps its amount and
// takes the form its `formaPago` names; otherwise the total is spread over the rows in order, each
// taking at most its own amount, the last any excess, and `tipoPago` applies. Every movement and
// credit carries the receipt date. A fee is never paid above what it still owes as its lock reads
// it: a row that would (another desk or a bank booking paid the fee since it was chosen, or the
// last row's excess) refuses the whole receipt.
// Raises 522 (no rows), 521 (physical folio booked in the campus, in any state, also by a
// workstation that took it a moment earlier; told before 530 when the receipt was booked already),
// 530 (a payment above what its fee owes, naming the fee and the receipts that paid it), 525 (a
// detail that does not exist, for instance one another workstation deleted while this one waited
// for it: said so), 514 (a detail whose state the credit leaves underivable).
BoletaRegistrada crear_boleta(qint64 folioFisico, const QString& colegio, const QString& runApo, const QString& runAlu,
                              const QDate& fechaBoleta, const QDate& fechaPago, common::Pesos montoBoleta,
                              const QString& procPago, const QString& tipoPago, const std::vector<FilaBoleta>& filas,
                              const QString& tipoPago1, const QString& tipoPago2, platform::Connection& cn);

// crear_boleta with one payment form, for a caller whose own transaction already holds the details
// and their month rows under lock (BloqueaLibro, `libro`) and rolls back whole when this raises: no
// lock or savepoint of its own, so a caller that re-reads under that lock what chose the receipt
// books it without taking the rows twice. The same checks, rows and errors.
BoletaRegistrada CreaBoletaBloqueada(qint64 folioFisico, const QString& colegio, const QString& runApo,
                                     const QString& runAlu, const QDate& fechaBoleta, const QDate& fechaPago,
                                     common::Pesos montoBoleta, const QString& procPago, const QString& tipoPago,
                                     const std::vector<FilaBoleta>& filas, LibroBloqueado& libro, platform::Connection& cn);
// The same with the two payment forms of crear_boleta (`tipoPago1` and `tipoPago2`, each row taking
// the one its `formaPago` names; both empty: `tipoPago` as above).
BoletaRegistrada CreaBoletaBloqueada(qint64 folioFisico, const QString& colegio, const QString& runApo,
                                     const QString& runAlu, const QDate& fechaBoleta, const QDate& fechaPago,
                                     common::Pesos montoBoleta, const QString& procPago, const QString& tipoPago,
                                     const std::vector<FilaBoleta>& filas, const QString& tipoPago1,
                                     const QString& tipoPago2, LibroBloqueado& libro, platform::Connection& cn);

// The internal folio of the campus's receipt (kind 3) with that physical folio, any state; 0 when
// none.
Folio num_folio_blta(qint64 folioFisico, const QString& colegio, platform::Connection& cn);
// A movement of the detail with that payment date, concept, due date and type; 0 when none.
Folio num_folio_mvto(Folio folioDtll, const QDate& fechaPago, const QString& concepto, const QDate& fechaVencimiento,
                     platform::Connection& cn, const QString& tipoPago);
// Inserts a link; true when exactly one row was inserted.
bool crear_relacion_blta_dtll_mvto(Folio folioBlta, Folio folioDtll, Folio folioMvto, platform::Connection& cn);

// Annuls the campus's recorded receipt with that physical folio: its movements to 'nula' with the
// annulment date, their cheque links deleted, what each payment still holds taken back from its fee
// detail (with today's date: what its credit notes and cheque protests gave back stays given,
// finance/ledger/pagos_devueltos.h), the receipt to 'nula' with the reason and the annulment date. Its links are read
// again once their rows are locked, so a payment moved meanwhile is taken back from the detail it
// now pays; two workstations annulling it at once reverse it once: the second finds no receipt to
// annul (601). Every give-back is decided on the rows as their locks read them, line by line as
// abonar_detalle would take each, and then written in one statement per table, so the statements
// do not grow with the receipt's lines. Raises 601, 602, 603, 604, 605 with the program's texts, the
// description followed by two line breaks and "Mod_Funciones_Fnzas.AnularBoleta".
Resultado<bool> AnularBoleta(qint64 folioFisico, const QDate& fechaAnulacion, platform::Connection& cn,
                             const QString& codAnulacion, const QString& colegio);

// Books a physical folio that has no receipt (a spoiled form) as a receipt in state 'nula'.
// Raises 620 when the campus has booked the folio already.
bool CrearBoletaNula(qint64 folioFisico, const QString& colegio, const QString& codAnulacion,
                     platform::Connection& cn, const QDate& fecha);

// The highest physical folio of every receipt in the database, whatever its campus; 0 when none.
qint64 Ult_Folio_Fisico(const QString& colegio, platform::Connection& cn);

// A 2004-season receipt in the receipt table of the database named, which must be the one the
// campus setting BDBoletas2004 names (ErrorFinanzas 5 otherwise). Raises 620 when the row cannot
// be inserted. Both 2004 folio series may hold the same number: each gets its own mirror.
bool CrearBoleta2004(qint64 folioFisico, const QString& colegio, const QString& baseDatos, const QDate& fechaPago,
                     const QDate& fechaBoleta, common::Pesos monto, const QString& runApo, const QString& runAlu,
                     platform::Connection& cn);

}  // namespace kalmeo::finance
