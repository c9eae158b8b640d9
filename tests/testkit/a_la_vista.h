#pragma once
// What a walk checks the user can read as the window stands now: a box's text whole, a grid's
// cells whole, every column of a grid without scrolling sideways, and how many rows a grid shows.

#include "platform/ui/grid.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <utility>
#include <vector>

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

// The height of one of the view's rows: a table's usual row, a list's or tree's first one (one line
// of text when it holds none yet).
inline int AltoDeFila(const QAbstractItemView* vista)
{
    if (auto* tabla = qobject_cast<const QTableView*>(vista))
        return tabla->verticalHeader()->defaultSectionSize();
    if (vista->model() && vista->model()->rowCount(vista->rootIndex()) > 0)
        if (const int alto = vista->sizeHintForRow(0); alto > 0)
            return alto;
    QStyleOptionViewItem opcion;
    opcion.initFrom(vista);
    opcion.text = QStringLiteral("X");
    opcion.features = QStyleOptionViewItem::HasDisplay;
    return vista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), vista).height();
}

// The whole rows the view has room for in its height.
inline int FilasQueCaben(const QAbstractItemView* vista)
{
    return vista->viewport()->height() / std::max(1, AltoDeFila(vista));
}

// Whether the view holds more rows than it shows: the rest wait below, to be scrolled to.
inline bool FilasDebajo(const QAbstractItemView* vista)
{
    return vista->verticalScrollBar()->maximum() > 0;
}

// A grid or list of a window as the window opened, and what it took when the window grew.
struct GrillaMedida {
    QString nombre;
    int filas = 0;             // whole rows it had room for as the window opened
    int filasMaximizada = 0;   // and with the window maximised
    bool filasDebajo = false;  // it held more rows than it showed
    int alto = 0;              // its height as the window opened
    int crecida = 0;           // what it took of the height the window was given past the work area
};

// The grids that showed too few rows as their window opened: fewer than about ten (kFilasMinimas)
// whole rows, and
//  - it held more rows than it showed and the window maximised showed more of them: the window
//    could give it the room, or
//  - it is the window's main grid (the one that took the most of the `crecio` pixels the window was
//    grown past the work area, and at least half of them) and it took less than half of the
//    window's height `altoVentana`.
// A grid that shows all it holds and does not take the window's room (a totals grid, a short list
// of choices) is as small as it should be. Each named by the grid, with why.
inline constexpr int kFilasMinimas = 8;
inline std::vector<std::pair<QString, QString>> FilasPocas(const std::vector<GrillaMedida>& grillas, int altoVentana,
                                                           int crecio)
{
    const GrillaMedida* principal = nullptr;
    for (const GrillaMedida& g : grillas)
        if (crecio > 0 && 2 * g.crecida >= crecio && (!principal || g.crecida > principal->crecida))
            principal = &g;
    std::vector<std::pair<QString, QString>> pocas;
    for (const GrillaMedida& g : grillas) {
        if (g.filas >= kFilasMinimas)
            continue;
        if (g.filasDebajo && g.filasMaximizada > g.filas)
            pocas.emplace_back(g.nombre, QStringLiteral("shows %1 rows of those it holds, maximised %2")
                                                 .arg(g.filas)
                                                 .arg(g.filasMaximizada));
        else if (&g == principal && 2 * g.alto < altoVentana)
            pocas.emplace_back(g.nombre, QStringLiteral("the main grid, %1 px of the window's %2, room for %3 rows")
                                                 .arg(g.alto)
                                                 .arg(altoVentana)
                                                 .arg(g.filas));
    }
    return pocas;
}

}  // namespace kalmeo::test
