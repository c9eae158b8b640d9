#include "platform/ui/grid.h"

#include "platform/ui/heading_fit.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kalmeo::platform {

// Holds every cell of the grid; shows Qt the non-fixed part as items and the fixed part as headings.
class FlexGridModel final : public QAbstractTableModel {
public:
    struct Cell {
        QString text;
        QColor back;
        QColor fore;
        bool checked = false;
        bool bold = false;
        bool italic = false;
    };

    std::vector<std::vector<Cell>> cells;  // [row][col]
    std::vector<QVariant> rowData;
    std::vector<int> heights;              // per row, twips, -1 for the default
    bool anyHeight = false;                // some row was given a height
    std::vector<char> colShown;            // per column: adds to the headings (has a width)
    bool redraw = true;
    std::vector<Qt::Alignment> alignment;  // per column
    std::vector<bool> tick;                // per column
    int fixedRows = 1;
    int fixedCols = 0;
    std::vector<char> mergedHeadings;      // per grid row: a fixed row that merges equal texts
    std::function<void(int, int, bool)> onTick;
    std::function<void()> onCorner;

    FlexGridModel() { resize(2, 2); }

    // For the grid's own insertions and removals of single rows.
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;

    int rows() const { return static_cast<int>(cells.size()); }
    int cols() const { return static_cast<int>(alignment.size()); }

    void resize(int rows, int cols)
    {
        beginResetModel();
        cells.resize(static_cast<size_t>(rows));
        for (auto& r : cells)
            r.resize(static_cast<size_t>(cols));
        rowData.resize(static_cast<size_t>(rows));
        heights.resize(static_cast<size_t>(rows), -1);
        colShown.resize(static_cast<size_t>(cols), 1);
        alignment.resize(static_cast<size_t>(cols), Qt::AlignLeft | Qt::AlignVCenter);
        tick.resize(static_cast<size_t>(cols), false);
        fixedRows = std::min(fixedRows, rows);
        fixedCols = std::min(fixedCols, cols);
        endResetModel();
    }

