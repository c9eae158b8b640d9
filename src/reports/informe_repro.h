#pragma once
// The work table of the report of students at risk of failing the year.

#include "platform/database.h"

namespace kalmeo::reports {

// Refills informe_repro for the year (data/informes.h) with the campus code of cfg CODVQ, in one
// transaction: other workstations see the old rows or the new ones, never an empty or half-filled
// table.
void LlenaInformeRepro(int agno, platform::Connection& conexion);

}  // namespace kalmeo::reports
