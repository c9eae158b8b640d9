#pragma once
// `temp_convenios` as the student list by course builds it: a temporary table of the connection
// (the report reads it on the same connection), so another window's table of that name or
// another workstation's list is never replaced.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The active students of the course, each with name, address, commune (empty without a commune
// row) and telephone.
void CreaTempConvenios(int agno, const QString& codEns, int numGra, const QString& letCur, platform::Connection& cn);

}  // namespace kalmeo::data
