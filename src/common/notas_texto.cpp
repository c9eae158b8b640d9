#include "common/notas_texto.h"

#include <array>

namespace kalmeo::common {

QString TextoDecimas(int decimas)
{
    // A grade window shows thousands of them at each load: the texts of 0,0 to 9,9 are made once
    // and shared.
    static const std::array<QString, 100> hechos = [] {
        std::array<QString, 100> t;
        for (int d = 0; d < 100; ++d)
            t[static_cast<size_t>(d)] = QString::number(d / 10) + QLatin1Char(',') + QString::number(d % 10);
        return t;
    }();
    if (decimas >= 0 && decimas < 100)
        return hechos[static_cast<size_t>(decimas)];
    return QString::number(decimas / 10) + QLatin1Char(',') + QString::number(decimas % 10);
}

QString TextoPromedioCortado(long long sumaDecimas, long long cuenta)
{
    if (cuenta <= 0 || sumaDecimas <= 0)
        return TextoDecimas(0);
    return TextoDecimas(static_cast<int>(sumaDecimas / cuenta));
}

}  // namespace kalmeo::common
