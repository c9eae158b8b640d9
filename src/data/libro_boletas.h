#pragma once
// The receipt book's work table fnza_libro_de_boletas: a TEMPORARY table of the session, so each
// workstation's report reads its own last build on the same connection. The receipt-book
// procedure (finance/cashdesk/libro_boletas.h) decides the month, the campus and whether the
// legacy receipts join; this module writes the table.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// Where the legacy receipts are read: the receipts table's database (its name already checked) and
// the legacy lines' table, quoted with its database.
struct OrigenLegadoLibro {
    QString baseBoletas;
    QString tablaLineas;
};

// Drops and builds the session's table with the campus's documents dated from `desde` to before
// `hasta`: approved and refunded receipts, the refunds, the legacy receipts (when `legado` is
// given), the issued credit notes and the voids, identical rows once, each with the desk whose
// folio range holds its folio.
void LlenaLibroBoletas(const QString& colegio, const QDate& desde, const QDate& hasta, const OrigenLegadoLibro* legado,
                       platform::Connection& cn);

}  // namespace kalmeo::data
