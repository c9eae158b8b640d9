#pragma once
// What a workbook written by the program holds, read back for the tests: the cells of its first
// worksheet with their kind, straight from the .xlsx (a zip of XML parts).

#include <QString>

#include <map>
#include <utility>

namespace kalmeo::test {

struct CeldaXlsx {
    QString valor;    // the text, or the number as written
    QString tipo;     // "s" shared text, "inlineStr", "str", "n" number (also when absent)
    bool formula = false;
};
// Keyed by (row, column), both from 1. Fails the calling test and returns nothing when the file
// cannot be read.
std::map<std::pair<int, int>, CeldaXlsx> LeeHojaXlsx(const QString& ruta);

}  // namespace kalmeo::test
