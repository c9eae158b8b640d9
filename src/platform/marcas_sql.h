#pragma once
// The markers of a statement's list of bound values: marcasSql(3) is "?, ?, ?", for an IN list or a
// VALUES row whose values go in as parameters; and a derived table of bound rows to join, as markers
// or as one JSON parameter.

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::platform {

inline QString marcasSql(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// A derived table of `filas` rows of bound values, "SELECT ? AS a, ? AS b UNION ALL SELECT ?, ? …",
// for a statement that joins them (to write many rows, or to look each one up by its key); the
// values go in row by row.
inline QString tablaDeValoresSql(const QStringList& columnas, qsizetype filas)
{
    QStringList primera;
    for (const QString& c : columnas)
        primera << QStringLiteral("? AS ") + c;
    QStringList selects{QStringLiteral("SELECT ") + primera.join(QStringLiteral(", "))};
    for (qsizetype i = 1; i < filas; ++i)
        selects << QStringLiteral("SELECT ") + marcasSql(columnas.size());
    return selects.join(QStringLiteral(" UNION ALL "));
}

// Rows for a join sent as one JSON parameter of arrays, `columnas` their columns in order with their
// types ("ci_alu VARCHAR(15)"): one marker for any number of rows, where a derived table of markers
// takes one a value and a SELECT a row for the server to unite.
inline QString filasJsonSql(const QStringList& columnas)
{
    QStringList cols;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        cols << columnas[i] + QStringLiteral(" PATH '$[%1]'").arg(i);
    return QStringLiteral("JSON_TABLE(?, '$[*]' COLUMNS (") + cols.join(QStringLiteral(", ")) + QStringLiteral("))");
}

// The value of that parameter: each row's values as texts, in the columns' order. Written as it
// goes, each text quoted with its quotes, backslashes and control characters escaped: what a JSON
// document of arrays of strings is, for a fraction of what building one costs.
inline QString filasJson(const std::vector<QStringList>& filas)
{
    QString json;
    json.reserve(64 * qsizetype(filas.size()) + 2);
    json += u'[';
    for (std::size_t i = 0; i < filas.size(); ++i) {
        json += i == 0 ? QLatin1String("[") : QLatin1String(",[");
        for (qsizetype k = 0; k < filas[i].size(); ++k) {
            if (k > 0)
                json += u',';
            json += u'"';
            for (const QChar c : filas[i][k]) {
                if (c == u'"' || c == u'\\') {
                    json += u'\\';
                    json += c;
                } else if (c.unicode() < 0x20) {
                    json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                } else {
                    json += c;
                }
            }
            json += u'"';
        }
        json += u']';
    }
    json += u']';
    return json;
}

}  // namespace kalmeo::platform
