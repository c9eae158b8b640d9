#pragma once
// The work table of the report of students at risk of failing the year.

#include "platform/database.h"

namespace kalmeo::common {

// Empties informe_repro and refills it for the year from the final grades (religion and empty
// grades left out), the active course places, the teachers' subject assignments and the year's
// attendance, in one transaction: other workstations see the old rows or the new ones, never an
// empty or half-filled table.
void LlenaInformeRepro(int agno, platform::Connection& conexion);

}  // namespace kalmeo::common
