/*
 * Turns the bands of a report into positioned primitives, fits them onto pages and paints them.
 * layoutPage walks the run's steps from a PageState, layoutBand makes a LaidBand of a band, and
 * the placed part goes to a PageSink, whose painter version ends in paint. Positions inside a
 * LaidBand count from the band's own top, and from and to mark the slice that a page shows.
 * Without a sink the same walk only measures, and it must reach the same page breaks. Fonts are
 * cached and named by index, and pictures are cached by content or path.
 */
#include "platform/ui/report/report_layout.h"

#include "platform/scratch_db.h"
#include "platform/ui/printing/text_fit.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace kalmeo::platform::report {

namespace {

QColor qcolor(const std::optional<Rgb>& rgb, const QColor& fallback)
{
    return rgb ? QColor(rgb->r, rgb->g, rgb->b) : fallback;
}

QString fontKey(const FontChoice& f)
{
    // Ten-point bold Arial gives "Arial|10|100": the last three digits are bold, italic and
    // underline.
    return QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.points).arg(f.bold).arg(f.italic).arg(f.underline);
}

// Records the vertical spans a page break may not pass through, for cutBefore to read. Cuttable
// primitives are left out because paint trims them to the slice shown. A horizontal line gives a
// span of no height, which never holds a cut back.
class CollectAtoms {
public:
    static void fill(LaidBand& band)
    {
        band.atoms.clear();
        for (const Prim& p : band.prims) {
            if (p.cuttable)
                continue;
            if (p.kind == Prim::Line)
                band.atoms.emplace_back(std::min(p.line.y1(), p.line.y2()), std::max(p.line.y1(), p.line.y2()));
            else
                band.atoms.emplace_back(p.rect.top(), p.rect.bottom());
        }
    }
};

void paintChart(QPainter& painter, const ChartData& data, const QRectF& box)
{
    // The chart is laid out at screen size (96 per inch) and scaled into its box, so that its
    // fonts and margins look as Qt Charts means them whatever the device.
    const QSizeF logical(box.width() / 15.0, box.height() / 15.0);
    QGraphicsScene scene;
    // Series, slices, sets and axes pass to the chart as they are added, and the chart passes to
    // the scene at addItem, so all of them go when the scene leaves scope.
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setTitle(data.title);
    // Numbers on the axes and bars as the program writes them: decimal comma.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    chart->legend()->setVisible(data.legend);
    if (data.type == ChartSetup::Pie) {
        auto* series = new QPieSeries;
        for (size_t i = 0; i < data.values.size(); ++i) {
            QPieSlice* slice = series->append(data.categories.value(static_cast<qsizetype>(i)), data.values[i]);
            // Slices carry their own labels only when no legend names them.
            slice->setLabelVisible(!data.legend);
        }
        chart->addSeries(series);
    } else {
        auto* set = new QBarSet(data.title);
        double top = 0;
        for (double v : data.values) {
            *set << v;
            top = std::max(top, v);
        }
        auto* series = new QBarSeries;
        series->append(set);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        series->setLabelsPrecision(3);
        set->setLabelColor(Qt::white);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(data.categories);
        chart->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        auto* values = new QValueAxis;
        // Without a value above zero the axis runs from 0 to 1, as a range from 0 to 0 would have
        // no extent.
        values->setRange(0, top > 0 ? top : 1);
        values->applyNiceNumbers();
        chart->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
    }
    // The report's own letter, at the sizes Qt Charts uses on screen.
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(13);
    title.setBold(true);
    chart->setTitleFont(title);
    QFont labels(QStringLiteral("Arial"));
    labels.setPixelSize(11);
    chart->legend()->setFont(labels);
    for (QAbstractAxis* axis : chart->axes())
        axis->setLabelsFont(labels);
    for (QAbstractSeries* series : chart->series()) {
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices())
                slice->setLabelFont(labels);
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                set->setLabelFont(labels);
    }
    scene.addItem(chart);
    // A box of 6000 by 3000 twips is laid out as 400 by 200, fifteen twips to the unit, and render
    // stretches it back over the box.
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    scene.render(&painter, box, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

}  // namespace

ReportLayout::ReportLayout(std::shared_ptr<const ReportRun> run) : run_(std::move(run)), t_(run_->tpl())
{
    // Totals of the page are kept only when something on the page can show them.
    for (const Band& b : t_.bands) {
        // Conditions, fill expressions and formulas in a page header or footer count as users of
        // the totals too, because they can depend on them without an aggregate segment. When the
        // flag stays false, layoutPage does not add detail rows to its page totals.
        const bool pageBand = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter;
        for (const Item& item : b.items)
            for (const Segment& s : item.segments)
                if ((s.kind == Segment::Aggregate && (s.scope == kPageScope || (pageBand && s.scope == kBandScope))) ||
                    (pageBand && s.kind == Segment::Formula))
                    pageTotals_ = true;
        if (pageBand && (b.suppressIf || b.fill.expr))
            pageTotals_ = true;
    }
}

// Keyed by the item's address, which spares building the text key for every row. This relies on
// template items staying where they are while the layout lives.
int ReportLayout::fontIndex(const Item& item)
{
    auto it = itemFont_.constFind(&item);
    if (it != itemFont_.constEnd())
        return *it;
    const int index = fontIndex(item.font);
    itemFont_.insert(&item, index);
    return index;
}

// Items with an equal font choice share one entry. Points become whole twips, so 10.5 points is a
// pixel size of 210.
int ReportLayout::fontIndex(const FontChoice& choice)
{
    const QString key = fontKey(choice);
    auto it = fontOf_.constFind(key);
    if (it != fontOf_.constEnd())
        return *it;
    QFont font(choice.family);
    // Twenty twips to the point; a pixel size keeps the measure apart from any screen resolution.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(choice.points * 20))));
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // fonts_ and metrics_ grow together so that one index serves both. Primitives store that
    // index, so entries must not be removed or reordered.
    fonts_.push_back(font);
    metrics_.emplace_back(font);
    const int index = static_cast<int>(fonts_.size()) - 1;
    fontOf_.insert(key, index);
    return index;
}

