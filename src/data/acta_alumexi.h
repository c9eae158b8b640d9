#pragma once
// The subject exemptions (`acta_alumexi`): one row per student, year and subject, with its reason.
// Every write of the table is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The exemption, or its new reason when the student has one for the subject and year already; on
// the caller's connection (in its transaction).
void GuardaExencion(const QString& runAlu, int agno, int codAsi, const QString& razon, platform::Connection& cn);

}  // namespace kalmeo::data
