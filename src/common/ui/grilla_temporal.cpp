#include "common/ui/grilla_temporal.h"

#include "platform/ui/grid.h"

namespace kalmeo::common {

void CopiaGrillaTemporal(const platform::FlexGrid& grilla, qint32 filas, const QString& rutaRelativa,
                         const QString& tabla)
{
    const int columnas = grilla.cols();
    std::vector<QStringList> celdas;
    celdas.reserve(static_cast<size_t>(qMax(filas, 0)));
    for (qint32 r = 1; r <= filas; ++r) {
        QStringList fila;
        fila.reserve(columnas);
        for (int c = 0; c < columnas; ++c)
            fila << grilla.textMatrix(r, c);
        celdas.push_back(std::move(fila));
    }
    CopiaFilasTemporal(celdas, columnas, rutaRelativa, tabla);
}

void CopiaGrillaTemporal2(const platform::FlexGrid& grilla, qint32 filas, const QString& rutaRelativa,
                          const QString& tabla)
{
    CopiaGrillaTemporal(grilla, filas, rutaRelativa, tabla);
}

}  // namespace kalmeo::common