// The template is taken from the run passed in, because subreports are laid out by this same
// object. The result is null for End and for a band the template does not have; callers must test
// it.
const Band* ReportLayout::bandOf(const ReportRun& run, const Step& step) const
{
    const ReportTemplate& t = run.tpl();
    switch (step.kind) {
    case Step::ReportHeader:
        return t.band(BandKind::ReportHeader);
    case Step::GroupHeader:
        return t.band(BandKind::GroupHeader, step.level);
    case Step::Detail:
        return t.band(BandKind::Detail);
    case Step::GroupFooter:
        return t.band(BandKind::GroupFooter, step.level);
    case Step::ReportFooter:
        return t.band(BandKind::ReportFooter);
    case Step::End:
        break;
    }
    return nullptr;
}

// A group's header and footer are evaluated over their own group, other bands over the whole
// report.
int ReportLayout::scopeOf(const Step& step) const
{
    return step.kind == Step::GroupHeader || step.kind == Step::GroupFooter ? step.level : kReportScope;
}

// Reports in grow how much height the text needs beyond the item's own, and adds primitives only
// when out is given. A suppressed text leaves grow at 0 and so pushes nothing down.
void ReportLayout::layoutText(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out)
{
    grow = 0;
    if (item.suppressIf && evaluateCondition(*item.suppressIf, context))
        return;
    const ResolvedText resolved = resolveText(item, context);
    if ((item.suppressZero && resolved.zero) || (item.suppressEmpty && resolved.empty))
        return;
    int fi = fontIndex(item);
    qreal lineHeight = metrics(fi).height();
    std::vector<TextLine> lines;
    if (item.fit) {
        // Kept inside its box: smaller, or on more lines when the box is tall enough; never grows.
        FittedText fitted = fitText(resolved.text, fonts_[static_cast<size_t>(fi)], QSizeF(item.width, item.height));
        if (fitted.shrunk) {
            FontChoice smaller = item.font;
            // Converted back to points so that the smaller font goes through the same cache: 165
            // pixels is 8.25 points, which fontIndex turns into 165 again. The size therefore
            // matches the one the line widths were measured with.
            smaller.points = fitted.font.pixelSize() / 20.0;
            fi = fontIndex(smaller);
            lineHeight = fitted.lineHeight;
        }
        lines = std::move(fitted.lines);
    } else if (item.wrap) {
        lines = wrapText(resolved.text, fonts_[static_cast<size_t>(fi)], item.width, item.align == Align::Justify);
        // Three lines of 230 in an item 240 high need 690, so grow is 450. A text shorter than its
        // item does not shrink it.
        grow = std::max<qreal>(0, static_cast<qreal>(lines.size()) * lineHeight - item.height);
    } else {
        TextLine single;
        single.text = oneLine(resolved.text);
        single.width = metrics(fi).horizontalAdvance(single.text);
        lines.push_back(single);
    }
    // Measuring ends here, with grow already known.
    if (!out)
        return;
    const QColor color = qcolor(colorOf(item.color, context), Qt::black);
    const auto fill = colorOf(item.fill, context);
    const QRectF box(item.x, dy + item.y, item.width, item.height + grow);
    if (fill || item.border) {
        Prim back;
        back.kind = Prim::Rect;
        back.rect = box;
        back.fill = fill ? qcolor(fill, Qt::white) : QColor();
        back.penWidth = item.border ? item.penWidth : 0;
        back.color = color;
        // The background may be split between pages; the lines of text over it are not cuttable
        // and decide where the break goes.
        back.cuttable = true;
        out->prims.push_back(std::move(back));
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        TextLine& line = lines[k];
        // An empty line draws nothing, but k still advances, so the gap stays.
        if (line.text.isEmpty())
            continue;
        Prim p;
        p.kind = Prim::Text;
        qreal x = item.x;
        // Justified text starts at the left like plain text; its right edge comes from the word
        // spacing.
        if (item.align == Align::Right)
            x = item.x + item.width - line.width;
        else if (item.align == Align::Center)
            x = item.x + (item.width - line.width) / 2;
        p.rect = QRectF(x, dy + item.y + static_cast<qreal>(k) * lineHeight, line.width, lineHeight);
        p.field = box;
        p.text = std::move(line.text);
        p.font = fi;
        p.wordSpacing = line.wordSpacing;
        p.color = color;
        out->prims.push_back(std::move(p));
    }
}

