#pragma once
// The demo campus's teacher account: the head teacher of its 1º B of secondary, whose RUT is under
// ten million (stored "09876543-2"), gets the account the teachers' tab gives every teacher (login =
// RUT, role "DOCENTE", the teachers' menu), as if the administrator had entered her there.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

inline constexpr char kRutProfesoraDemo[] = "09876543-2";

// Opens the account in one transaction and returns its password, drawn at random and stored only
// hashed, for set-up to show once. Empty when the account exists with a password (it keeps it) or
// the demo has no such teacher.
QString CreaCuentaProfesoraDemo(platform::Connection& cn);

}  // namespace kalmeo::catalogs
