#pragma once
// The workstation's plain-text log, "Kalmeo-Info.log" in the program folder: entries are appended,
// one a line, in Windows-1252 with CR LF; the program never reads it back.

#include <QString>

namespace kalmeo::common {

// Names the log file: "ñ" and "Ñ" in archivo become "n" and "N" (the caller's variable gets the
// new name too), and the path is carpeta, "/" and the name. True when set.
bool Log_SetArchivo(QString& archivo, const QString& carpeta);

// Appends texto as one entry, after a "mm-dd-yyyy(hh:mm:ss) " stamp when conFecha. A failure shows
// an error box and the entry is lost; the caller goes on.
void Log_AddAnotacion(const QString& texto, bool conFecha);

// The full path set by Log_SetArchivo; empty before it.
QString logFilePath();
// Forgets the file, as at program start.
void resetLogFile();

}  // namespace kalmeo::common
