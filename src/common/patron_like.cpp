/*
 * Builds LIKE patterns in two steps: the search form picks prefix or contains, then the builder
 * escapes the text and adds the wildcards.
 */
#include "common/patron_like.h"

namespace kalmeo::common {

QString PatronLike(const QString& texto, Coincidencia coincidencia)
{
    QString escapado;
    escapado.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        // "!" is doubled as well: "5!%" as a prefix gives "5!!!%%".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escapado += QLatin1Char('!');
        escapado += c;
    }
    return coincidencia == Coincidencia::Prefijo ? escapado + QLatin1Char('%')
                                                 : QLatin1Char('%') + escapado + QLatin1Char('%');
}

QString PatronBusqueda(const QString& texto)
{
    const bool contiene = texto.startsWith(QLatin1Char('%'));
    // The leading "%" is dropped before escaping: "%paz" gives "%paz%".
    return PatronLike(contiene ? texto.mid(1) : texto, contiene ? Coincidencia::Contiene : Coincidencia::Prefijo);
}

}  // namespace kalmeo::common
