// The accounting system's sales book as both stores ask for it: the same statements on Softland's
// T-SQL and on the MariaDB stand-in, only the tables named for each.
#include "finance/shared/contabilidad.h"

#include "finance/shared/error_finanzas.h"

namespace kalmeo::finance {

namespace {

// Only the company name is quoted, with its closing delimiter doubled so that it stays one
// identifier: "A]B" becomes [A]]B].softland.iw_gsaen on SQL Server, and a backtick is doubled the
// same way on MariaDB. The table name goes in as it stands, so pass only literals.
QString libroTabla(platform::Dialect dialecto, const QString& base, const char* tabla)
{
    QString b = base;
    if (dialecto == platform::Dialect::SqlServer)
        return QStringLiteral("[%1].softland.%2").arg(b.replace(QLatin1String("]"), QLatin1String("]]")),
                                                      QLatin1String(tabla));
    return QStringLiteral("`%1`.%2").arg(b.replace(QLatin1String("`"), QLatin1String("``")), QLatin1String(tabla));
}

// An amount of the book: the server's exact decimal in whole pesos; anything else names the
// document it came with.
common::Pesos libroMonto(const platform::Field& campo, qint64 folio)
{
    try {
        return common::Pesos::deCampo(campo);
    } catch (const platform::DbError&) {
        // Rethrown as error 13 so that the message can name the folio; the offending text is cut
        // to 40 characters.
        throw ErrorFinanzas(kErrorTipos,
                            QStringLiteral("La base contable entregó un monto que no es un número en pesos (\"%1\") "
                                           "para el folio %2.")
                                .arg(campo.toString().left(40))
                                .arg(folio),
                            QStringLiteral("AlmacenContable.LibroVentas"));
    }
}

bool libroEsNota(ResumenContable c)
{
    return c == ResumenContable::NotasPorRango || c == ResumenContable::NotasUnaAUna;
}

bool libroPorDocumento(ResumenContable c)
{
    return c == ResumenContable::BoletasUnaAUna || c == ResumenContable::NotasUnaAUna;
}

}  // namespace

// Builds the statement that ResumenLibroDe reads by position: eleven columns, with three
// parameters bound as type, first date and last date. The counts and the split amounts each stand
// for two columns, so every variant must supply exactly two expressions there or the later columns
// shift.
QString sqlResumenLibro(platform::Dialect dialecto, const QString& base, ResumenContable consulta)
{
    const QString gsaen = libroTabla(dialecto, base, "iw_gsaen");
    const QString gmovi = libroTabla(dialecto, base, "iw_gmovi");
    const bool nota = libroEsNota(consulta);
    const bool documento = libroPorDocumento(consulta);
    // A credit note counts its distinct folios among the headers of its day and warehouse (by
    // range) or of its own number (one by one), whatever its lines; a receipt counts its "B3" lines.
    QString cuentas;
    if (nota) {
        // The subquery may refer only to outer columns that the statement groups by. gs.folio is
        // grouped only when each document has its own row, so the by-range form matches on
        // warehouse and date instead.
        const QString donde = documento ? QStringLiteral("h.folio = gs.folio")
                                        : QStringLiteral("h.codbode = gs.codbode AND h.fecha = gs.fecha");
        // The letter 'N' has two meanings here: as tipo it is a credit note, as estado a void
        // document. Counting in a subquery over the headers keeps the join with the lines from
        // affecting the figure.
        cuentas = QStringLiteral("(SELECT COUNT(DISTINCT h.folio) FROM %1 h WHERE %2 AND h.tipo = 'N' AND "
                                 "h.estado = 'V'), (SELECT COUNT(DISTINCT h.folio) FROM %1 h WHERE %2 AND "
                                 "h.tipo = 'N' AND h.estado = 'N')")
                      .arg(gsaen, donde);
    } else {
        // These count lines, not documents: a receipt with two "B3" lines adds 2, and one without
        // any adds 0 although its amounts are still summed.
        cuentas = QStringLiteral("SUM(CASE WHEN gs.estado = 'V' AND gm.codprod = 'B3' THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN gs.estado = 'N' AND gm.codprod = 'B3' THEN 1 ELSE 0 END)");
    }
    // The split goes line by line. A line of 10000 without discount and one of 8000 with a
    // discount of 2000 give 10000, 8000, a total of 18000 and discounts of 2000. The two zeros of
    // a credit note keep the column positions.
    const QString partes = nota ? QStringLiteral("0, 0")
                                : QStringLiteral("COALESCE(SUM(CASE WHEN gm.TotalDescMov = 0 THEN gm.TotLinea ELSE 0 "
                                                 "END), 0), COALESCE(SUM(CASE WHEN gm.TotalDescMov > 0 THEN "
                                                 "gm.TotLinea ELSE 0 END), 0)");
    // The type is the same in every row because of the WHERE clause, but it is selected and so
    // must be grouped. With the folio in the group, MIN and MAX of the folio are equal.
    const QString grupo = documento ? QStringLiteral("gs.tipo, gs.folio, gs.fecha, gs.codbode")
                                    : QStringLiteral("gs.tipo, gs.fecha, gs.codbode");
    const QString orden = documento ? QStringLiteral("gs.fecha, gs.folio") : QStringLiteral("gs.fecha, gs.codbode");
    // The inner join leaves out a header that has no lines. Both dates are inclusive. The
    // fragments go in through one arg call, which replaces all markers in a single pass, so a
    // percent sign inside a company name is not taken for a marker.
    return QStringLiteral("SELECT gs.tipo, gs.fecha, gs.codbode, MIN(gs.folio), MAX(gs.folio), %3, "
                          "COALESCE(SUM(gm.TotLinea), 0), %4, COALESCE(SUM(gm.TotalDescMov), 0) "
                          "FROM %1 gs JOIN %2 gm ON gm.nroint = gs.nroint AND gm.tipo = gs.tipo "
                          "WHERE gs.tipo = ? AND gs.fecha >= ? AND gs.fecha <= ? GROUP BY %5 ORDER BY %6")
        .arg(gsaen, gmovi, cuentas, partes, grupo, orden);
}

// Runs the statement in the dialect of the connection it is given and turns each record into a
// row. One amount that cannot be read throws from libroMonto and abandons the whole result, so no
// partial book is returned.
std::vector<FilaResumenContable> ResumenLibroDe(platform::Connection& cn, const QString& base, ResumenContable consulta,
                                                const QDate& desde, const QDate& hasta)
{
    const bool nota = libroEsNota(consulta);
    const QString tipo = nota ? QStringLiteral("N") : QStringLiteral("B");
    const auto rs = cn.query(sqlResumenLibro(cn.dialect(), base, consulta), {tipo, desde, hasta});
    std::vector<FilaResumenContable> r;
    r.reserve(size_t(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaResumenContable f;
        // One by one the row shows the type code; by range, the document's name.
        f.tipoDoc = libroPorDocumento(consulta) ? rs.at(i, 0).toString().trimmed()
                                                : (nota ? QStringLiteral("Nota Crédito") : QStringLiteral("Boleta"));
        f.fecha = rs.at(i, 1).toDate();
        f.bodega = rs.at(i, 2).toString().trimmed();
        // Read before the amounts, because libroMonto names this folio when it fails. In a
        // by-range row it is the lowest folio of the group, so the bad amount may belong to
        // another document of that day and warehouse.
        f.folioDesde = rs.at(i, 3).toLongLong();
        f.folioHasta = rs.at(i, 4).toLongLong();
        f.emitidas = rs.at(i, 5).toLongLong();
        f.nulas = rs.at(i, 6).toLongLong();
        f.monto = libroMonto(rs.at(i, 7), f.folioDesde);
        f.noBecado = libroMonto(rs.at(i, 8), f.folioDesde);
        f.becado = libroMonto(rs.at(i, 9), f.folioDesde);
        f.exencion = libroMonto(rs.at(i, 10), f.folioDesde);
        r.push_back(std::move(f));
    }
    return r;
}

// Gives nine columns, read by position in DocumentosConClienteDe, with the same three parameters
// as the summary. Client, name and condition are wrapped in MIN because they are not in the GROUP
// BY. The state is not filtered, so void documents are listed with their amounts too.
QString sqlDocumentosConCliente(platform::Dialect dialecto, const QString& base)
{
    // Clients and conditions reduced to one row a code and joined outer: a document without one
    // still belongs in a book of every document, and its lines are never counted twice.
    return QStringLiteral("SELECT gs.fecha, gs.folio, MIN(gs.codaux), MIN(c.nomaux), COALESCE(SUM(gm.TotLinea), 0), "
                          "COALESCE(SUM(CASE WHEN gm.TotalDescMov = 0 THEN gm.TotLinea ELSE 0 END), 0), "
                          "COALESCE(SUM(CASE WHEN gm.TotalDescMov > 0 THEN gm.TotLinea ELSE 0 END), 0), "
                          "COALESCE(SUM(gm.TotalDescMov), 0), MIN(cv.CveDes) "
                          "FROM %1 gs JOIN %2 gm ON gm.nroint = gs.nroint AND gm.tipo = gs.tipo "
                          "LEFT JOIN (SELECT CodAux AS cod_auxiliar, MIN(nomaux) AS nomaux FROM %3 GROUP BY CodAux) c "
                          "ON c.cod_auxiliar = gs.codaux "
                          "LEFT JOIN (SELECT CveCod, MIN(CveDes) AS CveDes FROM %4 GROUP BY CveCod) cv "
                          "ON cv.CveCod = gs.CondPago "
                          "WHERE gs.tipo = ? AND gs.fecha >= ? AND gs.fecha <= ? "
                          "GROUP BY gs.tipo, gs.folio, gs.fecha, gs.codbode ORDER BY gs.fecha, gs.folio")
        .arg(libroTabla(dialecto, base, "iw_gsaen"), libroTabla(dialecto, base, "iw_gmovi"),
             libroTabla(dialecto, base, "iw_gsaen_tauxi"), libroTabla(dialecto, base, "cwtconv"));
}

// Takes the type from the caller and binds it unchanged, where ResumenLibroDe derives it from the
// question asked.
std::vector<DocumentoContable> DocumentosConClienteDe(platform::Connection& cn, const QString& base, QChar tipo,
                                                      const QDate& desde, const QDate& hasta)
{
    const auto rs = cn.query(sqlDocumentosConCliente(cn.dialect(), base), {QString(tipo), desde, hasta});
    const bool nota = tipo == QLatin1Char('N');
    std::vector<DocumentoContable> r;
    r.reserve(size_t(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        DocumentoContable d;
        d.tipo = tipo;
        d.fecha = rs.at(i, 0).toDate();
        // Set ahead of the amounts, since each libroMonto call below reports it on failure.
        d.folio = rs.at(i, 1).toLongLong();
        d.rut = rs.at(i, 2).toString().trimmed();
        d.apoderado = rs.at(i, 3).toString().trimmed();
        d.monto = libroMonto(rs.at(i, 4), d.folio);
        // A credit note carries its total alone.
        if (!nota) {
            // The query computes these three for credit notes as well; they are left unread there,
            // so only the total of a note can raise the amount error.
            d.noBecado = libroMonto(rs.at(i, 5), d.folio);
            d.becado = libroMonto(rs.at(i, 6), d.folio);
            d.exencion = libroMonto(rs.at(i, 7), d.folio);
        }
        d.formaPago = rs.at(i, 8).toString().trimmed();
        r.push_back(std::move(d));
    }
    return r;
}

}  // namespace kalmeo::finance