// Works in two stages: one pass over the rows sums them into cells, row totals, column totals and
// a grand total, then the table is drawn from those sums. The height depends on how many distinct
// row values turn up, so the first stage runs even when only measuring.
void ReportLayout::layoutCrosstab(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out)
{
    grow = 0;
    if (item.suppressIf && evaluateCondition(*item.suppressIf, context))
        return;
    const ReportRun& run = context.run();
    const CrosstabSetup& grid = item.crosstab;
    // The whole run, or just the rows of the group whose band holds the table.
    int first = 0, last = run.rowCount() - 1;
    if (context.scope() > 0)
        std::tie(first, last) = run.groupRows(context.scope(), context.row());
    struct Key {
        QVariant value;
        QString label;
    };
    std::vector<Key> rows, columns;
    QHash<QString, int> rowOf, columnOf;
    struct Cell {
        int row, column;
        Accumulator acc;
    };
    std::vector<Cell> cells;
    QHash<qint64, size_t> cellOf;
    std::vector<Accumulator> rowTotals, columnTotals;
    Accumulator grand(run);
    auto keyIndex = [](std::vector<Key>& keys, QHash<QString, int>& index, const QVariant& v, const QString& label) {
        // Values are matched by the collation key of their formatted text, so two that read alike
        // share a row or column. The value and label of the first one found are kept.
        const QString k = collationKey(formatValue(v));
        auto it = index.constFind(k);
        if (it != index.constEnd())
            return *it;
        keys.push_back({v, label});
        index.insert(k, static_cast<int>(keys.size()) - 1);
        return static_cast<int>(keys.size()) - 1;
    };
    for (int r = first; r >= 0 && r <= last; ++r) {
        const RowContext rc(run, r, context.scope(), context.page());
        const QVariant rv = evaluate(*grid.rows, rc);
        const QVariant cv = evaluate(*grid.columns, rc);
        const int ri = keyIndex(rows, rowOf, rv, formatValue(rv));
        const int ci = keyIndex(columns, columnOf, cv,
                                grid.columnLabel ? formatValue(evaluate(*grid.columnLabel, rc)) : formatValue(cv));
        // Packs both indexes into one number, row in the upper 32 bits and column in the lower:
        // row 2, column 3 is 2 * 2^32 + 3. The drawing loop must build its key the same way.
        const qint64 cellKey = (static_cast<qint64>(ri) << 32) | static_cast<quint32>(ci);
        auto it = cellOf.constFind(cellKey);
        size_t cell;
        if (it == cellOf.constEnd()) {
            cells.push_back(Cell{ri, ci, Accumulator(run)});
            cell = cells.size() - 1;
            cellOf.insert(cellKey, cell);
        } else {
            cell = *it;
        }
        // The row's values are worked out once and added to all four accumulators.
        const std::vector<QVariant> values = grand.values(r);
        cells[cell].acc.add(values);
        // Keeps rowTotals as long as rows and columnTotals as long as columns, so that an index
        // from keyIndex fits both.
        while (static_cast<int>(rowTotals.size()) <= ri)
            rowTotals.emplace_back(run);
        while (static_cast<int>(columnTotals.size()) <= ci)
            columnTotals.emplace_back(run);
        rowTotals[static_cast<size_t>(ri)].add(values);
        columnTotals[static_cast<size_t>(ci)].add(values);
        grand.add(values);
    }
    // Columns in the order of their values (months by number), rows in the order they come.
    std::vector<int> columnOrder(columns.size());
    // columnOrder maps a place on the page to the index a column got when it was first met. Cells
    // and totals stay under the old index, so drawing has to go through this map.
    for (size_t i = 0; i < columnOrder.size(); ++i)
        columnOrder[i] = static_cast<int>(i);
    std::stable_sort(columnOrder.begin(), columnOrder.end(), [&](int a, int b) {
        return compareValues(columns[static_cast<size_t>(a)].value, columns[static_cast<size_t>(b)].value) < 0;
    });
    const int tableRows = 1 + static_cast<int>(rows.size()) + (grid.totals ? 1 : 0);
    const qreal rowHeight = grid.rowHeight;
    // A heading, four rows and a total at 250 each need 1500; in an item 1000 high the table grows
    // by 500.
    grow = std::max<qreal>(0, tableRows * rowHeight - item.height);
    if (!out)
        return;
    const int fi = fontIndex(item.font);
    FontChoice boldFont = item.font;
    boldFont.bold = true;
    const int bold = fontIndex(boldFont);
    const int totalColumns = static_cast<int>(columns.size()) + (grid.totals ? 1 : 0);
    const qreal rowHeader = std::min<qreal>(grid.rowHeaderWidth, item.width);
    qreal columnWidth = grid.columnWidth;
    // In a width of 9000 with a row heading of 2000, ten columns of 1000 do not fit and become 700
    // each.
    if (totalColumns > 0 && rowHeader + totalColumns * columnWidth > item.width)
        columnWidth = (item.width - rowHeader) / totalColumns;  // every column shows, narrower
    const QColor color = qcolor(colorOf(item.color, context), Qt::black);
    // Sets one cell's text with 40 twips of clearance from its left or right side. Its rectangle
    // is a full row high, so a page break falls between rows and not inside one.
    auto text = [&](const QString& s, qreal x, qreal y, qreal w, int font, bool right) {
        if (s.isEmpty())
            return;
        Prim p;
        p.kind = Prim::Text;
        const qreal width = metrics(font).horizontalAdvance(s);
        p.rect = QRectF(right ? x + w - width - 40 : x + 40, y, width, rowHeight);
        p.text = s;
        p.font = font;
        p.color = color;
        out->prims.push_back(std::move(p));
    };
    auto cellText = [&](const Accumulator& acc) {
        const QVariant v = acc.value(grid.measure);
        return item.format.valid ? formatValue(v, item.format, TextNumbers::Program) : formatValue(v);
    };
    const qreal top = dy + item.y;
    for (int c = 0; c < totalColumns; ++c) {
        // The place after the last real column exists only when totals are on.
        const bool total = c == static_cast<int>(columns.size());
        text(total ? QStringLiteral("Total") : columns[static_cast<size_t>(columnOrder[static_cast<size_t>(c)])].label,
             item.x + rowHeader + c * columnWidth, top, columnWidth, bold, true);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const qreal y = top + static_cast<qreal>(r + 1) * rowHeight;
        text(rows[r].label, item.x, y, rowHeader, fi, false);
        for (size_t c = 0; c < columns.size(); ++c) {
            const qint64 key = (static_cast<qint64>(r) << 32) | static_cast<quint32>(columnOrder[c]);
            auto it = cellOf.constFind(key);
            // A pair of values that no row has stays blank instead of showing a zero.
            if (it != cellOf.constEnd())
                text(cellText(cells[*it].acc), item.x + rowHeader + static_cast<qreal>(c) * columnWidth, y, columnWidth, fi, true);
        }
        if (grid.totals)
            text(cellText(rowTotals[r]), item.x + rowHeader + static_cast<qreal>(columns.size()) * columnWidth, y,
                 columnWidth, bold, true);
    }
    if (grid.totals) {
        const qreal y = top + static_cast<qreal>(rows.size() + 1) * rowHeight;
        text(QStringLiteral("Total"), item.x, y, rowHeader, bold, false);
        for (size_t c = 0; c < columns.size(); ++c)
            text(cellText(columnTotals[static_cast<size_t>(columnOrder[c])]), item.x + rowHeader + static_cast<qreal>(c) * columnWidth,
                 y, columnWidth, bold, true);
        text(cellText(grand), item.x + rowHeader + static_cast<qreal>(columns.size()) * columnWidth, y, columnWidth, bold, true);
    }
    // The grid: a rule under each row, and the columns' sides, which a page break may cut.
    const qreal right = item.x + rowHeader + totalColumns * columnWidth;
    // One rule more than there are rows, because the top edge is drawn too. The rule at r == 1,
    // under the headings, is the heavy one.
    for (int r = 0; r <= tableRows; ++r) {
        Prim line;
        line.kind = Prim::Line;
        line.line = QLineF(item.x, top + r * rowHeight, right, top + r * rowHeight);
        line.penWidth = r == 1 ? 15 : 5;
        line.color = color;
        out->prims.push_back(std::move(line));
    }
    // -1 is the table's left edge, 0 the line after the row headings, and totalColumns the right
    // edge.
    for (int c = -1; c <= totalColumns; ++c) {
        Prim line;
        line.kind = Prim::Line;
        const qreal x = c < 0 ? item.x : item.x + rowHeader + c * columnWidth;
        line.line = QLineF(x, top, x, top + tableRows * rowHeight);
        line.penWidth = 5;
        line.color = color;
        line.cuttable = true;
        out->prims.push_back(std::move(line));
    }
}

