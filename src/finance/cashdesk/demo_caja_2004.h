#pragma once
// The 2004 cash desk's demo receipt (run by kalmeo-demo after the legacy year database is made from
// db/legado2004/): the March instalment of the half-scholarship student of the demo's legacy family,
// booked at the desk on folio 1201 of the school's own series, with its mirror receipt. Nothing
// when the legacy database is missing or already holds the folio.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCaja2004(platform::Connection& cn);

}  // namespace kalmeo::finance