    // Rows added or taken at the end are told to the view as such, so a grid grown row by row never
    // makes it start over; only a change of the fixed rows resets it.
    void setRowCount(int count)
    {
        const int old = rows();
        if (count == old)
            return;
        if (count < fixedRows) {
            resize(count, cols());
            return;
        }
        if (count > old) {
            beginInsertRows({}, old - fixedRows, count - fixedRows - 1);
            cells.resize(static_cast<size_t>(count), std::vector<Cell>(static_cast<size_t>(cols())));
            rowData.resize(static_cast<size_t>(count));
            heights.resize(static_cast<size_t>(count), -1);
            endInsertRows();
        } else {
            beginRemoveRows({}, count - fixedRows, old - fixedRows - 1);
            cells.resize(static_cast<size_t>(count));
            rowData.resize(static_cast<size_t>(count));
            heights.resize(static_cast<size_t>(count));
            endRemoveRows();
        }
    }

    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    Cell& at(int row, int col) { return cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    const Cell& at(int row, int col) const { return cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

    bool mergesHeading(int row) const
    {
        return row < fixedRows && static_cast<size_t>(row) < mergedHeadings.size() &&
               mergedHeadings[static_cast<size_t>(row)] != 0;
    }
    bool anyMergedHeading() const
    {
        for (int r = 0; r < fixedRows; ++r)
            if (mergesHeading(r))
                return true;
        return false;
    }

    // The grid columns of the heading group holding (row, col): the run of adjacent non-fixed
    // columns whose texts equal its non-empty text in a merging fixed row, the column alone
    // otherwise.
    std::pair<int, int> headingRun(int row, int col) const
    {
        int first = col, last = col;
        const QString& text = at(row, col).text;
        if (!mergesHeading(row) || col < fixedCols || text.isEmpty())
            return {first, last};
        while (first > fixedCols && at(row, first - 1).text == text)
            --first;
        while (last + 1 < cols() && at(row, last + 1).text == text)
            ++last;
        return {first, last};
    }

    // The corner over the row headings: each heading line's texts of the fixed columns.
    QString cornerText() const
    {
        QStringList lines;
        for (int r : headingLines()) {
            QStringList parts;
            for (int c = 0; c < fixedCols; ++c)
                if (colShown[static_cast<size_t>(c)])
                    parts << at(r, c).text;
            lines << parts.join(QLatin1Char(' '));
        }
        return lines.join(QLatin1Char('\n'));
    }

    // The fixed rows shown as lines of the headings, top to bottom.
    std::vector<int> headingLines() const
    {
        std::vector<int> lines;
        for (int r = 0; r < fixedRows; ++r)
            if (heights[static_cast<size_t>(r)] != 0)
                lines.push_back(r);
        return lines;
    }

    // A change to one cell: a heading when fixed, an item otherwise.
    void changed(int row, int col)
    {
        if (!redraw)
            return;
        if (row < fixedRows && col >= fixedCols && mergesHeading(row))
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);  // its group may change
        else if (row < fixedRows && col >= fixedCols)
            emit headerDataChanged(Qt::Horizontal, col - fixedCols, col - fixedCols);
        else if (col < fixedCols && row >= fixedRows)
            emit headerDataChanged(Qt::Vertical, row - fixedRows, row - fixedRows);
        else if (row < fixedRows && col < fixedCols && onCorner)
            onCorner();
        else if (row >= fixedRows && col >= fixedCols) {
            QModelIndex i = index(row - fixedRows, col - fixedCols);
            emit dataChanged(i, i);
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows() - fixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : cols() - fixedCols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int r = index.row() + fixedRows, c = index.column() + fixedCols;
        const Cell& cell = at(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment[static_cast<size_t>(c)]);
        case Qt::BackgroundRole:
            return cell.back.isValid() ? QVariant(cell.back) : QVariant();
        case Qt::ForegroundRole:
            return cell.fore.isValid() ? QVariant(cell.fore) : QVariant();
        case Qt::CheckStateRole:
            return tick[static_cast<size_t>(c)] ? QVariant(cell.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::FontRole:
            if (!cell.bold && !cell.italic)
                return {};
            {
                QFont font;
                font.setBold(cell.bold);
                font.setItalic(cell.italic);
                return font;
            }
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        const int r = index.row() + fixedRows, c = index.column() + fixedCols;
        if (!tick[static_cast<size_t>(c)])
            return false;
        const bool checked = value.toInt() == Qt::Checked;
        at(r, c).checked = checked;
        emit dataChanged(index, index);
        if (onTick)
            onTick(r, c, checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (tick[static_cast<size_t>(index.column() + fixedCols)])
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            const int c = section + fixedCols;
            if (c >= cols())
                return {};
            if (role == Qt::DisplayRole) {
                QStringList lines;
                for (int r : headingLines())
                    lines << at(r, c).text;
                return lines.join(QLatin1Char('\n'));
            }
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(alignment[static_cast<size_t>(c)]);
        } else {
            const int r = section + fixedRows;
            if (r >= rows())
                return {};
            if (role == Qt::DisplayRole) {
                QStringList parts;
                for (int c = 0; c < fixedCols; ++c)
                    if (colShown[static_cast<size_t>(c)])
                        parts << at(r, c).text;
                return parts.join(QLatin1Char(' '));
            }
        }
        return {};
    }
};

// The column headings. While no fixed row merges they are Qt's own, one section per column with
// the fixed rows' texts stacked; once one does, every fixed row is drawn as a line of cells of its
// own, and a group of equal texts in a merging row as one cell over all its columns: each section
// draws its share of the group's cell, so together they show one heading across the group.
class FlexGridHeader final : public QHeaderView {
public:
    FlexGridHeader(const FlexGridModel& model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const int col = logicalIndex + model_.fixedCols;
        const std::vector<int> lines = model_.headingLines();
        if (!rect.isValid() || col >= model_.cols() || lines.empty() || !model_.anyMergedHeading()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int count = static_cast<int>(lines.size());
        for (int i = 0; i < count; ++i) {
            const int row = lines[static_cast<size_t>(i)];
            const int top = rect.top() + rect.height() * i / count;
            const int bottom = rect.top() + rect.height() * (i + 1) / count;
            const auto [first, last] = model_.headingRun(row, col);
            const QRect cell = runRect(*this, QRect(rect.left(), top, rect.width(), bottom - top),
                                       first - model_.fixedCols, last - model_.fixedCols);
            QStyleOptionHeader option;
            initStyleOptionForIndex(&option, logicalIndex);
            option.rect = cell;
            option.text = model_.at(row, first).text;
            option.textAlignment = model_.alignment[static_cast<size_t>(first)];
            option.position = QStyleOptionHeader::Middle;
            option.sortIndicator = QStyleOptionHeader::None;
            painter->save();
            painter->setClipRect(QRect(rect.left(), top, rect.width(), bottom - top));
            style()->drawControl(QStyle::CE_Header, &option, painter, this);
            painter->restore();
        }
    }

private:
    const FlexGridModel& model_;
};

// The row headings. With one fixed column shown they are Qt's own; with several, each fixed
// column is a cell of its own, as wide as the column, so that a column's texts line up whatever
// the width of the texts before them.
class FlexGridRowHeader final : public QHeaderView {
public:
    FlexGridRowHeader(const FlexGridModel& model, const FlexGrid& grid)
        : QHeaderView(Qt::Vertical, const_cast<FlexGrid*>(&grid)), model_(model), grid_(grid)
    {
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const int row = logicalIndex + model_.fixedRows;
        int shown = 0;
        for (int c = 0; c < model_.fixedCols; ++c)
            shown += model_.colShown[static_cast<size_t>(c)] ? 1 : 0;
        if (!rect.isValid() || row >= model_.rows() || shown < 2) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        for (int c = 0; c < model_.fixedCols; ++c) {
            const QRect cell = grid_.rowHeadingCell(row, c);
            if (cell.isEmpty())
                continue;
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.section = logicalIndex;
            option.orientation = Qt::Vertical;
            option.rect = QRect(cell.left(), rect.top(), cell.width(), rect.height());
            option.text = model_.at(row, c).text;
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.position = QStyleOptionHeader::Middle;
            painter->save();
            painter->setClipRect(option.rect.intersected(rect));
            style()->drawControl(QStyle::CE_Header, &option, painter, this);
            painter->restore();
        }
    }

private:
    const FlexGridModel& model_;
    const FlexGrid& grid_;
};

namespace {

// The table's corner button, where the fixed rows meet the fixed columns, drawn as a heading with
// the texts of those cells ("Nº" over the row numbers), as the headings beside it are.
// With several fixed columns shown, each column's heading stands over its own cell of the row
// headings (`shownWidth` the pixels a column is shown with).
class FlexGridCorner final : public QObject {
public:
    FlexGridCorner(const FlexGridModel& model, QWidget* corner, std::function<int(int)> shownWidth)
        : QObject(corner), model_(model), corner_(corner), shownWidth_(std::move(shownWidth))
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != corner_ || event->type() != QEvent::Paint)
            return false;
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        std::vector<int> shown;
        for (int c = 0; c < model_.fixedCols; ++c)
            if (model_.colShown[static_cast<size_t>(c)])
                shown.push_back(c);
        if (shown.size() < 2) {
            option.text = model_.cornerText();
            corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
            return true;
        }
        int left = 0;
        for (int c : shown) {
            QStringList lines;
            for (int r : model_.headingLines())
                lines << model_.at(r, c).text;
            option.rect = QRect(left, 0, shownWidth_(c), corner_->height());
            option.text = lines.join(QLatin1Char('\n'));
            option.position = QStyleOptionHeader::Middle;
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
            left += option.rect.width();
        }
        return true;
    }

private:
    const FlexGridModel& model_;
    QWidget* corner_;
    std::function<int(int)> shownWidth_;
};

// What the cell at `cell` of a line of spans shows over, walking the line from `first` (every span
// starts where the one before it ended; span(start) is the length of the one starting there): its
// length when a span starts there, 0 when it lies under one.
template <typename Span>
int flexGridSpanAt(int first, int cell, Span span)
{
    for (int start = first; start <= cell;) {
        const int length = std::max(span(start), 1);
        if (start + length > cell)
            return start == cell ? length : 0;
        start += length;
    }
    return 1;
}

// The widest line of `text` as its characters' advances added up, each character measured once in
// `advances` (-1 until measured, one per character code below its size); -1 for a text with a
// character beyond them.
qreal addedUp(QStringView text, std::vector<qreal>& advances, const QFontMetricsF& metrics)
{
    qreal* const known = advances.data();
    const size_t count = advances.size();
    qreal widest = 0, line = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (u >= count)
            return -1;
        qreal& advance = known[u];
        if (advance < 0)
            advance = metrics.horizontalAdvance(c);
        line += advance;
    }
    return std::max(widest, line);
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel)
{
    model_->setParent(this);
    setHorizontalHeader(new FlexGridHeader(*model_, this));
    setVerticalHeader(new FlexGridRowHeader(*model_, *this));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    widths_.assign(2, -1);
    contentWidths_.assign(2, 0);
    mergeCols_.assign(2, 0);
    model_->onTick = [this](int r, int c, bool checked) { emit tickToggled(r, c, checked); };
    QAbstractButton* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner) {
        new FlexGridCorner(*model_, corner, [this](int col) { return shownWidth(col); });
        model_->onCorner = [corner] { corner->update(); };
    }
    // Only the runs of the headings that changed: a heading row filled cell by cell measures each once.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this, corner](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            fitHeadings(first + fixedCols(), last + fixedCols());
        if (corner)
            corner->update();
    });

    auto toGrid = [this](const QModelIndex& i) { return std::pair{i.row() + fixedRows(), i.column() + fixedCols()}; };
    connect(this, &QAbstractItemView::clicked, this, [this, toGrid](const QModelIndex& i) {
        auto [r, c] = toGrid(i);
        emit cellClicked(r, c);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this, toGrid](const QModelIndex& i) {
        auto [r, c] = toGrid(i);
        emit cellDoubleClicked(r, c);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this, toGrid](const QModelIndex& i) {
        if (!i.isValid())
            return;
        auto [r, c] = toGrid(i);
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
            rowSel_ = r;
            QTimer::singleShot(0, this, [this] { showSelection(); });
            return;
        }
        if (r == row_ && c == col_)
            return;
        row_ = r;
        rowSel_ = r;
        col_ = c;
        colSel_ = c;
        emit currentCellChanged(r, c);
    });
    fitDefaultRowHeight();
    applyLayout();
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::fitDefaultRowHeight()
{
    QHeaderView* rows = verticalHeader();
    // A height the window set itself (a calendar's, a register's) stays as it is.
    if (defaultRowPixels_ != 0 && rows->defaultSectionSize() != defaultRowPixels_)
        return;
    // A line of text and a tick box fit, with a little room above and below.
    const int pixels = std::max(fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)) + 6;
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), pixels));
    rows->setDefaultSectionSize(pixels);
    defaultRowPixels_ = pixels;
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitDefaultRowHeight();
        cellPadding_ = tickPadding_ = headingPadding_ = -1;
        measureAll();
        applyLayout();
        updateGeometry();
    }
}