// Stacks the bands of a subreport into one tall LaidBand, moving each by the height reached so
// far. It leaves atoms empty: the primitives are merged into the parent's band, and layoutBand
// collects the atoms there.
LaidBand ReportLayout::layoutSteps(const ReportRun& run, const StepSequence& steps, bool complete)
{
    LaidBand out;
    out.complete = complete;
    for (Position p = steps.first();; p = steps.next(p)) {
        const Step step = steps.at(p);
        if (step.kind == Step::End)
            break;
        const Band* band = bandOf(run, step);
        if (!band)
            continue;
        const RowContext context(run, step.row, scopeOf(step));
        LaidBand laid = layoutBand(*band, context, complete);
        if (laid.suppressed)
            continue;
        if (complete) {
            for (Prim& prim : laid.prims) {
                // Both shapes are moved because a primitive uses one or the other depending on its
                // kind.
                prim.rect.translate(0, out.height);
                prim.line.translate(0, out.height);
                out.prims.push_back(std::move(prim));
            }
        }
        out.height += laid.height;
    }
    return out;
}

void ReportLayout::layoutSubreport(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out,
                                   bool complete)
{
    grow = 0;
    if (item.suppressIf && evaluateCondition(*item.suppressIf, context))
        return;
    const ReportRun& child = context.run().subreport(item);
    const auto [first, last] = context.run().linkedRows(item, context);
    // With no linked rows the subreport shows nothing, headers included, and keeps its template
    // height.
    if (first < 0)
        return;
    // The sequence takes the row after the last, hence the + 1. Child bands may hold subreports of
    // their own, so layoutBand, layoutSubreport and layoutSteps call each other down the nesting.
    LaidBand laid = layoutSteps(child, StepSequence(child, first, last + 1), complete && out);
    grow = std::max<qreal>(0, laid.height - item.height);
    if (!out)
        return;
    for (Prim& prim : laid.prims) {
        prim.rect.translate(item.x, dy + item.y);
        prim.line.translate(item.x, dy + item.y);
        out->prims.push_back(std::move(prim));
    }
}

