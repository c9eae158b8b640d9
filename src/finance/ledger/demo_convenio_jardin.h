#pragma once
// The demo family of the kindergarten agreements (db/demo/finanzas_convenio_jardin.sql): the
// daughter's agreement of 2026, saved as the agreement window saves it, which builds the family's
// fee plan with the enrolment fee covered.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoConvenioJardin(platform::Connection& cn);

}  // namespace kalmeo::finance
