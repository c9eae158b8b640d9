#pragma once
// What a walk checks the user can read as the window stands now: a box's text whole, a grid's
// cells whole, and every column of a grid without scrolling sideways.

#include "platform/ui/grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kalmeo::test {

// The pixels of the box's text that do not fit where the box draws it (0 when it shows whole).
inline int TextoCortado(const QLineEdit* caja)
{
    QStyleOptionFrame op;
    op.initFrom(caja);
    op.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, caja) : 0;
    const QMargins m = caja->textMargins();
    // Qt leaves two pixels each side of the text inside its contents.
    const int sitio = caja->style()->subElementRect(QStyle::SE_LineEditContents, &op, caja).width() - m.left() -
                      m.right() - 4;
    return std::max(0, caja->fontMetrics().horizontalAdvance(caja->text()) - sitio);
}

// The pixels of the grid's columns beyond its view (0 when every column is in sight).
inline int ColumnasFuera(const platform::FlexGrid* grilla)
{
    return std::max(0, grilla->horizontalHeader()->length() - grilla->viewport()->width());
}

// The cells of the grid, headings included, whose text is wider than the column shows it, as
// "row,column" (columns of no width are hidden and left out).
inline QStringList CeldasCortadas(const platform::FlexGrid* grilla)
{
    QStringList cortadas;
    for (int c = 0; c < grilla->cols(); ++c) {
        const int ancho = platform::FlexGrid::twipsToPixels(grilla->colWidth(c), grilla->logicalDpiX());
        if (ancho == 0)
            continue;
        for (int r = 0; r < grilla->rows(); ++r) {
            const QFontMetrics letra(r < grilla->fixedRows() ? grilla->horizontalHeader()->font() : grilla->font());
            if (letra.horizontalAdvance(grilla->textMatrix(r, c)) + 6 > ancho)
                cortadas << QStringLiteral("%1,%2").arg(r).arg(c);
        }
    }
    return cortadas;
}

// The pixels of the grid's rows beyond its view (0 when every row is in sight).
inline int FilasFuera(const platform::FlexGrid* grilla)
{
    return std::max(0, grilla->verticalHeader()->length() - grilla->viewport()->height());
}

}  // namespace kalmeo::test
