#pragma once
// The current account's grids keep the widths they were given and widen a column where a text of
// the workstation's font would not show whole: the grid's own texts, headings included, and the
// widest a column shows of a family's year (`muestras`, by column), so a window can open wide
// enough before anything is listed.

#include <QStringList>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

void EnsanchaColumnas(platform::FlexGrid& grilla, const QStringList& muestras = {});

}  // namespace kalmeo::finance
