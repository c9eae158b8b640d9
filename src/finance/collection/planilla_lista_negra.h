#pragma once
// The guardian blacklist workbook ("Exportar Excel" of the blacklist window): every guardian row of
// the campus copy, with its campus's and bank's names (empty when the code names none), on one
// sheet of fifteen columns under their headings.
//
//   const qint64 filas = ExportaListaNegraApoderados(ruta, avance, common::mainConnection());
//
// The dates are the server's "%d-%M-%Y" in Spanish ("05-marzo-2025"); the year, month and amount are
// number cells. It writes nothing to the database.

#include "platform/database.h"

#include <QString>

#include <functional>

namespace kalmeo::finance {

// Writes the workbook to `ruta`; `avance` is told the rows written and the total. Returns the rows.
qint64 ExportaListaNegraApoderados(const QString& ruta, const std::function<void(qint64 hechas, qint64 total)>& avance,
                                   platform::Connection& campus);

}  // namespace kalmeo::finance
