/*
 * Measures each column's texts in pixels, adds one letter M of margin and widens the column in
 * twips, never narrowing it.
 */
#include "finance/collection/ui/ensancha_columnas.h"

#include "platform/ui/grid.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace kalmeo::finance {

void EnsanchaColumnas(platform::FlexGrid& g, const QStringList& muestras)
{
    const QFontMetrics datos(g.font());
    const QFontMetrics titulos(g.horizontalHeader()->font());
    const int margen = datos.horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < g.cols(); ++c) {
        // A column beyond the end of muestras yields an empty string, so its width starts at 0.
        int ancho = datos.horizontalAdvance(muestras.value(c));
        for (int r = 0; r < g.rows(); ++r)
            ancho = std::max(ancho, (r < g.fixedRows() ? titulos : datos).horizontalAdvance(g.textMatrix(r, c)));
        const int twips = platform::FlexGrid::pixelsToTwips(ancho + margen, g.logicalDpiX());
        if (twips > g.colWidth(c))
            g.setColWidth(c, twips);
    }
}

}  // namespace kalmeo::finance
