#pragma once
// Handing a file the program wrote (a workbook, a text list) to the desktop's program for its kind,
// as the user would by opening it. Never under CI (the environment variable CI set), where nobody
// could close what opens. Tests put an opener of their own in place.

#include <QString>

#include <functional>

namespace kalmeo::common {

using AbreDocumentoFn = std::function<bool(const QString& ruta)>;

// True when the desktop took the file.
bool AbreDocumento(const QString& ruta);
// Opens a workbook or list the program just wrote and says, under the window's caption, what was
// done (`hecho`, e.g. "Se exportaron 12 cheques.") and where the file is, also when it opened: a
// user who closes it must be able to find it again.
void EntregaPlanilla(const QString& ruta, const QString& hecho, const QString& titulo);
// Replaces the opener; an empty one restores the desktop's. Returns the previous one.
AbreDocumentoFn setAbreDocumento(AbreDocumentoFn abre);

}  // namespace kalmeo::common
