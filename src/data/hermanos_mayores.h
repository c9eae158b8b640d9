#pragma once
// The work table of the older-siblings list: `temp_mayor`, one row per guardian with the eldest of
// the guardian's active students of the year. A TEMPORARY table of the connection that builds the
// list, so two workstations listing at once never read each other's rows.

#include "platform/database.h"

namespace kalmeo::data {

// Drops and builds temp_mayor for the year: rut_apo, orden (the greatest order key), agno, curso,
// ci_alu, cod_ens, num_gra, cantidad (the guardian's students) and let_cur of the eldest, who is
// the first by `ord_ens` and grade descending, then birth date and RUN ascending.
void CreaTempMayor(int agno, platform::Connection& cn);

}  // namespace kalmeo::data
