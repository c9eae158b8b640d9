#include "platform/ui/report/report_document.h"

#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace kalmeo::platform::report {

namespace {

// Stands for the page count until the pages are known.
const QChar kPagesMark(0xE000);

struct Totals {
    std::vector<double> sums;
    std::vector<qint64> counts;
    qint64 rows = 0;
    void reset(size_t n)
    {
        sums.assign(n, 0.0);
        counts.assign(n, 0);
        rows = 0;
    }
};

QString sumText(double sum, const NumberFormat& format)
{
    if (format.valid)
        return formatValue(sum, format);
    if (std::fabs(sum - std::round(sum)) < 1e-9)
        return QString::number(static_cast<qint64>(std::llround(sum)));
    NumberFormat two;
    two.valid = true;
    two.decimals = 2;
    return formatValue(sum, two);
}

}  // namespace

ReportDocument::ReportDocument(std::shared_ptr<const ReportTemplate> tpl, const ReportData& data,
                               const QHash<QString, FormulaValue>& formulas, const QDateTime& now)
    : template_(std::move(tpl))
{
    layout(data, formulas, now);
}

void ReportDocument::layout(const ReportData& data, const QHash<QString, FormulaValue>& formulas, const QDateTime& now)
{
    const ReportTemplate& t = *template_;
    const auto& rows = data.rows.rows;
    const int rowCount = static_cast<int>(rows.size());

    QHash<QString, int> aggregateOf;
    std::vector<int> aggregateColumn;
    for (const Band& b : t.bands)
        for (const Item& item : b.items)
            for (const Segment& s : item.segments)
                if ((s.kind == Segment::Sum || s.kind == Segment::Count) && !aggregateOf.contains(s.field.key())) {
                    aggregateOf.insert(s.field.key(), static_cast<int>(aggregateColumn.size()));
                    aggregateColumn.push_back(data.columnOf.value(s.field.key(), -1));
                }
    const int groupCount = static_cast<int>(t.groups.size());
    const int pageScope = groupCount + 1;
    std::vector<Totals> totals(groupCount + 2);
    for (Totals& tt : totals)
        tt.reset(aggregateColumn.size());

    const QVariant none;
    auto valueOf = [&](int row, const FieldRef& f) -> const QVariant& {
        const int column = data.columnOf.value(f.key(), -1);
        if (row < 0 || row >= rowCount || column < 0)
            return none;
        return rows[row][column];
    };

    const QString today = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString time = now.time().toString(QStringLiteral("HH:mm"));
    int pageNumber = 0;

    auto resolve = [&](const Band& b, int row, int scope, int y) {
        Placed placed{&b, y, {}};
        placed.texts.reserve(b.items.size());
        for (const Item& item : b.items) {
            QString text;
            for (const Segment& s : item.segments) {
                switch (s.kind) {
                case Segment::Literal:
                    text += s.text;
                    break;
                case Segment::Field:
                    text += formatValue(valueOf(row, s.field), item.format);
                    break;
                case Segment::Formula: {
                    auto it = formulas.constFind(s.text);
                    if (it == formulas.constEnd())
                        break;
                    text += it->isField ? formatValue(valueOf(row, it->field), item.format) : it->text;
                    break;
                }
                case Segment::Sum:
                    text += sumText(totals[scope].sums[aggregateOf.value(s.field.key())], item.format);
                    break;
                case Segment::Count:
                    text += QString::number(totals[scope].counts[aggregateOf.value(s.field.key())]);
                    break;
                case Segment::CountRows:
                    text += QString::number(totals[scope].rows);
                    break;
                case Segment::Page:
                    text += QString::number(pageNumber);
                    break;
                case Segment::Pages:
                    text += kPagesMark;
                    break;
                case Segment::Date:
                    text += today;
                    break;
                case Segment::Time:
                    text += time;
                    break;
                }
            }
            placed.texts.push_back(std::move(text));
        }
        return placed;
    };

    const double bodyHeight = t.pageLayout().paintRect(QPageLayout::Point).height() * 20.0;
    const Band* pageHeader = t.band(BandKind::PageHeader);
    const Band* pageFooter = t.band(BandKind::PageFooter);
    const int footerTop = static_cast<int>(bodyHeight) - (pageFooter ? pageFooter->height : 0);
    int y = 0;
    int bodyStart = 0;
    int lastRow = rowCount > 0 ? 0 : -1;

    auto endPage = [&] {
        if (pageFooter)
            pages_.back().bands.push_back(resolve(*pageFooter, lastRow, pageScope, footerTop));
    };
    auto startPage = [&](int row, bool withPageHeader) {
        pages_.emplace_back();
        ++pageNumber;
        y = 0;
        totals[pageScope].reset(aggregateColumn.size());
        if (withPageHeader && pageHeader) {
            pages_.back().bands.push_back(resolve(*pageHeader, row, 0, y));
            y += pageHeader->height;
        }
        bodyStart = y;
    };
    // A band that doesn't fit goes to the next page, unless the page has nothing yet.
    auto makeRoom = [&](const Band& b, int row, int keepWith) {
        if (y + b.height + keepWith > footerTop && y > bodyStart) {
            endPage();
            startPage(row, true);
        }
    };
    // keepWith: room wanted below the band, so a group heading never ends a page alone.
    auto place = [&](const Band* b, int row, int scope, int keepWith = 0) {
        if (!b || b->height == 0)
            return;
        makeRoom(*b, row, keepWith);
        pages_.back().bands.push_back(resolve(*b, row, scope, y));
        y += b->height;
    };

    startPage(lastRow, false);
    if (const Band* header = t.band(BandKind::ReportHeader); header && header->height > 0) {
        pages_.back().bands.push_back(resolve(*header, lastRow, 0, y));
        y += header->height;
    }
    if (pageHeader) {
        pages_.back().bands.push_back(resolve(*pageHeader, lastRow, 0, y));
        y += pageHeader->height;
    }
    bodyStart = y;

    auto sameKey = [&](int a, int b, int level) {
        for (const FieldRef& f : t.groups[level]) {
            const QVariant& va = valueOf(a, f);
            const QVariant& vb = valueOf(b, f);
            if (va.isNull() != vb.isNull() || va.toString() != vb.toString())
                return false;
        }
        return true;
    };

    const Band* detail = t.band(BandKind::Detail);
    for (int r = 0; r < rowCount; ++r) {
        int level = 0;
        if (r > 0) {
            level = groupCount;
            for (int k = 0; k < groupCount; ++k)
                if (!sameKey(r - 1, r, k)) {
                    level = k;
                    break;
                }
            for (int k = groupCount - 1; k >= level; --k)
                place(t.band(BandKind::GroupFooter, k + 1), r - 1, k + 1);
        }
        for (int k = level; k < groupCount; ++k) {
            totals[k + 1].reset(aggregateColumn.size());
            place(t.band(BandKind::GroupHeader, k + 1), r, k + 1, detail->height);
        }
        if (detail->height > 0)
            makeRoom(*detail, r, 0);
        lastRow = r;
        for (Totals& tt : totals) {
            ++tt.rows;
            for (size_t a = 0; a < aggregateColumn.size(); ++a) {
                const int column = aggregateColumn[a];
                if (column < 0)
                    continue;
                const QVariant& v = rows[r][column];
                if (!v.isNull()) {
                    ++tt.counts[a];
                    tt.sums[a] += v.toString().trimmed().toDouble();
                }
            }
        }
        place(detail, r, 0);
    }
    if (rowCount > 0)
        for (int k = groupCount - 1; k >= 0; --k)
            place(t.band(BandKind::GroupFooter, k + 1), rowCount - 1, k + 1);
    place(t.band(BandKind::ReportFooter), lastRow, 0);
    endPage();
}

