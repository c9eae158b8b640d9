#include "common/dinero.h"

#include <limits>
#include <stdexcept>

namespace kalmeo::common {

using platform::DbError;

namespace {

constexpr __int128 kMaximo = std::numeric_limits<qint64>::max();
constexpr __int128 kMinimo = std::numeric_limits<qint64>::min();

qint64 enRango(__int128 valor)
{
    if (valor > kMaximo || valor < kMinimo)
        throw std::overflow_error("El monto excede el máximo que el programa puede guardar");
    return static_cast<qint64>(valor);
}

// An exact decimal text: sign, digits, an optional "." and digits. The value scaled by 10^decimales,
// or nullopt when the text is not such a number, has more decimals than that (other than zeros), or
// does not fit in 64 bits. `fueraDeRango` tells the last case apart.
std::optional<qint64> leeDecimal(const QString& entrada, int decimales, bool* fueraDeRango = nullptr)
{
    if (fueraDeRango)
        *fueraDeRango = false;
    const QString texto = entrada.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    __int128 valor = 0;
    int digitosEnteros = 0;
    for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i, ++digitosEnteros) {
        valor = valor * 10 + (texto[i].unicode() - u'0');
        if (valor > kMaximo + 1) {
            if (fueraDeRango)
                *fueraDeRango = true;
            return std::nullopt;
        }
    }
    int digitosFraccion = 0;
    if (i < texto.size() && texto[i] == u'.') {
        ++i;
        for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i) {
            const int d = texto[i].unicode() - u'0';
            if (digitosFraccion < decimales) {
                valor = valor * 10 + d;
            } else if (d != 0) {
                return std::nullopt;  // a part smaller than the unit
            }
            ++digitosFraccion;
        }
    }
    if (i != texto.size() || (digitosEnteros == 0 && digitosFraccion == 0))
        return std::nullopt;
    for (int k = std::min(digitosFraccion, decimales); k < decimales; ++k)
        valor *= 10;
    if (negativo)
        valor = -valor;
    if (valor > kMaximo || valor < kMinimo) {
        if (fueraDeRango)
            *fueraDeRango = true;
        return std::nullopt;
    }
    return static_cast<qint64>(valor);
}

qint64 leeCampo(const platform::Field& campo, int decimales, const char* tipo)
{
    if (campo.isNull())
        throw DbError(QStringLiteral("22002"), 0, QStringLiteral("El monto %1 no tiene valor (NULL)").arg(QLatin1String(tipo)));
    bool fuera = false;
    const QString texto = campo.toString();
    const std::optional<qint64> valor = leeDecimal(texto, decimales, &fuera);
    if (!valor)
        throw DbError(fuera ? QStringLiteral("22003") : QStringLiteral("22018"), 0,
                      QStringLiteral("\"%1\" no es un monto %2 válido").arg(texto, QLatin1String(tipo)));
    return *valor;
}

}  // namespace

qint64 Redondea(__int128 numerador, __int128 denominador, Redondeo regla)
{
    if (denominador == 0)
        throw std::domain_error("División por cero al redondear un monto");
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    __int128 cociente = numerador / denominador;  // toward zero
    const __int128 resto = numerador % denominador;
    if (resto != 0 && regla != Redondeo::Trunca) {
        const __int128 doble = (resto < 0 ? -resto : resto) * 2;
        const int signo = numerador < 0 ? -1 : 1;
        if (doble > denominador)
            cociente += signo;
        else if (doble == denominador) {
            if (regla == Redondeo::MitadArriba || (cociente % 2 != 0))
                cociente += signo;
        }
    }
    return enRango(cociente);
}

// --- Pesos ------------------------------------------------------------------------------------------

Pesos Pesos::deCampo(const platform::Field& campo)
{
    return Pesos(leeCampo(campo, 0, "en pesos"));
}

std::optional<Pesos> Pesos::deCampoONulo(const platform::Field& campo)
{
    if (campo.isNull())
        return std::nullopt;
    return deCampo(campo);
}

std::optional<Pesos> Pesos::deTexto(const QString& texto)
{
    const std::optional<qint64> v = leeDecimal(texto, 0);
    if (!v)
        return std::nullopt;
    return Pesos(*v);
}

Pesos Pesos::operator+(Pesos otro) const
{
    return Pesos(enRango(static_cast<__int128>(valor_) + otro.valor_));
}

Pesos Pesos::operator-(Pesos otro) const
{
    return Pesos(enRango(static_cast<__int128>(valor_) - otro.valor_));
}

Pesos Pesos::operator-() const
{
    return Pesos(enRango(-static_cast<__int128>(valor_)));
}

Pesos Pesos::operator*(qint64 veces) const
{
    return Pesos(enRango(static_cast<__int128>(valor_) * veces));
}

Pesos Pesos::Porcion(qint64 numerador, qint64 denominador, Redondeo regla) const
{
    return Pesos(Redondea(static_cast<__int128>(valor_) * numerador, denominador, regla));
}

// --- UF ---------------------------------------------------------------------------------------------

UF UF::deCampo(const platform::Field& campo)
{
    return DesdeDiezmilesimas(leeCampo(campo, kDecimales, "en UF"));
}

std::optional<UF> UF::deTexto(const QString& texto)
{
    const std::optional<qint64> v = leeDecimal(texto, kDecimales);
    if (!v)
        return std::nullopt;
    return DesdeDiezmilesimas(*v);
}

QString UF::texto() const
{
    const __int128 v = diezmilesimas_;
    const __int128 absoluto = v < 0 ? -v : v;
    const qint64 entero = static_cast<qint64>(absoluto / kEscala);
    const qint64 fraccion = static_cast<qint64>(absoluto % kEscala);
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(entero)
        .arg(fraccion, kDecimales, 10, QLatin1Char('0'));
}

Pesos UF::enPesos(const UF& valorUF, Redondeo regla) const
{
    const __int128 producto = static_cast<__int128>(diezmilesimas_) * valorUF.diezmilesimas_;
    return Pesos(Redondea(producto, static_cast<__int128>(kEscala) * kEscala, regla));
}

UF UF::operator+(UF otro) const
{
    return DesdeDiezmilesimas(enRango(static_cast<__int128>(diezmilesimas_) + otro.diezmilesimas_));
}

UF UF::operator-(UF otro) const
{
    return DesdeDiezmilesimas(enRango(static_cast<__int128>(diezmilesimas_) - otro.diezmilesimas_));
}

}  // namespace kalmeo::common
