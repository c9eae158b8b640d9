#pragma once
// The income query (window "Ingresos"): what the approved receipts of a period took in, as the sum
// of the payment movements booked on them, by year and month of the receipt date. The grid reads
// the totals straight from the receipts in one statement; the report "ingresos" reads the
// connection's work table temp_convenios, rebuilt for it.
//
//   const platform::RecordSet totales = ConsultaIngresos(desde, hasta, cn);   // "Año", "Mes", "Monto"
//   const common::DatosEstablecimiento est = PreparaInformeIngresos(desde, hasta, cn);

#include "common/establecimientos.h"
#include "platform/database.h"

#include <QDate>

namespace kalmeo::finance {

inline constexpr const char* kInformeIngresos = "\\Rpt\\ingresos.rpt";

// The totals, ascending by year and month: "Año" (the year as text), "Mes" (the month's name) and
// "Monto" (the sum written by the server with a comma between thousands). A start after the end
// gives none. One statement.
platform::RecordSet ConsultaIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn);

// The report's data: the work table of the period, and the school's name and address of the
// first establishment row (empty texts without one).
common::DatosEstablecimiento PreparaInformeIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn);

}  // namespace kalmeo::finance
