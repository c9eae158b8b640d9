#pragma once
// The demo campus's family for the change of guardian (db/demo/students_cambio_apoderado.sql): the
// 2026 fee plan of CRISTIÁN ARAVENA's two children, built from the fee schedule as enrolment
// builds it, so that a change of guardian has a plan to move.

#include "platform/database.h"

namespace kalmeo::students {

void CargaDemoCambioApoderado(platform::Connection& cn);

}  // namespace kalmeo::students
