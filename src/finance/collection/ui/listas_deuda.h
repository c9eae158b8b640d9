#pragma once
// The debt lists' grids (overdue instalments, debt behaviour, the block lookup) as the user reads
// them: headings in words instead of the query's field names, amounts with their thousands; and
// their workbooks, which take the grid's headings and write its years, amounts and counts as
// numbers, its UF sums as decimals, its due dates as dates and every other column as text.

#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/database.h"

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

common::OpcionesGrillaRecordset OpcionesListaDeuda(const platform::RecordSet& filas);
// What the grid's columns hold, from the fields LlenaGrillaRecordset laid out.
common::FormatoExportacion FormatoListaDeuda(const platform::FlexGrid& grilla);

}  // namespace kalmeo::finance
