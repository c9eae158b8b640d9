#pragma once
// The reports' work tables: `informe_repro`, shared by the workstations and refilled whole, and
// `temp_convenios`, a table of the connection that builds it. Every statement that fills, empties,
// creates or drops them is here; the report launchers run them in their order.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// Empties informe_repro and refills it for the year from the final grades (religion and empty
// grades left out), the active course places, the teachers' subject assignments and the year's
// attendance; `colegio` goes into every row. Two statements: the caller holds the transaction.
void RellenaInformeRepro(int agno, const QString& colegio, platform::Connection& cn);

// The connection's own temp_convenios goes, if it had one.
void DescartaTempConvenios(platform::Connection& cn);
// temp_convenios of this connection only, with the year's exempted students (RUN, name, course,
// subject, reason) of their active course place: two workstations running the report at once
// never see each other's year.
void CreaTempConvenios(int agno, platform::Connection& cn);
// The agreements report's temp_convenios, of this connection only: the kindergarten agreements of
// the year of students with an active course place, or, for a guardian agreement code, the
// students of the year whose guardian holds it.
void CreaTempConveniosJardin(int agno, platform::Connection& cn);
void CreaTempConveniosApoderado(int agno, int codConv, platform::Connection& cn);

}  // namespace kalmeo::data
