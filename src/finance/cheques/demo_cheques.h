#pragma once
// The demo family's cheques, entered through the intake (runs after the finance demo): one linked in
// part to the cheque-paid enrolment fee of Tomás, and one dated three weeks after set-up, in
// portfolio, paying Sofía's.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoCheques(platform::Connection& cn);

// A campus password of `cfg` (param), made at set-up when the campus has none: stored as its hash
// only, and returned (empty when one was there) to be shown once.
QString CreaClaveCampus(const QString& param, const QString& descripcion, platform::Connection& cn);
// The authorisation password of protected cheque state changes.
QString CreaClaveCheques(platform::Connection& cn);

}  // namespace kalmeo::finance
