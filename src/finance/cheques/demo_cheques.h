#pragma once
// The demo family's cheque: one cheque of the guardian, entered through the intake and linked in
// part to the cheque-paid enrolment fee of Tomás (runs after the finance demo).

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCheques(platform::Connection& cn);

}  // namespace kalmeo::finance
