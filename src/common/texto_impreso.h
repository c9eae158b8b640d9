#pragma once
// Text placed on the pre-printed forms of the dot-matrix printer (bills of exchange, receipts): a
// field too long for its room wraps by words onto the lines below it, never cut.

#include <QString>
#include <QStringList>

namespace kalmeo::common {

// The text broken by words into lines of at most `ancho` characters; a text that fits is one line,
// as it is. A word wider than the room breaks where the room ends: nothing of a field is left out.
QStringList PartePorPalabras(const QString& texto, int ancho);

}  // namespace kalmeo::common
