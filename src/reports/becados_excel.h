#pragma once
// "Listado Becados Excel": the students of the working year who hold a scholarship, in a new
// workbook. The window side (ui/becados_excel.h) opens it in the spreadsheet application, where the
// user saves it where they like.

#include "platform/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kalmeo::reports {

// One row of the workbook, typed as its cells are written.
struct FilaBecado {
    QString run;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString nombres;
    std::optional<qint64> registroMatricula;  // no number: an empty cell
    QString codigoTipoEducacion;              // a code, kept as text ("010")
    qint64 nivel = 0;
    QString letra;
    QString tipoBeca;
    double montoExencion = 0;
    qint64 annoBeca = 0;
    QString tipoEducacion;
};

// The students of the year, in teaching-type order, then grade. On the given connection.
std::vector<FilaBecado> leeBecados(int anno, platform::Connection& cn);

// Writes the workbook: the bold headers in row 1, one student a row from row 2. Throws
// platform::FileError when the file cannot be written.
void escribeLibroBecados(const QString& ruta, const std::vector<FilaBecado>& filas);

// Reads and writes a new workbook in a folder of its own, kept after the program ends; its path.
// Database failures reach the caller.
QString CreaLibroBecados(int anno, platform::Connection& cn);

}  // namespace kalmeo::reports
