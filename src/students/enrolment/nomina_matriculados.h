#pragma once
// "Nomina Alumnos Matriculados" (`Form_nomina_matriculados`): every fee detail of the year's
// enrolled students with the guardian, the RUT that pays, the state, the month and who enrolled
// them; and the first year the roll offers.

#include "platform/database.h"

namespace kalmeo::students {

// The first year the roll offers: `cfg` NominaPrimerAgno, 2021 without it.
int PrimerAnnoNomina(platform::Connection& cn);

// The roll's rows, headed by their column names (RUT_APO ... USUARIO_INGRESO): one per fee detail
// and guardian row of the year (two guardians, every detail twice), by enrolment date, guardian,
// student and month. The paying RUT is the lowest holder of the guardian's cheques of the year, or
// the guardian's own.
platform::RecordSet NominaMatriculados(int agno, platform::Connection& cn);

}  // namespace kalmeo::students
