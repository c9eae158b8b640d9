#pragma once
// What the side panel's shortcut buttons check beyond the refusal lists and the roles.

#include "platform/database.h"

#include <QString>

namespace kalmeo::menu {

// The course-head rule: administrators, heads of studies ("#UTP#") and course heads ("#PJE#") pass;
// anyone else passes when the working year has a course whose rut_prof, without its last two
// characters (dash and check digit), is the user's RUT number, compared as numbers.
bool pasaReglaJefeCurso(const QString& cargo, const QString& rutUsu, const QString& anno, platform::Connection& cn);

}  // namespace kalmeo::menu
