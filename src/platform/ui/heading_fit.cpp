#include "platform/ui/heading_fit.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace kalmeo::platform {

QRect runRect(const QHeaderView& header, QRect rect, int first, int last)
{
    for (int s = first; s <= last; ++s) {
        if (header.isSectionHidden(s) || header.sectionSize(s) <= 0)
            continue;
        const int left = header.sectionViewportPosition(s);
        rect.setLeft(std::min(rect.left(), left));
        rect.setRight(std::max(rect.right(), left + header.sectionSize(s) - 1));
    }
    return rect;
}

Qt::Alignment headingAlignment(const QHeaderView& header, int section)
{
    Qt::Alignment alignment = header.defaultAlignment();
    if (const QVariant given = header.model() ? header.model()->headerData(section, header.orientation(), Qt::TextAlignmentRole)
                                              : QVariant();
        given.isValid())
        alignment = given.metaType() == QMetaType::fromType<Qt::Alignment>() ? given.value<Qt::Alignment>()
                                                                              : Qt::Alignment::fromInt(given.toInt());
    return QStyle::visualAlignment(header.layoutDirection(), alignment);
}

QString headingLineShown(const QString& line, Qt::Alignment alignment)
{
    qsizetype before = 0, after = 0;
    while (before < line.size() && line.at(before).isSpace())
        ++before;
    if (before == line.size())
        return {};
    while (line.at(line.size() - 1 - after).isSpace())
        ++after;
    if (alignment & Qt::AlignHCenter)
        before = after = std::min(before, after);
    else if (alignment & Qt::AlignRight)
        after = 0;
    else
        before = 0;
    return line.mid(before, line.size() - before - after);
}

void fitRunToText(QHeaderView& header, int first, int last, const QString& text)
{
    QFont letter = header.font();
    letter.setBold(header.highlightSections());
    const QFontMetricsF fm(letter);
    const Qt::Alignment alignment = headingAlignment(header, first);
    int needed = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString visible = headingLineShown(line, alignment);
        if (!visible.isEmpty())
            needed = std::max(needed, static_cast<int>(std::ceil(fm.horizontalAdvance(visible))));
    }
    if (needed == 0)
        return;
    needed += 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int shown = 0, lastShown = -1;
    for (int s = first; s <= last; ++s)
        if (!header.isSectionHidden(s)) {
            shown += header.sectionSize(s);
            lastShown = s;
        }
    if (lastShown >= 0 && shown < needed)
        header.resizeSection(lastShown, header.sectionSize(lastShown) + needed - shown);
}

}  // namespace kalmeo::platform
