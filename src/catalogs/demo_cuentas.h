#pragma once
// The demo campus's teacher accounts, each opened as the teachers' tab opens every teacher's (login =
// RUT, role "DOCENTE", the teachers' menu), as if the administrator had entered her there: the head
// teacher of its 1º B of secondary, whose RUT is under ten million (stored "09876543-2"), and the
// head teacher of its kinder 1º A of 2019, whose earlier pre-school sheets she keeps.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

inline constexpr char kRutProfesoraDemo[] = "09876543-2";
inline constexpr char kRutEducadoraDemo[] = "16789012-1";

// Opens the teacher's account in one transaction and returns its password, drawn at random and
// stored only hashed, for set-up to show once. Empty when the account exists with a password (it
// keeps it) or the demo has no such teacher.
QString CreaCuentaDocenteDemo(const QString& rut, platform::Connection& cn);
inline QString CreaCuentaProfesoraDemo(platform::Connection& cn)
{
    return CreaCuentaDocenteDemo(QString::fromLatin1(kRutProfesoraDemo), cn);
}

}  // namespace kalmeo::catalogs
