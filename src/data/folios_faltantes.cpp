#include "data/folios_faltantes.h"

namespace kalmeo::data {

FoliosFaltantes ArmaFoliosFaltantes(const QString& colegio, platform::Connection& cn)
{
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE fnza_libro_folios_faltantes ("
                              "num BIGINT NOT NULL AUTO_INCREMENT, "
                              "colegio VARCHAR(15) NOT NULL DEFAULT '', "
                              "intervalo VARCHAR(255) NOT NULL DEFAULT '', "
                              "PRIMARY KEY (num)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // The six-character campus prefix reaches the folio key (campus, document type, ...). A run
    // lies between two folios in use that are not consecutive; runs go in from the lowest. A folio
    // on two receipts follows itself, which opens no run, so the folios need no DISTINCT (a second
    // sort before the window function's own).
    const QString tipo = QStringLiteral("blta");
    FoliosFaltantes r;
    r.tramos = cn.execute(QStringLiteral("INSERT INTO fnza_libro_folios_faltantes (colegio, intervalo) "
                                         "SELECT ?, CONCAT(anterior + 1, ?, folio - 1) FROM ("
                                         "  SELECT folio_blta_fisico AS folio, "
                                         "    LAG(folio_blta_fisico) OVER (ORDER BY folio_blta_fisico) AS anterior "
                                         "  FROM fnza_boletas WHERE colegio6 = ? AND colegio = ? AND tipo_doc = ? "
                                         "  AND folio_blta_fisico <> 0) g "
                                         "WHERE folio > anterior + 1 ORDER BY folio"),
                          {colegio, QStringLiteral(" a "), colegio.left(6), colegio, tipo});
    if (r.tramos > 0) {
        // Runs need at least two folios in use: the campus has receipts.
        r.boletas = r.folios = -1;
        return r;
    }
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NULLIF(folio_blta_fisico, 0)) FROM fnza_boletas "
                                "WHERE colegio6 = ? AND colegio = ? AND tipo_doc = ?"),
                 {colegio.left(6), colegio, tipo});
    r.boletas = rs.at(0, 0).toLongLong();
    r.folios = rs.at(0, 1).toLongLong();
    return r;
}

}  // namespace kalmeo::data
