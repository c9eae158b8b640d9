/*
 * Copies a grid of texts into a sheet, row for row, moving the columns sideways by a given offset.
 */
#include "reports/hoja_grilla.h"

namespace kalmeo::reports {

platform::SheetModel HojaDeGrilla(const std::vector<QStringList>& grilla, int desplazamiento, int primeraColumna)
{
    platform::SheetModel hoja;
    if (grilla.empty())
        return hoja;
    const QStringList& encabezados = grilla.front();
    // Starts at 1, so the heading of grid column 0 is never written, even when its cells are.
    for (int c = 1; c < encabezados.size(); ++c) {
        // A blank heading is still written, as typed.
        platform::SheetModel::Cell& celda = hoja.cell(0, c + desplazamiento);
        celda.format.bold = true;
        celda.format.size = 12;
        hoja.setTyped(0, c + desplazamiento, encabezados.at(c));
    }
    // primeraColumna + desplazamiento must not fall below 0: HojaCuartos passes 1 and -1, which
    // puts grid column 1 in sheet column 0.
    for (size_t r = 1; r < grilla.size(); ++r)
        for (int c = primeraColumna; c < grilla[r].size(); ++c) {
            const QString& texto = grilla[r].at(c);
            if (texto != QLatin1String("Null"))
                hoja.setTyped(static_cast<int>(r), c + desplazamiento, texto);
        }
    return hoja;
}

platform::SheetModel HojaCuartos(const std::vector<QStringList>& grilla)
{
    platform::SheetModel hoja = HojaDeGrilla(grilla, -1, 1);
    hoja.border(0, 0, 0, 13, 0xFF0000);
    return hoja;
}

}  // namespace kalmeo::reports
