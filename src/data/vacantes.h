#pragma once
// `vacantes`: the vacancies of each level (teaching type and grade) and year. Every write of the
// table is here; its rows are made outside the program.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// Rows matched.
qint64 FijaVacantes(const QString& codEns, int numGra, int agno, int vacantes, platform::Connection& cn);

}  // namespace kalmeo::data
