#pragma once
// `cfg`: the campus settings, one value per parameter and year. Every insert, update and delete of
// the table is here; reads may sit in the areas that need them.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The value of the parameter, in every year's row it has; the number of rows changed.
qint64 ActualizaValorCfg(const QString& param, const QString& valor, platform::Connection& cn);

}  // namespace kalmeo::data
