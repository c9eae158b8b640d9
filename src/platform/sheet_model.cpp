/*
 * Fills a worksheet held in memory, then turns it into a workbook or a text listing. The setters
 * go through cell(), which creates an entry at first touch, so value and format can be set in
 * either order and meet in the same cell. Both outputs only read the model and take widths, merges
 * and cells in that order; cells come sorted from their map, so the order of filling does not
 * show.
 */
#include "platform/sheet_model.h"

#include "platform/values.h"

namespace kalmeo::platform {

namespace {

// Base 26 without a zero, so c counts from 1 and gives up 1 before each division: column 27 starts
// at c = 28, yields B, then c = 1 yields A, making "AB".
QString columnLetters(int col)
{
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

QString formatText(const CellFormat& f)
{
    QStringList parts;
    if (f.bold)
        parts << QStringLiteral("bold");
    if (f.size > 0)
        parts << QStringLiteral("size=%1").arg(f.size);
    if (f.wrap)
        parts << QStringLiteral("wrap");
    if (f.centre)
        parts << QStringLiteral("centre");
    if (f.middle)
        parts << QStringLiteral("middle");
    // 0 is a colour, so only a negative value means no border; 255 prints as border=0000FF.
    if (f.border >= 0)
        parts << QStringLiteral("border=%1").arg(QStringLiteral("%1").arg(f.border, 6, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(' '));
}

bool insideMerge(const SheetModel& sheet, int row, int col)
{
    for (const SheetModel::Merge& m : sheet.merges)
        if (row >= m.firstRow && row <= m.lastRow && col >= m.firstCol && col <= m.lastCol)
            return true;
    return false;
}

}  // namespace

void SheetModel::setText(int row, int col, const QString& text)
{
    cell(row, col).value = text;
}

void SheetModel::setNumber(int row, int col, double value)
{
    cell(row, col).value = value;
}

void SheetModel::setTyped(int row, int col, const QString& text)
{
    // Returns before cell() is called, so no entry is created and a value already there stays.
    if (text.isEmpty())
        return;
    if (const std::optional<double> number = readNumber(text))
        setNumber(row, col, *number);
    else
        setText(row, col, text);
}

void SheetModel::merge(int firstRow, int firstCol, int lastRow, int lastCol, const CellFormat& format)
{
    merges.push_back({firstRow, firstCol, lastRow, lastCol, format});
}

// Cells not yet filled are created here without a value; writeSheet still writes them for their
// border.
void SheetModel::border(int firstRow, int firstCol, int lastRow, int lastCol, int colour)
{
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            cell(r, c).format.border = colour;
}

QString cellName(int row, int col)
{
    return columnLetters(col) + QString::number(row + 1);
}

void writeSheet(const SheetModel& sheet, const QString& path)
{
    Workbook book(path);
    for (const auto& [col, width] : sheet.widths)
        book.setColumns(col, col, width);
    for (const SheetModel::Merge& m : sheet.merges) {
        // The merged cell takes the text and the font of its top-left cell.
        CellFormat f = m.format;
        QString text;
        if (auto it = sheet.cells.find({m.firstRow, m.firstCol}); it != sheet.cells.end()) {
            text = it->second.value.toString();
            // Either side can make it bold, but the cell's size counts only when the merge sets
            // none: 0 with 14 gives 14.
            f.bold = f.bold || it->second.format.bold;
            f.size = f.size > 0 ? f.size : it->second.format.size;
        }
        book.mergeRange(m.firstRow, m.firstCol, m.lastRow, m.lastCol, text, f);
    }
    for (const auto& [at, cell] : sheet.cells) {
        // mergeRange has already put the text here; what the other covered cells hold is not
        // written.
        if (insideMerge(sheet, at.first, at.second))
            continue;
        if (cell.value.typeId() == QMetaType::Double)
            book.writeNumber(at.first, at.second, cell.value.toDouble(), cell.format);
        else
            book.writeText(at.first, at.second, cell.value.toString(), cell.format);
    }
    book.close();
}

QString describeSheet(const SheetModel& sheet)
{
    QStringList lines;
    for (const auto& [col, width] : sheet.widths)
        lines << QStringLiteral("width %1 %2").arg(columnLetters(col)).arg(width);
    for (const SheetModel::Merge& m : sheet.merges)
        lines << QStringLiteral("merge %1:%2 %3")
                     .arg(cellName(m.firstRow, m.firstCol), cellName(m.lastRow, m.lastCol), formatText(m.format))
                     .trimmed();
    for (const auto& [at, cell] : sheet.cells) {
        QString value;
        if (cell.value.typeId() == QMetaType::Double)
            value = QStringLiteral("number ") + numberToInvariantText(cell.value.toDouble());
        else if (!cell.value.isNull())
            value = QStringLiteral("text \"") + cell.value.toString() + QLatin1Char('"');
        QStringList parts{cellName(at.first, at.second)};
        // Empty only for a cell without a value: an empty text reads text "" and is listed.
        if (!value.isEmpty())
            parts << value;
        if (const QString f = formatText(cell.format); !f.isEmpty())
            parts << f;
        lines << parts.join(QLatin1Char(' '));
    }
    // A sheet with nothing in it gives a single line break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace kalmeo::platform
