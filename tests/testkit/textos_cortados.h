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

}  // namespace kalmeo::test
