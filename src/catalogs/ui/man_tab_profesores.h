#pragma once
// The teachers' side of the teachers tab that needs no window: the user account each teacher
// gets, and what becomes of it when the teacher goes.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

// The privilege string of a new teacher's account: 42 positions, only the teachers' menu on.
inline constexpr char kPrivilegiosDocente[] = "000000000000000000000000000000000100000000";

// Opens (or, for a teacher entered again, reopens) the account whose login is the RUT, with a new
// random password stored hashed. Returns that password, which only the administrator sees, once.
QString creaCuentaProfesor(const QString& rut, const QString& nombreCompleto, platform::Connection& cn);

// Blocks the account of a teacher who is gone: no password matches it and no menu is granted.
void bloqueaCuentaProfesor(const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::catalogs
