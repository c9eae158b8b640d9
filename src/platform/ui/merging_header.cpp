#include "platform/ui/merging_header.h"

#include "platform/ui/heading_fit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>


namespace kalmeo::platform {

MergingHeader::MergingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table's own headings are.
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionResized, this, [this] { fitTexts(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { fitTexts(); });
}

void MergingHeader::setModel(QAbstractItemModel* model)
{
    // Only our own watch is cut: the header's own connections to the model stay as Qt keeps them.
    disconnect(headingsChanged_);
    QHeaderView::setModel(model);
    if (model)
        headingsChanged_ = connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitTexts(); });
}

QString MergingHeader::textOf(int section) const
{
    return model() ? model()->headerData(section, orientation()).toString() : QString();
}

std::pair<int, int> MergingHeader::run(int section) const
{
    int first = section, last = section;
    const QString text = textOf(section);
    if (text.isEmpty())
        return {first, last};
    while (first > 0 && textOf(first - 1) == text)
        --first;
    while (last + 1 < count() && textOf(last + 1) == text)
        ++last;
    return {first, last};
}

void MergingHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const auto [first, last] = run(logicalIndex);
    if (!rect.isValid() || first == last) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Each section draws its share of the one heading, which spans the run.
    const QRect cell = runRect(*this, rect, first, last);
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = cell;
    option.position = QStyleOptionHeader::Middle;
    option.sortIndicator = QStyleOptionHeader::None;
    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

// Columns only grow here, so that a heading that changes keeps what the user dragged wider.
void MergingHeader::fitTexts()
{
    if (fitting_ || !model())
        return;
    fitting_ = true;
    for (int s = 0; s < count();) {
        const auto [first, last] = run(s);
        s = last + 1;
        fitRunToText(*this, first, last, textOf(first));
    }
    fitting_ = false;
}

}  // namespace kalmeo::platform
