#pragma once
// What a workbook written by the program holds, read back for the tests: the cells of its first
// worksheet with their kind and number format, and its columns with their widths and formats,
// straight from the .xlsx (a zip of XML parts).

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace kalmeo::test {

struct CeldaXlsx {
    QString valor;    // the text, or the number as written
    QString tipo;     // "s" shared text, "inlineStr", "str", "n" number (also when absent)
    bool formula = false;
    QString formato;  // the number format of the cell's style: "" General, "@" text, "dd/mm/yyyy", ...
    bool negrita = false;
    double tamano = 0;  // the font's size in points
    QString relleno;    // a solid fill's colour, "RRGGBB"; empty none
    QString borde;      // the colour of the cell's borders, "RRGGBB"; empty none
    bool centrado = false;
};
// Keyed by (row, column), both from 1. Fails the calling test and returns nothing when the file
// cannot be read.
std::map<std::pair<int, int>, CeldaXlsx> LeeHojaXlsx(const QString& ruta);

// The merged ranges of the first worksheet, as "A1:K1".
std::vector<QString> LeeCombinadasXlsx(const QString& ruta);

struct ColumnaXlsx {
    double ancho = 0;  // characters, as the spreadsheet shows the width (the stored one carries padding)
    QString formato;   // the number format of the column's style, as in CeldaXlsx
};
// The columns the first worksheet describes (width or style), keyed by column from 1.
std::map<int, ColumnaXlsx> LeeColumnasXlsx(const QString& ruta);

}  // namespace kalmeo::test