void FlexGrid::measureFonts() const
{
    if (cellPadding_ >= 0)
        return;
    // What Qt's own measures of a one-letter cell and heading add to the letter.
    QStyleOptionViewItem item;
    initViewItemOption(&item);
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = QStringLiteral("X");
    const int letter = static_cast<int>(std::ceil(QFontMetricsF(item.font).horizontalAdvance(item.text)));
    const int plain = style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), this).width();
    item.features |= QStyleOptionViewItem::HasCheckIndicator;
    const int ticked = style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), this).width();
    // The grid line takes the column's last pixel.
    cellPadding_ = plain - letter + (showGrid() ? 1 : 0);
    tickPadding_ = ticked - plain;
    plainMetrics_.emplace(font());
    advances_.assign(0x300, -1);
    headingMetrics_.emplace(verticalHeader()->font());
    headingAdvances_.assign(0x300, -1);
    widestText_ = kWidestGrowth * plainMetrics_->averageCharWidth();
    QStyleOptionHeader section;
    section.initFrom(verticalHeader());
    section.orientation = Qt::Vertical;
    section.text = item.text;
    headingPadding_ = verticalHeader()->style()->sizeFromContents(QStyle::CT_HeaderSection, &section, QSize(),
                                                                   verticalHeader()).width() -
                      static_cast<int>(std::ceil(headingMetrics_->horizontalAdvance(section.text)));
}

int FlexGrid::cellWidth(int row, int col, bool exact) const
{
    const FlexGridModel::Cell& cell = model_->at(row, col);
    // Of the fixed rows, only the corner over the row headings is this grid's to size.
    if (cell.text.isEmpty() ||
        (row < fixedRows() && (col >= fixedCols() || model_->heights[static_cast<size_t>(row)] == 0)))
        return 0;
    return textWidth(cell.text, col, cell.bold, cell.italic, exact);
}