void ReportDocument::paintPage(QPainter& painter, int page) const
{
    const QString pages = QString::number(pageCount());
    QPen pen(Qt::black);
    for (const Placed& placed : pages_.at(page).bands) {
        const auto& items = placed.band->items;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            switch (item.kind) {
            case Item::Text: {
                const QString& text = placed.texts[i];
                if (text.isEmpty())
                    break;
                painter.setFont(item.font);
                const int flags = static_cast<int>(item.align) | Qt::AlignTop |
                                  (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
                const QRect rect = item.rect.translated(0, placed.y);
                if (text.contains(kPagesMark))
                    painter.drawText(rect, flags, QString(text).replace(kPagesMark, pages));
                else
                    painter.drawText(rect, flags, text);
                break;
            }
            case Item::Line:
                pen.setWidth(item.penWidth);
                painter.setPen(pen);
                painter.drawLine(item.x1, placed.y + item.y1, item.x2, placed.y + item.y2);
                break;
            case Item::Box:
                pen.setWidth(item.penWidth);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect.translated(0, placed.y));
                break;
            case Item::Image:
                painter.drawImage(item.rect.translated(0, placed.y), item.image);
                break;
            }
        }
    }
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList out;
    const QString pages = QString::number(pageCount());
    for (const Placed& placed : pages_.at(page).bands)
        for (const QString& text : placed.texts)
            if (!text.isEmpty())
                out << QString(text).replace(kPagesMark, pages);
    return out;
}

void ReportDocument::print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se pudo comenzar la impresión del informe"));
    // Pages are laid out in twips; devices at other resolutions (the preview) are scaled.
    painter.scale(device.logicalDpiX() / double(kTwipsPerInch), device.logicalDpiY() / double(kTwipsPerInch));
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
    }
    painter.end();
}

void ReportDocument::writePdf(const QString& path, const QString& title) const
{
    QPdfWriter writer(path);
    writer.setResolution(kTwipsPerInch);
    writer.setPageLayout(pageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kalmeo"));
    print(writer);
}

}  // namespace kalmeo::platform::report
