#pragma once
// Fitting a text into its box on a page. A value that can be long (an amount in words, a name, a
// subject, an address) must stay inside its box, never cut and never over its neighbour: it is
// drawn smaller, and when a line of it would be too small, on as many lines as the box's height
// holds. Sizes are in the units of the font given: twips on the drawing surface and in the report
// engine (fonts with a pixel size of twenty to the point), points on a window.
//
//   const FittedText f = fitText(nombre, font, QSizeF(2500, 125));
//   for (size_t i = 0; i < f.lines.size(); ++i) draw(x, y + i * f.lineHeight, f.font, f.lines[i].text);

#include <QFont>
#include <QSizeF>
#include <QString>

#include <vector>

namespace kalmeo::platform {

struct TextLine {
    QString text;
    qreal width = 0;
    qreal wordSpacing = 0;  // justified lines
};

// The text on one line: each line break (CR LF, LF or CR) becomes a blank.
QString oneLine(QString text);

// Word-wrapped lines of a text in a width; a word longer than the width breaks where it must. A
// line break in the text starts a new line.
std::vector<TextLine> wrapText(const QString& text, const QFont& font, qreal width, bool justify = false);

struct FittedText {
    QFont font;  // the font given, or the same one smaller
    qreal lineHeight = 0;
    std::vector<TextLine> lines;
    bool shrunk = false;
    // The extent of the lines, from the box's top left corner.
    QSizeF size() const;
};

// The largest size of the font, not larger than given, at which the text fits the box: on one
// line, or wrapped when the box is tall enough for more than one line at that size. A text that
// already fits on one line comes back as it is.
FittedText fitText(const QString& text, const QFont& font, const QSizeF& box);

}  // namespace kalmeo::platform
