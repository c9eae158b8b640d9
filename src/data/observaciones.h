#pragma once
// `observaciones`: the annotations of students, one row each. Every write of the table is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// An annotation of the student for the year, of type 0 to 5, stamped with the server's moment.
void InsertaObservacion(const QString& ciAlu, int agno, int codTipObs, const QString& observacion,
                        platform::Connection& cn);

}  // namespace kalmeo::data
