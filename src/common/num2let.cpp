/*
 * Writes an amount in Spanish words followed by its currency. The setter keeps only values that
 * read as numbers, and ALetra drops the sign, reduces the value to the digits of its whole part
 * and walks them from left to right. Integers, floating-point values and texts all pass through
 * that one digit string, so the wording never depends on the type the amount came in. Decimals are
 * cut, never rounded or written.
 */
#include "common/num2let.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace kalmeo::common {

namespace {

// The whole part of a numeric text, as decimal digits without sign; nullopt for a text that is no
// number. Both forms the program meets are taken: the workstation's ("1.234,5", "1,5E3": "."
// groups thousands, "," starts the decimals) and the server's ("125000.00", "4.5", "1e3"). A "."
// followed by groups of exactly three digits is a thousands point, as typed; any other "." is the
// server's decimal point.
std::optional<QString> cifrasDeTexto(const QString& texto)
{
    static const QRegularExpression local(
        QStringLiteral(R"(^[+-]?(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?(?:[eE]([+-]?\d+))?$)"));
    static const QRegularExpression servidor(
        QStringLiteral(R"(^[+-]?(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$)"));
    const QString t = texto.trimmed();
    // The order matters: "1.234" fits both patterns, and trying the local one first reads it as
    // 1234 instead of 1 with decimals.
    QRegularExpressionMatch m = local.match(t);
    if (!m.hasMatch())
        m = servidor.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString entera = m.captured(1).remove(u'.');
    const QString decimales = m.captured(2);
    // Every part of the patterns is optional, so "", "+", "," and "e5" get this far; without a
    // digit they are no number.
    if (entera.isEmpty() && decimales.isEmpty())
        return std::nullopt;
    bool ok = true;
    const int exponente = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt(&ok);
    // Past a thousand billions there are no words; a wider exponent is no amount.
    if (!ok || exponente > 40 || exponente < -40)
        return std::nullopt;
    const QString cifras = entera + decimales;
    // How many digits of `cifras` lie left of the decimal mark once the exponent has moved it.
    // "1,5E3" gives 1 + 3 = 4, so "15" is filled out to "1500"; "1.234,5" gives 4, so "12345" is
    // cut to "1234". At zero or below, as for ",5", no whole part is left.
    const qsizetype coma = entera.size() + exponente;
    if (coma <= 0)
        return QStringLiteral("0");
    QString resultado = coma >= cifras.size() ? cifras + QString(coma - cifras.size(), u'0') : cifras.left(coma);
    qsizetype ceros = 0;
    while (ceros < resultado.size() - 1 && resultado.at(ceros) == u'0')
        ++ceros;
    resultado.remove(0, ceros);
    return resultado.isEmpty() ? QStringLiteral("0") : resultado;
}

bool esEntero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool esSinSigno(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Infinities and NaN are refused, and so are types outside these, such as bool or an empty
// variant.
bool esNumerico(const QVariant& v)
{
    if (esEntero(v))
        return true;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::isfinite(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return cifrasDeTexto(v.toString()).has_value();
    return false;
}

QVariant valorAbsoluto(const QVariant& v)
{
    // Unsigned values leave before toLongLong(), which would turn those above the signed maximum
    // negative.
    if (v.isNull() || esSinSigno(v))
        return v;
    if (esEntero(v)) {
        const qlonglong x = v.toLongLong();
        if (x >= 0)
            return v;
        // The lowest 64-bit value has no positive signed counterpart and negating it would
        // overflow; the unsigned subtraction gives 9223372036854775808.
        if (x == std::numeric_limits<qlonglong>::min())
            return QVariant::fromValue<qulonglong>(0ULL - static_cast<qulonglong>(x));
        return QVariant::fromValue<qlonglong>(-x);
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::fabs(v.toDouble());
    QString t = v.toString().trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t.remove(0, 1);
    return t;
}

// Decimal digits of the whole part of a non-negative amount, without leading zeros.
QString cifrasEnteras(const QVariant& v)
{
    // Expects the sign to be gone already: a negative integer would wrap in toULongLong().
    // Floating-point values are truncated first because formatting with no decimals rounds, and
    // 1.9 would come out as "2".
    QString cifras;
    if (v.isNull())
        cifras = QStringLiteral("0");
    else if (esEntero(v))
        cifras = QString::number(v.toULongLong());
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        cifras = QString::number(std::trunc(v.toDouble()), 'f', 0);
    else
        cifras = cifrasDeTexto(v.toString()).value_or(QStringLiteral("0"));

    qsizetype ceros = 0;
    while (ceros < cifras.size() - 1 && cifras.at(ceros) == u'0')
        ++ceros;
    cifras.remove(0, ceros);
    return cifras.isEmpty() ? QStringLiteral("0") : cifras;
}

bool terminaEn(const QString& texto, QStringView final)
{
    return texto.endsWith(final, Qt::CaseInsensitive);
}

}  // namespace

clsNum2Let::clsNum2Let()
{
    CargaPalabras();
    moneda_ = QStringLiteral("pesos");
}

void clsNum2Let::CargaPalabras()
{
    // Row is the digit minus one; column is the place from the right modulo 3: 0 hundreds, 1
    // units, 2 tens. ALetra indexes it that way, so the columns can't be reordered alone.
    palabras_ = {{
        {QStringLiteral("Ciento"), QStringLiteral("Un"), QStringLiteral("Diez")},
        {QStringLiteral("Doscientos"), QStringLiteral("Dos"), QStringLiteral("Veinte")},
        {QStringLiteral("Trescientos"), QStringLiteral("Tres"), QStringLiteral("Treinta")},
        {QStringLiteral("Cuatrocientos"), QStringLiteral("Cuatro"), QStringLiteral("Cuarenta")},
        {QStringLiteral("Quinientos"), QStringLiteral("Cinco"), QStringLiteral("Cincuenta")},
        {QStringLiteral("Seiscientos"), QStringLiteral("Seis"), QStringLiteral("Sesenta")},
        {QStringLiteral("Setecientos"), QStringLiteral("Siete"), QStringLiteral("Setenta")},
        {QStringLiteral("Ochocientos"), QStringLiteral("Ocho"), QStringLiteral("Ochenta")},
        {QStringLiteral("Novecientos"), QStringLiteral("Nueve"), QStringLiteral("Noventa")},
    }};
}

void clsNum2Let::setNumero(const QVariant& valor)
{
    // A value that is no number is ignored without notice, and the previous amount stays.
    if (esNumerico(valor))
        numero_ = valor;
}

QVariant clsNum2Let::Numero() const
{
    return numero_;
}

QString clsNum2Let::Moneda() const
{
    return moneda_;
}

void clsNum2Let::setMoneda(const QString& moneda)
{
    moneda_ = moneda;
}

// Changes the object: afterwards Numero() returns the amount without its sign.
QString clsNum2Let::ALetra()
{
    numero_ = valorAbsoluto(numero_);
    const QString cifras = cifrasEnteras(numero_);
    const qsizetype n = cifras.size();

    // Past a thousand billions there are no scale words; such an amount is written in figures.
    if (n > 18)
        return cifras + u' ' + moneda_.toLower();

    static const std::array<QString, 5> kOnceAQuince{QStringLiteral("Once "), QStringLiteral("Doce "), QStringLiteral("Trece "),
                                                     QStringLiteral("Catorce "), QStringLiteral("Quince ")};
    // For 1234 the text grows as "Un mil ", "Doscientos ", "Treinta ", "y Cuatro ". Each word ends
    // in one space, which the chops and ending tests below rely on.
    QString t;
    for (qsizetype j = 1; j <= n; ++j) {
        const int digito = cifras.at(j - 1).unicode() - u'0';
        const qsizetype p = n - j + 1;
        // `p` counts places from the right, starting at 1, so 1 is the units of a group of three,
        // 2 its tens and 0 its hundreds.
        const int lugar = static_cast<int>(p % 3);
        bool escrito = false;

        // The tens word is already in `t` when the units digit arrives, so irregular pairs are
        // mended backwards. A leading units digit has no tens before it.
        if (lugar == 1 && p < n) {
            const int par = (cifras.at(j - 2).unicode() - u'0') * 10 + digito;
            if (par == 0) {
                // An exact hundred: 100000 turns "Ciento " into "Cien " before "mil " is added.
                // The 7 is the length of "Ciento " with its space.
                if (terminaEn(t, u"Ciento ")) {
                    t.chop(7);
                    t += u"Cien ";
                }
            } else if (par >= 11 && par <= 15) {
                t.chop(5);  // "Diez "
                t += kOnceAQuince[par - 11];
                // The pair is complete, so the units word must not follow: 15 is "Quince ", not
                // "Quince Cinco ".
                escrito = true;
            } else if (par >= 16 && par <= 19) {
                // 16 goes from "Diez " to "Dieci", and the units word then joins without a space.
                t.chop(2);  // "z " of "Diez"
                t += u"ci";
            } else if (par >= 21 && par <= 29) {
                t.chop(2);  // "e " of "Veinte"
                t += u"i";
            } else if (par / 10 != 0 && digito != 0) {
                t += u"y ";
            }
        }

        if (!escrito && digito != 0)
            t += palabras_[digito - 1][lugar] + u' ';

        // A group of zeros after a larger scale word writes nothing, not even its scale word.
        switch (p) {
        // In 1000000 the thousands are all zeros and `t` still ends in "millones ", so "mil " is
        // left out.
        case 4:
        case 16:
            if (!terminaEn(t, u"millones ") && !terminaEn(t, u"millardos ")
                && !terminaEn(t, u"billones "))
                t += u"mil ";
            break;
        case 7:
            if (!terminaEn(t, u"millardos ") && !terminaEn(t, u"billones "))
                t += u"millones ";
            break;
        case 10:
            if (!terminaEn(t, u"billones "))
                t += u"millardos ";
            break;
        case 13:
            // Needs no test: with at most 18 digits and a leading digit that isn't zero, some word
            // always stands before it.
            t += u"billones ";
            break;
        default:
            break;
        }
    }

    // The words were added with capitals; only the first letter keeps its own. The size test keeps
    // front() off an empty text.
    if (t.size() > 1)
        t = t.front() + t.mid(1).toLower();
    return t + moneda_.toLower();
}

}  // namespace kalmeo::common
