#pragma once
// The cash-desk windows' lists: a grid that always ends in an empty row, new rows going in front of
// it.

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// Empties the grid to its header and the empty last row, with that format and column widths.
void ReiniciaGrillaCaja(platform::FlexGrid* g, const QString& formato, const std::vector<int>& anchos);
// Adds a row in front of the empty last one; returns its number.
int AgregaFilaCaja(platform::FlexGrid* g, const QStringList& celdas);
// Widens each shown column, in the grid's own type, to hold its heading and the sample value of
// that column whole.
void EnsanchaGrillaCaja(platform::FlexGrid* g, const QStringList& ejemplos);
// The same, each column to its widest cell.
void EnsanchaGrillaCajaASusCeldas(platform::FlexGrid* g);

}  // namespace kalmeo::finance
