#pragma once
// A new spreadsheet file (.xlsx) written cell by cell, the program's one way to hand a list to the
// spreadsheet application. Texts are always text cells, so a name that starts with "=", "+", "-" or
// "@" is never taken for a formula; numbers are number cells.
//
//   Workbook libro(ruta);
//   libro.writeText(0, 1, "Nombre", {.bold = true, .size = 12});
//   libro.writeNumber(1, 1, 6.5);
//   libro.close();   // the file exists only from here on
//
// Rows and columns count from 0. Every failure throws FileError with the file's path.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace kalmeo::platform {

struct CellFormat {
    bool bold = false;
    double size = 0;  // points; 0 keeps the sheet's font size
    bool text = false;  // the text number format ("@"): what is typed there stays text
    QString numbers;    // a number format ("#,##0"); for a date cell, its pattern ("yyyy-mm-dd")
    int border = -1;    // a thin border all round in this RGB colour (0xFF0000 red); -1 none
    bool wrap = false;     // the text wraps inside the cell
    bool centre = false;   // centred across the cell (or the merged range)
    bool left = false;     // against the cell's left edge, numbers too
    bool middle = false;   // centred from top to bottom
    int fill = -1;         // a solid fill in this RGB colour; -1 none
};

// The longest text a sheet cell holds, in characters; writeText fails on a longer one.
inline constexpr qsizetype kCellTextLimit = 32767;
// `text` as a cell can hold it: one longer than the limit is cut and ends in "…", so the reader sees
// it goes on (a note pasted from a long mail, say); any other comes back as it is.
QString fitToCell(const QString& text);

class Workbook {
public:
    using Format = CellFormat;

    // Starts the workbook with one sheet, named as given ("" keeps the spreadsheet's own name). A
    // streamed one keeps only the row being written in memory (a list of tens of thousands of
    // lines): its rows must then be written in order, each cell with its format at once, since a
    // row left behind can no longer change.
    enum class Memory { Whole, Streamed };
    explicit Workbook(const QString& path, const QString& sheetName = {}, Memory memory = Memory::Whole);
    Workbook(const QString& path, Memory memory) : Workbook(path, QString(), memory) {}
    ~Workbook();  // a workbook never closed leaves no file
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // An empty text writes nothing.
    void writeText(int row, int col, const QString& text, const Format& format = {});
    void writeNumber(int row, int col, double value, const Format& format = {});
    // A date cell shown as dd/mm/yyyy (or the format's pattern).
    void writeDate(int row, int col, const QDate& date, const Format& format = {});
    // A date and time cell shown as dd/mm/yyyy hh:mm (or the format's pattern).
    void writeDateTime(int row, int col, const QDateTime& moment, const Format& format = {});
    // Merges the range into one cell holding `text` (a text cell); every cell of the range takes the
    // format, so a border colour draws round each.
    void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, const Format& format = {});
    // Columns firstCol..lastCol get `width` (in characters of the sheet's font, as the spreadsheet
    // shows it) and `format` for their cells that have none of their own.
    void setColumns(int firstCol, int lastCol, double width, const Format& format = {});
    // Writes the file; nothing may be written after it.
    void close();

    const QString& path() const { return path_; }

private:
    void writeMoment(int row, int col, const QDateTime& moment, const char* shownAs, const Format& format);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    QString path_;
};

}  // namespace kalmeo::platform
