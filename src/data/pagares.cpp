/*
 * Stores a promissory note's clauses under a new folio and stages one note for its report. Staging
 * reads back from the history table, so the note must be inserted first, on the same connection if
 * it is not yet committed.
 */
#include "data/pagares.h"

#include "data/columnas.h"

namespace kalmeo::data {

qint64 InsertaPagare(const QString& ciApo, int agno, const std::vector<FilaPagare>& filas, platform::Connection& cn)
{
    // On an empty table MAX is NULL and COALESCE makes it 0, so the first folio is 1.
    const qint64 folio =
        cn.scalar(QStringLiteral("SELECT COALESCE(MAX(folio), 0) + 1 FROM fnza_pagare_historial FOR UPDATE")).toLongLong();
    // Every clause repeats the guardian, the year and the folio; the folio is what later gathers
    // them.
    std::vector<platform::Params> valores;
    for (const FilaPagare& f : filas)
        valores.push_back({ciApo, f.txt, f.txtDetalle, cortaAColumna(f.cardinal, 100), cortaAColumna(f.sostenedor, 200), f.pieDetalle,
                           agno, folio});
    cn.insertRows(QStringLiteral("INSERT INTO fnza_pagare_historial (ci_apo, txt, txt_detalle, cardinal, sostenedor, pie_detalle, "
                                 "agno, folio)"),
                  valores);
    return folio;
}

void PreparaPagareTemp(qint64 folio, platform::Connection& cn)
{
    // A temporary table lives as long as its connection, so an earlier note's copy may still be
    // there.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS fnza_pagare_temp"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE fnza_pagare_temp ENGINE=InnoDB "
                              "SELECT ci_apo, txt, txt_detalle, cardinal, sostenedor, pie_detalle, agno, folio "
                              "FROM fnza_pagare_historial WHERE folio = ?"),
               {folio});
}

}  // namespace kalmeo::data