QImage ReportLayout::imageFor(const QVariant& source, const QSizeF& box, bool stretch)
{
    QString key;
    QImage image;
    // Pictures from the data are keyed by a hash of their bytes, so the same photo in two rows is
    // decoded once; pictures from files are keyed by their path.
    if (source.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = source.toByteArray();
        if (bytes.isEmpty())
            return {};
        key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    } else {
        QString path = source.toString().trimmed();
        if (path.isEmpty())
            return {};
        // Relative names count from the template's folder, not from the working directory. A name
        // starting with a backslash is left as it is.
        if (QFileInfo(path).isRelative() && !path.startsWith(QLatin1Char('\\')))
            path = QFileInfo(run_->tpl().path).absolutePath() + QLatin1Char('/') + path;
        key = resolveLocalPath(path);
    }
    // Box size and stretching belong to the key because the stored picture has been reduced for
    // that box.
    const QString sized = key + QStringLiteral("|%1x%2|%3").arg(box.width()).arg(box.height()).arg(stretch);
    auto it = images_.constFind(sized);
    if (it != images_.constEnd())
        return *it;
    if (source.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(source.toByteArray());
    else
        image = QImage(key);
    if (!image.isNull()) {
        // Kept at no more than 300 dots per inch of its box: a camera's photo stays a small PDF.
        const QSize most(std::max(1, static_cast<int>(box.width() / 1440.0 * 300)),
                         std::max(1, static_cast<int>(box.height() / 1440.0 * 300)));
        // A box of 1440 by 1440 twips holds at most 300 by 300 pixels, so a photo of 4000 by 3000
        // is kept as 300 by 225 unless it is stretched. Smaller pictures are not enlarged.
        if (image.width() > most.width() || image.height() > most.height())
            image = image.scaled(most, stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // A few pictures are enough to hold: a list of photos draws each once.
    images_.insert(sized, image);
    // The oldest entry goes first. A key is listed once, since this point is reached only when the
    // lookup failed. Null images are stored as well, so an unreadable picture is not tried again
    // for each row while its entry lasts.
    imageOrder_ << sized;
    if (imageOrder_.size() > 24)
        images_.remove(imageOrder_.takeFirst());
    return image;
}

void ReportLayout::layoutImage(const Item& item, const RowContext& context, qreal dy, LaidBand& out)
{
    const QVariant source = item.image.source ? evaluate(*item.image.source, context) : QVariant(item.image.file);
    if (source.isNull())
        return;
    const QRectF box(item.x, dy + item.y, item.width, item.height);
    const QImage image = imageFor(source, box.size(), item.image.stretch);
    if (image.isNull())
        return;
    Prim p;
    p.kind = Prim::Image;
    p.image = image;
    if (item.image.stretch) {
        p.rect = box;
    } else {
        // The picture keeps its proportions and is centred: a square one in a box of 2000 by 1000
        // is drawn 1000 wide, 500 in from the left.
        QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.rect = QRectF(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    }
    out.prims.push_back(std::move(p));
}

// Sums the measure by category over the report or the current group. Categories keep the order in
// which they first appear, and values are stored in that same order, so both lists pair up by
// index.
std::shared_ptr<const ChartData> ReportLayout::chartData(const Item& item, const RowContext& context) const
{
    const ReportRun& run = context.run();
    int first = 0, last = run.rowCount() - 1;
    if (context.scope() > 0)
        std::tie(first, last) = run.groupRows(context.scope(), context.row());
    auto data = std::make_shared<ChartData>();
    data->type = item.chart.type;
    data->title = item.chart.title;
    data->legend = item.chart.legend;
    std::vector<Accumulator> values;
    QHash<QString, int> index;
    for (int r = first; r >= 0 && r <= last; ++r) {
        const RowContext rc(run, r, context.scope(), context.page());
        const QString category = formatValue(evaluate(*item.chart.category, rc));
        const QString key = collationKey(category);
        auto it = index.constFind(key);
        int i;
        if (it == index.constEnd()) {
            data->categories << category;
            values.emplace_back(run);
            i = static_cast<int>(values.size()) - 1;
            index.insert(key, i);
        } else {
            i = *it;
        }
        values[static_cast<size_t>(i)].add(r);
    }
    // A category whose measure is not a number is plotted as 0, which keeps the two lists equally
    // long.
    for (const Accumulator& a : values)
        data->values.push_back(numberOf(a.value(item.chart.measure)).value_or(0.0));
    return data;
}

// Settles the heights first, with growing items and what they push down, and then places the
// primitives. With complete false it returns after the first stage, so both modes must agree on
// the height. A suppressed band returns early, and callers have to test that flag before using the
// result.
LaidBand ReportLayout::layoutBand(const Band& band, const RowContext& context, bool complete)
{
    LaidBand out;
    out.complete = complete;
    if (band.suppressIf && evaluateCondition(*band.suppressIf, context)) {
        out.suppressed = true;
        return out;
    }
    out.height = band.height;
    // The height of a band that cannot grow is known without looking at its items, which keeps
    // measuring cheap.
    if (!complete && !band.grows)
        return out;

    const auto& items = band.items;
    const size_t n = items.size();
    // shift is how far an item moves down, grow how much longer it gets.
    std::vector<qreal> shift(n, 0), grow(n, 0);
    std::vector<LaidBand> grown(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    // From top to bottom, so that the items which can push another down are settled before it.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].y < items[b].y; });
    // An item below a grown one moves down with it.
    std::vector<size_t> growing;
    qreal extra = 0;
    for (size_t j : order) {
        qreal s = 0;
        // Only an item that ends above this one pushes it. If an item from 0 to 200 grows by 300,
        // one at 250 moves to 550 and one at 100 beside it stays. The largest push counts, not the
        // sum, because shift already holds what was passed on from above.
        for (size_t i : growing)
            if (items[i].y + items[i].height <= items[j].y)
                s = std::max(s, shift[i] + grow[i]);
        shift[j] = s;
        const Item& item = items[j];
        if (item.grows()) {
            LaidBand* target = complete ? &grown[j] : nullptr;
            if (item.kind == Item::Text)
                layoutText(item, context, 0, grow[j], target);
            else if (item.kind == Item::Crosstab)
                layoutCrosstab(item, context, 0, grow[j], target);
            else
                layoutSubreport(item, context, 0, grow[j], target, complete);
            growing.push_back(j);
        }
        // The band gets longer by the largest displacement, so the space below the lowest item is
        // kept: with that growth of 300, a band of 600 becomes 900.
        extra = std::max(extra, shift[j] + grow[j]);
    }
    out.height = band.height + extra;
    if (!complete)
        return out;

    // Added first because primitives are painted in list order and the background has to lie under
    // the rest.
    const auto fill = colorOf(band.fill, context);
    if (fill) {
        Prim back;
        back.kind = Prim::Rect;
        back.rect = QRectF(0, 0, t_.bodyWidth(), out.height);
        back.fill = qcolor(fill, Qt::white);
        back.cuttable = true;
        out.prims.push_back(std::move(back));
    }
    // Follows the template's order again, not the order by position, so that overlapping items
    // cover each other as designed.
    for (size_t j = 0; j < n; ++j) {
        const Item& item = items[j];
        const qreal dy = shift[j];
        if (item.grows()) {
            // Growing items were laid out without their shift and get it now. Their own suppress
            // condition was applied during layout.
            for (Prim& p : grown[j].prims) {
                p.rect.translate(0, dy);
                p.line.translate(0, dy);
                out.prims.push_back(std::move(p));
            }
            continue;
        }
        if (item.suppressIf && evaluateCondition(*item.suppressIf, context))
            continue;
        // A box or a side line that reached the band's bottom reaches it still.
        const qreal stretch = item.stretches ? out.height - band.height - dy : 0;
        switch (item.kind) {
        case Item::Text: {
            qreal none = 0;
            layoutText(item, context, dy, none, &out);
            break;
        }
        case Item::Line: {
            Prim p;
            p.kind = Prim::Line;
            // Only the lower end is lengthened, whichever way the line was written. In a band that
            // grew by 300, a line shifted by 100 becomes 200 longer and still meets the bottom.
            const bool downward = item.y2 >= item.y1;
            p.line = QLineF(item.x1, dy + item.y1 + (downward ? 0 : stretch), item.x2, dy + item.y2 + (downward ? stretch : 0));
            p.penWidth = item.penWidth;
            p.color = qcolor(colorOf(item.color, context), Qt::black);
            p.cuttable = p.stretches = item.stretches;
            out.prims.push_back(std::move(p));
            break;
        }
        case Item::Box: {
            Prim p;
            p.kind = Prim::Rect;
            p.rect = QRectF(item.x, dy + item.y, item.width, item.height + stretch);
            p.penWidth = item.penWidth;
            p.radius = item.radius;
            p.color = qcolor(colorOf(item.color, context), Qt::black);
            const auto boxFill = colorOf(item.fill, context);
            p.fill = boxFill ? qcolor(boxFill, Qt::white) : QColor();
            p.cuttable = p.stretches = item.stretches;
            out.prims.push_back(std::move(p));
            break;
        }
        case Item::Image:
            layoutImage(item, context, dy, out);
            break;
        case Item::Chart: {
            Prim p;
            p.kind = Prim::Chart;
            p.rect = QRectF(item.x, dy + item.y, item.width, item.height);
            p.chart = chartData(item, context);
            out.prims.push_back(std::move(p));
            break;
        }
        case Item::Crosstab:
        case Item::Subreport:
            break;
        }
    }
    // Last, when the positions are final. A band that was only measured has no atoms and must be
    // laid out completely before it can be cut.
    CollectAtoms::fill(out);
    return out;
}

// Moves the cut up until it crosses no atom. With a limit of 500 and atoms at 480 to 520 and 460
// to 490, it goes to 480 and then to 460, which is why the search repeats after a move. Atoms that
// begin before from are ignored, as they belong to an earlier page. A result equal to from means
// nothing fits.
qreal ReportLayout::cutBefore(const LaidBand& band, qreal from, qreal limit) const
{
    qreal cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [top, bottom] : band.atoms) {
            if (top < cut && bottom > cut && top >= from) {
                cut = top;
                moved = true;
            }
        }
    }
    return cut;
}

PageState ReportLayout::firstPage() const
{
    PageState start;
    start.pos = run_->steps().first();
    if (t_.columns.count > 1 && t_.columns.start) {
        // The expression sees the first row, or row -1 when the report is empty.
        const RowContext context(*run_, run_->rowCount() > 0 ? 0 : -1, kReportScope);
        // A start of 4 skips three labels. Values of 1 or less, or ones that are not numbers, skip
        // none, and the cap keeps the conversion to int in range.
        const auto n = numberOf(evaluate(*t_.columns.start, context));
        if (n && *n > 1)
            start.skipLabels = static_cast<int>(std::min(*n - 1, 10000.0));
    }
    return start;
}

bool ReportLayout::startsPageGroup(const PageState& start) const
{
    const int level = run_->groupPageLevel();
    if (start.pos == run_->steps().first())
        return true;
    // A page that continues a cut band cannot begin a group, even if the band is a group header.
    if (level == 0 || start.cut > 0)
        return false;
    const Step step = run_->steps().at(start.pos);
    // An outer group that changes restarts the numbers as well: with level 2, headers of levels 1
    // and 2 both count.
    return step.kind == Step::GroupHeader && step.level <= level;
}

// Lets a break after a band be dropped when nothing would follow, which would leave a blank page.
// Suppress conditions are not evaluated, and the search gives up after 256 steps and answers yes.
bool ReportLayout::moreToShow(Position pos) const
{
    const StepSequence steps = run_->steps();
    for (int i = 0; i < 256; ++i, pos = steps.next(pos)) {
        const Step step = steps.at(pos);
        if (step.kind == Step::End)
            return false;
        const Band* band = bandOf(*run_, step);
        if (band && (band->height > 0 || band->grows))
            return true;
    }
    return true;
}

qreal ReportLayout::groupHeight(int level, int row)
{
    const StepSequence steps = run_->steps();
    const auto [first, last] = run_->groupRows(level, row);
    qreal height = 0;
    // From the group's header to its footer, as pagination would place them.
    Position p{first, 0};
    // The sequence at the group's first row may open with headers of outer groups; these are
    // passed over.
    while (steps.at(p).kind != Step::GroupHeader || steps.at(p).level != level)
        p = steps.next(p);
    for (;; p = steps.next(p)) {
        const Step step = steps.at(p);
        if (step.kind == Step::End)
            break;
        if (const Band* band = bandOf(*run_, step)) {
            const LaidBand laid = layoutBand(*band, RowContext(*run_, step.row, scopeOf(step)), false);
            if (!laid.suppressed)
                height += laid.height;
        }
        // Inner footers and detail bands come before this one, so their heights are already in the
        // sum.
        if (step.kind == Step::GroupFooter && step.level == level && step.row == last)
            break;
    }
    return height;
}

// Fills one page from start and returns where the next begins, or marks it as the last. Page
// breaks must not depend on whether a sink is given, because page starts found while measuring are
// used later for drawing. Page totals are gathered only when drawing.
ReportLayout::PageEnd ReportLayout::layoutPage(const PageState& start, const PageFacts& facts, PageSink* sink)
{
    const bool complete = sink != nullptr;
    const StepSequence steps = run_->steps();
    const qreal footerHeight = t_.band(BandKind::PageFooter) ? t_.band(BandKind::PageFooter)->height : 0;
    const qreal footerTop = t_.bodyHeight() - footerHeight;
    const Band* detail = t_.band(BandKind::Detail);
    const int columns = t_.columns.count;

    Accumulator pageTotals(*run_);
    PageFacts page = facts;
    // Points to a local, so the facts handed to the bands are good only during this call.
    page.aggregates = &pageTotals;

    Position pos = start.pos;
    qreal cut = start.cut;
    int skip = start.skipLabels;
    qreal y = 0;
    bool placedBody = false;  // anything of the report's body
    bool placedRows = false;  // a band of the rows: groups break pages only after one
    bool pageHeaderDone = false;
    int lastRow = -1;
    int column = 0;
    qreal rowTop = 0, rowHeight = 0;
    PageEnd end;
    end.next = start;

    // Steps without a row of their own let the page header read the first row, or -1 in an empty
    // report.
    const int firstRow = [&] {
        const Step s = steps.at(pos);
        return s.row >= 0 ? s.row : (run_->rowCount() > 0 ? 0 : -1);
    }();

    auto place = [&](const LaidBand& band, qreal x, qreal at, qreal from, qreal to) {
        if (sink)
            sink->band(band, x, at, from, to);
    };
    auto placeWhole = [&](const Band* band, const RowContext& context) {
        if (!band)
            return;
        LaidBand laid = layoutBand(*band, context, complete);
        if (laid.suppressed)
            return;
        place(laid, 0, y, 0, laid.height);
        y += laid.height;
    };
    auto pageHeader = [&] {
        placeWhole(t_.band(BandKind::PageHeader), RowContext(*run_, firstRow, kReportScope, &page, true));
        // Headers of the groups that go on from the page before.
        const Step s = steps.at(pos);
        if (start.pos == steps.first() || s.kind == Step::ReportHeader || s.kind == Step::ReportFooter || s.kind == Step::End)
            return;
        // Counts the groups already open at this step. Before a header of level 3, levels 1 and 2
        // are open; at a footer of level 3 its own group is still open too.
        const int open = s.kind == Step::Detail ? run_->levelCount() - 1 : s.kind == Step::GroupHeader ? s.level - 1 : s.level;
        for (int level = 1; level <= open; ++level) {
            if (!t_.groups[static_cast<size_t>(level - 1)].repeatHeader)
                continue;
            // Evaluated on the group's first row, so the repeated header reads the same row as the
            // original.
            const int groupFirst = run_->groupRows(level, s.row).first;
            placeWhole(t_.band(BandKind::GroupHeader, level), RowContext(*run_, groupFirst, level, &page));
        }
    };

    for (;;) {
        const Step step = steps.at(pos);
        // A report header comes before the page header on the first page. The header is placed
        // once, at the first step of another kind.
        if (step.kind != Step::ReportHeader && !pageHeaderDone) {
            pageHeader();
            pageHeaderDone = true;
            // With no room left under the headers a page could take nothing and the report would
            // never end.
            if (y >= footerTop)
                throw ReportError(QStringLiteral("Los encabezados y el pie de página del informe %1 no dejan espacio en la página")
                                      .arg(t_.path));
        }
        if (step.kind == Step::End) {
            end.last = true;
            break;
        }
        const Band* band = bandOf(*run_, step);
        const bool groupBreak = step.kind == Step::GroupHeader && t_.groups[static_cast<size_t>(step.level - 1)].newPageBefore;
        // A continued band must not break again, and a page needs rows on it first; otherwise the
        // new page would meet the same break at the same step without end.
        if (cut == 0 && placedRows && (groupBreak || (band && band->newPageBefore))) {
            end.next = PageState{pos, 0, 0};
            break;
        }
        bool placed = false;
        bool suppressed = false;
        if (band) {
            const RowContext context(*run_, step.row, scopeOf(step), &page);
            LaidBand laid = layoutBand(*band, context, complete);
            suppressed = laid.suppressed;
            if (!laid.suppressed) {
                const qreal h = laid.height - cut;
                if (step.kind == Step::Detail && columns > 1) {
                    // Labels across, then down; the first sheet may start at a later label.
                    const qreal cellWidth = t_.columns.width;
                    // Skipped labels use up cells of the template's height. With three columns and
                    // four to skip, one row passes and the first label lands in the second column
                    // of the next.
                    while (skip > 0 && y + band->height <= footerTop) {
                        if (column == 0) {
                            rowTop = y;
                            rowHeight = band->height;
                        }
                        --skip;
                        if (++column == columns) {
                            y = rowTop + rowHeight;
                            column = 0;
                        }
                    }
                    skip = 0;
                    if (column == 0) {
                        rowTop = y;
                        rowHeight = 0;
                        // Room is checked once per row of labels, at its first column. A label
                        // taller than the page is placed anyway when the page is still empty.
                        if (rowTop + laid.height > footerTop && placedBody) {
                            end.next = PageState{pos, 0, 0};
                            break;
                        }
                    }
                    place(laid, column * cellWidth, rowTop, 0, laid.height);
                    rowHeight = std::max(rowHeight, laid.height);
                    // y goes below the row at once, so a group footer after an unfinished row does
                    // not land on its labels. The row is as high as its tallest label.
                    y = rowTop + rowHeight;
                    if (++column == columns)
                        column = 0;
                    placedBody = placedRows = true;
                    if (pageTotals_ && complete)
                        pageTotals.add(step.row);
                    lastRow = step.row;
                    // This branch skips the common end of the loop, so it has to count the row and
                    // advance by itself.
                    pos = steps.next(pos);
                    continue;
                }
                column = 0;
                qreal keepWith = 0;
                if (step.kind == Step::GroupHeader && detail)
                    keepWith = detail->height;  // a group's heading never ends a page alone
                if (step.kind == Step::GroupHeader && cut == 0 && placedRows &&
                    t_.groups[static_cast<size_t>(step.level - 1)].keepTogether) {
                    const qreal whole = groupHeight(step.level, step.row);
                    // The group moves to a new page only if it fits within footerTop; a taller one
                    // would break anyway and starts here.
                    if (y + whole > footerTop && whole <= footerTop) {
                        end.next = PageState{pos, 0, 0};
                        break;
                    }
                }
                if (y + h + keepWith <= footerTop || h <= 0) {
                    place(laid, 0, y, cut, laid.height);
                    y += std::max<qreal>(h, 0);
                    placed = true;
                } else {
                    const qreal room = footerTop - y;
                    // A band that may not split moves whole to the next page, unless this page has
                    // no body yet: moving it would not help then.
                    if (!placedBody || band->canSplit) {
                        const LaidBand full = laid.complete ? std::move(laid) : layoutBand(*band, context, true);
                        // With y at 13000 and the footer at 14000, an uncut band of 1600 has a
                        // limit of 1000. A text line from 900 to 1130 pulls the cut up to 900, and
                        // the next page continues the band from there.
                        qreal c = cutBefore(full, cut, cut + room);
                        if (c <= cut && !placedBody)
                            c = cut + room;  // a single line taller than the page: cut where the page ends
                        if (c > cut) {
                            place(full, 0, y, cut, c);
                            if (step.kind == Step::Detail) {
                                if (pageTotals_ && complete)
                                    pageTotals.add(step.row);
                                lastRow = step.row;
                            }
                            end.next = PageState{pos, c, 0};
                            break;
                        }
                    }
                    end.next = PageState{pos, cut, 0};
                    break;
                }
            }
        }
        // Rows whose detail band is suppressed or absent from the template still count in the
        // page's totals.
        if (step.kind == Step::Detail && (placed || suppressed || !band)) {
            if (pageTotals_ && complete)
                pageTotals.add(step.row);
            lastRow = step.row;
        }
        if (placed) {
            placedBody = true;
            // A report header alone does not make a group's new page: the first group starts under it.
            placedRows = placedRows || step.kind != Step::ReportHeader;
        }
        // The rest of a cut band is done; the next one starts at its own top.
        cut = 0;
        const Position next = steps.next(pos);
        const bool groupAfter = step.kind == Step::GroupFooter && t_.groups[static_cast<size_t>(step.level - 1)].newPageAfter;
        pos = next;
        // A break after a group applies even if its footer was suppressed or has no band, while a
        // band's own break needs the band to have been placed.
        if ((groupAfter || (placed && band->newPageAfter)) && moreToShow(next)) {
            end.next = PageState{next, 0, 0};
            break;
        }
    }

    // Laid out last, when the totals hold all the page's rows, and evaluated on its last detail
    // row. Its place is fixed, so a short page has its footer at the same height as a full one.
    if (const Band* footer = t_.band(BandKind::PageFooter)) {
        const RowContext context(*run_, lastRow >= 0 ? lastRow : firstRow, kPageScope, &page);
        LaidBand laid = layoutBand(*footer, context, complete);
        if (!laid.suppressed)
            place(laid, 0, footerTop, 0, laid.height);
    }
    return end;
}

// Draws the slice of a band between from and to with its top at y. state mirrors the pen and font
// last set on this painter, so it must be passed on from call to call and reset whenever the
// painter changes by other means.
void ReportLayout::paint(QPainter& painter, const LaidBand& band, qreal x, qreal y, qreal from, qreal to,
                         PaintState& state) const
{
    const bool whole = from <= 0 && to >= band.height;
    // Drawn at their places on the page directly: changing the painter's transform for each band
    // would make the PDF restate its graphics state every time.
    const QPointF offset(x, y - from);
    auto pen = [&](const QColor& color, qreal width) {
        if (state.pen != color || state.penWidth != width) {
            QPen p(color);
            p.setWidthF(width);
            painter.setPen(p);
            state.pen = color;
            state.penWidth = width;
        }
    };
    for (const Prim& p : band.prims) {
        const qreal top = p.kind == Prim::Line ? std::min(p.line.y1(), p.line.y2()) : p.rect.top();
        const qreal bottom = p.kind == Prim::Line ? std::max(p.line.y1(), p.line.y2()) : p.rect.bottom();
        QRectF rect = p.rect;
        QLineF line = p.line;
        if (p.cuttable) {
            const qreal a = std::max(top, from), b = std::min(bottom, to);
            // Drops pieces with nothing left in the slice, but keeps one that was flat from the
            // start, such as a horizontal line.
            if (b < a || (b == a && bottom > top))
                continue;
            if (p.kind == Prim::Line) {
                // Keeps the line's direction, so that each trimmed end stays with its own x.
                const bool down = line.y2() >= line.y1();
                line = down ? QLineF(line.x1(), a, line.x2(), b) : QLineF(line.x1(), b, line.x2(), a);
            } else {
                rect.setTop(a);
                rect.setBottom(b);
            }
        } else if (!whole && (top < from || top >= to)) {
            // A primitive that cannot be cut is drawn whole in the slice that holds its top; one
            // that starts exactly at the cut goes to the next page.
            continue;
        }
        rect.translate(offset);
        line.translate(offset);
        switch (p.kind) {
        case Prim::Text: {
            if (state.font != p.font || state.wordSpacing != p.wordSpacing) {
                // Word spacing is set on a copy, because the cached font is shared by other texts.
                if (p.wordSpacing > 0) {
                    QFont spaced = fonts_[static_cast<size_t>(p.font)];
                    spaced.setWordSpacing(p.wordSpacing);
                    painter.setFont(spaced);
                } else {
                    painter.setFont(fonts_[static_cast<size_t>(p.font)]);
                }
                state.font = p.font;
                state.wordSpacing = p.wordSpacing;
            }
            if (state.pen != p.color) {
                painter.setPen(p.color);
                state.pen = p.color;
                // Text uses the colour alone; recording a width of 0 makes the next rule with a
                // real width set its own pen.
                state.penWidth = 0;
            }
            // drawText takes the baseline: for a line whose top is at 100 and a font with an
            // ascent of 180 that is 280.
            painter.drawText(QPointF(rect.left(), rect.top() + metrics_[static_cast<size_t>(p.font)].ascent()), p.text);
            break;
        }
        case Prim::Line:
            pen(p.color, p.penWidth);
            painter.drawLine(line);
            break;
        case Prim::Rect: {
            if (p.penWidth > 0) {
                pen(p.color, p.penWidth);
            } else {
                painter.setPen(Qt::NoPen);
                // An invalid colour and a width of -1 match no pen in use, so the next outline or
                // text sets its own.
                state.pen = QColor();
                state.penWidth = -1;
            }
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            if (p.radius > 0)
                painter.drawRoundedRect(rect, p.radius, p.radius);
            else
                painter.drawRect(rect);
            // The brush is not part of state, so it is cleared again after each rectangle.
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case Prim::Image:
            painter.drawImage(rect, p.image);
            break;
        case Prim::Chart:
            if (p.chart) {
                painter.save();
                paintChart(painter, *p.chart, rect);
                painter.restore();
                // Starts again from a blank state after the chart, so the next primitive sets its
                // font and pen afresh.
                state = PaintState{};
            }
            break;
        }
    }
}

}  // namespace kalmeo::platform::report
