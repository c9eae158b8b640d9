#pragma once
// The one grid of the program's windows, in the shape its windows were written for: a matrix of
// text cells addressed by (row, column) from the top left corner, whose first rows and columns are
// fixed (headings that stay in place while the rest scrolls).
//
//   FlexGrid g;
//   g.setFormatString("<R.U.N|<Nombre|^Curso|>Saldo");   // 4 columns; "<" left, "^" centre, ">" right
//   g.setRows(3);                                           // the heading row and two data rows
//   g.setTextMatrix(1, 0, "12345678-9");
//   g.setColWidth(3, 1440);                                 // one inch; 0 hides the column
//   g.setRowData(1, QStringList{...});                      // fields kept with a row, not shown
//   g.setTickColumn(2, true);                               // a tick box in every data cell of column 2
//
// Growing a grid one row at a time (setRows(rows() + 1) per row read) costs about what sizing it
// once does: rows are added to the view, never by resetting it. fillRows() sets many rows at once.
//
// Fixed rows are shown as the column headings (several fixed rows stack in one heading), fixed
// columns as the row headings, each fixed column a cell of its own there under its own part of the
// corner (colours given to fixed cells are kept, but headings are drawn in the style's colours); a
// fixed row of height 0 or a fixed column of no width adds nothing to them.
// Cells are not edited in place; tick boxes are the only thing a click changes.
// A row is one line of the grid's font high, as the windows' twips were laid out for (the style's
// own rows are twice that), and the grid asks its window for room to show ten of them under its
// headings, with a sideways scroll bar, before any window gives it less. A shown column is never
// narrower than the widest text a data row of it has held since the grid was last cleared (a row
// heading's or the corner's over them, for the fixed columns), up to a line of kWidestGrowth
// characters: the widths the windows give were measured for another font, and the grid scrolls
// sideways instead of cutting a name or an amount; a longer text wraps in its row, as the window
// that holds such texts lets it.
// Widths are in twips (1/1440 inch), turned into pixels with the screen's logical DPI. A row or
// column out of range throws std::out_of_range.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace kalmeo::platform {

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Defaults: 2 rows, 2 columns, 1 fixed row, no fixed column.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const;
    void setFixedRows(int rows);  // at most rows()
    int fixedCols() const;
    void setFixedCols(int cols);  // at most cols()

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell, in grid coordinates; setting it selects the cell when it is not fixed.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    // The far column of the selection, which runs along the current row from the current column to
    // it, on either side (the part in fixed columns or rows is not shown selected). Setting the
    // current cell, or the user moving it, brings it back to the current column; a column beyond the
    // grid is taken as its last (or first) one.
    int colSel() const { return colSel_; }
    void setColSel(int col);
    // The far row of the selection, which runs from the current row to it, on either side. Setting
    // the current row brings it back there; a click with Shift held moves only it, as the user
    // extends a selection of rows up or down.
    int rowSel() const { return rowSel_; }
    void setRowSel(int row);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Pieces separated by "|" are the columns, each with an optional alignment mark "<", "^" or ">"
    // and the text of row 0; after a ";", pieces separated by "|" are the texts of column 0 of
    // rows 0, 1, ... The column count (and, with a row part, the row count) becomes the number of
    // pieces, and each column is sized to its text. "|^Lun|^Mar" gives three columns, the first
    // with an empty heading.
    void setFormatString(const QString& format);
    // Adjacent cells of the row holding the same non-empty text show as one cell. A fixed row then
    // merges for good: its groups follow its texts as they change, each shown as one heading over
    // the columns of the group (fixed columns, which show as row headings, never join one). A data
    // row is merged as its texts stand now; call again after they change.
    void mergeEqualCells(int row);
    // The columns the cell at (row, col) shows over when merged, counted from it: 1 when it stands
    // alone, 0 when it is part of a merged cell that starts to its left.
    int mergedCols(int row, int col) const;
    // A data column switched on shows adjacent rows holding the same non-empty text as one cell
    // (the month of several payments written once); the cells follow their texts as they change,
    // rows come and go or the grid is cleared. Merging runs down the column only, never across
    // rows, and columns not switched on never merge. A fixed column does not merge. A grid with a
    // merge column lays its merges again at each change of shape, dropping those of mergeEqualCells.
    void setMergeCol(int col, bool merge);
    bool mergeCol(int col) const;
    // The rows the cell at (row, col) shows over when merged, counted from it: 1 when it stands
    // alone, 0 when it is hidden under a merged cell above.
    int mergedRows(int row, int col) const;
    QString formatString() const { return formatString_; }

    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Twips. A column never given a width reports the width it is shown with.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // A column grows with the texts set in it and keeps that width when they are replaced: one whose
    // texts were replaced by shorter ones (a code by its name) is shown as wide as they now need.
    void fitColumnToTexts(int col);
    // The widths of the first columns, twips.size() of them, laid out once.
    void setColWidths(const std::vector<int>& twips);
    // Pixels: the width that shows every column as sized now without scrolling sideways, with the
    // row headings, the frame and a vertical scroll bar.
    int widthShowingAllColumns() const;
    // Pixels: the height that shows every row as sized now without scrolling down, with the column
    // headings and the frame.
    int heightShowingAllRows() const;
    // Pixels, in the row headings' own coordinates: the cell of the fixed column `col` in the row
    // heading of `row` (a data row), each fixed column a cell of its own beside the one before;
    // empty for a column not shown.
    QRect rowHeadingCell(int row, int col) const;
    // Twips; 0 hides the row (a fixed row leaves the heading). -1 (the default) is the usual height.
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    // An invalid colour stands for the grid's own colours.
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);

    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    bool cellFontItalic(int row, int col) const;
    void setCellFontItalic(int row, int col, bool italic);

    // While off, changes of cells are kept but not shown; turning it on again shows them all at once
    // (a grid filled cell by cell is then drawn once).
    bool redraw() const;
    void setRedraw(bool redraw);

    void setTickColumn(int col, bool tick);
    bool isTickColumn(int col) const;
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);

    // Empties every cell (texts, colours, ticks) and every row's data; rows, columns, widths and
    // alignments stay.
    void clear();
    // A new row at `index` (the end when -1) whose cells take the tab-separated pieces of `line`.
    void addItem(const QString& line, int index = -1);
    void removeItem(int row);
    // The grid ends after `count` rows from `firstRow` on (firstRow + count rows in all), whose cells
    // take text(i, col) for the i-th of them, asked for row by row and each row from its first
    // column on; rows above firstRow stay as they are. One change of the view however many rows,
    // for filling a grid from a record set.
    void fillRows(int firstRow, int count, const std::function<QString(int row, int col)>& text);

    static int twipsToPixels(int twips, int dpi);
    static int pixelsToTwips(int pixels, int dpi);

    // Ten rows under the headings (see above), as wide as Qt's own table asks.
    QSize sizeHint() const override;
    static constexpr int kRowsAsked = 10;
    static constexpr int kWidestGrowth = 60;

