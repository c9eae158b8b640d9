#pragma once
// The UF value of each day: `fnza_valor_uf`. Every insert, update and delete of the table is here.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// Sets the day's value (the exact decimal text, "39512.34"): inserts the day, or changes only its
// value when the day has one; the row is never deleted and made again.
void GuardaValorUF(const QDate& fecha, const QString& valor, platform::Connection& cn);
void EliminaValorUF(const QDate& fecha, platform::Connection& cn);

}  // namespace kalmeo::data