int FlexGrid::textWidth(QStringView whole, int col, bool bold, bool italic, bool exact) const
{
    measureFonts();
    const bool heading = col < fixedCols();
    const int padding = heading ? headingPadding_
                                : cellPadding_ + (model_->tick[static_cast<size_t>(col)] ? tickPadding_ : 0);
    qreal text = 0;
    if (!exact && !bold && !italic) {
        // Shaping every cell's text would cost far more than setting it: each line is taken as its
        // characters' advances added up (each character measured once), which kerning narrows
        // rather than widens for the Latin letters grids hold; other scripts are shaped whole.
        text = heading ? addedUp(whole, headingAdvances_, *headingMetrics_) : addedUp(whole, advances_, *plainMetrics_);
        if (text < 0)
            return textWidth(whole, col, bold, italic, true);
    } else {
        std::optional<QFontMetricsF> own;
        if (bold || italic) {
            QFont font = heading ? verticalHeader()->font() : this->font();
            font.setBold(bold);
            font.setItalic(italic);
            own.emplace(font);
        }
        const QFontMetricsF& metrics = own ? *own : heading ? *headingMetrics_ : *plainMetrics_;
        for (const QStringView line : whole.split(QLatin1Char('\n')))
            text = std::max(text, metrics.horizontalAdvance(line.toString()));
    }
    // A longer text than a line of kWidestGrowth characters is one the window lets wrap in a row it
    // makes taller (an answer, an observation); its column grows no further for it.
    return static_cast<int>(std::ceil(std::min(text, widestText_))) + padding;
}

bool FlexGrid::measureCell(int row, int col)
{
    return noteWidth(row, col, cellWidth(row, col, false));
}

bool FlexGrid::noteWidth(int row, int col, int guess)
{
    int& widest = contentWidths_[static_cast<size_t>(col)];
    // Most cells are no wider than what their column already holds: measured cheaply, and whole
    // only when they might be.
    if (guess <= widest)
        return false;
    // A row heading is as wide as its text drawn; a cell no narrower than either measure.
    const int exact = cellWidth(row, col, true);
    const int width = col < fixedCols() ? exact : std::max(guess, exact);
    if (width <= widest)
        return false;
    const bool wider = widths_[static_cast<size_t>(col)] != 0 && width > shownWidth(col);
    widest = width;
    return wider;
}

void FlexGrid::measureColumn(int col)
{
    contentWidths_[static_cast<size_t>(col)] = 0;
    for (int r = col < fixedCols() ? 0 : fixedRows(); r < rows(); ++r)
        measureCell(r, col);
}

void FlexGrid::measureAll()
{
    contentWidths_.assign(static_cast<size_t>(cols()), 0);
    for (int c = 0; c < cols(); ++c)
        measureColumn(c);
}

int FlexGrid::shownWidth(int col) const
{
    const int twips = widths_[static_cast<size_t>(col)];
    if (twips == 0)
        return 0;
    const int given = twips < 0 ? horizontalHeader()->defaultSectionSize() : twipsToPixels(twips, dpi());
    return std::max(given, contentWidths_[static_cast<size_t>(col)]);
}

void FlexGrid::widenToContents()
{
    if (!model_->redraw)
        return;  // laid out when drawing is on again
    const int fc = fixedCols();
    int fixedWidth = 0;
    for (int c = 0; c < cols(); ++c) {
        const int width = shownWidth(c);
        if (c < fc)
            fixedWidth += width;
        else if (width > 0 && columnWidth(c - fc) < width)
            setColumnWidth(c - fc, width);
    }
    if (fc > 0 && verticalHeader()->width() < fixedWidth)
        verticalHeader()->setFixedWidth(fixedWidth);
}

QSize FlexGrid::sizeHint() const
{
    const QHeaderView* top = horizontalHeader();
    const int headings = top->isHidden() ? 0 : std::max(top->sizeHint().height(), top->minimumHeight());
    const int rows = kRowsAsked * verticalHeader()->defaultSectionSize();
    return {QTableView::sizeHint().width(),
            headings + rows + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth()};
}

int FlexGrid::dpi() const
{
    const int d = logicalDpiX();
    return d > 0 ? d : 96;
}

int FlexGrid::twipsToPixels(int twips, int dpi)
{
    return static_cast<int>((static_cast<qint64>(twips) * dpi + 720) / 1440);
}

int FlexGrid::pixelsToTwips(int pixels, int dpi)
{
    return dpi > 0 ? static_cast<int>((static_cast<qint64>(pixels) * 1440 + dpi / 2) / dpi) : 0;
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows())
        throw std::out_of_range("FlexGrid: row " + std::to_string(row) + " out of range");
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols())
        throw std::out_of_range("FlexGrid: column " + std::to_string(col) + " out of range");
}

