#include "data/columnas.h"

namespace kalmeo::data {

QString cortaAColumna(const QString& texto, int ancho)
{
    if (ancho <= 0)
        return {};
    qsizetype i = 0;
    int caracteres = 0;
    while (i < texto.size() && caracteres < ancho) {
        i += texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate() ? 2 : 1;
        ++caracteres;
    }
    return texto.left(i);
}

}  // namespace kalmeo::data
