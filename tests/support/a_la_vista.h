#pragma once
// What a walk checks the user can read as the window stands now: a box's text whole, a window's
// title whole, and every column of a grid without scrolling sideways.

#include "platform/ui/grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>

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

// The pixels of the frame's title that its title bar cannot show (0 when it shows whole), the
// title in bold as on the active window.
inline int TituloCortado(const QMdiSubWindow* marco)
{
    QStyleOptionTitleBar op;
    op.initFrom(marco);
    op.text = marco->windowTitle();
    op.titleBarFlags = marco->windowFlags();
    op.titleBarState = int(marco->windowState());
    op.subControls = QStyle::SC_All;
    op.rect = QRect(0, 0, marco->width(), marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &op, marco));
    const QRect sitio = marco->style()->subControlRect(QStyle::CC_TitleBar, &op, QStyle::SC_TitleBarLabel, marco);
    QFont letra = marco->font();
    letra.setBold(true);
    return std::max(0, QFontMetrics(letra).horizontalAdvance(op.text) - sitio.width());
}

// The pixels of the grid's columns beyond its view (0 when every column is in sight).
inline int ColumnasFuera(const platform::FlexGrid* grilla)
{
    return std::max(0, grilla->horizontalHeader()->length() - grilla->viewport()->width());
}

// The pixels of the grid's rows beyond its view (0 when every row is in sight).
inline int FilasFuera(const platform::FlexGrid* grilla)
{
    return std::max(0, grilla->verticalHeader()->length() - grilla->viewport()->height());
}

}  // namespace kalmeo::test
