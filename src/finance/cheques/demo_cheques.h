#pragma once
// The demo family's cheque: one cheque of the guardian, entered through the intake and linked in
// part to the cheque-paid enrolment fee of Tomás (runs after the finance demo).

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCheques(platform::Connection& cn);

// The campus's authorisation password of protected cheque state changes, made at set-up when the
// campus has none: stored as its hash only, and returned (empty when one was there) to be shown once.
QString CreaClaveCheques(platform::Connection& cn);

}  // namespace kalmeo::finance
