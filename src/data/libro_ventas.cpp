#include "data/libro_ventas.h"

namespace kalmeo::data {

namespace {

// The receipts of the range joined to their movements: the sales book's and its checks' one join.
const QString kJoinLibroVentas = QStringLiteral(
    "fnza_boletas b JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = n.folio_mvto");

// Bound: a void receipt's state and an active folio range's mark.
const QString kNulaLibroVentas = QStringLiteral("nula");
const QString kActivoLibroVentas = QStringLiteral("SI");

}  // namespace

void BorraTablasLibroVentas(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_caja"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_caja_reporte"));
}

void ConstruyeTempCaja(const QDate& inicio, const QDate& fin, platform::Connection& cn)
{
    // Made anew in one statement; read once, whole, by the report's grouping: no key but its own,
    // which every row inserted would otherwise write again.
    cn.execute(QStringLiteral(
        "CREATE OR REPLACE TEMPORARY TABLE temp_caja (id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, fecha_blta DATE NULL, "
        "folio_dtll INT NULL, folio_blta_fisico INT NOT NULL, dia CHAR(2) NOT NULL, monto_pago BIGINT NULL, "
        "caja INT NOT NULL DEFAULT 0, correlativo_caja INT NOT NULL DEFAULT 0, estado_blta VARCHAR(4) NOT NULL, "
        "monto_total BIGINT NULL, monto_tot_cuota BIGINT NULL, monto_abono BIGINT NULL, orden BIGINT NULL, "
        "PRIMARY KEY (id)) ENGINE=InnoDB"));
    // The desk of a number: the active range stored last that holds it; a number outside every
    // range keeps the desk its rows start with.
    // Bound: the desk and range a row keeps when no range holds its number.
    const QString caja = QStringLiteral("COALESCE(f.folio, ?) AS caja, COALESCE(f.correlativo_caja, ?) AS correlativo_caja");
    const auto rango = [](const char* fisico) {
        return QStringLiteral(" LEFT JOIN fnza_cajas_folios f ON f.id = (SELECT MAX(f2.id) FROM fnza_cajas_folios f2 "
                              "WHERE f2.activo = ? AND %1 BETWEEN f2.folio_inicial AND f2.folio_final)")
            .arg(QLatin1String(fisico));
    };
    // The links, with their fee details' amounts (a fee detail paid by a receipt of the range that
    // is not its first receipt counts what each of its rows paid as due and paid); the receipts
    // whose number no link of the range bears; the void receipts made without a payer, strictly
    // inside the range, once more.
    const QString filas =
        QStringLiteral("SELECT b.fecha_blta, n.folio_dtll, b.folio_blta_fisico, DATE_FORMAT(b.fecha_blta, '%d') AS dia, "
                       "mm.monto_pago, ") +
        caja +
        QStringLiteral(", b.estado_blta, d.monto_total, IF(x.folio_dtll IS NULL, d.monto_tot_cuota, mm.monto_pago) "
                       "AS monto_tot_cuota, IF(x.folio_dtll IS NULL, d.monto_abono, mm.monto_pago) AS monto_abono FROM ") +
        kJoinLibroVentas +
        QStringLiteral(" LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = n.folio_dtll "
                       "LEFT JOIN (SELECT DISTINCT n.folio_dtll FROM ") +
        kJoinLibroVentas +
        QStringLiteral(" JOIN fnza_detalle_mensualidad d ON d.folio_dtll = n.folio_dtll "
                       "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta <> ? "
                       "AND d.monto_total <> mm.monto_pago AND b.fecha_blta <> (SELECT MIN(b2.fecha_blta) "
                       "FROM fnza_boletas b2 JOIN fnza_dtll_mvto n2 ON n2.folio_blta = b2.folio_blta "
                       "JOIN fnza_movimientos_mensualidad mm2 ON mm2.folio_mvto = n2.folio_mvto "
                       "WHERE n2.folio_dtll = n.folio_dtll)) x ON x.folio_dtll = n.folio_dtll") +
        rango("b.folio_blta_fisico") + QStringLiteral(" WHERE b.fecha_blta BETWEEN ? AND ? UNION ALL ") +
        QStringLiteral("SELECT s.fecha_blta, NULL, s.folio_blta_fisico, DATE_FORMAT(s.fecha_blta, '%d'), NULL, ") +
        caja + QStringLiteral(", s.estado_blta, NULL, NULL, NULL FROM fnza_boletas s") +
        rango("s.folio_blta_fisico") +
        QStringLiteral(" WHERE s.fecha_blta BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM ") + kJoinLibroVentas +
        QStringLiteral(" WHERE b.fecha_blta BETWEEN ? AND ? AND b.folio_blta_fisico = s.folio_blta_fisico) UNION ALL ") +
        QStringLiteral("SELECT NULL, NULL, v.folio_blta_fisico, DATE_FORMAT(v.fecha_blta, '%d'), 0, ") + caja +
        QStringLiteral(", v.estado_blta, 0, 0, 0 FROM fnza_boletas v") + rango("v.folio_blta_fisico") +
        QStringLiteral(" WHERE v.estado_blta = ? AND COALESCE(v.run_apo, '') = '' AND COALESCE(v.run_alu, '') = '' "
                       "AND v.fecha_blta > ? AND v.fecha_blta < ?");
    // The runs, in the order of day and number: a number that is neither the previous one nor the
    // next after it starts a new run; every row of a number takes the run of its last row.
    const QString columnas = QStringLiteral(
        "fecha_blta, folio_dtll, folio_blta_fisico, dia, monto_pago, caja, correlativo_caja, estado_blta, monto_total, "
        "monto_tot_cuota, monto_abono");
    cn.execute(QStringLiteral("INSERT INTO temp_caja (%1, orden) SELECT %1, MAX(orden0) OVER (PARTITION BY "
                              "folio_blta_fisico) FROM (SELECT u.*, SUM(salto) OVER (ORDER BY dia, folio_blta_fisico ROWS "
                              "UNBOUNDED PRECEDING) AS orden0 FROM (SELECT t.*, CASE WHEN LAG(t.folio_blta_fisico) "
                              "OVER w IS NULL OR t.folio_blta_fisico - LAG(t.folio_blta_fisico) OVER w IN (0, 1) THEN 0 "
                              "ELSE 1 END AS salto FROM (%2) t WINDOW w AS (ORDER BY dia, folio_blta_fisico)) u) z")
                   .arg(columnas, filas),
               {9, 99999, inicio, fin, kNulaLibroVentas, kActivoLibroVentas, inicio, fin, 0, 0, kActivoLibroVentas, inicio,
                fin, inicio, fin, 9, 0, kActivoLibroVentas, kNulaLibroVentas, inicio, fin});
}

