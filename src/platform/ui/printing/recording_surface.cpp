/*
 * Keeps each drawing call as a DrawOp in one flat list, ops_, and each page as an entry in pages_
 * with its paper and orientation. The two are tied together by document and page number, which is
 * how paintPage and replay pick out what belongs to a page. Documents are numbered by document_,
 * which moves on when one ends, so the next page recorded opens a new document. Reading, painting
 * and replaying leave the recording unchanged; clear empties it.
 */
#include "platform/ui/printing/recording_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace kalmeo::platform {

RecordingSurface::RecordingSurface(double marginTwips) : margin_(marginTwips) {}

QStringList RecordingSurface::texts() const
{
    QStringList out;
    for (const auto& op : ops_)
        if (op.kind == DrawOp::Kind::Text)
            out << op.text;
    return out;
}

// The pointer leads into ops_, so it is good only until something more is drawn or the recording
// is cleared.
const DrawOp* RecordingSurface::findText(const QString& text) const
{
    for (const auto& op : ops_)
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

QSizeF RecordingSurface::pageSheet(int pageIndex) const
{
    // An index outside the recorded pages, negative ones included, makes at() throw
    // std::out_of_range.
    const auto& info = pages_.at(static_cast<size_t>(pageIndex));
    const QSizeF sheet = sheetTwips(info.paper);
    return info.orientation == Orientation::Landscape ? sheet.transposed() : sheet;
}

void RecordingSurface::clear()
{
    ops_.clear();
    pages_.clear();
    // Both counters go back together: a document counts as ended when its number is below ended_,
    // and replay relies on that.
    ended_ = 0;
    document_ = 0;
    // A document in progress goes on recording on a fresh first page.
    if (inDocument())
        addPage();
}

DrawOp RecordingSurface::make(DrawOp::Kind kind) const
{
    DrawOp op;
    op.kind = kind;
    op.document = document_;
    // Recorded pages are numbered from 1, so an operation marked 0 would match none of them.
    op.page = page() > 0 ? page() : 1;
    return op;
}

void RecordingSurface::addPage()
{
    // After document 0 ends with two pages, document_ is 1 while the last entry still says 0, so
    // the next page is recorded as page 1 of document 1.
    const bool sameDocument = !pages_.empty() && pages_.back().document == document_;
    pages_.push_back({document_, sameDocument ? pages_.back().page + 1 : 1, paperSize(), orientation()});
}

void RecordingSurface::beginDocument()
{
    addPage();
}

void RecordingSurface::drawText(double x, double y, const QFont& font, const QString& text)
{
    DrawOp op = make(DrawOp::Kind::Text);
    op.x = x;
    op.y = y;
    // The font passed in serves only to measure. What is kept is the surface's own font name, size
    // and boldness, from which paintPage and replay set the font again.
    const QFontMetricsF metrics(font);
    op.x2 = x + metrics.horizontalAdvance(text);
    op.y2 = y + metrics.height();
    op.text = text;
    op.fontName = fontName();
    op.fontSize = fontSize();
    op.bold = fontBold();
    ops_.push_back(std::move(op));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    DrawOp op = make(DrawOp::Kind::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops_.push_back(std::move(op));
}

void RecordingSurface::drawBox(double x1, double y1, double x2, double y2)
{
    DrawOp op = make(DrawOp::Kind::Box);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops_.push_back(std::move(op));
}

void RecordingSurface::drawPicture(const QImage& image, double x, double y, double width, double height)
{
    DrawOp op = make(DrawOp::Kind::Picture);
    op.x = x;
    op.y = y;
    // A size here, not a second corner as for lines and boxes; paintPage and replay hand it on as
    // width and height.
    op.x2 = width;
    op.y2 = height;
    op.image = image;
    ops_.push_back(std::move(op));
}

void RecordingSurface::startNextPage()
{
    addPage();
}

void RecordingSurface::finishDocument()
{
    ++ended_;
    ++document_;
}

QSizeF RecordingSurface::printableSize() const
{
    QSizeF sheet = sheetTwips(paperSize());
    if (orientation() == Orientation::Landscape)
        sheet.transpose();
    // The margin comes off both sides: landscape Letter with 360 gives 15840 - 720 = 15120 by
    // 12240 - 720 = 11520.
    return {sheet.width() - 2 * margin_, sheet.height() - 2 * margin_};
}

QSizeF RecordingSurface::sheetSize() const
{
    QSizeF sheet = sheetTwips(paperSize());
    if (orientation() == Orientation::Landscape)
        sheet.transpose();
    return sheet;
}

void RecordingSurface::paintPage(QPainter& painter, int pageIndex) const
{
    const auto& info = pages_.at(static_cast<size_t>(pageIndex));
    // Saved here and restored at the end, so the caller's pen, brush and font come back as they
    // were.
    painter.save();
    // One screen pixel whatever the zoom: a thin printed line would vanish when scaled down.
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const auto& op : ops_) {
        // The whole list is walked for each page. Operations keep the order in which they were
        // drawn, so later ones still cover earlier ones.
        if (op.document != info.document || op.page != info.page)
            continue;
        switch (op.kind) {
        case DrawOp::Kind::Text: {
            QFont font(op.fontName);
            // Points times 20 are twips: 10 points become 200 and 6.5 become 130. Qt needs a pixel
            // size above zero, hence the floor of 1.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(op.fontSize * 20))));
            font.setBold(op.bold);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            painter.setFont(font);
            painter.drawText(QPointF(op.x, op.y + QFontMetricsF(font).ascent()), op.text);
            break;
        }
        case DrawOp::Kind::Line:
            painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
            break;
        case DrawOp::Kind::Box:
            painter.drawRect(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized());
            break;
        case DrawOp::Kind::Picture:
            painter.drawImage(QRectF(op.x, op.y, op.x2, op.y2), op.image);
            break;
        }
    }
    painter.restore();
}

void RecordingSurface::replay(DrawingSurface& target, Documents documents) const
{
    const bool asOne = documents == Documents::AsOne;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const auto& info = pages_[i];
        // Paper and orientation go first because a surface applies them to the next page that
        // starts; after newPage they would come one page late.
        target.setPaperSize(info.paper);
        target.setOrientation(info.orientation);
        // The first page of a document needs no newPage, as drawing on it begins the document. For
        // documents of two pages and one page, Apart calls it only before the second page, AsOne
        // before the second and the third.
        if (info.page > 1 || (asOne && i > 0))
            target.newPage();
        for (const auto& op : ops_) {
            if (op.document != info.document || op.page != info.page)
                continue;
            switch (op.kind) {
            case DrawOp::Kind::Text:
                target.setFontName(op.fontName);
                target.setFontSize(op.fontSize);
                target.setFontBold(op.bold);
                // Each text carries its own position, so where the previous operation left the
                // target does not matter.
                target.moveTo(op.x, op.y);
                target.printInline(op.text);
                break;
            case DrawOp::Kind::Line:
                target.line(op.x, op.y, op.x2, op.y2);
                break;
            case DrawOp::Kind::Box:
                target.box(op.x, op.y, op.x2, op.y2);
                break;
            case DrawOp::Kind::Picture:
                target.paintPicture(op.image, op.x, op.y, op.x2, op.y2);
                break;
            }
        }
        // The last page of a document is the last of all or is followed by a page of another
        // document. With ended_ at 1, document 0 is ended on the target, while document 1, still
        // being recorded, is left open there too.
        const bool lastOfDocument = i + 1 == pages_.size() || pages_[i + 1].document != info.document;
        if (lastOfDocument && info.document < ended_ && !asOne)
            target.endDoc();
    }
}

}  // namespace kalmeo::platform
