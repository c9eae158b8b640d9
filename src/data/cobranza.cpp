#include "data/cobranza.h"

#include "platform/marcas_sql.h"

#include <QDate>

#include <vector>

namespace kalmeo::data {

using platform::Connection;

namespace {

// What a detail `d` still owes: nothing for a fee that is not live, never below 0.
const char kDebe[] = "IF(d.estado_dtll IN ('nula', 'reti', 'rpto'), 0, GREATEST(d.monto_tot_cuota - d.monto_abono, 0))";

// Fills the per-connection work table `tabla` (rut_cli, monto_total, fech_venc, colegio) with what
// each guardian owes for the year and month, each fee once per guardian. The amounts are read by a
// plain read, the transaction's snapshot, and sent back as one parameter: a statement that writes
// from a read of the ledger holds every fee, guardian link and class-list row of the year it read
// until the run commits, and the desks and secretaries of the year waited on it past their lock
// timeout.
void llenaDeudasDelMes(const QString& tabla, int agno, int mes, bool soloActivos, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT g.rut_cli, SUM(%2), MIN(d.fech_venc), MIN(d.colegio) FROM fnza_detalle_mensualidad d "
                       "JOIN (SELECT DISTINCT ci_alu, LEFT(rut_apo, 10) AS rut_cli FROM apo_x_alu WHERE agno = ?) g "
                       "ON g.ci_alu = d.run_alu WHERE d.agno = ? AND d.mes = ? AND EXISTS (SELECT 1 FROM alu_x_cur k "
                       "WHERE k.ci_alu = d.run_alu AND k.agno = d.agno%1) GROUP BY g.rut_cli")
            .arg(soloActivos ? QStringLiteral(" AND k.activo_alu = 'SI'") : QString(), QLatin1String(kDebe)),
        {agno, agno, mes});
    std::vector<QStringList> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QDate venc = rs.at(i, 2).toDate();
        filas.push_back({rs.at(i, 0).toString(), QString::number(rs.at(i, 1).toLongLong()),
                         venc.isValid() ? venc.toString(Qt::ISODate) : QString(), rs.at(i, 3).toString()});
    }
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabla);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE ") + tabla +
               QStringLiteral(" (rut_cli VARCHAR(10) NOT NULL, monto_total BIGINT NOT NULL, fech_venc DATE NULL, "
                              "colegio VARCHAR(15) NULL, PRIMARY KEY (rut_cli)) ENGINE=InnoDB"));
    if (filas.empty())
        return;
    cn.execute(QStringLiteral("INSERT INTO ") + tabla +
                   QStringLiteral(" (rut_cli, monto_total, fech_venc, colegio) SELECT x.rut_cli, x.monto_total, "
                                  "NULLIF(x.fech_venc, ''), NULLIF(x.colegio, '') FROM ") +
                   platform::filasJsonSql({QStringLiteral("rut_cli VARCHAR(10)"), QStringLiteral("monto_total BIGINT"),
                                           QStringLiteral("fech_venc VARCHAR(10)"), QStringLiteral("colegio VARCHAR(15)")}) +
                   QStringLiteral(" x"),
               {platform::filasJson(filas)});
}

}  // namespace

SesionCobranza::SesionCobranza(Connection& cn) : cn_(cn)
{
    cn_.execute(QStringLiteral("SET @kalmeo_cobranza_aislamiento = @@SESSION.tx_isolation, "
                               "SESSION tx_isolation = 'READ-COMMITTED'"));
}

SesionCobranza::~SesionCobranza()
{
    // A session made again meanwhile has the server's level and no variable.
    try {
        cn_.execute(QStringLiteral("SET SESSION tx_isolation = IFNULL(@kalmeo_cobranza_aislamiento, "
                                   "@@GLOBAL.tx_isolation)"));
    } catch (const platform::DbError&) {
    }
}

qint64 ComunaPorDefecto(const QString& codigo, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE apoderados SET comuna_apo = ? WHERE comuna_apo IS NULL OR comuna_apo = ''"),
                      {codigo});
}

