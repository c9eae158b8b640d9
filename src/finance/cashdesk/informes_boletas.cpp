/*
 * Reads receipts and credit notes from the database and shapes them into spreadsheet lists with
 * totals. Each list takes two steps: a query (BoletasEmitidas or BoletasPorRango) gathers the
 * payment movements under their physical folio with window functions, and the matching Lista
 * function turns that record set into typed cells. The Lista functions read fields by position, so
 * a change in a query's column order must be carried into them. ListaBoletasEmitidas also relies
 * on the query's order by date and folio to drop repeated rows.
 */
#include "finance/cashdesk/informes_boletas.h"

#include "common/fechas.h"

namespace kalmeo::finance {

using common::ColumnaLista;
using common::TipoColumnaLista;
using platform::Connection;

// The window sum runs over the joined movements before the outer n = 1 keeps one row, so a folio
// with movements of 30000 and 12000 gives a single row of 42000. The date filter acts earlier
// still: receipts outside the period add nothing to the sum. The third part is not grouped, so a
// spoiled folio may come more than once. The period is bound three times, once per part, and the
// closing ORDER BY 1, 3 puts rows of one date and folio side by side.
platform::RecordSet BoletasEmitidas(const QDate& inicio, const QDate& fin, Connection& cn)
{
    // Each part orders its group by internal folio and movement, and keeps the group's first row.
    // The parts come as they are (UNION ALL): the list leaves out a row the same as another, as a
    // UNION would, without the server's table of every row to tell them apart.
    return cn.query(
        QStringLiteral(
            "SELECT fecha_blta, tipo_documento, folio_blta_fisico, monto, estado, forma_pago FROM ("
            "SELECT b.fecha_blta, 'boleta' AS tipo_documento, b.folio_blta_fisico, "
            "SUM(m.monto_pago) OVER (PARTITION BY b.folio_blta_fisico) AS monto, "
            "IF(b.estado_blta = 'aprb', 'vigente', 'nula') AS estado, f.descripcion AS forma_pago, "
            "ROW_NUMBER() OVER (PARTITION BY b.folio_blta_fisico ORDER BY b.folio_blta, m.folio_mvto) AS n "
            "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago WHERE b.fecha_blta BETWEEN ? AND ?) r WHERE n = 1 "
            "UNION ALL "
            "SELECT fecha_ntcr, 'nota credito', folio_fisico_ntcr, monto, estado, '' FROM ("
            "SELECT n.fecha_ntcr, n.folio_fisico_ntcr, -SUM(d.monto_pago) OVER (PARTITION BY n.folio_fisico_ntcr) AS monto, "
            "IF(n.estado_ntcr = 'aprb', 'vigente', 'nula') AS estado, "
            "ROW_NUMBER() OVER (PARTITION BY n.folio_fisico_ntcr ORDER BY n.folio_ntcr, d.folio_dtll_ntcr) AS n "
            "FROM fnza_ntcr n JOIN fnza_detalle_ntcr d ON d.folio_ntcr = n.folio_ntcr WHERE n.folio_fisico_ntcr > 0 "
            "AND n.fecha_ntcr IS NOT NULL AND n.fecha_ntcr BETWEEN ? AND ?) c WHERE n = 1 "
            "UNION ALL "
            "SELECT b.fecha_blta, 'boleta', b.folio_blta_fisico, 0, 'nula', '' FROM fnza_boletas b "
            "WHERE b.estado_blta = 'nula' AND (b.run_apo IS NULL OR b.run_apo = '') AND b.fecha_blta BETWEEN ? AND ? "
            "AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto l WHERE l.folio_blta = b.folio_blta) "
            "ORDER BY 1, 3"),
        {inicio, fin, inicio, fin, inicio, fin});
}

namespace {

// Whether rows `a` and `b` of the issued documents, of one date and folio, are the same row as the
// server compares them: the same type, state and amount, and the same form of payment, blanks at
// its end aside (a spoiled folio listed twice, or as a receipt of no amount).
bool mismaEmitida(const platform::RecordSet& filas, qsizetype a, qsizetype b)
{
    // Shortens only the view, not the field's text. A value made of blanks alone ends up empty and
    // so equals the '' that credit notes and spoiled folios carry.
    const auto sinBlancosAlFinal = [](QByteArrayView t) {
        while (!t.isEmpty() && t.back() == ' ')
            t.chop(1);
        return t;
    };
    // Date and folio are not compared here; the caller passes only rows that share them. The
    // amount is compared as a number because its text may differ between the parts: 0 and 0.00
    // count as equal.
    return filas.at(a, 1).bytes() == filas.at(b, 1).bytes() && filas.at(a, 4).bytes() == filas.at(b, 4).bytes() &&
           filas.at(a, 3).toDouble() == filas.at(b, 3).toDouble() &&
           sinBlancosAlFinal(filas.at(a, 5).bytes()) == sinBlancosAlFinal(filas.at(b, 5).bytes());
}

}  // namespace

// Walks the rows once, skipping those already listed, and adds up the totals from the rows it
// keeps, so a repeated row counts neither in the receipts nor in the amount.
common::ListaLibro ListaBoletasEmitidas(const platform::RecordSet& filas)
{
    common::ListaLibro l;
    l.encabezadoDestacado = true;
    l.columnas = {ColumnaLista{QStringLiteral("Folio"), TipoColumnaLista::Entero},
                  ColumnaLista{QStringLiteral("Tipo Documento")},
                  ColumnaLista{QStringLiteral("Fecha"), TipoColumnaLista::Fecha, QStringLiteral("yyyy/mm/dd")},
                  ColumnaLista{QStringLiteral("Monto"), TipoColumnaLista::Monto},
                  ColumnaLista{QStringLiteral("Estado")},
                  ColumnaLista{QStringLiteral("Forma Pago")}};
    qint64 boletas = 0, total = 0;
    l.filas.reserve(static_cast<size_t>(filas.recordCount()));
    qsizetype tramo = 0;  // the first row of this one's date and folio
    for (qsizetype i = 0; i < filas.recordCount(); ++i) {
        // A new stretch starts when the date or the folio changes. With folios 10, 10, 11 on one
        // date, tramo is 0, 0, 2, so the search for repeats never leaves the row's own group.
        if (i == 0 || filas.at(i, 0).bytes() != filas.at(i - 1, 0).bytes() ||
            filas.at(i, 2).bytes() != filas.at(i - 1, 2).bytes())
            tramo = i;
        bool repetida = false;
        // Looks at every earlier row of the stretch, not just the previous one: the query does not
        // order rows within a date and folio, so two equal rows may have a different one between
        // them.
        for (qsizetype j = tramo; j < i && !repetida; ++j)
            repetida = mismaEmitida(filas, i, j);
        if (repetida)
            continue;
        const QString estado = filas.at(i, 4).toString();
        // A null document shows 0 and leaves the total alone, yet a null receipt still adds to the
        // count. A valid receipt of 50000, a valid credit note of -20000 and a null receipt of
        // 30000 give 2 receipts and a total of 30000.
        const qint64 monto = estado == QLatin1String("nula") ? 0 : filas.at(i, 3).toLongLong();
        const QString tipo = filas.at(i, 1).toString();
        if (tipo == QLatin1String("boleta"))
            ++boletas;
        total += monto;
        l.filas.push_back({filas.at(i, 2).toLongLong(), tipo, filas.at(i, 0).toDate(), monto, estado,
                           filas.at(i, 5).toString()});
    }
    l.totales = {QStringLiteral("Tot. boletas"), boletas, QStringLiteral("Tot. monto"), total};
    return l;
}

// Window w has no ORDER BY, so its MIN, MAX and SUM cover the folio's whole group: movements due
// in March, April and May give months 3 to 5 on the one row kept. The joins are inner, so a
// receipt without its guardian, student, concept or payment form row does not appear. An initial
// folio above the final one gives no rows.
platform::RecordSet BoletasPorRango(qint64 inicial, qint64 final_, Connection& cn)
{
    return cn.query(
        QStringLiteral(
            "SELECT run_apo, Apoderado, run_alu, Alumno, Fecha_Boleta, Folio, Concepto, agno_cancelado, mes_desde, "
            "mes_hasta, monto, estado, forma_pago, fecha_ingreso, usuario_ingreso FROM ("
            "SELECT b.run_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) AS Apoderado, b.run_alu, "
            "CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS Alumno, b.fecha_blta AS Fecha_Boleta, "
            "b.folio_blta_fisico AS Folio, c.descripcion AS Concepto, YEAR(m.fech_venc_cptos) AS agno_cancelado, "
            "MIN(MONTH(m.fech_venc_cptos)) OVER w AS mes_desde, MAX(MONTH(m.fech_venc_cptos)) OVER w AS mes_hasta, "
            "SUM(m.monto_pago) OVER w AS monto, IF(b.estado_blta = 'aprb', 'vigente', 'nula') AS estado, "
            "f.descripcion AS forma_pago, b.fecha_ingreso, b.usuario_ingreso, "
            "ROW_NUMBER() OVER (PARTITION BY b.folio_blta_fisico ORDER BY b.folio_blta, m.folio_mvto) AS n "
            "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago JOIN apoderados a ON a.rut_apo = b.run_apo "
            "JOIN postulantes p ON p.ci_alu = b.run_alu JOIN fnza_cod_concepto_dtll c ON c.concepto = m.cod_concepto "
            "WHERE b.tipo_blta = 3 AND b.folio_blta_fisico BETWEEN ? AND ? "
            "WINDOW w AS (PARTITION BY b.folio_blta_fisico)) r WHERE n = 1 ORDER BY Folio"),
        {inicial, final_});
}

common::ListaLibro ListaBoletasPorRango(const platform::RecordSet& filas)
{
    common::ListaLibro l;
    l.encabezadoDestacado = true;
    const auto texto = [](const char* t) { return ColumnaLista{QString::fromUtf8(t)}; };
    l.columnas = {texto("Rut. Apo."),
                  texto("Apoderado"),
                  texto("Rut. Alu."),
                  texto("Alumno"),
                  ColumnaLista{QStringLiteral("Fecha"), TipoColumnaLista::Fecha, QStringLiteral("yyyy/mm/dd")},
                  ColumnaLista{QStringLiteral("Folio"), TipoColumnaLista::Entero},
                  texto("Concepto"),
                  ColumnaLista{QStringLiteral("Año Cancelado"), TipoColumnaLista::Entero},
                  texto("Desde"),
                  texto("Hasta"),
                  ColumnaLista{QStringLiteral("Monto"), TipoColumnaLista::Monto},
                  texto("Estado"),
                  texto("Forma Pago"),
                  ColumnaLista{QStringLiteral("Fecha Ingreso"), TipoColumnaLista::Fecha,
                               QStringLiteral("yyyy/mm/dd hh:mm:ss")},
                  texto("Usuario Ingreso")};
    // A month that is no month (no due date at all) reads December, as the list always said.
    const auto mes = [](const platform::Field& f) {
        // The test can stop at 11 because 12 falls through to the same result: 3 stays 3, 12 stays
        // 12, and a null, read as 0, becomes 12.
        const int n = f.isNull() ? 0 : f.toInt();
        return common::NombreMes(n >= 1 && n <= 11 ? n : 12);
    };
    // Gives an empty cell for a null field instead of a zero or an invalid date. The value is
    // converted before the call, so the conversion also runs on null fields and its result is
    // dropped.
    const auto nulo = [](const platform::Field& f, QVariant v) { return f.isNull() ? QVariant() : v; };
    qint64 total = 0;
    for (qsizetype i = 0; i < filas.recordCount(); ++i) {
        // The amount is shown and added whatever the receipt's state, unlike in
        // ListaBoletasEmitidas.
        const qint64 monto = filas.at(i, 10).toLongLong();
        total += monto;
        // Keeps the 19 characters of "yyyy-MM-dd HH:mm:ss": fromString needs an exact match, and a
        // fraction of a second after them would make the date invalid.
        const QString ingreso = filas.at(i, 13).toString().left(19);
        l.filas.push_back({filas.at(i, 0).toString(), filas.at(i, 1).toString(), filas.at(i, 2).toString(),
                           filas.at(i, 3).toString(), nulo(filas.at(i, 4), filas.at(i, 4).toDate()),
                           filas.at(i, 5).toLongLong(), filas.at(i, 6).toString(),
                           nulo(filas.at(i, 7), filas.at(i, 7).toLongLong()), mes(filas.at(i, 8)), mes(filas.at(i, 9)),
                           monto, filas.at(i, 11).toString(), filas.at(i, 12).toString(),
                           ingreso.isEmpty() ? QVariant()
                                             : QVariant(QDateTime::fromString(ingreso, QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                           filas.at(i, 14).toString()});
    }
    // Seven empty cells bring the labels and figures under Año Cancelado, Desde, Hasta and Monto,
    // so the total stands below its own column; a column added before them needs one more.
    l.totales = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QStringLiteral("Tot. boletas"), qint64(filas.recordCount()), QStringLiteral("Tot. monto"), total};
    return l;
}

// Blanks around the number are accepted, so " 1500 " gives 1500, while an empty text, "12a" and
// "15.5" give nullopt.
std::optional<qint64> FolioDeRango(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    // Holds the folio within 32-bit size although it travels as qint64: 2147483647 passes and
    // 2147483648 is refused. Negative numbers within the bound pass too.
    if (!ok || v > 2147483647 || v < -2147483647)
        return std::nullopt;
    return v;
}

}  // namespace kalmeo::finance
