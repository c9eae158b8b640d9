#pragma once
// `temp_inscritos` and `temp_f` as the registered and enrolled control builds them: temporary
// tables of the connection, read by its report on the same connection, so the collection sheet's
// tables of those names and another workstation's run are never replaced.

#include "platform/database.h"

namespace kalmeo::data {

// One row per physical receipt folio of the year's approved receipts of actively enrolled students
// (the amount of all its movements; of several values, the lowest), with the yearly total of its
// concept less the receipt's amount in `cuota`, and `temp_f`, the yearly totals.
void CreaTempInscritos(int agno, platform::Connection& cn);

}  // namespace kalmeo::data
