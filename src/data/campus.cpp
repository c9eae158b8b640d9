/*
 * Both functions take the length from one constant, so changing it moves the C++ cut and the SQL
 * together.
 */
#include "data/campus.h"

#include "data/columnas.h"

namespace kalmeo::data {

namespace {

constexpr int kLargoCampus = 6;

}  // namespace

QString CodigoCampus(const QString& colegio)
{
    return cortaAColumna(colegio, kLargoCampus);
}

QString sqlCodigoCampus(const QString& columna)
{
    return QStringLiteral("LEFT(%1, %2)").arg(columna, QString::number(kLargoCampus));
}

}  // namespace kalmeo::data
