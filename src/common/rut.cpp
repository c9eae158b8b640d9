/*
 * Computes and checks RUT digits, pads and cuts text to fixed widths, and checks e-mail addresses,
 * all without shared state. The check of a whole RUT first reduces the written form to bare
 * digits, then compares the typed digit with the one the modulo-11 sum gives. The fillers treat a
 * negative width as zero, so none of them asks for a negative count of characters.
 */
#include "common/rut.h"

#include "platform/values.h"

#include <QRegularExpression>

namespace kalmeo::common {

namespace {

QString repeated(QChar c, int veces)
{
    return QString(qMax(veces, 0), c);
}

}  // namespace

int Modulo11(const QString& cuerpo, bool noDigitoCuentaCero)
{
    int suma = 0;
    int peso = 2;
    // Weights run 2 to 7 from the right and start again: 12345678 sums 16+21+24+25+24+21+4+3 =
    // 138, 138 mod 11 is 6, and the result is 5.
    for (qsizetype i = cuerpo.size() - 1; i >= 0; --i) {
        const QChar c = cuerpo.at(i);
        const bool digito = c >= u'0' && c <= u'9';
        if (!digito && !noDigitoCuentaCero)
            throw platform::TypeMismatchError();
        suma += (digito ? c.unicode() - u'0' : 0) * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    return 11 - suma % 11;
}

QString DigitoVerificador(const QString& cuerpo)
{
    // Trailing blanks fall outside the walk; a leading blank is inside it and is refused.
    const qsizetype largo = cuerpo.trimmed().size();
    const int resto = Modulo11(cuerpo.left(largo));
    // Without digits the sum would give "0", and an empty RUT with "0" typed would pass.
    if (largo == 0)
        return {};
    if (resto == 11)
        return QStringLiteral("0");
    if (resto == 10)
        return QStringLiteral("K");
    return QString::number(resto);
}

QString RutGuardado(const QString& cuerpo, const QString& digito)
{
    return cuerpo.trimmed().rightJustified(8, u'0') + u'-' + digito.trimmed().toUpper();
}

std::optional<QString> FallaRut(const QString& rut)
{
    // With points, each group after the first needs exactly three digits, so "12.34-5" fails;
    // without points the length is left to the check further down.
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)-([0-9Kk])$"));
    const QString t = rut.trimmed();
    if (t.isEmpty())
        return QStringLiteral("está vacío");
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return t.contains(u'-') ? QStringLiteral("no tiene la forma de un RUT (dígitos, guion y dígito verificador)")
                                : QStringLiteral("no tiene dígito verificador");
    QString cuerpo = m.captured(1).remove(u'.');
    // Zeros go before the length is measured, so "012345678-5" counts eight digits. One digit is
    // always kept, so the body never reaches the digit calculation empty, and holding digits only
    // it cannot make it throw.
    while (cuerpo.size() > 1 && cuerpo.front() == u'0')
        cuerpo.remove(0, 1);
    if (cuerpo.size() > 8)
        return QStringLiteral("tiene más de ocho dígitos antes del guion");
    const QString esperado = DigitoVerificador(cuerpo);
    if (m.captured(2).toUpper() != esperado)
        return QStringLiteral("tiene dígito verificador %1; el de %2 es %3").arg(m.captured(2), cuerpo, esperado);
    return std::nullopt;
}

QString RutSinDigito(const QString& rut)
{
    const QString texto = rut.trimmed();
    if (texto.isEmpty() || texto == u'-')
        return {};
    // Cuts the last two characters without looking for the dash, so it relies on the stored form;
    // a single character gives the empty text.
    return texto.first(qMax<qsizetype>(texto.size() - 2, 0));
}

QString DigitoDeRut(const QString& rut)
{
    const QString texto = rut.trimmed();
    if (texto.isEmpty() || texto == u'-')
        return {};
    return texto.last(1);
}

QString RellenaCeros(const QString& texto, int ancho)
{
    // Puts `ancho` zeros in front and keeps the last `ancho` characters: "42" and 5 give
    // "0000042", then "00042".
    return (repeated(u'0', ancho) + texto).right(qMax(ancho, 0));
}

QString RellenaTexto(const QString& texto, int ancho, const QString& relleno, const QString& lado)
{
    const QChar c = relleno.isEmpty() ? QChar(u' ') : relleno.front();
    const int n = qMax(ancho, 0);
    // Trimming comes first because trailing blanks would otherwise take up places at the right
    // edge.
    if (lado.compare(u"IZQ", Qt::CaseInsensitive) == 0)
        return (repeated(c, n) + texto.trimmed()).right(n);
    if (lado.compare(u"DER", Qt::CaseInsensitive) == 0)
        return (texto + repeated(c, n)).left(n);
    return {};
}

QString RellenaEspacios(const QString& texto, int ancho)
{
    const int n = qMax(ancho, 0);
    if (texto.size() >= n)
        return texto.left(n);
    return texto + repeated(u' ', n - static_cast<int>(texto.size()));
}

QString CerosIzquierda(const QString& texto, int ancho)
{
    if (texto.size() >= ancho)
        return texto;
    return repeated(u'0', ancho - static_cast<int>(texto.size())) + texto;
}

QString CompletaDecimales(const QString& numero, int decimales)
{
    // An empty number counts as "0", so with 2 decimals it becomes "0,00". The comma is written
    // even for zero decimals: "12" gives "12,".
    QString texto = numero.isEmpty() ? QStringLiteral("0") : numero;
    const int n = qMax(decimales, 0);
    const qsizetype coma = texto.indexOf(u',');
    if (coma < 0)
        return texto + u',' + repeated(u'0', n);
    if (coma == 0)
        texto.prepend(u'0');

    // The comma is looked up again because the zero put in front may have moved it: ",5" and 2
    // give "0,50".
    const qsizetype inicio = texto.indexOf(u',') + 1;
    QString decimalesTexto = texto.mid(inicio);
    // The bank's records have a fixed number of implied decimals: more would shift the amount.
    if (decimalesTexto.size() > n)
        decimalesTexto.truncate(n);
    else
        decimalesTexto += repeated(u'0', n - static_cast<int>(decimalesTexto.size()));
    return texto.first(inicio) + decimalesTexto;
}

bool ValidaCorreo(const QString& correo)
{
    const QString direccion = correo.trimmed();
    if (direccion.isEmpty())
        return false;

    const qsizetype ultimo = direccion.size() - 1;
    bool separador = false;
    qsizetype arroba = -1;
    qsizetype punto = -1;
    for (qsizetype i = 0; i <= ultimo; ++i) {
        char16_t c = direccion.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            c = c - u'A' + u'a';
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            separador = false;
        } else if (c == u'_' || c == u'-' || c == u'.' || c == u'@') {
            if (i == 0 || i == ultimo || separador)
                return false;
            if (c == u'@') {
                if (arroba >= 0)
                    return false;
                arroba = i;
            } else if (c == u'.') {
                punto = i;
            }
            separador = true;
        } else {
            return false;
        }
    }
    // `punto` holds the last point, so "a.b@c" fails: its only point comes before the "@".
    return arroba >= 0 && punto > arroba;
}

}  // namespace kalmeo::common
