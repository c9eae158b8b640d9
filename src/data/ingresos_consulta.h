#pragma once
// The income query's totals and its work table: this connection's TEMPORARY `temp_convenios`, one row per payment
// movement of an approved receipt of a period (`mes_boleta`, `mm_boleta`, `anno_boleta` of the
// receipt date, `folio_blta_fisico`, `monto_blta`, `monto_pago`, and the fee detail's `mes`,
// `monto_abono`, `mes_palabra`, `concepto`, `agno`), read by the template "ingresos" on the main
// connection. Other windows build a table of the same name with other columns on their own
// connection's turn: each build replaces it whole. Every write of it is here.

#include "platform/database.h"

#include <QDate>

namespace kalmeo::data {

// Replaces the table with the movements of the approved receipts dated from `desde` to `hasta`,
// both included, whatever the movement's state; a movement whose fee detail is gone is left out.
// One statement.
void ArmaIngresosPeriodo(const QDate& desde, const QDate& hasta, platform::Connection& cn);

// The same movements summed by year and month of the receipt date, ascending: "Año" (the year as
// text), "Mes" (the month's name), "Monto" (the sum written by the server with a comma between
// thousands). One statement; the table is not needed for it.
platform::RecordSet TotalesIngresosPeriodo(const QDate& desde, const QDate& hasta, platform::Connection& cn);

}  // namespace kalmeo::data
