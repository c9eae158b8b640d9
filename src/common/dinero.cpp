/*
 * Reads, rounds, adds and prints amounts held as scaled 64-bit integers. Text comes in by two
 * separate paths: leeDecimal takes the server's form, with "." as the decimal mark, and
 * leeTecleado takes what a user typed, with the separators it is given. Sums, products and
 * rounding work in 128 bits and come back through enRango, which throws instead of wrapping round.
 * A bad column value is thrown as DbError, while a bad typed amount comes back as a reason inside
 * MontoTecleado.
 */
#include "common/dinero.h"

#include "platform/values.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kalmeo::common {

using platform::DbError;

namespace {

// Held in 128 bits so that comparisons with wider values, and kMaximo + 1 in leeDecimal, can't
// overflow.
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
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value; the limit of 128 keeps only ASCII ones.
    for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i, ++digitosEnteros) {
        valor = valor * 10 + (texto[i].unicode() - u'0');
        // One more than the maximum is let through because the sign is applied later:
        // 9223372036854775808 is valid when negative. Stopping here also keeps a long run of
        // digits from overflowing the 128 bits.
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
            // Digits beyond the scale are accepted only when zero: with no decimals "1500.00"
            // reads as 1500, while "12.7" is refused.
            if (digitosFraccion < decimales) {
                valor = valor * 10 + d;
            } else if (d != 0) {
                return std::nullopt;  // a part smaller than the unit
            }
            ++digitosFraccion;
        }
    }
    // Refuses leftover characters and texts without a digit, such as "", "-" or "."; ".5" and "5."
    // do pass.
    if (i != texto.size() || (digitosEnteros == 0 && digitosFraccion == 0))
        return std::nullopt;
    // Fills the places the text left out: "2.5" with four decimals arrives as 25 and becomes
    // 25000.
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
    // NULL has its own SQLSTATE, 22002; below, 22003 means out of range and 22018 text that can't
    // be read as this amount.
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
    // With the denominator positive, the remainder's sign is the numerator's and the comparison
    // with the half below needs only one case.
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    __int128 cociente = numerador / denominador;  // toward zero
    const __int128 resto = numerador % denominador;
    if (resto != 0 && regla != Redondeo::Trunca) {
        // Comparing twice the remainder with the denominator finds the half exactly, without
        // fractions. For -5/2 the quotient is -2 and the doubled remainder 2 equals the
        // denominator: MitadPar keeps the even -2, MitadArriba gives -3.
        const __int128 doble = (resto < 0 ? -resto : resto) * 2;
        // The sign comes from the numerator because the quotient may be 0: -3/4 has quotient 0 and
        // must round to -1.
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

QString Pesos::textoMiles() const
{
    // The sign is taken off before grouping and put back at the end; otherwise "-150" would get a
    // separator right after the minus. Working on the text also avoids negating the lowest 64-bit
    // value.
    QString digitos = QString::number(valor_);
    if (valor_ < 0)
        digitos.remove(0, 1);
    const QChar miles = Separadores::DeLaEstacion().miles;
    // Going from right to left keeps the positions still to come valid: 1250000 gets its
    // separators at 4 and then at 1.
    for (int i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, miles);
    return valor_ < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString ConMiles(const QString& texto)
{
    const std::optional<Pesos> valor = Pesos::deTexto(texto);
    return valor ? valor->textoMiles() : texto;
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
    // Widened before negating, since the lowest 64-bit value has no positive counterpart; enRango
    // then throws for it.
    return Pesos(enRango(-static_cast<__int128>(valor_)));
}

Pesos Pesos::operator*(qint64 veces) const
{
    return Pesos(enRango(static_cast<__int128>(valor_) * veces));
}

Pesos Pesos::Porcion(qint64 numerador, qint64 denominador, Redondeo regla) const
{
    // The product is exact in 128 bits and rounded only once: 10010 × 75 / 1000 is 750.75, giving
    // 751 by either half rule and 750 with Trunca.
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
    // The sign is printed apart from the digits because the whole part may be 0: -5000 has to come
    // out as "-0.5000". The fraction is padded to four places, so 5 is "0.0005".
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
    // Both factors are scaled by 10000, so the product carries the scale twice and is divided by
    // its square. 2.5 UF at 39512.34 is 25000 × 395123400 / 10^8 = 98780.85, which rounds to
    // 98781.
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

// --- Typed amounts -----------------------------------------------------------------------------------

Separadores Separadores::DeLaEstacion()
{
    return {platform::decimalSeparator(), platform::thousandsSeparator()};
}

namespace {

constexpr int kMaximoDigitosEnteros = 15;

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct LecturaTecleada {
    std::optional<qint64> valor;  // scaled by 10^escala
    QString problema;
};

// `decimales` is how many the amount may have; the value comes scaled by 10^escala.
LecturaTecleada leeTecleado(const QString& texto, int decimales, int escala, const Separadores& sep)
{
    // The sample amount shown in refusals uses the caller's separator, with any kind of blank
    // shown as a plain one.
    const QString miles = QStringLiteral("30") + (sep.miles.isSpace() ? QChar(u' ') : sep.miles) + QStringLiteral("000");
    auto rechazo = [](const QString& problema) { return LecturaTecleada{std::nullopt, problema}; };
    const auto noEsNumero = [&] {
        return rechazo(QStringLiteral("no es un número; escríbalo con dígitos, por ejemplo %1 o 30000").arg(miles));
    };
    const auto milesFueraDeLugar = [&] {
        return rechazo(QStringLiteral("tiene separadores de miles fuera de lugar; los miles se separan de a tres "
                                      "cifras, por ejemplo %1")
                           .arg(miles));
    };

    qsizetype i = 0;
    bool negativo = false;
    if (texto.startsWith(u'-') || texto.startsWith(u'+')) {
        negativo = texto.front() == u'-';
        ++i;
    }
    // A digit must follow the sign directly, so "- 5" and ",5" are refused.
    if (i >= texto.size() || !esDigito(texto.at(i)))
        return noEsNumero();
    // The whole part in groups, split where a thousands separator or a blank stands.
    QStringList grupos{QString()};
    std::optional<bool> separaConBlanco;  // the kind of separator the amount groups with
    bool conDecimales = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (esDigito(c)) {
            grupos.last() += c;
        } else if (c == sep.decimal) {
            conDecimales = true;
            ++i;
            break;
        } else if (c == sep.miles || c.isSpace()) {
            // When the thousands separator is itself a blank, every blank counts as the same kind.
            // Otherwise mixing them, as in "1.234 567", is refused.
            const bool blanco = c.isSpace() || sep.miles.isSpace();
            if (separaConBlanco && *separaConBlanco != blanco)
                return milesFueraDeLugar();
            separaConBlanco = blanco;
            grupos << QString();
        } else {
            return noEsNumero();
        }
    }
    QString fraccion;
    for (; i < texto.size(); ++i) {
        if (!esDigito(texto.at(i)))
            return noEsNumero();
        fraccion += texto.at(i);
    }
    QString entero = grupos.join(QString());
    if (entero.isEmpty() || (conDecimales && fraccion.isEmpty()))
        return noEsNumero();
    // A single group may have any length, so "30000" passes. With separators the first group has
    // one to three digits and the others exactly three: "1.23.4" fails at "23", and "1." at its
    // empty last group.
    for (qsizetype g = 0; g < grupos.size() && grupos.size() > 1; ++g)
        if (g == 0 ? (grupos[g].isEmpty() || grupos[g].size() > 3) : grupos[g].size() != 3)
            return milesFueraDeLugar();
    // Counts the digits as typed, zeros included, unlike leeDecimal: "150,000" with a decimal
    // comma is refused for pesos instead of being read as 150.
    if (fraccion.size() > decimales) {
        if (decimales == 0)
            return rechazo(QStringLiteral("tiene una fracción de peso; los montos en pesos son enteros, sin decimales"));
        return rechazo(decimales == 1 ? QStringLiteral("tiene más de un decimal")
                                      : QStringLiteral("tiene más de %1 decimales").arg(decimales));
    }
    // Leading zeros don't count towards the fifteen digits; one is kept so that "000" reads as 0.
    while (entero.size() > 1 && entero.front() == u'0')
        entero.remove(0, 1);
    if (entero.size() > kMaximoDigitosEnteros)
        return rechazo(QStringLiteral("es demasiado grande"));
    __int128 valor = entero.toLongLong();
    // Appends one digit per place of the scale, with zeros for those not typed: "2,5" at scale 4
    // goes 2, 25, 250, 2500, 25000.
    for (int d = 0; d < escala; ++d)
        valor = valor * 10 + (d < fraccion.size() ? fraccion.at(d).unicode() - u'0' : 0);
    // Still needed after the digit limit: fifteen nines scaled by 10^4 exceed 64 bits.
    if (valor > kMaximo)
        return rechazo(QStringLiteral("es demasiado grande"));
    return {static_cast<qint64>(negativo ? -valor : valor), QString()};
}

template <typename T, typename Hacer>
MontoTecleado<T> tecleado(const QString& texto, int decimales, int escala, const Separadores& sep, Hacer hacer)
{
    // Blank input leaves both monto and problema unset, which is what vacio() tests; any other
    // input sets exactly one of them. `hacer` builds the amount from the integer already scaled by
    // 10^escala.
    MontoTecleado<T> r;
    r.texto = texto.trimmed();
    if (r.texto.isEmpty())
        return r;
    const LecturaTecleada l = leeTecleado(r.texto, decimales, escala, sep);
    r.problema = l.problema;
    if (l.valor)
        r.monto = hacer(*l.valor);
    return r;
}

}  // namespace

MontoTecleado<Pesos> LeeMontoTecleado(const QString& texto, const Separadores& sep)
{
    return tecleado<Pesos>(texto, 0, 0, sep, [](qint64 v) { return Pesos(v); });
}

MontoTecleado<UF> LeeUFTecleada(const QString& texto, int decimales, const Separadores& sep)
{
    // The clamp keeps the permitted decimals within the scale; a fifth one would pass the check
    // and then be dropped by the scaling loop.
    return tecleado<UF>(texto, std::clamp(decimales, 0, UF::kDecimales), UF::kDecimales, sep,
                        [](qint64 v) { return UF::DesdeDiezmilesimas(v); });
}

QString PatronMontoTecleado(bool conSigno)
{
    const Separadores sep = Separadores::DeLaEstacion();
    // Filters characters only, so "1.23.4" gets through and is left for the reader to refuse. The
    // separators are escaped because they stand inside a character class.
    return QStringLiteral("[0-9\\s%1%2%3]*")
        .arg(QRegularExpression::escape(QString(sep.decimal)), QRegularExpression::escape(QString(sep.miles)),
             conSigno ? QStringLiteral("\\-") : QString());
}

QString MensajeMontoTecleado(const QString& campo, const QString& texto, const QString& problema)
{
    if (problema.isEmpty())
        return QStringLiteral("Debe ingresar el monto de «%1».").arg(campo);
    const QString mostrado = texto.size() > 40 ? texto.left(40) + QStringLiteral("…") : texto;
    // All three texts go in one arg call, so a "%1" typed by the user isn't taken for a
    // placeholder.
    return QStringLiteral("El monto de «%1» no es válido: \"%2\" %3.").arg(campo, mostrado, problema);
}

}  // namespace kalmeo::common