// After every change of shape: headings, column widths and hidden columns, kept in twips per grid
// column, are put back on Qt's sections, which shift whenever the number of fixed columns changes.
void FlexGrid::applyLayout()
{
    const int fr = fixedRows(), fc = fixedCols(), d = dpi();
    // The room the grid asks for follows its headings.
    const int headingsBefore = horizontalHeader()->isHidden() ? -1 : horizontalHeader()->minimumHeight();
    horizontalHeader()->setVisible(fr > 0);
    verticalHeader()->setVisible(fc > 0);
    int fixedWidth = 0;
    for (int c = 0; c < cols(); ++c) {
        const int twips = widths_[static_cast<size_t>(c)];
        model_->colShown[static_cast<size_t>(c)] = twips < 0 || twipsToPixels(twips, d) > 0;
        if (c < fc) {
            fixedWidth += shownWidth(c);
            continue;
        }
        const int section = c - fc;
        if (twips == 0) {
            setColumnHidden(section, true);
        } else {
            setColumnHidden(section, false);
            setColumnWidth(section, shownWidth(c));
        }
    }
    if (fc > 0)
        verticalHeader()->setFixedWidth(fixedWidth);
    int headingLines = 0;
    for (int r = 0; r < fr; ++r)
        headingLines += model_->heights[static_cast<size_t>(r)] != 0;
    if (model_->anyHeight) {
        for (int r = fr; r < rows(); ++r) {
            const int twips = model_->heights[static_cast<size_t>(r)];
            const int section = r - fr;
            if (twips == 0) {
                setRowHidden(section, true);
                continue;
            }
            if (isRowHidden(section))
                setRowHidden(section, false);
            if (twips > 0)
                QTableView::setRowHeight(section, twipsToPixels(twips, d));
        }
    }
    if (headingLines > 1)
        horizontalHeader()->setMinimumHeight(fontMetrics().height() * headingLines + 6);
    else
        horizontalHeader()->setMinimumHeight(0);
    if (headingsBefore != (horizontalHeader()->isHidden() ? -1 : horizontalHeader()->minimumHeight()))
        updateGeometry();
    fitHeadings();
}

// The widths the windows give were measured for another font: a column (or the columns under a
// merged heading) narrower than its heading's text grows to show it whole, the grid scrolling
// instead; blanks that only pad the text need no room. Columns only grow here, so a
// heading that changes keeps the widths the user dragged.
void FlexGrid::fitHeadings(int fromCol, int toCol)
{
    const int fc = fixedCols();
    const int to = std::min(toCol, cols() - 1);
    const std::vector<int> lines = model_->headingLines();
    if (lines.empty() || std::max(fromCol, fc) > to)
        return;
    // The font fitRunToText measures the headings in.
    QHeaderView& header = *horizontalHeader();
    QFont letter = header.font();
    letter.setBold(header.highlightSections());
    if (!headingRowMetrics_ || letter != headingRowFont_) {
        headingRowFont_ = letter;
        headingRowMetrics_.emplace(letter);
        headingRowAdvances_.assign(0x300, -1);
    }
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int r : lines) {
        for (int c = std::max(fromCol, fc); c <= to;) {
            const auto [first, last] = model_->headingRun(r, c);
            c = last + 1;
            const QString& text = model_->at(r, first).text;
            if (!headingShowsWhole(first - fc, last - fc, text, margins))
                fitRunToText(header, first - fc, last - fc, text);
        }
    }
}

// Shaping a heading costs far more than adding up its characters' advances, which shaping narrows
// rather than widens (see textWidth): a run as wide as that, with the heading's margins, shows it.
bool FlexGrid::headingShowsWhole(int first, int last, QStringView text, int margins) const
{
    const qreal widest = addedUp(text, headingRowAdvances_, *headingRowMetrics_);
    if (widest < 0)
        return false;
    if (widest == 0)
        return true;
    const QHeaderView& header = *horizontalHeader();
    int shown = 0;
    for (int s = first; s <= last; ++s)
        if (!header.isSectionHidden(s))
            shown += header.sectionSize(s);
    return shown >= static_cast<int>(std::ceil(widest)) + margins;
}

int FlexGrid::rows() const { return model_->rows(); }
int FlexGrid::cols() const { return model_->cols(); }
int FlexGrid::fixedRows() const { return model_->fixedRows; }
int FlexGrid::fixedCols() const { return model_->fixedCols; }

void FlexGrid::setRows(int rows)
{
    if (rows < 0)
        throw std::out_of_range("FlexGrid: negative row count");
    if (rows < this->rows() && model_->anyHeight) {
        // Qt forgets the sections that go; the ones that come back start at the default height.
        for (int r = rows; r < this->rows(); ++r)
            if (r >= fixedRows())
                setRowHidden(r - fixedRows(), false);
    }
    const int fixed = fixedRows(), before = this->rows();
    model_->setRowCount(rows);
    row_ = std::min(row_, std::max(rows - 1, 0));
    rowSel_ = std::min(rowSel_, std::max(rows - 1, 0));
    // Columns keep their widths through rows coming and going; only headings shown or hidden, or
    // rows given their own heights, move them.
    if (fixedRows() != fixed || model_->anyHeight)
        applyLayout();
    // Empty rows added at the end join no merge, so a grid grown row by row is not merged again.
    if (fixedRows() != fixed || rows < before)
        mergeColumns();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0)
        throw std::out_of_range("FlexGrid: negative column count");
    model_->resize(rows(), cols);
    widths_.resize(static_cast<size_t>(cols), -1);
    contentWidths_.resize(static_cast<size_t>(cols), 0);
    mergeCols_.resize(static_cast<size_t>(cols), 0);
    col_ = std::min(col_, std::max(cols - 1, 0));
    colSel_ = std::min(colSel_, std::max(cols - 1, 0));
    applyLayout();
    mergeColumns();
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > this->rows())
        throw std::out_of_range("FlexGrid: fixed rows out of range");
    model_->reset([&] { model_->fixedRows = rows; });
    measureAll();
    applyLayout();
    mergeColumns();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > this->cols())
        throw std::out_of_range("FlexGrid: fixed columns out of range");
    model_->reset([&] { model_->fixedCols = cols; });
    measureAll();
    applyLayout();
    mergeColumns();
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).text = text;
    model_->changed(row, col);
    if (measureCell(row, col))
        widenToContents();
    if (mergeCols_[static_cast<size_t>(col)])
        mergeAround(row, col);
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    row_ = row;
    rowSel_ = row;
    colSel_ = col_;
    if (row_ >= fixedRows() && col_ >= fixedCols())
        setCurrentIndex(model_->index(row_ - fixedRows(), col_ - fixedCols()));
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    col_ = col;
    colSel_ = col;
    if (row_ >= fixedRows() && col_ >= fixedCols())
        setCurrentIndex(model_->index(row_ - fixedRows(), col_ - fixedCols()));
}

