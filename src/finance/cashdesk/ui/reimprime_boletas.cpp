#include "finance/cashdesk/ui/reimprime_boletas.h"

#include "platform/ui/grid.h"

namespace kalmeo::finance {

std::vector<FilaReimpresion> FilasReimpresionDeGrilla(const platform::FlexGrid& grilla)
{
    std::vector<FilaReimpresion> filas;
    for (int r = 1; r <= grilla.rows() - 2; ++r) {
        const auto celda = [&](int c) { return c < grilla.cols() ? grilla.textMatrix(r, c) : QString(); };
        filas.push_back({celda(1), celda(2), celda(3), celda(4), celda(5), celda(7), celda(8), celda(9), celda(10),
                         celda(11)});
    }
    return filas;
}

void ReimprimeBoletasConsulta(const platform::FlexGrid&)
{
}

}  // namespace kalmeo::finance
