#pragma once
// The demo campus's cash-desk family, made through the finance core (run by kalmeo-demo after
// db/demo/*.sql and the finance demo): a 2026 plan with a fee in each state, three receipts of the
// desk (one over-credits a fee, one pays a fee in part) and the frozen fees of a student who left.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCaja(platform::Connection& cn);

}  // namespace kalmeo::finance
