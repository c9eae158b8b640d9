#pragma once
// The Ministry's final-record files: record types 1 to 8 of a year, one file each, from the record
// tables, and record type 9, the graduates of fourth year of secondary education. One line per
// record, fields separated by a TAB, CR LF after every line, Windows-1252, each file written whole
// through the checked writer (an old file stays when the new one cannot be written). Rows follow the
// tables' keys.
//
//   RutasArchivosActas("/datos/a12345-6.TXT") -> "/datos/a12345_1.txt" … "/datos/a12345_8.txt"

#include "platform/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::students {

// The name the save dialog proposes: "a" and the RBD as stored.
QString NombrePropuestoActas(const QString& rbd);
// The eight paths: the chosen file's name without its last six characters, "_1.txt" to "_8.txt",
// in the chosen folder. nullopt for a name of six characters or fewer (nothing would be left).
std::optional<QStringList> RutasArchivosActas(const QString& elegida);

// The file of one record type of the year, as its bytes: its lines, each ended by CR LF.
QByteArray ArchivoTipoActa(int tipo, const QString& agno, platform::Connection& cn);

struct ArchivoActa {
    QString ruta;
    QString error;  // empty: written
};
// Writes the eight files of the year, read at one moment (one snapshot of the record tables) and
// written after; `avance` hears each file's position (0 to 7) before it is read and again with its
// outcome. A file that cannot be written keeps its old content and carries the error; the others
// are still written. A year whose records print a situation that grades or attendance changed since
// contradict (data/promocion.h) writes no file: the result is empty and `rechazo` names the
// students.
std::vector<ArchivoActa> GeneraTxtActas(const QString& agno, const QStringList& rutas, platform::Connection& cn,
                                        const std::function<void(int, const ArchivoActa*)>& avance = {},
                                        QString* rechazo = nullptr);

// The graduates of the year, columns 1 to 12 of the list (record type 9, running number from 1);
// nullopt when no fourth-year secondary course of the year has its record header.
std::optional<std::vector<QStringList>> NominaLicenciados(const QString& agno, platform::Connection& cn);
// "a", the RBD digits of the first row, "_9.txt".
QString NombrePropuestoLicenciados(const std::vector<QStringList>& filas);
// Writes the graduates file (throws platform::FileError).
void EscribeNominaLicenciados(const QString& ruta, const std::vector<QStringList>& filas);

// The graduates list as a workbook: headings in row 1 (bold, size 12), then the rows; a cell "Null"
// stays empty. Throws platform::FileError.
void ExportaNominaExcel(const QString& ruta, const std::vector<QStringList>& filas);
// Where the workbook goes: the user's documents folder.
QString RutaNominaExcel(const QString& agno);

}  // namespace kalmeo::students
