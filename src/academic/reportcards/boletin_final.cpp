/*
 * Writes fractions as decimal text and works out finals and annual averages in integers, so no
 * result depends on how a binary fraction rounds. RecorreNotas cuts a grade string into
 * two-character slots and yields the sum and count that ValorPonderadoLinea takes. FinalCombinada
 * is FinalCiencias with an absent third mean. The averages return nothing, not zero, when there is
 * no grade to count. TextoFraccion does the last rounding for weighted values and attendance.
 */
#include "academic/reportcards/boletin_final.h"

#include <cstdlib>

namespace kalmeo::academic {

QString TextoFraccion(qint64 numerador, qint64 denominador, int decimales)
{
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    qint64 escala = 1;
    for (int i = 0; i < decimales; ++i)
        escala *= 10;
    const bool negativo = numerador < 0;
    // For 87 / 20 with one decimal, n is 870 and (1740 + 20) / 40 gives 44, printed 4,4. The
    // denominator must not be zero.
    const qint64 n = std::llabs(numerador) * escala;
    const qint64 unidades = (2 * n + denominador) / (2 * denominador);  // half away from zero
    QString texto = QString::number(unidades / escala);
    if (decimales > 0)
        texto += QLatin1Char(',') + QStringLiteral("%1").arg(unidades % escala, decimales, 10, QLatin1Char('0'));
    // -1 / 1000 at two decimals rounds to 0, so the minus is dropped.
    return negativo && unidades != 0 ? QLatin1Char('-') + texto : texto;
}

int DecimasRanura(QStringView ranura)
{
    int valor = 0;
    for (QChar c : ranura) {
        if (c == QLatin1Char(' '))
            continue;
        // isDigit also accepts digits of other scripts, which the subtraction below would misread.
        if (!(c.isDigit() && c.unicode() < 128))
            break;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor;
}

RecorridoNotas RecorreNotas(const QString& nota)
{
    RecorridoNotas r;
    for (int k = 1; k <= kRanurasFinal && 2 * (k - 1) < nota.size(); ++k) {
        const int d = DecimasRanura(QStringView(nota).mid(2 * (k - 1), 2));
        if (d == 0)
            continue;
        r.notas.push_back({k, d});
        r.suma += d;
        ++r.cuenta;
    }
    return r;
}

std::optional<QString> ValorPonderadoLinea(int sumaDecimas, int cuenta, int porcentaje)
{
    if (cuenta <= 0)
        return std::nullopt;
    // mean cut to tenths (t / 10) times porcentaje / 100: t * porcentaje thousandths.
    const qint64 media = sumaDecimas / cuenta;
    return TextoFraccion(media * porcentaje, 1000, 2);
}

std::optional<int> FinalCombinada(int p1, int p2)
{
    return FinalCiencias(p1, p2, 0);
}

std::optional<int> FinalCiencias(int p1, int p2, int p3)
{
    // The means printed "0.0": half away from zero.
    if (p1 > 0 && p2 > 0 && p3 > 0)
        return (2 * (p1 + p2 + p3) + 3) / 6;
    if (p1 > 0 && p2 > 0)
        return (p1 + p2 + 1) / 2;
    if (p1 > 0 && p2 == 0)
        return p1;
    // A second mean of exactly 10 tenths, alone, gives nothing.
    if (p1 == 0 && p2 > 10)
        return p2;
    return std::nullopt;
}

std::optional<int> PromedioAnual(qint64 suma, int cuenta, ReglaPromedioAnual regla)
{
    if (cuenta <= 0)
        return std::nullopt;
    // 646 over 10 gives 64 here and 65 below.
    if (regla == ReglaPromedioAnual::Trunca)
        return static_cast<int>(suma / cuenta);
    return static_cast<int>((2 * suma + cuenta) / (2 * cuenta));
}

bool NombreConTexto(const QString& nombre, const QString& texto)
{
    return !texto.isEmpty() && nombre.toUpper().contains(texto.toUpper());
}

QString TextoAsistenciaFinal(const std::optional<SumaAsistencia>& suma)
{
    if (!suma)
        return QStringLiteral("100%");
    if (suma->registrados == 0)
        return {};
    return TextoFraccion(suma->asistidos * 100, suma->registrados, 1) + QLatin1Char('%');
}

}  // namespace kalmeo::academic
