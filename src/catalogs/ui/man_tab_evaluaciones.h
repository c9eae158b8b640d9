#pragma once
// Colours of the evaluation types as the program stores them, and the colour dialog the tab opens
// (replaceable, so a test can answer it as a user would).

#include <QColor>

#include <functional>

namespace kalmeo::catalogs {

// red + 256 * green + 65536 * blue; white is 16777215.
qint64 numeroColor(const QColor& color);
QColor colorDeNumero(qint64 numero);

// The colour dialog: given the colour it starts from, the colour chosen (the starting one when
// the user closes it without choosing).
using EligeColor = std::function<QColor(const QColor& inicial)>;
EligeColor& eligeColor();

}  // namespace kalmeo::catalogs
