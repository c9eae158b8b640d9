#pragma once
// A query grid (a whole record set as common::LlenaGrillaRecordset lays it out) handed to the
// spreadsheet application as an .xlsx.

#include "platform/database.h"

#include <QString>

#include <functional>

class QProgressBar;

namespace kalmeo::platform {
class FlexGrid;
class Workbook;
}

namespace kalmeo::common {

// A sheet column (from 0) given a width in characters and, with `texto`, the text number format,
// which keeps what the user types there later as text too.
struct ColumnaHoja {
    int columna = 0;
    double ancho = 0;
    bool texto = false;
};

struct FormatoExportacion {
    // Sheet columns (from 0) written as text even when the cell holds digits only.
    QList<int> columnasTexto;
    // Sheet columns whose "yyyy-mm-dd" texts are written as date cells (dd/mm/yyyy).
    QList<int> columnasFecha;
    // The date cells' pattern instead of dd/mm/yyyy ("yyyy-mmm-dd").
    QString patronFecha;
    // The date columns' "dd/mm/yyyy" texts are dates too (a date a list holds as text).
    bool fechaDiaMesAgno = false;
    // Sheet columns whose decimal texts in the server's form ("0.8816", "-12.5") are number cells.
    QList<int> columnasDecimales;
    // Sheet columns given a width and a number format.
    QList<ColumnaHoja> columnas;
    // "Null" written as that text rather than left empty (the annotation windows' lists).
    bool nuloComoTexto = false;
    // The first row's first cells, this many, framed in red whatever the grid's width (A1:Q1 is 17).
    int bordeRojoCabecera = 0;
    // Sheet columns (from 0) whose number cells show thousands ("#,##0"); a whole number the grid
    // shows grouped ("13.500") is a number there.
    QList<int> columnasMiles;
    // Written after the rows, before the file is closed: `fila` is the sheet row (from 0) right
    // under the last row of the grid (a totals line the caller computed).
    std::function<void(platform::Workbook& libro, int fila)> pie;
};

// Writes the grid to `ruta`: headings of columns 1.. in bold size 12 on the first row, then the
// rows; column 0 ("Nº") is left out, "Null" becomes an empty cell (unless the format keeps it),
// whole numbers (and the decimals of `columnasDecimales`) are number cells and every other text a
// text cell (never a formula). `avance` is told each row written.
void ExportaGrillaConsulta(const platform::FlexGrid& grilla, const QString& ruta, const FormatoExportacion& formato = {},
                           const std::function<void(int fila, int total)>& avance = {});

// A list window's "Exportar Excel": the progress bar runs from 1 to the grid's rows as they are
// written; the workbook goes to `ruta`, or, when that is empty, to a new file of the documents
// folder named after `base` (RutaExportacion), which the desktop's program then opens.
// With `avisa` (the window's title), a workbook of the documents folder is then told: how many rows
// and where (AvisaPlanillaGuardada). Answers where the workbook went.
QString ExportaGrillaConBarra(const platform::FlexGrid& grilla, QProgressBar& barra, const QString& ruta,
                              const QString& base, const FormatoExportacion& formato, const QString& avisa = {});

// The word after a workbook the user asked for is written: how many rows it holds and where it is,
// opened or not. "La planilla (12 filas) quedó en:" and the path.
void AvisaPlanillaGuardada(const QString& ruta, qint64 filas, const QString& titulo);

// The user's documents folder, made when missing (the home folder where the desktop names none).
QString CarpetaDocumentos();
// A file name in the user's documents folder for an export: "<base> yyyymmdd-hhmmss.xlsx".
QString RutaExportacion(const QString& base);

}  // namespace kalmeo::common
