#pragma once
// The markers of a statement's list of bound values: marcasSql(3) is "?, ?, ?", for an IN list or a
// VALUES row whose values go in as parameters.

#include <QString>
#include <QStringList>

namespace kalmeo::platform {

inline QString marcasSql(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace kalmeo::platform
