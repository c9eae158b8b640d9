#include "data/libro_boletas.h"


namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

const QString kLibroBoletasTabla = QStringLiteral("fnza_libro_de_boletas");

}  // namespace

void LlenaLibroBoletas(const QString& colegio, const QDate& desde, const QDate& hasta, const OrigenLegadoLibro* legado,
                       Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kLibroBoletasTabla);
    // The book of this session: another workstation's run never replaces what this one's report reads.
    // Two documents may share kind, folio, date and campus (a legacy and a current receipt), so
    // those four are an index, not the key.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 ("
                              "fecha DATE NULL, colegio VARCHAR(15) NOT NULL DEFAULT '', "
                              "tipo_doc VARCHAR(4) NOT NULL DEFAULT '', folio_doc INT NOT NULL DEFAULT 0, "
                              "tipo_afec VARCHAR(4) NOT NULL DEFAULT '', folio_afec VARCHAR(11) NOT NULL DEFAULT '', "
                              "entrada BIGINT NOT NULL DEFAULT 0, salida BIGINT NOT NULL DEFAULT 0, beca BIGINT NULL, "
                              "nombre_caja VARCHAR(100) NOT NULL DEFAULT '', "
                              "id_libro INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (id_libro), "
                              "KEY fnza_libro_de_boletas_documento (tipo_doc, folio_doc, fecha, colegio)"
                              ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")
                   .arg(kLibroBoletasTabla));

    // The statement is written piece by piece, each value bound as its marker is written.
    QString sql;
    Params p;
    const auto texto = [&](const QString& t) { sql += t; };
    const auto valor = [&](const QVariant& v) {
        sql += QStringLiteral("?");
        p << v;
    };
    const auto mes = [&](const QString& tabla, const QString& campo) {
        texto(QStringLiteral("%1.colegio = ").arg(tabla));
        valor(colegio);
        texto(QStringLiteral(" AND %1.%2 >= ").arg(tabla, campo));
        valor(desde);
        texto(QStringLiteral(" AND %1.%2 < ").arg(tabla, campo));
        valor(hasta);
    };
    // The exemptions of the fee details each receipt of the month, or of the month's refunds, paid:
    // summed per receipt, each detail once however many movements link it.
    const auto exencion = [&](const QString& tabla, const QString& campo) {
        texto(QStringLiteral("(SELECT x.folio_blta, SUM(d.monto_exen_hno + d.monto_exen_bca + d.monto_exen_desc + "
                             "d.monto_exen_conv + d.monto_exen_tipo_pago) AS beca FROM (SELECT DISTINCT l.folio_blta, "
                             "l.folio_dtll FROM %1 s JOIN fnza_dtll_mvto l ON l.folio_blta = s.folio_blta WHERE ")
                  .arg(tabla));
        mes(QStringLiteral("s"), campo);
        texto(QStringLiteral(") x JOIN fnza_detalle_mensualidad d ON d.folio_dtll = x.folio_dtll GROUP BY x.folio_blta) e "
                             "ON e.folio_blta = b.folio_blta"));
    };

    texto(QStringLiteral("INSERT INTO %1 (fecha, colegio, tipo_doc, folio_doc, tipo_afec, folio_afec, entrada, salida, "
                         "beca, nombre_caja) SELECT u.fecha, u.colegio, u.tipo_doc, u.folio_doc, u.tipo_afec, u.folio_afec, "
                         "u.entrada, u.salida, u.beca, COALESCE(c.nombre, '') FROM (")
              .arg(kLibroBoletasTabla));
    // Receipts approved or refunded since, and voids that carried an amount: income of their own
    // month (a void's exemptions 0 when it paid no fee detail).
    texto(QStringLiteral("SELECT b.fecha_blta AS fecha, b.colegio, "));
    valor(QStringLiteral("blta"));
    texto(QStringLiteral(" AS tipo_doc, b.folio_blta_fisico AS folio_doc, '' AS tipo_afec, '' AS folio_afec, "
                         "b.monto_blta AS entrada, 0 AS salida, IF(b.estado_blta = "));
    valor(QStringLiteral("nula"));
    texto(QStringLiteral(", COALESCE(e.beca, 0), e.beca) AS beca FROM fnza_boletas b LEFT JOIN "));
    exencion(QStringLiteral("fnza_boletas"), QStringLiteral("fecha_blta"));
    texto(QStringLiteral(" WHERE (b.estado_blta IN ("));
    valor(QStringLiteral("aprb"));
    texto(QStringLiteral(", "));
    valor(QStringLiteral("devo"));
    texto(QStringLiteral(") OR (b.estado_blta = "));
    valor(QStringLiteral("nula"));
    texto(QStringLiteral(" AND b.monto_blta <> 0)) AND "));
    mes(QStringLiteral("b"), QStringLiteral("fecha_blta"));
    // Refunds of the month, whatever month their receipt was of.
    texto(QStringLiteral(" UNION SELECT v.fecha, v.colegio, "));
    valor(QStringLiteral("devo"));
    texto(QStringLiteral(", b.folio_blta_fisico, "));
    valor(QStringLiteral("blta"));
    texto(QStringLiteral(", CAST(b.folio_blta_fisico AS CHAR), 0, -b.monto_blta, -e.beca FROM fnza_devoluciones v "
                         "JOIN fnza_boletas b ON b.folio_blta = v.folio_blta LEFT JOIN "));
    exencion(QStringLiteral("fnza_devoluciones"), QStringLiteral("fecha"));
    texto(QStringLiteral(" WHERE "));
    mes(QStringLiteral("v"), QStringLiteral("fecha"));
    if (legado) {
        // The legacy lines summed by their folio's number first, so a receipt joins one sum.
        texto(QStringLiteral(" UNION SELECT g.fecha_blta, g.colegio, "));
        valor(QStringLiteral("blta"));
        texto(QStringLiteral(", g.folio_blta_fisico, '', '', g.monto_blta, 0, x.exencion FROM `%1`.fnza_boletas g "
                             "LEFT JOIN (SELECT CAST(REGEXP_SUBSTR(TRIM(FOLIO), ")
                  .arg(legado->baseBoletas));
        valor(QStringLiteral("^[0-9]+"));
        texto(QStringLiteral(") AS UNSIGNED) AS folio_num, SUM(MONTO_EXENCION) AS exencion FROM %1 WHERE TRIM(FOLIO) "
                             "REGEXP ")
                  .arg(legado->tablaLineas));
        valor(QStringLiteral("^[0-9]+"));
        texto(QStringLiteral(" GROUP BY folio_num) x ON x.folio_num = g.folio_blta_fisico WHERE g.estado_blta = "));
        valor(QStringLiteral("2004"));
        texto(QStringLiteral(" AND "));
        mes(QStringLiteral("g"), QStringLiteral("fecha_blta"));
    }
    // Issued credit notes.
    texto(QStringLiteral(" UNION SELECT n.fecha_ntcr, n.colegio, "));
    valor(QStringLiteral("ntcr"));
    texto(QStringLiteral(", n.folio_fisico_ntcr, '', '', 0, -n.monto_ntcr, 0 FROM fnza_ntcr n WHERE n.estado_ntcr = "));
    valor(QStringLiteral("aprb"));
    texto(QStringLiteral(" AND "));
    mes(QStringLiteral("n"), QStringLiteral("fecha_ntcr"));
    // Voids as outflow.
    texto(QStringLiteral(" UNION SELECT b.fecha_blta, b.colegio, "));
    valor(QStringLiteral("nula"));
    texto(QStringLiteral(", b.folio_blta_fisico, '', '', 0, -b.monto_blta, -COALESCE(e.beca, 0) FROM fnza_boletas b "
                         "LEFT JOIN "));
    exencion(QStringLiteral("fnza_boletas"), QStringLiteral("fecha_blta"));
    texto(QStringLiteral(" WHERE b.estado_blta = "));
    valor(QStringLiteral("nula"));
    texto(QStringLiteral(" AND "));
    mes(QStringLiteral("b"), QStringLiteral("fecha_blta"));
    // A campus's desk ranges do not overlap: a folio joins one desk at most.
    texto(QStringLiteral(") u LEFT JOIN (fnza_caja_folios f JOIN fnza_caja c ON c.folio_caja = f.folio_caja) ON "
                         "c.colegio = u.colegio AND u.folio_doc BETWEEN f.folio_ini AND f.folio_fin"));
    cn.execute(sql, p);
}

}  // namespace kalmeo::data
