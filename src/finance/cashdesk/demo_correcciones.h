#pragma once
// The demo family of the plan corrections (db/demo/finanzas_correcciones.sql): the child's 2026
// plan of eleven instalments and a March payment booked against April, made by the finance core.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCorrecciones(platform::Connection& cn);

}  // namespace kalmeo::finance
