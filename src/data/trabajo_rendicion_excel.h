#pragma once
// The work tables of the money rendition to a workbook: `temp_rend_excel` (one row per payment
// movement of the approved type-3 receipts of a range of printed folios, its amount spread over the
// payment forms) and `temp_cheque_excel` (the lowest cheque linked to each of those movements).
// Both are TEMPORARY tables of the connection that lists, so two workstations listing at once
// never read or drop each other's rows; each listing replaces them.

#include "data/trabajo_rendiciones.h"
#include "platform/database.h"

namespace kalmeo::data {

struct RangoRendicionExcel {
    qint64 desde = 0;
    qint64 hasta = 0;
};

// Builds both tables in a fixed number of statements, whatever the movements (a movement has one
// link, so it stands once). Of a movement's cheques the one with the lowest folio is kept, so two
// runs over the same rows give the same lines; a cheque whose bank code has no name keeps its line
// with the bank empty. The instalment label comes from the caller (CuotaRendicionSql of
// finance/accounting/rendiciones_comun.h), over d.concepto and d.mes of the fee detail.
void CreaTrabajoRendicionExcel(const RangoRendicionExcel& rango, const EtiquetaSql& cuota, platform::Connection& cn);

// The listing over both tables: the 24 columns from "colegio" to "CtaCte", one line per movement,
// by payment date, printed folio, due date and movement.
platform::RecordSet LeeListadoRendicionExcel(platform::Connection& cn);

}  // namespace kalmeo::data
