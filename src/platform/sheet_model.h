#pragma once
// A worksheet described before it is written: cells (text or number, with their format), merged
// ranges, column widths. A builder fills it step by step as the spreadsheet would have been driven;
// writeSheet puts it into an .xlsx through the one workbook writer, and describeSheet gives the text
// the golden files hold.
//
//   SheetModel hoja;
//   hoja.setText(0, 0, "TOTALES", {.bold = true});
//   hoja.merge(0, 0, 0, 1, {.centre = true, .border = 0});
//   hoja.setWidth(0, 5);
//   writeSheet(hoja, ruta);

#include "platform/workbook.h"

#include <QString>
#include <QVariant>

#include <map>
#include <utility>
#include <vector>

namespace kalmeo::platform {

struct SheetModel {
    struct Cell {
        QVariant value;  // QString: text; double: number; null: no value, only the format
        CellFormat format;
    };
    struct Merge {
        int firstRow, firstCol, lastRow, lastCol;
        CellFormat format;
    };
    std::map<std::pair<int, int>, Cell> cells;  // (row, column), from 0
    std::vector<Merge> merges;
    std::map<int, double> widths;

    Cell& cell(int row, int col) { return cells[{row, col}]; }
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // As the spreadsheet takes typed input: a number when the text is one (decimal comma), else text;
    // the empty text leaves no value.
    void setTyped(int row, int col, const QString& text);
    void merge(int firstRow, int firstCol, int lastRow, int lastCol, const CellFormat& format);
    void setWidth(int col, double width) { widths[col] = width; }
    // A thin border in the colour on every cell of the range.
    void border(int firstRow, int firstCol, int lastRow, int lastCol, int colour);
};

// "A1" for (0, 0).
QString cellName(int row, int col);
// Throws FileError when the file cannot be written.
void writeSheet(const SheetModel& sheet, const QString& path);
// One line per width, merge and cell, in that order, cells by row then column.
QString describeSheet(const SheetModel& sheet);

}  // namespace kalmeo::platform
