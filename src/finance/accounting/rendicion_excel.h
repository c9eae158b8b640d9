#pragma once
// "Rendición de dinero": the money rendition of a range of printed receipt folios, one line per
// payment movement of the approved type-3 receipts, its amount under the column of its payment
// form, the movement's cheque beside it, and the totals of those same lines for the workbook. The
// lines are built in this connection's work tables (data/trabajo_rendicion_excel.h), so a listing
// elsewhere never changes what this one shows or totals.
//
//   const LecturaRangoFolios r = LeeRangoFolios(desde, hasta, "Desde", "Hasta");   // refused: say it
//   const ListadoRendicionExcel l = ListaRendicionExcel(*r.rango, cn);
//   ...fill the grid from l.lineas; export it with l.totales under the last line

#include "common/dinero.h"
#include "finance/accounting/rendiciones_comun.h"
#include "platform/database.h"

#include <QList>

namespace kalmeo::finance {

// The sums of the listed lines, as the totals line of the workbook gives them.
struct TotalesRendicionExcel {
    common::Pesos boletas;  // "Monto"
    common::Pesos efectivo, pat, tarjetaCredito, bci, cobranza, tarjetaDebito, transferencia, cheque;
};

struct ListadoRendicionExcel {
    // The 24 columns "colegio", "Fecha" ("%d-%M-%Y", Spanish month names), "Folio", "Monto",
    // "Apoderado", "Rut", "Alumno", "Cuota", the eight payment forms from "Efectivo" to "Cheque" and
    // the cheque's eight from "MontoCheque" to "CtaCte" (NULL without a cheque).
    platform::RecordSet lineas;
    TotalesRendicionExcel totales;
};

ListadoRendicionExcel ListaRendicionExcel(const RangoFolios& rango, platform::Connection& cn);

// The totals of a listing's lines; a value of an amount column that is not a whole number throws.
TotalesRendicionExcel SumaRendicionExcel(const platform::RecordSet& lineas);

// The sheet columns (from 0) of the amounts, shown with thousands: "Monto" and the eight payment forms.
const QList<int>& ColumnasMontoRendicionExcel();

// The sheet column (from 0) of "FechaCheque", a date.
inline constexpr int kColumnaFechaChequeRendicionExcel = 20;

}  // namespace kalmeo::finance
