#pragma once
// Reading a named sheet of a workbook that someone else made: .xlsx (a zip of XML parts, read with
// zlib and QXmlStreamReader) or the older .xls (FreeXL). The kind of file is told by its first
// bytes, not its name: an HTML or text file saved as ".xls" is refused as not a workbook.
//
//   const auto hoja = readSheet(ruta, "transactions");
//   if (!hoja) ...                        // the workbook has no such sheet
//   QString c = hoja->cell(2, 3).text;    // row 2, column C (both from 1)
//
// A date cell (a number under a date format in .xlsx, a date cell in .xls) comes back as a date or a
// date and time; its text is "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss". Numbers keep their text as the
// file stores it. Every failure to read throws FileError with the file's path.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace kalmeo::platform {

struct SheetCell {
    // Error: an error value of an .xlsx cell ("#DIV/0!", its text); FreeXL gives an .xls error value
    // as a number.
    enum class Kind { Empty, Text, Number, Date, DateTime, Error };
    Kind kind = Kind::Empty;
    QString text;        // as read; "" for an empty cell
    QDateTime moment;    // for dates and dates with time
    bool isEmpty() const { return text.trimmed().isEmpty(); }
};

class SheetData {
public:
    const SheetCell& cell(int row, int col) const;  // an empty cell outside what the sheet holds
    void set(int row, int col, SheetCell cell) { cells_[{row, col}] = std::move(cell); }
    int lastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

private:
    std::map<std::pair<int, int>, SheetCell> cells_;
};

// How far a long read has gone, now and then: of an .xlsx the file's bytes of the sheet read, of
// an .xls its rows.
using SheetProgress = std::function<void(qint64 done, qint64 total)>;

// The sheet of that name (compared without regard to case); nullopt when the workbook has none. An
// empty name: the workbook's first sheet.
std::optional<SheetData> readSheet(const QString& path, const QString& sheetName, const SheetProgress& progress = {});

// The most a member of a workbook may inflate to: far above any real sheet, so that a damaged file
// or a "zip bomb" is refused before it takes the workstation's memory. 0 or less sets the default.
inline constexpr qint64 kDefaultWorkbookMemberLimit = 256LL * 1024 * 1024;
void setWorkbookMemberLimit(qint64 bytes);
qint64 workbookMemberLimit();

// The most one read of a workbook holds in memory, whatever its parts hold or declare: the file
// itself, what FreeXL sets aside for the cells an .xls declares, the shared strings, number formats
// and cells the read keeps. A part is inflated and read a slice at a time, never whole, and no
// element of it may be longer than any workbook's (a tag of 64 KB, a text of 1 MB, 64 levels deep),
// so the rest of a read takes little. A read that would pass the bound is refused at that moment,
// naming the file (FileError) and what it held too much of.
inline constexpr qint64 kWorkbookReadMemory = 224LL * 1024 * 1024;

// What reading a sheet builds, at most: far beyond any workbook the program reads (a year of a
// large campus's gateway payments is some 40,000 lines of 20 cells, 800,000 cells), so that a small
// file of millions of tiny strings or cells, which would take gigabytes once read, is refused as
// soon as it passes one, naming the file (FileError) and what it held too much of. A cell beyond a
// spreadsheet's last row or column is damage, refused alike.
struct SheetLimits {
    qint64 sharedStrings = 1'000'000;      // entries of the shared-strings table
    qint64 sharedCharacters = 32'000'000;  // their characters together
    qint64 cells = 2'000'000;              // cells holding a value
    int rows = 1'048'576;                  // a spreadsheet's last row
    int columns = 16'384;                  // and its last column (XFD)
};
// Tests lower them to see a refusal without building a large file; {} puts the program's back.
void setSheetLimits(const SheetLimits& limits);
SheetLimits sheetLimits();

// One member of a zip archive, inflated whole (for the tests, which read what the program wrote);
// nullopt when the archive has no such member or it is damaged. The sizes the archive declares are
// never trusted: the member is inflated as a stream, and one whose output passes
// workbookMemberLimit() throws FileError (with `path`) saying the file is too large or damaged. A stored (uncompressed) member is as long as it declares: one declaring
// more than the bound (a size of 4 GiB, which only an archive past this reader's kind would hold)
// or more than the file holds after it is refused so, never read as whatever follows it.
std::optional<QByteArray> zipMember(const QByteArray& zip, const QString& name, const QString& path = {});

}  // namespace kalmeo::platform
