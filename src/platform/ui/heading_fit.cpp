#include "platform/ui/heading_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>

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

void fitRunToText(QHeaderView& header, int first, int last, const QString& text)
{
    QFont letter = header.font();
    letter.setBold(header.highlightSections());
    const QFontMetricsF fm(letter);
    int needed = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        if (end > 0)
            needed = std::max(needed, static_cast<int>(std::ceil(fm.horizontalAdvance(line.left(end)))));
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