qint64 InsertaDeudasCobranza(int agno, int mes, qint64 umbral, Connection& cn)
{
    const QString referencia = QString::number(agno) + QStringLiteral("%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
    llenaDeudasDelMes(QStringLiteral("temp_cobranza_debe"), agno, mes, true, cn);
    const qint64 n = cn.execute(QStringLiteral("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, "
                                               "fech_venc, colegio, nro_cli, estado, fecha_cobranza, fecha_eliminacion, agno, "
                                               "mes) SELECT s.rut_cli, s.monto_total, 1, 'CUP', ?, s.fech_venc, s.colegio, ?, "
                                               "'EC', NOW(), '1111-11-11 00:00:00', ?, ? FROM temp_cobranza_debe s "
                                               "WHERE s.monto_total >= ? AND s.monto_total > 0 ON DUPLICATE KEY UPDATE folio = folio"),
                                {mes - 2, referencia, agno, mes, umbral});
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE temp_cobranza_debe"));
    return n;
}

qint64 ActualizaDeudasPorEnviar(int agno, int mes, Connection& cn)
{
    llenaDeudasDelMes(QStringLiteral("temp_cobranza_debe"), agno, mes, true, cn);
    const qint64 n = cn.execute(QStringLiteral("UPDATE fnza_cobranza f LEFT JOIN temp_cobranza_debe t ON t.rut_cli = f.rut_cli "
                                               "SET f.monto_total = COALESCE(t.monto_total, 0) WHERE f.agno = ? AND f.mes = ? "
                                               "AND f.estado = 'EC'"),
                                {agno, mes});
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE temp_cobranza_debe"));
    return n;
}

qint64 MarcaDeudasPagadas(int agno, int mes, Connection& cn)
{
    llenaDeudasDelMes(QStringLiteral("temp_cobranza"), agno, mes, false, cn);
    const QString referencia = QString::number(agno) + QStringLiteral("%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
    return cn.execute(QStringLiteral("UPDATE fnza_cobranza f JOIN temp_cobranza t ON t.rut_cli = f.rut_cli "
                                     "SET f.estado = 'DE', f.fecha_eliminacion = NOW() "
                                     "WHERE f.nro_cli = ? AND f.estado = 'GC' AND t.monto_total = 0"),
                      {referencia});
}

qint64 ReabreDeudasAdeudadas(Connection& cn)
{
    // Month by month, on what each family owes that month read once: a sum over the month's fees
    // for each withdrawal left unsent took seconds on a campus's year.
    const platform::RecordSet meses =
        cn.query(QStringLiteral("SELECT DISTINCT agno, mes FROM fnza_cobranza WHERE estado = 'DE' ORDER BY agno, mes"));
    qint64 n = 0;
    for (qsizetype i = 0; i < meses.recordCount(); ++i) {
        const int agno = meses.at(i, 0).toInt(), mes = meses.at(i, 1).toInt();
        llenaDeudasDelMes(QStringLiteral("temp_cobranza_reabre"), agno, mes, false, cn);
        n += cn.execute(QStringLiteral("UPDATE fnza_cobranza f JOIN temp_cobranza_reabre t ON t.rut_cli = f.rut_cli "
                                       "SET f.estado = 'GC', f.fecha_eliminacion = '1111-11-11 00:00:00' "
                                       "WHERE f.estado = 'DE' AND f.agno = ? AND f.mes = ? AND t.monto_total > 0"),
                        {agno, mes});
        cn.execute(QStringLiteral("DROP TEMPORARY TABLE temp_cobranza_reabre"));
    }
    return n;
}

qint64 RetiraDeudasSaldadas(const QList<qint64>& folios, Connection& cn)
{
    if (folios.isEmpty())
        return 0;
    platform::Params valores;
    for (qint64 f : folios)
        valores << f;
    // One statement for both; its assignments run left to right, so the state changes last.
    return cn.execute(QStringLiteral("UPDATE fnza_cobranza SET fecha_eliminacion = IF(estado = 'GC', NOW(), "
                                     "fecha_eliminacion), monto_total = IF(estado = 'EC', 0, monto_total), estado = "
                                     "IF(estado = 'GC', 'DE', estado) WHERE folio IN (%1) AND (estado = 'GC' OR "
                                     "(estado = 'EC' AND monto_total <> 0))")
                          .arg(platform::marcasSql(valores.size())),
                      valores);
}

qint64 EstadoDeudas(const QList<qint64>& folios, const QString& desde, const QString& hasta, Connection& cn)
{
    qint64 n = 0;
    for (qsizetype i = 0; i < folios.size(); i += 500) {
        QString marcas;
        platform::Params p{hasta, desde};
        for (qint64 f : folios.mid(i, 500)) {
            marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            p << f;
        }
        n += cn.execute(QStringLiteral("UPDATE fnza_cobranza SET estado = ? WHERE estado = ? AND folio IN (%1)").arg(marcas),
                        p);
    }
    return n;
}

}  // namespace kalmeo::data
