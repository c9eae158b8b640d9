#pragma once
// The scholarship third: the part of the year's scholarship fund (cfg CodLicencia, hexadecimal)
// that is not yet charged, spent on the sibling and agreement exemptions that students' fee plans
// already carry. The scholarship report runs it before it lists the year's scholarships.

#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

namespace kalmeo::finance {

// For year `agno`, while cfg Cola_Disp of the year is above 0: clears the year's third marks,
// then walks the eligible students in RUN order and marks each with an available exemption and no
// discount (its enrolment with the share of the year's fees those exemptions cover, one decimal,
// halves to even; all its fee details) until the fund is spent; writes what is left (possibly
// below 0) back to Cola_Disp. One transaction, the year's Cola_Disp row locked, so two
// workstations never interleave. True when it ran; false when Cola_Disp is not above 0 (nothing
// changes) or on a failure, whose box comes back in the answer and which leaves nothing.
Resultado<bool> AsignaTercio(int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
