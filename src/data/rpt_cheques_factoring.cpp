#include "data/rpt_cheques_factoring.h"

namespace kalmeo::data {

namespace {

// The listing's columns, from a cheque row `c` and its bank `b`; `mes` and `agno` as text (the
// two formats are its first values).
const char* const kColumnasRptFactoring =
    "c.run_titular, c.nom_titular, b.descripcion AS banco, c.cta_cte, c.chq_serie, c.chq_numero, c.chq_fecha, "
    "c.monto_chq, DATE_FORMAT(c.chq_fecha, ?) AS mes, DATE_FORMAT(c.chq_fecha, ?) AS agno";

}  // namespace

qint64 ArmaRptChequesFactoring(const QDate& desde, const QDate& hasta, bool vinculados, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS fnza_rpt_cheques_factoring"));
    // Linked: a cheque paying at least one instalment of the campus itself (a campus code has six
    // characters, an annex's nine). Not linked: no link at all. A cheque (account, series, number)
    // is one row, the one of its lowest folio.
    const QString formatoMes = QStringLiteral("%m"), formatoAgno = QStringLiteral("%Y");
    const QString condicion =
        vinculados ? QStringLiteral("EXISTS (SELECT 1 FROM fnza_chq_mvto l "
                                    "  JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                                    "  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
                                    "  WHERE l.folio_chq = c.folio_chq AND CHAR_LENGTH(d.colegio) < ?)")
                   : QStringLiteral("NOT EXISTS (SELECT 1 FROM fnza_chq_mvto l WHERE l.folio_chq = c.folio_chq)");
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE fnza_rpt_cheques_factoring "
                              "(id INT NOT NULL AUTO_INCREMENT INVISIBLE, PRIMARY KEY (id)) ENGINE=InnoDB "
                              "SELECT run_titular, nom_titular, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                              "  monto_chq, mes, agno "
                              "FROM (SELECT %1, ROW_NUMBER() OVER (PARTITION BY c.cta_cte, c.chq_serie, c.chq_numero "
                              "        ORDER BY c.folio_chq) AS n "
                              "      FROM fnza_cheques_recibidos c JOIN fnza_cod_banco b ON b.banco = c.banco "
                              "      WHERE YEAR(c.chq_fecha) = ? AND c.chq_fecha BETWEEN ? AND ? AND %2) t "
                              "WHERE n = 1 ORDER BY chq_fecha, cta_cte, chq_serie, chq_numero")
                   .arg(QLatin1String(kColumnasRptFactoring), condicion),
               vinculados ? platform::Params{formatoMes, formatoAgno, desde.year(), desde, hasta, 7}
                          : platform::Params{formatoMes, formatoAgno, desde.year(), desde, hasta});
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_rpt_cheques_factoring")).toLongLong();
}

}  // namespace kalmeo::data
