/*
 * Greedy word wrap: words gather in one pending line, which is flushed when the next word would
 * pass the width.
 */
#include "common/texto_impreso.h"

#include <utility>

namespace kalmeo::common {

QStringList PartePorPalabras(const QString& texto, int ancho)
{
    if (texto.size() <= ancho)
        return {texto};
    QStringList lineas;
    QString actual;
    for (QString palabra : texto.split(u' ', Qt::SkipEmptyParts)) {
        // With ancho 4, "ab abcdefghij" gives "ab", "abcd" and "efgh"; "ij" stays over and becomes
        // the pending line, so later words can still join it.
        while (palabra.size() > ancho) {
            if (!actual.isEmpty())
                lineas << std::exchange(actual, QString());
            lineas << palabra.left(ancho);
            palabra.remove(0, ancho);
        }
        if (palabra.isEmpty())
            continue;
        if (actual.isEmpty())
            actual = palabra;
        else if (actual.size() + 1 + palabra.size() <= ancho)
            actual += u' ' + palabra;
        else
            lineas << std::exchange(actual, palabra);
    }
    if (!actual.isEmpty())
        lineas << actual;
    return lineas;
}

}  // namespace kalmeo::common
