#pragma once
// The demo campus's averages, computed from its grades as the averages export computes them.

#include "platform/database.h"

namespace kalmeo::academic {

void CargaDemoAcademica(platform::Connection& cn);

}  // namespace kalmeo::academic
