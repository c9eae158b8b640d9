#pragma once
// The demo campus's finance rows made through the finance core (run by kalmeo-demo on a new demo
// database, after db/demo/*.sql): the 2026 fee plan of the demo family, their receipts (one
// annulled), a spoiled folio, a credit-note line and the year's scholarship third.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoFinanzas(platform::Connection& cn);

}  // namespace kalmeo::finance