void FlexGrid::setRowSel(int row)
{
    rowSel_ = std::clamp(row, 0, std::max(rows() - 1, 0));
    showSelection();
}

void FlexGrid::setColSel(int col)
{
    colSel_ = std::clamp(col, 0, std::max(cols() - 1, 0));
    showSelection();
}

// The view selects cells of the data part only, whatever its selection mode lets the user do.
void FlexGrid::showSelection()
{
    const int fr = fixedRows(), fc = fixedCols();
    const int first = std::max(std::min(col_, colSel_), fc), last = std::max(col_, colSel_);
    if (row_ < fr || row_ >= rows() || first > last) {
        selectionModel()->clearSelection();
        return;
    }
    const int top = std::max(std::min(row_, rowSel_), fr) - fr;
    const int bottom = std::min(std::max(row_, rowSel_), rows() - 1) - fr;
    selectionModel()->select(QItemSelection(model_->index(top, first - fc), model_->index(bottom, last - fc)),
                             QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    const QStringList columns = columnPart.split(QLatin1Char('|'));
    const QStringList rowTexts =
        semicolon < 0 ? QStringList() : format.mid(semicolon + 1).split(QLatin1Char('|'));

    setCols(static_cast<int>(columns.size()));
    if (!rowTexts.isEmpty())
        setRows(static_cast<int>(rowTexts.size()));
    if (rows() == 0)
        setRows(1);

    const int padding = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < columns.size(); ++c) {
        QString text = columns[c];
        Qt::Alignment align = Qt::AlignLeft;
        if (!text.isEmpty()) {
            const QChar mark = text.front();
            if (mark == u'<' || mark == u'^' || mark == u'>') {
                align = mark == u'<' ? Qt::AlignLeft : mark == u'^' ? Qt::AlignHCenter : Qt::AlignRight;
                text.remove(0, 1);
            }
        }
        model_->alignment[static_cast<size_t>(c)] = align | Qt::AlignVCenter;
        model_->at(0, c).text = text;
        widths_[static_cast<size_t>(c)] =
            pixelsToTwips(fontMetrics().horizontalAdvance(text) + padding, dpi());
    }
    for (int r = 0; r < rowTexts.size(); ++r)
        model_->at(r, 0).text = rowTexts[r];
    for (int c = 0; c < cols(); ++c)
        measureColumn(c);
    model_->reset([] {});
    applyLayout();
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return model_->alignment[static_cast<size_t>(col)];
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    checkCol(col);
    model_->alignment[static_cast<size_t>(col)] = alignment;
    model_->reset([] {});
    applyLayout();
}

int FlexGrid::widthShowingAllColumns() const
{
    const int cabeceras = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    return horizontalHeader()->length() + cabeceras + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QRect FlexGrid::rowHeadingCell(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    if (col >= fixedCols() || row < fixedRows() || !model_->colShown[static_cast<size_t>(col)])
        return {};
    int left = 0;
    for (int c = 0; c < col; ++c)
        if (model_->colShown[static_cast<size_t>(c)])
            left += shownWidth(c);
    const QHeaderView* rows = verticalHeader();
    const int section = row - fixedRows();
    return {left, rows->sectionViewportPosition(section), shownWidth(col), rows->sectionSize(section)};
}

int FlexGrid::heightShowingAllRows() const
{
    const int cabecera = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    return verticalHeader()->length() + cabecera + 2 * frameWidth();
}

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    const int twips = widths_[static_cast<size_t>(col)];
    if (twips >= 0)
        return twips;
    const int pixels = col < fixedCols() ? horizontalHeader()->defaultSectionSize()
                                          : columnWidth(col - fixedCols());
    return pixelsToTwips(pixels, dpi());
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    if (widths_[static_cast<size_t>(col)] == std::max(twips, 0))
        return;
    widths_[static_cast<size_t>(col)] = std::max(twips, 0);
    applyLayout();
    if (col < fixedCols() && model_->redraw && model_->rowCount() > 0)
        emit model_->headerDataChanged(Qt::Vertical, 0, model_->rowCount() - 1);
}

void FlexGrid::fitColumnToTexts(int col)
{
    checkCol(col);
    measureColumn(col);
    applyLayout();
}

void FlexGrid::setColWidths(const std::vector<int>& twips)
{
    if (!twips.empty())
        checkCol(static_cast<int>(twips.size()) - 1);
    bool changed = false, fixedChanged = false;
    for (size_t c = 0; c < twips.size(); ++c) {
        const int width = std::max(twips[c], 0);
        if (widths_[c] == width)
            continue;
        widths_[c] = width;
        changed = true;
        fixedChanged = fixedChanged || static_cast<int>(c) < fixedCols();
    }
    if (!changed)
        return;
    applyLayout();
    if (fixedChanged && model_->redraw && model_->rowCount() > 0)
        emit model_->headerDataChanged(Qt::Vertical, 0, model_->rowCount() - 1);
}

int FlexGrid::rowHeight(int row) const
{
    checkRow(row);
    const int twips = model_->heights[static_cast<size_t>(row)];
    if (twips >= 0)
        return twips;
    const int pixels = row < fixedRows() ? horizontalHeader()->height() : QTableView::rowHeight(row - fixedRows());
    return pixelsToTwips(pixels, dpi());
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    model_->heights[static_cast<size_t>(row)] = std::max(twips, 0);
    model_->anyHeight = true;
    applyLayout();
    if (row < fixedRows() && model_->redraw && model_->columnCount() > 0)
        emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

QVariant FlexGrid::rowData(int row) const
{
    checkRow(row);
    return model_->rowData[static_cast<size_t>(row)];
}

void FlexGrid::setRowData(int row, const QVariant& data)
{
    checkRow(row);
    model_->rowData[static_cast<size_t>(row)] = data;
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).back;
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).back = color;
    model_->changed(row, col);
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).fore;
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).fore = color;
    model_->changed(row, col);
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).bold = bold;
    model_->changed(row, col);
    if (measureCell(row, col))
        widenToContents();
}

