#pragma once
// Lets GoogleTest print Qt values readably in failure messages.

#include <QString>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.isNull())
        *os << "NULL";
    else
        *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
