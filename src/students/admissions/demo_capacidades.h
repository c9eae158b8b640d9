#pragma once
// The demo's "Capac.dat": the authorised maximum of boys and girls for kinder and for the school
// (four lines), which the vacancy projection shows beside its levels.

#include <QString>

namespace kalmeo::students {

// Writes the file into `carpeta` unless one is there already (a campus's own numbers are kept);
// answers whether it wrote it.
bool EscribeCapacDemo(const QString& carpeta);

}  // namespace kalmeo::students
