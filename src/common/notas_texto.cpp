#include "common/notas_texto.h"

namespace kalmeo::common {

QString TextoDecimas(int decimas)
{
    return QString::number(decimas / 10) + QLatin1Char(',') + QString::number(decimas % 10);
}

QString TextoPromedioCortado(long long sumaDecimas, long long cuenta)
{
    if (cuenta <= 0 || sumaDecimas <= 0)
        return TextoDecimas(0);
    return TextoDecimas(static_cast<int>(sumaDecimas / cuenta));
}

}  // namespace kalmeo::common
