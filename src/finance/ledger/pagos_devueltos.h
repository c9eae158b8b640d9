#pragma once
// What a receipt's payment of a fee still holds, and the reversals that take part of it back.
//
// A payment is a movement of a receipt on its fee detail. The documents that take back part of it
// while it stands are the valid credit-note lines naming its receipt and detail (a cheque's protest
// or rescue by a change of state among them: that line names its cheque) and its cheques' protests
// from the portfolio list (each link's `monto_devuelto`); a refund or an annulment takes what is
// left and voids the movement. A payment holds what it paid less what those took back; a void
// movement ('nula'), one protested whole from the list ('prto') and an academy receipt's movement
// on the fee it only hangs on (AbonaSuDetalle) hold nothing.
//
// A reversal never takes back more than the payment holds as the locks read it: the caller holds the
// detail, its month row, the receipt and the movement in the book's order, and the reads here are
// locking reads (they see what another workstation committed while this one waited). Asked for
// more, ErrorFinanzas 531 names the receipt, the fee and what is left.
//
//   const LibroBloqueado libro = BloqueaHastaEstable(cn, ...);   // detail, month, receipt, movement
//   const DevueltoBoleta antes = LeeDevueltoBoleta(folioBlta, true, cn);
//   const Pesos queda = RemanentePago(libro.movimientos.at(mvto), abona, antes.parteDe(mvto, dtll));
//   DevuelvePago(folioBlta, mvto, dtll, parte, hoy, QStringLiteral("el protesto del cheque A 101"), cn);
//
// A cheque's share of a payment is its link's own amount (`fnza_chq_mvto.monto`); a link stored
// without one (the campus variant links none) takes the whole movement when it is the movement's
// only cheque, else the cheque's amount up to the movement's (ParteChequeSql).

#include "common/dinero.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <map>

namespace kalmeo::finance {

// What documents that leave a receipt's movements standing took back of them: the valid
// credit-note lines by detail, the cheques' protests from the list by movement.
struct DevueltoBoleta {
    std::map<Folio, common::Pesos> notasPorDetalle;
    std::map<Folio, common::Pesos> chequesPorMovimiento;
    // The share of its detail's notes each movement gave: a detail paid by several movements of the
    // receipt (two payment forms) gave its notes once, a line naming a cheque from the movements that
    // cheque paid first, the rest from its standing movements in key order, each up to what it held
    // after its cheques' protests.
    std::map<Folio, common::Pesos> notasPorMovimiento;
    // As the credit-note window counts it for one movement: its detail's notes on the receipt, and
    // its cheques' protests.
    common::Pesos de(Folio folioMvto, Folio folioDtll) const;
    // The movement's own share, for a reversal of one payment (a cheque's protest or rescue, a
    // note) or of all the receipt's payments (a refund, an annulment), which takes each detail's
    // notes once.
    common::Pesos parteDe(Folio folioMvto, Folio folioDtll) const;
};
// The receipt's, in one statement whatever its number of lines; `bloquea`: locking reads.
DevueltoBoleta LeeDevueltoBoleta(Folio folioBlta, bool bloquea, platform::Connection& cn);

// What a payment still holds: what its movement paid (nothing when void, protested whole, or when
// it credited no fee) less what was taken back of it.
common::Pesos RemanentePago(const MovimientoBloqueado& movimiento, bool abonaSuDetalle, common::Pesos devuelto);
// The same read here with locking reads, for a caller that holds the payment's rows; the payment is
// charged its own share of its fee's notes (parteDe).
common::Pesos RemanentePagoBloqueado(Folio folioBlta, Folio folioMvto, Folio folioDtll, platform::Connection& cn);

// The refusal (531) of taking back `pedido` of a payment that holds `remanente`, naming the receipt
// by its printed folio, the fee and `documento` ("la nota de crédito", "el protesto del cheque …").
ErrorFinanzas DevolucionSobrePago(Folio folioBlta, Folio folioDtll, common::Pesos pedido, common::Pesos remanente,
                                  const QString& documento, platform::Connection& cn);

// Takes back `monto` of one payment from its detail and month row as abonar_detalle takes a negative
// amount, after checking it against what the payment holds (531 above it; 514 from a detail whose
// state it leaves underivable). For a caller that holds the payment's rows locked. (A credit-note
// line checks the same amount itself first, to refuse it with the window's message.)
Resultado<bool> DevuelvePago(Folio folioBlta, Folio folioMvto, Folio folioDtll, common::Pesos monto,
                             const QDate& fecha, const QString& documento, platform::Connection& cn);

// The share of the cheque of link `v` (fnza_chq_mvto) in the payment of movement `m`
// (fnza_movimientos_mensualidad) and cheque `c` (fnza_cheques_recibidos), as an expression.
QString ParteChequeSql(const QString& v, const QString& m, const QString& c);

}  // namespace kalmeo::finance