bool FlexGrid::cellFontItalic(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).italic;
}

void FlexGrid::setCellFontItalic(int row, int col, bool italic)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).italic = italic;
    model_->changed(row, col);
    if (measureCell(row, col))
        widenToContents();
}

bool FlexGrid::redraw() const { return model_->redraw; }

void FlexGrid::setRedraw(bool redraw)
{
    if (redraw == model_->redraw)
        return;
    model_->redraw = redraw;
    if (redraw) {
        model_->reset([] {});
        applyLayout();
        mergeColumns();
    }
}

void FlexGrid::setTickColumn(int col, bool tick)
{
    checkCol(col);
    model_->reset([&] { model_->tick[static_cast<size_t>(col)] = tick; });
    measureColumn(col);
    applyLayout();
}

bool FlexGrid::isTickColumn(int col) const
{
    checkCol(col);
    return model_->tick[static_cast<size_t>(col)];
}

bool FlexGrid::isChecked(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->at(row, col).checked;
}

void FlexGrid::setChecked(int row, int col, bool checked)
{
    checkRow(row);
    checkCol(col);
    model_->at(row, col).checked = checked;
    model_->changed(row, col);
}

void FlexGrid::clear()
{
    model_->reset([this] {
        for (auto& r : model_->cells)
            for (auto& cell : r)
                cell = {};
        for (auto& d : model_->rowData)
            d = QVariant();
    });
    contentWidths_.assign(static_cast<size_t>(cols()), 0);
    applyLayout();
    mergeColumns();
}

void FlexGrid::addItem(const QString& line, int index)
{
    const int at = index < 0 ? rows() : index;
    if (at > rows())
        throw std::out_of_range("FlexGrid: row " + std::to_string(at) + " out of range");
    auto insert = [&] {
        model_->cells.insert(model_->cells.begin() + at, std::vector<FlexGridModel::Cell>(static_cast<size_t>(cols())));
        model_->rowData.insert(model_->rowData.begin() + at, QVariant());
        model_->heights.insert(model_->heights.begin() + at, -1);
        const QStringList pieces = line.split(QLatin1Char('\t'));
        for (int c = 0; c < cols() && c < pieces.size(); ++c)
            model_->at(at, c).text = pieces[c];
    };
    bool wider = false;
    if (at < fixedRows()) {
        model_->reset(insert);  // a heading row: the headings change
        applyLayout();
    } else {
        model_->beginInsertRows({}, at - fixedRows(), at - fixedRows());
        insert();
        model_->endInsertRows();
        for (int c = 0; c < cols(); ++c)
            wider = measureCell(at, c) || wider;
        if (model_->anyHeight)
            applyLayout();
        else if (wider)
            widenToContents();
    }
    mergeColumns();
}

void FlexGrid::removeItem(int row)
{
    checkRow(row);
    if (row < fixedRows()) {
        model_->reset([&] {
            model_->cells.erase(model_->cells.begin() + row);
            model_->rowData.erase(model_->rowData.begin() + row);
            model_->heights.erase(model_->heights.begin() + row);
            model_->fixedRows = std::min(model_->fixedRows, model_->rows());
        });
        applyLayout();
    } else {
        model_->beginRemoveRows({}, row - fixedRows(), row - fixedRows());
        model_->cells.erase(model_->cells.begin() + row);
        model_->rowData.erase(model_->rowData.begin() + row);
        model_->heights.erase(model_->heights.begin() + row);
        model_->endRemoveRows();
    }
    row_ = std::min(row_, std::max(rows() - 1, 0));
    rowSel_ = std::min(rowSel_, std::max(rows() - 1, 0));
    mergeColumns();
}