void ConstruyeTempCajaReporte(platform::Connection& cn)
{
    cn.execute(QStringLiteral(
        "CREATE OR REPLACE TEMPORARY TABLE temp_caja_reporte (folio BIGINT NOT NULL, orden BIGINT NULL, dia CHAR(2) NOT NULL, "
        "caja INT NOT NULL, correlativo_caja INT NOT NULL, minimo INT NOT NULL, maximo INT NOT NULL, "
        "NObecado BIGINT NOT NULL, becado BIGINT NOT NULL, abono BIGINT NOT NULL, monto BIGINT NOT NULL, "
        "bne BIGINT NOT NULL, excencion BIGINT NOT NULL, be BIGINT NOT NULL, menor_ntcr BIGINT NOT NULL DEFAULT 0, "
        "mayor_ntcr BIGINT NOT NULL DEFAULT 0, monto_ntcr BIGINT NOT NULL DEFAULT 0, "
        "nobecado_ntcr BIGINT NOT NULL DEFAULT 0, becado_ntcr BIGINT NOT NULL DEFAULT 0, "
        "excencion_ntcr BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (folio), KEY temp_caja_reporte_orden (orden), "
        "KEY temp_caja_reporte_dia (dia), KEY temp_caja_reporte_correlativo (correlativo_caja), "
        "KEY temp_caja_reporte_minimo (minimo), KEY temp_caja_reporte_maximo (maximo)) ENGINE=InnoDB"));
    // Void counts above 10000 are shown as 0.
    cn.execute(QStringLiteral(
        "INSERT INTO temp_caja_reporte (folio, orden, dia, caja, correlativo_caja, minimo, maximo, NObecado, becado, "
        "abono, monto, bne, excencion, be) SELECT ROW_NUMBER() OVER (ORDER BY dia, orden, caja, correlativo_caja), "
        "orden, dia, caja, correlativo_caja, MIN(folio_blta_fisico), MAX(folio_blta_fisico), "
        "COALESCE(SUM(CASE WHEN estado_blta <> ? AND monto_total = monto_tot_cuota THEN monto_pago END), 0), "
        "COALESCE(SUM(CASE WHEN estado_blta <> ? AND monto_total <> monto_tot_cuota THEN monto_total END), 0) - "
        "COALESCE(SUM(CASE WHEN estado_blta <> ? THEN monto_total - monto_tot_cuota END), 0), "
        "COALESCE(SUM(monto_abono), 0), COALESCE(SUM(CASE WHEN estado_blta <> ? THEN monto_pago END), 0), "
        "CASE WHEN COUNT(DISTINCT CASE WHEN estado_blta = ? THEN folio_blta_fisico END) > 10000 THEN 0 "
        "ELSE COUNT(DISTINCT CASE WHEN estado_blta = ? THEN folio_blta_fisico END) END, "
        "COALESCE(SUM(CASE WHEN estado_blta <> ? THEN monto_total - monto_tot_cuota END), 0), "
        "COUNT(DISTINCT folio_blta_fisico) FROM temp_caja GROUP BY dia, orden, caja, correlativo_caja"),
               {kNulaLibroVentas, kNulaLibroVentas, kNulaLibroVentas, kNulaLibroVentas, kNulaLibroVentas,
                kNulaLibroVentas, kNulaLibroVentas});
}

