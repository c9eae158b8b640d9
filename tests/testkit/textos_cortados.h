#pragma once
// The texts a window shows cut: a label's, a button's or check box's, a read-only box's, a grid
// heading's, or a list's entry wider (a wrapped label taller) than the room the style leaves it on
// screen, measured as Qt lays the control out and draws it. Controls hidden, or scrolled in a part
// of the window that scrolls (the user brings them into view), are measured whole; controls that
// their window cuts off where nothing scrolls count only what shows.

#include <QString>
#include <QWidget>

#include <vector>

namespace kalmeo::test {

struct Recorte {
    QString control;  // its objectName, or the name of what holds it and its class when it has none
    QString detalle;  // what is cut: the text, the pixels it needs and those it has
};

std::vector<Recorte> TextosCortados(const QWidget& ventana);

// The columns of the window's grids (tables and trees) that show a cell of the rows they hold cut,
// and the row headings a grid's fixed columns show cut: a cell is cut when a line of its text is
// wider than the room its column (or merged cells) leaves it, or its lines need more height than
// its row shows, measured as Qt lays the cell out and draws it. A column the grid hides (no width),
// a hidden row and a grid its window hides are left out; a column scrolled out of view is measured
// whole (scrolling does not show more of it). One entry per column, naming its widest cut cell.
std::vector<Recorte> ColumnasCortadas(const QWidget& ventana);

}  // namespace kalmeo::test