void FlexGrid::fillRows(int firstRow, int count, const std::function<QString(int row, int col)>& text)
{
    if (firstRow < 0 || firstRow > rows() || count < 0)
        throw std::out_of_range("FlexGrid: rows to fill out of range");
    const int fixed = fixedRows();
    // The texts are asked for before the model changes: whatever the caller does meanwhile (a
    // progress bar that repaints the window, and the grid with it) finds the grid as it was, never
    // half rebuilt inside the reset.
    const int columns = cols(), fixedColumns = fixedCols();
    std::vector<std::vector<FlexGridModel::Cell>> filled(static_cast<size_t>(count));
    // Every row's cells taken before the first text: a block that large, asked for after the
    // small ones a text leaves behind, would have the allocator sort them all out each time.
    for (auto& row : filled)
        row.resize(static_cast<size_t>(columns));
    // The texts of the data rows are added up as they come, while at hand; the widest of each
    // column is measured whole once it is in (see measureCell). Row headings are measured as
    // measureCell does, after.
    std::vector<int> widest(static_cast<size_t>(columns), 0);
    std::vector<int> widestRow(static_cast<size_t>(columns), -1);
    for (int i = 0; i < count; ++i) {
        auto& row = filled[static_cast<size_t>(i)];
        const bool data = firstRow + i >= fixed;
        for (int c = 0; c < columns; ++c) {
            QString& cell = row[static_cast<size_t>(c)].text;
            cell = text(i, c);
            if (!data || c < fixedColumns || cell.isEmpty())
                continue;
            const int width = textWidth(cell, c, false, false, false);
            if (width > widest[static_cast<size_t>(c)]) {
                widest[static_cast<size_t>(c)] = width;
                widestRow[static_cast<size_t>(c)] = i;
            }
        }
    }
    if (firstRow > rows() || columns != cols())
        throw std::out_of_range("FlexGrid: rows to fill changed while their texts were asked for");
    model_->reset([&] {
        const int total = firstRow + count;
        model_->cells.resize(static_cast<size_t>(firstRow));
        model_->cells.insert(model_->cells.end(), std::make_move_iterator(filled.begin()),
                             std::make_move_iterator(filled.end()));
        model_->rowData.resize(static_cast<size_t>(firstRow));
        model_->rowData.resize(static_cast<size_t>(total));
        model_->heights.resize(static_cast<size_t>(total), -1);
        std::fill(model_->heights.begin() + firstRow, model_->heights.end(), -1);
        model_->fixedRows = std::min(model_->fixedRows, total);
    });
    row_ = std::min(row_, std::max(rows() - 1, 0));
    bool wider = false;
    // Texts added up for other row headings than the grid now has are measured again.
    const int measured = fixedCols() == fixedColumns ? fixedColumns : columns;
    for (int r = std::max(firstRow, fixedRows()); r < rows(); ++r)
        for (int c = 0; c < measured; ++c)
            wider = measureCell(r, c) || wider;
    for (int c = measured; c < columns; ++c)
        if (widestRow[static_cast<size_t>(c)] >= 0)
            wider = noteWidth(firstRow + widestRow[static_cast<size_t>(c)], c, widest[static_cast<size_t>(c)]) || wider;
    if (fixedRows() != fixed || firstRow < fixed || model_->anyHeight)
        applyLayout();
    else if (wider)
        widenToContents();
    mergeColumns();
}

void FlexGrid::mergeEqualCells(int row)
{
    checkRow(row);
    const int fr = fixedRows(), fc = fixedCols();
    if (row < fr) {
        if (model_->mergedHeadings.size() <= static_cast<size_t>(row))
            model_->mergedHeadings.resize(static_cast<size_t>(row) + 1, 0);
        model_->mergedHeadings[static_cast<size_t>(row)] = 1;
        horizontalHeader()->viewport()->update();
        return;
    }
    // Spans are laid in the view's coordinates, which leave the fixed rows and columns out.
    int col = fc;
    while (col < cols()) {
        const QString& text = model_->at(row, col).text;
        int end = col + 1;
        while (!text.isEmpty() && end < cols() && model_->at(row, end).text == text)
            ++end;
        if (end - col > 1 || columnSpan(row - fr, col - fc) > 1)
            setSpan(row - fr, col - fc, 1, end - col);
        col = end;
    }
}

int FlexGrid::mergedCols(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const int fr = fixedRows(), fc = fixedCols();
    if (col < fc)
        return 1;
    if (row < fr) {
        const auto [first, last] = model_->headingRun(row, col);
        return first == col ? last - first + 1 : 0;
    }
    return flexGridSpanAt(fc, col, [&](int left) { return columnSpan(row - fr, left - fc); });
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    checkCol(col);
    mergeCols_[static_cast<size_t>(col)] = merge;
    mergeColumns();
}

bool FlexGrid::mergeCol(int col) const
{
    checkCol(col);
    return mergeCols_[static_cast<size_t>(col)] != 0;
}

int FlexGrid::mergedRows(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const int fr = fixedRows(), fc = fixedCols();
    if (row < fr || col < fc)
        return 1;
    return flexGridSpanAt(fr, row, [&](int top) { return rowSpan(top - fr, col - fc); });
}

void FlexGrid::mergeColumnRows(int col, int first, int last)
{
    const int fr = fixedRows(), vc = col - fixedCols();
    for (int r = first; r <= last;) {
        const int height = rowSpan(r - fr, vc);
        if (height > 1)
            setSpan(r - fr, vc, 1, 1);
        r += std::max(height, 1);
    }
    for (int r = first; r <= last;) {
        const QString& text = model_->at(r, col).text;
        int end = r + 1;
        while (!text.isEmpty() && end <= last && model_->at(end, col).text == text)
            ++end;
        if (end - r > 1)
            setSpan(r - fr, vc, end - r, 1);
        r = end;
    }
}

// After a change of shape every merge is laid again. Qt keeps spans at view positions, which a
// change of the fixed rows or columns moves, so a grid merging columns starts from none.
void FlexGrid::mergeColumns()
{
    const bool any = std::any_of(mergeCols_.begin(), mergeCols_.end(), [](char m) { return m != 0; });
    if (!any && !columnsMerged_)
        return;
    clearSpans();
    columnsMerged_ = any;
    if (!any || !model_->redraw)
        return;
    for (int c = fixedCols(); c < cols(); ++c)
        if (mergeCols_[static_cast<size_t>(c)] && rows() > fixedRows())
            mergeColumnRows(c, fixedRows(), rows() - 1);
}

// A cell's new text can only join or split the runs of its neighbours: the run of the row above
// and the run of the row below are laid again, and nothing outside them changes.
void FlexGrid::mergeAround(int row, int col)
{
    const int fr = fixedRows();
    if (!model_->redraw || row < fr || col < fixedCols())
        return;
    auto same = [&](int a, int b) {
        const QString& t = model_->at(a, col).text;
        return !t.isEmpty() && t == model_->at(b, col).text;
    };
    int first = std::max(row - 1, fr);
    while (first > fr && same(first - 1, first))
        --first;
    int last = std::min(row + 1, rows() - 1);
    while (last + 1 < rows() && same(last, last + 1))
        ++last;
    mergeColumnRows(col, first, last);
}

}  // namespace kalmeo::platform
