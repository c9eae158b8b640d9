#pragma once
// "Mantención de Valores UF": reading a typed UF value, the values of a month, the years offered,
// and setting or deleting the value of a day.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::catalogs {

// A typed UF value in the Chilean format ("39.512,34", "39512,34", "39512") as the exact decimal
// text the database takes ("39512.34"), rounded half away from zero to two decimals. nullopt for an
// empty text, a negative number, anything that is not a number, and a point that does not group
// thousands ("39512.34"), which would otherwise read a hundred times too large.
std::optional<QString> LeeValorUF(const QString& texto);

// Sets the day's value (as LeeValorUF gives it): inserts the day, or changes only its value.
void GrabaValorUF(platform::Connection& cn, const QDate& fecha, const QString& valor);
void BorraValorUF(platform::Connection& cn, const QDate& fecha);

struct ValorUF {
    QDate fecha;
    QString valor;  // as the database writes it: "39512.34"
};
std::vector<ValorUF> ValoresUFDelMes(platform::Connection& cn, int anno, int mes);

// The years the window offers: 2005 up to the given date's year (just 2005 before then).
QStringList AnnosUF(const QDate& hoy);

}  // namespace kalmeo::catalogs
