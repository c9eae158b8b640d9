/*
 * Derives the debt grids' display options and workbook formats from field names, so grid and
 * workbook treat the same columns as amounts.
 */
#include "finance/collection/ui/listas_deuda.h"

#include "finance/collection/comportamiento_deuda.h"
#include "platform/ui/grid.h"

namespace kalmeo::finance {

common::OpcionesGrillaRecordset OpcionesListaDeuda(const platform::RecordSet& filas)
{
    common::OpcionesGrillaRecordset o;
    o.titulo = TituloCampoDeuda;
    for (int c = 0; c < filas.columnCount(); ++c)
        if (ColumnaMontoDeuda(filas.columnName(c)))
            o.miles << filas.columnName(c);
    return o;
}

common::FormatoExportacion FormatoListaDeuda(const platform::FlexGrid& grilla)
{
    common::FormatoExportacion f;
    // Grid column 0 is skipped and the workbook counts from 0, so grid column 3 is exported as
    // column 2.
    for (int c = 1; c < grilla.cols(); ++c) {
        const QString campo = common::CampoGrillaRecordset(grilla, c);
        if (campo.compare(QLatin1String("Fecha_vencimiento"), Qt::CaseInsensitive) == 0)
            f.columnasFecha << c - 1;
        else if (campo.endsWith(QLatin1String("_UF"), Qt::CaseInsensitive))
            f.columnasDecimales << c - 1;
        else if (!ColumnaNumericaDeuda(campo))
            f.columnasTexto << c - 1;
        // Tested apart from the chain above: an amount can also be a decimal column.
        if (ColumnaMontoDeuda(campo))
            f.columnasMiles << c - 1;
    }
    return f;
}

}  // namespace kalmeo::finance
