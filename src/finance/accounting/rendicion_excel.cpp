/*
 * Builds the listing of a folio range in work tables, reads it back on the same connection and
 * totals the lines just read, so the totals match what the caller receives.
 */
#include "finance/accounting/rendicion_excel.h"

#include "data/trabajo_rendicion_excel.h"

namespace kalmeo::finance {

ListadoRendicionExcel ListaRendicionExcel(const RangoFolios& rango, platform::Connection& cn)
{
    data::EtiquetaSql cuota;
    cuota.sql = CuotaRendicionSql(QStringLiteral("d.concepto"), QStringLiteral("d.mes"), cuota.valores);
    data::CreaTrabajoRendicionExcel({rango.inicial, rango.final}, cuota, cn);
    ListadoRendicionExcel l;
    l.lineas = data::LeeListadoRendicionExcel(cn);
    l.totales = SumaRendicionExcel(l.lineas);
    return l;
}

TotalesRendicionExcel SumaRendicionExcel(const platform::RecordSet& lineas)
{
    const int monto = lineas.columnIndex(u"Monto");
    const int efectivo = lineas.columnIndex(u"Efectivo");
    TotalesRendicionExcel t;
    // The payment forms stand side by side from "Efectivo" to "Cheque", in the listing's order.
    common::Pesos* formas[] = {&t.efectivo, &t.pat, &t.tarjetaCredito, &t.bci,
                               &t.cobranza, &t.tarjetaDebito, &t.transferencia, &t.cheque};
    for (qsizetype fila = 0; fila < lineas.recordCount(); ++fila) {
        t.boletas = t.boletas + common::Pesos::deCampo(lineas.at(fila, monto));
        // Only the first form is looked up by name; form k is read k columns to its right, so
        // `formas` must follow the listing's order (k = 7 is "Cheque").
        for (int k = 0; k < 8; ++k)
            *formas[k] = *formas[k] + common::Pesos::deCampo(lineas.at(fila, efectivo + k));
    }
    return t;
}

const QList<int>& ColumnasMontoRendicionExcel()
{
    // "Monto" is column 3 and the forms run from 8 to 15; adding or moving a listing column shifts
    // these.
    static const QList<int> columnas{3, 8, 9, 10, 11, 12, 13, 14, 15};
    return columnas;
}

}  // namespace kalmeo::finance
