/*
 * Remembers where each page of a report begins and draws pages from there. Printing, painting one
 * page and listing its texts all call ReportLayout::layoutPage and differ in the sink they pass; a
 * null sink measures without drawing. pages_ is filled by paginate or by the first full print,
 * whichever comes first, and paginated_ marks it as complete. Both are mutable, so const calls
 * change them too.
 */
#include "platform/ui/report/report_document.h"

#include "platform/file_writer.h"

#include <QPainter>
#include <QPdfWriter>

namespace kalmeo::platform::report {

namespace {

// Passes bands to the painter and carries one PaintState from band to band, so that paint can skip
// pens and fonts already in force. That state describes this painter alone, hence a new sink for
// each painter.
class PainterSink final : public PageSink {
public:
    PainterSink(QPainter& painter, const ReportLayout& layout) : painter_(painter), layout_(layout) {}
    void band(const LaidBand& band, qreal x, qreal y, qreal from, qreal to) override
    {
        layout_.paint(painter_, band, x, y, from, to, state_);
    }
    // A new page starts with the painter's defaults.
    void newPage() { state_ = {}; }

private:
    QPainter& painter_;
    const ReportLayout& layout_;
    ReportLayout::PaintState state_;
};

class TextSink final : public PageSink {
public:
    explicit TextSink(const ReportLayout& layout) : layout_(layout) {}
    void band(const LaidBand& band, qreal x, qreal y, qreal from, qreal to) override
    {
        // In a band cut by a page, a text belongs to the part that holds its top edge, with the
        // lower limit left out. This is the rule paint follows, so a line is listed on the page
        // that shows it.
        const bool whole = from <= 0 && to >= band.height;
        for (const Prim& p : band.prims)
            if (p.kind == Prim::Text && !p.text.isEmpty() && (whole || (p.rect.top() >= from && p.rect.top() < to))) {
                // A band part that starts at 300 and is placed at 100 moves its contents by -200:
                // a text at 350 lands at 150.
                const QPointF at(x, y - from);
                placed.push_back({p.text, p.rect.translated(at), p.field.translated(at),
                                  layout_.font(p.font).pixelSize() / 20.0});
            }
    }
    std::vector<ReportDocument::PlacedText> placed;

private:
    const ReportLayout& layout_;
};

QPageSize::PageSizeId sizeOf(PaperSize paper)
{
    switch (paper) {
    case PaperSize::A4:
        return QPageSize::A4;
    case PaperSize::Legal:
        return QPageSize::Legal;
    case PaperSize::Folio:
        return QPageSize::Folio;
    case PaperSize::Letter:
        break;
    }
    return QPageSize::Letter;
}

}  // namespace

QPageLayout pageLayoutOf(const ReportTemplate& tpl)
{
    // Template margins are twips and the layout takes points, so 720 becomes 36.
    return QPageLayout(QPageSize(sizeOf(tpl.paper)),
                       tpl.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(tpl.marginLeft, tpl.marginTop, tpl.marginRight, tpl.marginBottom) / 20.0,
                       QPageLayout::Point);
}

// layout_ is built from run_, not from the parameter, which is empty after the move. This needs
// run_ to stay declared before layout_.
ReportDocument::ReportDocument(std::shared_ptr<const ReportRun> run) : run_(std::move(run)), layout_(run_) {}

QPageLayout ReportDocument::pageLayout() const
{
    return pageLayoutOf(run_->tpl());
}

void ReportDocument::numberPages() const
{
    // Page numbers and counts run within each group that restarts them (one report card per
    // student), over the whole report otherwise.
    size_t groupStart = 0;
    // Runs one step past the last page to close the last group. With five pages and groups
    // starting at the first and fourth, the pages become 1, 2 and 3 of 3, then 1 and 2 of 2.
    for (size_t p = 0; p <= pages_.size(); ++p) {
        const bool starts = p == pages_.size() || p == 0 || layout_.startsPageGroup(pages_[p].start);
        if (starts && p > 0) {
            for (size_t q = groupStart; q < p; ++q) {
                pages_[q].number = static_cast<int>(q - groupStart) + 1;
                pages_[q].count = static_cast<int>(p - groupStart);
            }
            groupStart = p;
        }
    }
}

void ReportDocument::paginate() const
{
    if (paginated_)
        return;
    // A pass that ended in an exception may have left pages behind with paginated_ still false, so
    // each pass starts from an empty list.
    pages_.clear();
    PageState state = layout_.firstPage();
    int number = 0;
    for (;;) {
        number = pages_.empty() || layout_.startsPageGroup(state) ? 1 : number + 1;
        PageFacts facts;
        facts.number = number;
        // The count stays 0 until numberPages knows where the page group ends.
        pages_.push_back(PageInfo{state, number, 0});
        const ReportLayout::PageEnd end = layout_.layoutPage(state, facts, nullptr);
        if (end.last)
            break;
        state = end.next;
    }
    numberPages();
    paginated_ = true;
}

int ReportDocument::pageCount() const
{
    paginate();
    return static_cast<int>(pages_.size());
}

// Pages count from 0 here, and pages_ must be filled first; at() throws std::out_of_range for a
// page that does not exist.
PageFacts ReportDocument::factsOf(int page) const
{
    PageFacts facts;
    facts.number = pages_.at(static_cast<size_t>(page)).number;
    facts.count = pages_.at(static_cast<size_t>(page)).count;
    return facts;
}

void ReportDocument::paintPage(QPainter& painter, int page) const
{
    paginate();
    PainterSink sink(painter, layout_);
    layout_.layoutPage(pages_.at(static_cast<size_t>(page)).start, factsOf(page), &sink);
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList texts;
    for (const PlacedText& t : placedTexts(page))
        texts << t.text;
    return texts;
}

std::vector<ReportDocument::PlacedText> ReportDocument::placedTexts(int page) const
{
    paginate();
    TextSink sink(layout_);
    layout_.layoutPage(pages_.at(static_cast<size_t>(page)).start, factsOf(page), &sink);
    return sink.placed;
}

void ReportDocument::print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se pudo comenzar la impresión del informe"));
    // Pages are laid out in twips; devices at other resolutions (the preview) are scaled.
    painter.scale(device.logicalDpiX() / double(kTwipsPerInch), device.logicalDpiY() / double(kTwipsPerInch));
    PainterSink sink(painter, layout_);
    // Pages already known are reused even if the template shows no count.
    if (paginated_ || run_->tpl().needsPageCount()) {
        paginate();
        for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
            // Beginning the painter has opened the first page, so newPage is called before the
            // later ones. The sink forgets its state at the same moment.
            if (page > 0) {
                device.newPage();
                sink.newPage();
            }
            layout_.layoutPage(pages_[static_cast<size_t>(page)].start, factsOf(page), &sink);
        }
    } else {
        // Nothing asks for the page count: each page is drawn as soon as it is laid out. Where
        // the pages began is kept (a few numbers a page), so a preview needs no second pass.
        std::vector<PageInfo> pages;
        // The starts collect in a local list, so an exception on the way leaves pages_ and
        // paginated_ as they were.
        PageState state = layout_.firstPage();
        int number = 0;
        for (;;) {
            number = pages.empty() || layout_.startsPageGroup(state) ? 1 : number + 1;
            PageFacts facts;
            facts.number = number;
            pages.push_back(PageInfo{state, number, 0});
            if (pages.size() > 1) {
                device.newPage();
                sink.newPage();
            }
            const ReportLayout::PageEnd end = layout_.layoutPage(state, facts, &sink);
            if (end.last)
                break;
            state = end.next;
        }
        pages_ = std::move(pages);
        numberPages();
        paginated_ = true;
    }
    painter.end();
}

