/*
 * Builds a session's receipt book in one INSERT from a UNION of SELECTs, one for each kind of
 * document. Each part is added to `partes` while its values go onto the shared list `p`, so both
 * must grow in the same order. The union then passes through an outer SELECT that finds the desk
 * of each folio. Income is written as a positive `entrada`, and refunds, credit notes and voids as
 * a negative `salida`.
 */
#include "data/libro_boletas.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

const QString kLibroBoletasTabla = QStringLiteral("fnza_libro_de_boletas");

// The exemptions of the fee details a receipt paid, each detail once however many movements link it.
QString libroBoletasExencionData(const QString& boleta)
{
    // `boleta` is the alias of the receipt in the enclosing query and goes in as SQL text. IN
    // tests membership, so a detail of 5000 linked by two movements adds 5000, not 10000. A
    // receipt with no linked detail gives NULL, not 0.
    return QStringLiteral("(SELECT SUM(d.monto_exen_hno + d.monto_exen_bca + d.monto_exen_desc + d.monto_exen_conv + "
                          "d.monto_exen_tipo_pago) FROM fnza_detalle_mensualidad d WHERE d.folio_dtll IN "
                          "(SELECT l.folio_dtll FROM fnza_dtll_mvto l WHERE l.folio_blta = %1.folio_blta))")
        .arg(boleta);
}

}  // namespace

