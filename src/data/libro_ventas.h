#pragma once
// The sales book's work tables, per connection (TEMPORARY): `temp_caja` (one row per link of a
// receipt of the range to a payment movement, and the receipts of the range without one), its
// report `temp_caja_reporte` (one line per run of consecutive printed numbers of one day and one
// desk range), and the program's side of the comparison with the accounting system,
// `temp_boletas_kalmeo`. A temporary table is no part of a transaction: these are built outside one.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>

namespace kalmeo::data {

// Drops `temp_caja` and `temp_caja_reporte` of this connection when they exist.
void BorraTablasLibroVentas(platform::Connection& cn);

// `temp_caja` for the receipts dated from `inicio` to `fin`, built whole in a fixed number of
// statements: the links with their fee details' amounts (desk 9, range 99999 until a desk range
// holds the number), the receipts without a link (desk 0), the void receipts made without a payer
// dated strictly inside the range (desk 9, zero amounts); a fee paid over several receipts counts,
// from the receipt after its first on, as due what was paid; the desk of each number is the active
// folio range read last that holds it; and the runs of consecutive numbers (`orden`) in the order of
// day and number, each number taking the run of its last row: one statement.
void ConstruyeTempCaja(const QDate& inicio, const QDate& fin, platform::Connection& cn);

// `temp_caja_reporte` from `temp_caja`: one line per day, run, desk and range, numbered in that
// order from 1, with its sums and counts; the credit-note columns 0.
void ConstruyeTempCajaReporte(platform::Connection& cn);

// The lowest number of each line of numbers outside every desk range (desk 9), by line.
QList<qint64> FoliosFueraDeCajas(platform::Connection& cn);
// Deletes those lines from the report.
void BorraLineasFueraDeCajas(platform::Connection& cn);

// The range's credit-note figures on every line of the report.
void FijaNotasCreditoLibroVentas(qint64 menor, qint64 mayor, common::Pesos monto, platform::Connection& cn);

// `temp_boletas_kalmeo`: one row per printed number of the receipts of the range with at least one
// movement of a payment type of `fnza_cod_forma_pago`, the date and guardian of the lowest internal
// folio bearing it, and the sum of all those movements.
void ConstruyeBoletasKalmeo(const QDate& inicio, const QDate& fin, platform::Connection& cn);

}  // namespace kalmeo::data