signals:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col);
    void tickToggled(int row, int col, bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLayout();
    // The usual row height for the grid's font, unless the window gave its own.
    void fitDefaultRowHeight();
    // The paddings and fonts the widths below are measured with, once (again after a change of
    // font or style).
    void measureFonts() const;
    // The pixels the cell's text takes in its column, with the room Qt keeps around it (and a
    // tick box's, a row heading's margins); 0 for a heading row's cell, which fitHeadings sizes.
    // `exact` shapes the text as Qt draws it; otherwise its characters' advances are added up.
    int cellWidth(int row, int col, bool exact) const;
    // The same for a text in a data cell of column `col` (a row heading in a fixed column).
    int textWidth(QStringView text, int col, bool bold, bool italic, bool exact) const;
    // Notes the cell's width; true when its column must now be wider.
    bool measureCell(int row, int col);
    // The same with the cell's width added up (cellWidth without `exact`) already.
    bool noteWidth(int row, int col, int guess);
    void measureColumn(int col);
    void measureAll();
    // Widens the shown columns narrower than what they hold, without laying the rest out again.
    void widenToContents();
    // The pixels a grid column is shown with, before its heading is fitted.
    int shownWidth(int col) const;
    // The heading runs over the grid's columns `fromCol` to `toCol` (all of them by default).
    void fitHeadings(int fromCol = 0, int toCol = std::numeric_limits<int>::max());
    // The shown sections from `first` to `last` show the heading whole already, as far as its
    // characters' advances added up tell (false when they cannot tell).
    bool headingShowsWhole(int first, int last, QStringView text, int margins) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    int dpi() const;
    void showSelection();
    // Puts the merges of a merge column right over the data rows first to last, which must begin
    // and end on the boundary of a run of equal texts.
    void mergeColumnRows(int col, int first, int last);
    void mergeColumns();
    void mergeAround(int row, int col);

    FlexGridModel* model_;
    QString formatString_;
    std::vector<int> widths_;   // twips, -1 for the default
    std::vector<int> heights_;  // twips, -1 for the default
    std::vector<char> mergeCols_;
    bool columnsMerged_ = false;  // spans of merge columns may be on the view
    int defaultRowPixels_ = 0;  // the usual row height this grid set, 0 before it set one
    std::vector<int> contentWidths_;  // pixels, per grid column: its widest text since the last clear
    mutable int cellPadding_ = -1;    // pixels Qt keeps around a cell's text; -1 until measured
    mutable int tickPadding_ = -1;    // and a tick box's beside it
    mutable int headingPadding_ = -1;  // and around a row heading's
    mutable std::optional<QFontMetricsF> plainMetrics_;  // the grid's font, measured with the paddings
    mutable std::vector<qreal> advances_;                // its characters' advances, -1 until measured
    mutable std::optional<QFontMetricsF> headingMetrics_;  // and the row headings' font
    mutable std::vector<qreal> headingAdvances_;
    mutable qreal widestText_ = 0;  // a line of kWidestGrowth characters of the grid's font
    QFont headingRowFont_;          // the column headings' font as fitRunToText measures them
    std::optional<QFontMetricsF> headingRowMetrics_;
    mutable std::vector<qreal> headingRowAdvances_;
    int row_ = 0;
    int col_ = 0;
    int colSel_ = 0;
    int rowSel_ = 0;
};

}  // namespace kalmeo::platform
