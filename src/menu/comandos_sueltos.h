#pragma once
// What the main window's own commands read: the database of each school year, the user's menus
// after a switch, and who may open the workshop grades.

#include "platform/database.h"

#include <QString>

namespace kalmeo::menu {

// The rule that names a year's campus database, kept in KALMEO-CUENTAS.INI (section BasesAnuales,
// key Patron): "{anno}" stands for the year. The working year's database is the same rule with no
// year. Default "kalmeo{anno}": kalmeo2023 for 2023, kalmeo for the working year.
QString patronBDAnual();
QString nombreBDAnual(const QString& patron, const QString& anno);

// The privilege string of the user's row.
QString LeePrivilegiosUsuario(const QString& usuario, platform::Connection& cn);

// The workshop grades are for "DOCENTE" and for administrators, except on the campuses that do not
// use them (QRB001, QRH001).
bool AdmiteNotasTalleres(const QString& usuario, platform::Connection& cn);

}  // namespace kalmeo::menu
