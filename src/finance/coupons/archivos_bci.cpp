/*
 * Builds the bank's coupon records and the names of the files that hold them. Each record joins
 * constants with fields made by digitos, monto and texto, which fix the width of what they return,
 * so the position of every field depends on those before it. Nothing here writes a file or keeps
 * state.
 */
#include "finance/coupons/archivos_bci.h"

#include "common/rut.h"
#include "finance/shared/error_finanzas.h"

#include <algorithm>

namespace kalmeo::finance {

namespace {

// Digits zero-padded to the field.
QString digitos(const QString& valor, int ancho, const char* campo)
{
    const QString v = valor.trimmed();
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. Empty text and a
    // minus sign fail the test too, so a negative amount raises the error.
    const bool soloDigitos = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    if (!soloDigitos || v.size() > ancho)
        throw ErrorFinanzas(numeroError(errores::kCampoExcedido),
                            QStringLiteral("El valor \"%1\" no cabe en el campo %2 (%3 dígitos) del registro del banco.")
                                .arg(valor, QLatin1String(campo))
                                .arg(ancho));
    // With a width of 8, "1234" becomes "00001234", while nine digits have already thrown above.
    return QString(ancho - v.size(), QLatin1Char('0')) + v;
}

QString monto(common::Pesos valor, int ancho, const char* campo)
{
    return digitos(valor.texto(), ancho, campo);
}

// Text cut to the field and blank-padded, one byte per character in the code page: a character
// outside the basic plane counts once and is written as "?", as the code page would.
QString texto(const QString& valor, int ancho)
{
    QString r;
    r.reserve(ancho);
    // Walks code points rather than QChars, so a surrogate pair is never split and takes one
    // position.
    for (char32_t c : valor.toUcs4()) {
        if (r.size() >= ancho)
            break;
        r += c <= 0xFFFF ? QChar(static_cast<char16_t>(c)) : QChar(u'?');
    }
    return r + QString(ancho - r.size(), QLatin1Char(' '));
}

}  // namespace

QString RegistroCabeceraBCI(const CabeceraBCI& c, const QDate& hoy)
{
    // The widths add up to 1+37+8+2+1+9+3+4+2+2+11 = 80. The last field is the year followed by
    // "00": 2025 gives "202500", padded to "00000202500".
    return QStringLiteral("1") +
           texto(QStringLiteral("CONV BCI ") + c.codigoConvenio + QLatin1Char(' ') + c.nombreColegio.toUpper(), 37) +
           digitos(c.cuentaCorriente, 8, "cuenta corriente") + QStringLiteral("10") + QStringLiteral("0") +
           monto(c.arancelBase, 9, "arancel base") + QStringLiteral("000") + hoy.toString(QStringLiteral("MMyy")) +
           QStringLiteral("01") + QStringLiteral("10") +
           digitos(QString::number(hoy.year()) + QStringLiteral("00"), 11, "año");
}

QString RegistroGeneracionBCI(const QString& rutApo, const QString& nombreApo, common::Pesos valor,
                              const QString& numero, const QDate& vencimiento)
{
    // Widths: 1+10+1+20+9+3+3+11+6+2+14 = 80. The RUT is split into number and check digit; the
    // latter goes through texto because it may be a letter.
    return QStringLiteral("2") + digitos(common::RutSinDigito(rutApo), 10, "RUT") + texto(common::DigitoDeRut(rutApo), 1) +
           texto(nombreApo, 20) + monto(valor, 9, "monto") + QStringLiteral("000") + QStringLiteral("001") +
           digitos(numero, 11, "número de cupón") + vencimiento.toString(QStringLiteral("ddMMyy")) +
           QStringLiteral("00") + QString(14, QLatin1Char(' '));
}

QString RegistroEliminacionBCI(const QString& cuentaCorriente, const QString& rutApo, const QString& numero)
{
    // Checked and padded once, then written twice in the record. The coupon number has 10
    // positions here but 11 in the detail record.
    const QString numeroCupon = digitos(numero, 10, "número de cupón");
    return digitos(cuentaCorriente, 12, "cuenta corriente") + QLatin1Char(' ') +
           digitos(common::RutSinDigito(rutApo), 10, "RUT") + QLatin1Char(' ') + texto(common::DigitoDeRut(rutApo), 1) +
           QLatin1Char(' ') + numeroCupon + QLatin1Char(' ') + numeroCupon + QString(33, QLatin1Char(' '));
}

// Other characters are dropped, not replaced: "A/B 1" gives "AB1", so different inputs can give
// the same part.
QString ParteNombreArchivo(const QString& texto)
{
    QString parte;
    for (QChar c : texto) {
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'-')
            parte += c;
    }
    return parte;
}

QString NombreArchivoBCI(const QString& carpeta, const QString& codigoEmpresa, const QDateTime& momento, int agno,
                         TipoArchivoBCI tipo)
{
    const QString codigo = ParteNombreArchivo(codigoEmpresa);
    const char* fin = tipo == TipoArchivoBCI::Generacion    ? "_GEN.bci"
                      : tipo == TipoArchivoBCI::Reimpresion ? "_REI.bci"
                                                            : "_ELI.bci";
    QString base = carpeta;
    // An empty folder adds no slash, which keeps the name relative instead of pointing at the
    // root.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + codigo + QLatin1Char('_') + momento.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('_') +
           QString::number(agno) + QLatin1String(fin);
}

}  // namespace kalmeo::finance
