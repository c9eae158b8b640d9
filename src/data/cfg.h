#pragma once
// `cfg`: the campus settings, one value per parameter and year. Every insert, update and delete of
// the table is here; reads may sit in the areas that need them.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The value of the parameter, in every year's row it has; the number of rows changed.
qint64 ActualizaValorCfg(const QString& param, const QString& valor, platform::Connection& cn);

// The value of the parameter where it is still `anterior` (a plain secret replaced by its hash, never
// over a value someone changed meanwhile); the rows changed.
qint64 ReemplazaValorCfg(const QString& param, const QString& anterior, const QString& valor, platform::Connection& cn);

// The parameter's row of the year, created or given the value and description (the key is
// `param` and `agno`); the other rows of the parameter stay as they are.
void GuardaValorCfgAnno(const QString& param, const QString& valor, const QString& descripcion, const QString& agno,
                        platform::Connection& cn);

}  // namespace kalmeo::data