QList<qint64> FoliosFueraDeCajas(platform::Connection& cn)
{
    QList<qint64> r;
    const auto rs = cn.query(QStringLiteral("SELECT minimo FROM temp_caja_reporte WHERE caja = ? ORDER BY folio"), {9});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toLongLong();
    return r;
}

void BorraLineasFueraDeCajas(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM temp_caja_reporte WHERE caja = ?"), {9});
}

void FijaNotasCreditoLibroVentas(qint64 menor, qint64 mayor, common::Pesos monto, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE temp_caja_reporte SET menor_ntcr = ?, mayor_ntcr = ?, monto_ntcr = ?, "
                              "nobecado_ntcr = 0, becado_ntcr = 0, excencion_ntcr = 0"),
               {menor, mayor, monto.valor()});
}

void ConstruyeBoletasKalmeo(const QDate& inicio, const QDate& fin, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_boletas_kalmeo"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_boletas_kalmeo (fecha_blta DATE NULL, "
                              "folio_blta_fisico INT NOT NULL, run_apo VARCHAR(15) NOT NULL DEFAULT '', "
                              "pago BIGINT NOT NULL, descripcion VARCHAR(60) NOT NULL, "
                              "PRIMARY KEY (folio_blta_fisico)) ENGINE=InnoDB"));
    cn.execute(QStringLiteral("INSERT INTO temp_boletas_kalmeo (fecha_blta, folio_blta_fisico, run_apo, pago, "
                              "descripcion) SELECT p.fecha_blta, k.folio, p.run_apo, k.pago, ? FROM "
                              "(SELECT b.folio_blta_fisico AS folio, MIN(b.folio_blta) AS primera, "
                              "SUM(mm.monto_pago) AS pago FROM ") +
                   kJoinLibroVentas +
                   QStringLiteral(" JOIN fnza_cod_forma_pago fp ON fp.forma_pago = mm.tipo_pago "
                                  "WHERE b.fecha_blta BETWEEN ? AND ? GROUP BY b.folio_blta_fisico) k "
                                  "JOIN fnza_boletas p ON p.folio_blta = k.primera"),
               {QStringLiteral("Boleta esta en Kalmeo y NO esta en Softland"), inicio, fin});
}

}  // namespace kalmeo::data
