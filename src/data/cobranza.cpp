#include "data/cobranza.h"

namespace kalmeo::data {

using platform::Connection;

namespace {

// What a detail `d` still owes: nothing for a fee that is not live, never below 0.
const char kDebe[] = "IF(d.estado_dtll IN ('nula', 'reti', 'rpto'), 0, GREATEST(d.monto_tot_cuota - d.monto_abono, 0))";

// A guardian's unpaid amount for the year and month: each fee detail once per guardian, whatever
// class-list rows its student has. A guardian whose students have fee details of the month is
// listed, also when they owe nothing.
QString montosImpagos(bool soloActivos)
{
    return QStringLiteral(
               "SELECT LEFT(g.rut_apo, 10) AS rut_cli, SUM(%2) AS monto_total, "
               "MIN(d.fech_venc) AS fech_venc, MIN(d.colegio) AS colegio FROM fnza_detalle_mensualidad d "
               "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) g ON g.ci_alu = d.run_alu "
               "WHERE d.agno = ? AND d.mes = ? AND EXISTS (SELECT 1 FROM alu_x_cur k WHERE k.ci_alu = d.run_alu "
               "AND k.agno = d.agno%1) GROUP BY g.rut_apo")
        .arg(soloActivos ? QStringLiteral(" AND k.activo_alu = 'SI'") : QString(), QLatin1String(kDebe));
}

// What the guardian of debt `f` owes for its year and month, as a correlated expression.
QString debeDeLaDeuda(bool soloActivos)
{
    return QStringLiteral(
               "(SELECT COALESCE(SUM(%2), 0) FROM fnza_detalle_mensualidad d WHERE d.agno = f.agno AND d.mes = f.mes "
               "AND EXISTS (SELECT 1 FROM apo_x_alu g WHERE g.ci_alu = d.run_alu AND g.agno = f.agno "
               "AND LEFT(g.rut_apo, 10) = f.rut_cli) AND EXISTS (SELECT 1 FROM alu_x_cur k WHERE k.ci_alu = d.run_alu "
               "AND k.agno = d.agno%1))")
        .arg(soloActivos ? QStringLiteral(" AND k.activo_alu = 'SI'") : QString(), QLatin1String(kDebe));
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
    return cn.execute(QStringLiteral("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, "
                                     "fech_venc, colegio, nro_cli, estado, fecha_cobranza, fecha_eliminacion, agno, mes) "
                                     "SELECT s.rut_cli, s.monto_total, 1, 'CUP', ?, s.fech_venc, s.colegio, ?, 'EC', NOW(), "
                                     "'1111-11-11 00:00:00', ?, ? FROM (") +
                          montosImpagos(true) +
                          QStringLiteral(") s WHERE s.monto_total >= ? AND s.monto_total > 0 ON DUPLICATE KEY UPDATE folio = folio"),
                      {mes - 2, referencia, agno, mes, agno, agno, mes, umbral});
}

qint64 ActualizaDeudasPorEnviar(int agno, int mes, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cobranza f SET f.monto_total = %1 WHERE f.agno = ? AND f.mes = ? "
                                     "AND f.estado = 'EC'")
                          .arg(debeDeLaDeuda(true)),
                      {agno, mes});
}

qint64 MarcaDeudasPagadas(int agno, int mes, Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cobranza"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cobranza (rut_cli VARCHAR(10) NOT NULL, monto_total BIGINT NULL, "
                              "nro_cli VARCHAR(44) NOT NULL, PRIMARY KEY (rut_cli, nro_cli)) ENGINE=InnoDB"));
    const QString referencia = QString::number(agno) + QStringLiteral("%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
    cn.execute(QStringLiteral("INSERT INTO temp_cobranza (rut_cli, monto_total, nro_cli) SELECT s.rut_cli, s.monto_total, ? "
                              "FROM (") +
                   montosImpagos(false) + QStringLiteral(") s"),
               {referencia, agno, agno, mes});
    return cn.execute(QStringLiteral("UPDATE fnza_cobranza f JOIN temp_cobranza t ON t.rut_cli = f.rut_cli "
                                     "AND t.nro_cli = f.nro_cli SET f.estado = 'DE', f.fecha_eliminacion = NOW() "
                                     "WHERE f.estado = 'GC' AND t.monto_total = 0"));
}

qint64 ReabreDeudasAdeudadas(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cobranza f SET f.estado = 'GC', f.fecha_eliminacion = '1111-11-11 00:00:00' "
                                     "WHERE f.estado = 'DE' AND %1 > 0")
                          .arg(debeDeLaDeuda(false)));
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
