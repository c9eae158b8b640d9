#pragma once
// The markers of a statement's list of bound values: marcasSql(3) is "?, ?, ?", for an IN list or a
// VALUES row whose values go in as parameters; and a derived table of bound rows to join.

#include <QString>
#include <QStringList>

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

}  // namespace kalmeo::platform
