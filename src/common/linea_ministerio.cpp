#include "common/linea_ministerio.h"

namespace kalmeo::common {

QString CampoMinisterio(const QString& valor)
{
    QString limpio = valor;
    for (QChar& c : limpio) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return limpio;
}

QString LineaMinisterio(const QStringList& campos)
{
    QStringList limpios;
    limpios.reserve(campos.size());
    for (const QString& c : campos)
        limpios << CampoMinisterio(c);
    return limpios.join(QLatin1Char('\t'));
}

std::optional<PartesRol> PartesRolMinisterio(const QString& guardado)
{
    if (guardado.size() < 2)
        return std::nullopt;
    return PartesRol{guardado.left(guardado.size() - 2), guardado.right(1)};
}

}  // namespace kalmeo::common
