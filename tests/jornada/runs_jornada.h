#pragma once
// The RUN correction's share of the campus day (bench/bench_jornada) beside the grade saves: the
// student it corrects is, some of the time, one the teachers grade, so that a correction meets the
// saves of his course.

#include "platform/database.h"

#include <QString>

namespace kalmeo::test {

// The paternal surname of one of the active students of a course (the `sorteo`-th, in RUN order,
// counted round), for the correction frame's search by surname; empty for a course without any.
QString ApellidoAlumnoCalificado(const QString& codEns, int numGra, const QString& letra, int agno, quint32 sorteo,
                                 platform::Connection& cn);

}  // namespace kalmeo::test