// Dates form a half-open range: from 1 March to 1 April takes 31 March and leaves 1 April out. A
// null `legado` skips the legacy part alone.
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

    Params p;
    // Besides returning text, this pushes campus and dates onto `p`. A part must therefore push
    // its own values first and end with this condition. The text opens with a bare `colegio`, so
    // the caller's piece ends with the table's alias and a dot.
    const auto mesDe = [&](const QString& campo) {
        p << colegio << desde << hasta;
        return QStringLiteral("colegio = ? AND %1 >= ? AND %1 < ?").arg(campo);
    };
    QStringList partes;
    // Receipts approved or refunded since: income of their own month.
    p << QStringLiteral("blta") << QStringLiteral("aprb") << QStringLiteral("devo");
    // The first SELECT names the columns of the whole union, so the aliases here are what the
    // outer query reads; later parts only have to keep the same order.
    partes << QStringLiteral("SELECT b.fecha_blta AS fecha, b.colegio, ? AS tipo_doc, b.folio_blta_fisico AS folio_doc, "
                             "'' AS tipo_afec, '' AS folio_afec, b.monto_blta AS entrada, 0 AS salida, %1 AS beca "
                             "FROM fnza_boletas b WHERE b.estado_blta IN (?, ?) AND b.")
                      .arg(libroBoletasExencionData(QStringLiteral("b"))) +
                  mesDe(QStringLiteral("b.fecha_blta"));
    // Refunds of the month, whatever month their receipt was of.
    p << QStringLiteral("devo") << QStringLiteral("blta");
    // Campus and date are the refund's, the folio and amount the receipt's. A receipt of 50000
    // from March refunded in May stands as 50000 in March and -50000 in May, since the part above
    // still takes refunded receipts.
    partes << QStringLiteral("SELECT v.fecha, v.colegio, ?, b.folio_blta_fisico, ?, CAST(b.folio_blta_fisico AS CHAR), "
                             "0, -b.monto_blta, -%1 FROM fnza_devoluciones v JOIN fnza_boletas b "
                             "ON b.folio_blta = v.folio_blta WHERE v.")
                      .arg(libroBoletasExencionData(QStringLiteral("b"))) +
                  mesDe(QStringLiteral("v.fecha"));
    if (legado) {
        const QString& boletas = legado->baseBoletas;
        const QString& lineas = legado->tablaLineas;
        // The legacy lines summed by their folio's number first, so a receipt joins one sum.
        p << QStringLiteral("blta") << QStringLiteral("^[0-9]+") << QStringLiteral("^[0-9]+")
          << QStringLiteral("2004");
        // The folio's leading digits are its number: lines '123' and '123-A' with 1000 and 500
        // give folio 123 an exemption of 1500, and a folio that starts with a letter is left out.
        // A receipt without lines stays, with NULL as its exemption. Database and table names are
        // spliced in because a `?` cannot stand for an identifier.
        partes << QStringLiteral("SELECT g.fecha_blta, g.colegio, ?, g.folio_blta_fisico, '', '', g.monto_blta, 0, "
                                 "x.exencion FROM `%1`.fnza_boletas g LEFT JOIN (SELECT CAST(REGEXP_SUBSTR(TRIM(FOLIO), ?) "
                                 "AS UNSIGNED) AS folio_num, SUM(MONTO_EXENCION) AS exencion FROM %2 "
                                 "WHERE TRIM(FOLIO) REGEXP ? GROUP BY folio_num) x ON x.folio_num = g.folio_blta_fisico "
                                 "WHERE g.estado_blta = ? AND g.")
                          .arg(boletas, lineas) +
                      mesDe(QStringLiteral("g.fecha_blta"));
    }
    // Issued credit notes.
    p << QStringLiteral("ntcr") << QStringLiteral("aprb");
    partes << QStringLiteral("SELECT n.fecha_ntcr, n.colegio, ?, n.folio_fisico_ntcr, '', '', 0, -n.monto_ntcr, 0 "
                             "FROM fnza_ntcr n WHERE n.estado_ntcr = ? AND n.") +
                  mesDe(QStringLiteral("n.fecha_ntcr"));
    // Voids as outflow, and those that carried an amount also as the income they cancel.
    p << QStringLiteral("nula") << QStringLiteral("nula");
    // The exemption is NULL for a void with no linked details, so COALESCE makes it 0 here and in
    // the next part.
    partes << QStringLiteral("SELECT b.fecha_blta, b.colegio, ?, b.folio_blta_fisico, '', '', 0, -b.monto_blta, "
                             "-COALESCE(%1, 0) FROM fnza_boletas b WHERE b.estado_blta = ? AND b.")
                      .arg(libroBoletasExencionData(QStringLiteral("b"))) +
                  mesDe(QStringLiteral("b.fecha_blta"));
    p << QStringLiteral("blta") << QStringLiteral("nula");
    // A void of 30000 gives this row of 30000 and the one above of -30000, which add up to zero; a
    // void of 0 has the row above alone.
    partes << QStringLiteral("SELECT b.fecha_blta, b.colegio, ?, b.folio_blta_fisico, '', '', b.monto_blta, 0, "
                             "COALESCE(%1, 0) FROM fnza_boletas b WHERE b.estado_blta = ? AND b.monto_blta <> 0 AND b.")
                      .arg(libroBoletasExencionData(QStringLiteral("b"))) +
                  mesDe(QStringLiteral("b.fecha_blta"));

    // UNION without ALL is what merges identical rows. Where folio ranges overlap, the one that
    // starts lowest names the desk, and a folio in no range gets an empty name. The ORDER BY makes
    // the automatic id follow date, kind and folio.
    cn.execute(QStringLiteral("INSERT INTO %1 (fecha, colegio, tipo_doc, folio_doc, tipo_afec, folio_afec, entrada, "
                              "salida, beca, nombre_caja) SELECT u.fecha, u.colegio, u.tipo_doc, u.folio_doc, "
                              "u.tipo_afec, u.folio_afec, u.entrada, u.salida, u.beca, COALESCE((SELECT c.nombre "
                              "FROM fnza_caja_folios f JOIN fnza_caja c ON c.folio_caja = f.folio_caja "
                              "WHERE c.colegio = u.colegio AND u.folio_doc BETWEEN f.folio_ini AND f.folio_fin "
                              "ORDER BY f.folio_ini LIMIT 1), '') FROM (%2) u "
                              "ORDER BY u.fecha, u.tipo_doc, u.folio_doc")
                   .arg(kLibroBoletasTabla, partes.join(QStringLiteral(" UNION "))),
               p);
}

}  // namespace kalmeo::data