void ReportDocument::print(QPagedPaintDevice& device, int firstPage, int lastPage) const
{
    // The full range goes to the other overload, which can stream. Part of a report needs all its
    // page starts first.
    if (firstPage <= 1 && lastPage <= 0) {
        print(device);
        return;
    }
    paginate();
    const int count = static_cast<int>(pages_.size());
    const int from = std::max(1, firstPage);
    // A last page beyond the end is clipped: pages 4 to 20 of a report of 10 print 4 to 10. The
    // printed page numbers are still those of the whole report.
    const int to = lastPage <= 0 ? count : std::min(lastPage, count);
    // Leaves before the painter begins, so an empty range sends nothing to the device.
    if (from > to)
        return;
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se pudo comenzar la impresión del informe"));
    painter.scale(device.logicalDpiX() / double(kTwipsPerInch), device.logicalDpiY() / double(kTwipsPerInch));
    PainterSink sink(painter, layout_);
    for (int page = from - 1; page < to; ++page) {
        if (page > from - 1) {
            device.newPage();
            sink.newPage();
        }
        layout_.layoutPage(pages_[static_cast<size_t>(page)].start, factsOf(page), &sink);
    }
    painter.end();
}

void ReportDocument::writePdf(const QString& path, const QString& title) const
{
    // Streamed through the checked writer (QPdfWriter says nothing of a disk that filled up under
    // it), not held whole in memory: a long list's PDF weighs tens of megabytes.
    streamFileAtomically(path, [this, &title](QIODevice& pdf) {
        QPdfWriter writer(&pdf);
        // Resolution and layout come before print, whose painter fixes them for the first page. At
        // this resolution the scale in print works out as 1.
        writer.setResolution(kTwipsPerInch);
        writer.setPageLayout(pageLayout());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalmeo"));
        print(writer);
    });
}

}  // namespace kalmeo::platform::report
