/*
 * Measures and breaks text with Qt's font metrics and text layout; nothing is painted here.
 * fitText flattens the text, then tries one line at the given size, wrapped lines at smaller and
 * smaller sizes, and at last one line shrunk until it fits. The result carries the font and line
 * height its widths were measured with, so a caller must draw with those. wrapText also works
 * alone, and there it keeps the text's own line breaks.
 */
#include "platform/ui/printing/text_fit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kalmeo::platform {

namespace {

// The font at a share of its size; pixel sizes stay whole numbers.
QFont scaled(const QFont& font, qreal share)
{
    QFont f = font;
    // Qt reports a pixel size of -1 for a font sized in points, so this test picks the setter that
    // keeps the font's own unit. The floor never rounds a size up: 170 pixels at a share of 0.975
    // is 165.75 and becomes 165.
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * share))));
    else
        f.setPointSizeF(std::max<qreal>(0.5, font.pointSizeF() * share));
    return f;
}

FittedText single(const QString& text, const QFont& font, bool shrunk)
{
    const QFontMetricsF fm(font);
    FittedText f;
    f.font = font;
    f.lineHeight = fm.height();
    f.lines.push_back({text, fm.horizontalAdvance(text), 0});
    f.shrunk = shrunk;
    return f;
}

bool within(const std::vector<TextLine>& lines, qreal lineHeight, const QSizeF& box)
{
    if (static_cast<qreal>(lines.size()) * lineHeight > box.height())
        return false;
    return std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= box.width(); });
}

}  // namespace

QString oneLine(QString text)
{
    // The pair goes first; otherwise a CR LF would leave two blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

std::vector<TextLine> wrapText(const QString& text, const QFont& font, qreal width, bool justify)
{
    std::vector<TextLine> out;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            // A blank line keeps its place in the list, since callers work out the height from the
            // number of lines. An empty text therefore gives one empty line, not none.
            out.push_back({});
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
        }
        layout.endLayout();
        const int count = layout.lineCount();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = layout.lineAt(i);
            TextLine w;
            w.text = paragraph.mid(line.textStart(), line.textLength());
            while (w.text.endsWith(QLatin1Char(' ')))
                w.text.chop(1);
            w.width = line.naturalTextWidth();
            if (justify && i + 1 < count) {
                const qsizetype spaces = w.text.count(QLatin1Char(' '));
                if (spaces > 0 && w.width < width)
                    w.wordSpacing = (width - w.width) / static_cast<qreal>(spaces);
            }
            out.push_back(w);
        }
    }
    return out;
}

QSizeF FittedText::size() const
{
    qreal width = 0;
    for (const TextLine& l : lines)
        width = std::max(width, l.width);
    return {width, static_cast<qreal>(lines.size()) * lineHeight};
}

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box)
{
    const QString flat = oneLine(text);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(flat);
    if (natural <= box.width() || box.width() <= 0)
        return single(flat, font, false);
    // One line fits from this share down; a wrapped text may fit at a larger size, when the box is
    // tall enough for two lines or more. Lines are broken only for type clearly larger than the
    // one line would have.
    const qreal oneLineShare = box.width() / natural;
    constexpr qreal kStep = 0.025;
    constexpr qreal kWorthWrapping = 1.2;
    // With a natural width of 5000 in a box of 2500 the single line needs a share of 0.5, so
    // wrapping is tried from 1 down to about 0.6 and given up below that.
    for (qreal share = 1; share >= oneLineShare * kWorthWrapping; share -= kStep) {
        const QFont f = scaled(font, share);
        const qreal lineHeight = QFontMetricsF(f).height();
        // Goes on instead of stopping, because two lines may fit the height at a smaller size.
        if (2 * lineHeight > box.height())
            continue;
        std::vector<TextLine> lines = wrapText(flat, f, box.width());
        if (within(lines, lineHeight, box)) {
            FittedText fitted;
            fitted.font = f;
            fitted.lineHeight = lineHeight;
            fitted.lines = std::move(lines);
            fitted.shrunk = share < 1;
            return fitted;
        }
    }
    // Sizes are whole pixels and advances do not scale exactly: step down until the line fits.
    for (qreal share = oneLineShare;; share *= 0.98) {
        const QFont f = scaled(font, share);
        // The floor of 0.01 ends the loop even if the advance never comes under the width.
        if (QFontMetricsF(f).horizontalAdvance(flat) <= box.width() || share < 0.01)
            return single(flat, f, true);
    }
}

}  // namespace kalmeo::platform
