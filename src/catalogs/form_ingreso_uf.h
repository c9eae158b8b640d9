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

// A typed UF value, read as the workstation writes amounts (common::LeeUFTecleada, two decimals:
// "39.512,34", "39512,34", "39512"), as the exact decimal text the database takes ("39512.34").
// nullopt for an empty text, a negative number and anything the reader refuses (a point that does
// not group thousands, "39512.34", would otherwise read a hundred times too large; a third decimal is
// refused, never rounded); `rechazo` then gets the reader's message, or nothing for an empty or
// negative value.
std::optional<QString> LeeValorUF(const QString& texto, QString* rechazo = nullptr);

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
