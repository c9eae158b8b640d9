#pragma once
// Workstation files: one key of an INI file, the Windows folder, and the small line-by-line text
// files (Windows-1252, CR LF). Reading an INI key never fails (a missing file or key reads as the
// default); every write throws platform::FileError when the file system refuses or the value can't
// be kept in the file, so a setting the user typed is never lost without a word.

#include <QString>

namespace kalmeo::common {

// The shell's number for the Windows folder, the only special folder the program asks for.
constexpr int CSIDL_WINDOWS = 36;

// A bare file name such as "KALMEO.INI" is taken in the Windows folder. A missing or empty key
// gives porDefecto; values are cut to 254 characters, as the Windows read buffer did.
QString LeeIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& porDefecto);
// Throws platform::FileError (its description is for the user) and leaves the file as it was.
void EscribeIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor);

// The folder without a trailing "/", or empty text for a folder the program does not know.
QString CarpetaEspecial(int csidl);

// Line 1 to 4 of the file (a line the file lacks reads as empty text; another number gives empty
// text). A missing file is created holding one empty line and gives "vacio".
QString LeeLineaArchivo(const QString& ruta, int linea);
// Appends the line, creating the file when missing.
void EscribeLineaArchivo(const QString& texto, const QString& ruta);
// The first line; empty text when the file is missing or empty.
QString PrimeraLinea(const QString& ruta);
// As PrimeraLinea, but a missing file is created holding one empty line.
QString PrimeraLineaCrea(const QString& ruta);

}  // namespace kalmeo::common
