/*
 * Splits stored RUT and phone values into the parts that entry boxes hold, checks and joins those
 * parts, works out ages and loads the code lists. The text and date functions keep no state and
 * need no connection. SeparaRut and ArmaRut work in opposite directions around the dash, while
 * DigitoCorrecto relies on DigitoDeCuerpo turning a failed conversion into an empty text. The
 * lists pair a shown text with its code, and their ordering travels inside the table argument.
 */
#include "students/admissions/ficha.h"

#include "common/lookups.h"
#include "common/rut.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kalmeo::students {

using platform::Connection;

std::optional<PartesRut> SeparaRut(const QString& rut)
{
    const QString texto = rut.trimmed();
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0)
        return std::nullopt;
    // Only the first dash counts and only one character after it is kept, so "1234567-" still
    // gives parts, with an empty digit.
    return PartesRut{texto.left(guion), texto.mid(guion + 1, 1)};
}

CuerpoRut RellenaCuerpoRut(const QString& cuerpo)
{
    const QString texto = cuerpo.trimmed();
    if (texto.isEmpty())
        return {CuerpoRut::SinCambio, cuerpo};
    // Length is tested before content: "12a" is refused and its text emptied, while "12a4567"
    // passes on to the digit test and comes back unchanged, blanks included.
    if (texto.size() <= 6)
        return {CuerpoRut::Invalido, QString()};
    bool numero = !texto.isEmpty();
    // isDigit also accepts the decimal digits of other scripts, so the bound of 128 keeps the test
    // to 0-9.
    for (const QChar c : texto)
        numero = numero && c.isDigit() && c.unicode() < 128;
    if (!numero)
        return {CuerpoRut::SinCambio, cuerpo};
    // "1234567" becomes "01234567"; a body of nine digits is returned whole, not cut.
    return {CuerpoRut::Rellenado, texto.size() < 8 ? texto.rightJustified(8, QLatin1Char('0')) : texto};
}

QString DigitoDeCuerpo(const QString& cuerpo)
{
    try {
        return common::DigitoVerificador(cuerpo);
    } catch (const platform::ConversionError&) {
        return {};
    }
}

bool DigitoCorrecto(const QString& cuerpo, const QString& digito)
{
    const QString calculado = DigitoDeCuerpo(cuerpo);
    // Without the emptiness test, a body that has no check digit would match an empty digit box.
    return !calculado.isEmpty() && calculado == digito.trimmed().toUpper();
}

QString ArmaRut(const QString& cuerpo, const QString& digito)
{
    return cuerpo.trimmed() + QLatin1Char('-') + digito.trimmed().toUpper();
}

int EdadAl(const QDate& nacimiento, const QDate& referencia)
{
    // An invalid QDate has year, month and day 0, so a missing birth date gives an age of about
    // 2000 instead of an error; callers must check the date first.
    const int ref = referencia.year() * 10000 + referencia.month() * 100 + referencia.day();
    const int nac = nacimiento.year() * 10000 + nacimiento.month() * 100 + nacimiento.day();
    // Born 2010-07-01 and seen on 2024-06-30: 20240630 - 20100701 = 139929, which gives 13; one
    // day later the result is 14. The floor matters for a birth after the reference date: a
    // difference of -71 gives -1, where integer division would give 0.
    return static_cast<int>(std::floor((ref - nac) / 10000.0));
}

int EdadAdmision(const QDate& nacimiento, int anno)
{
    return EdadAl(nacimiento, QDate(anno, 6, 30));
}

Telefono SeparaTelefono(const QString& valor, const QStringList& prefijos)
{
    const QString inicio = valor.left(4);
    // "+56912345678" gives "+569" and "12345678"; characters past the twelfth are dropped.
    if (prefijos.contains(inicio))
        return {inicio, valor.mid(4, 8)};
    if (valor.size() > 8)
        return {std::nullopt, valor.right(8)};
    return {std::nullopt, valor};
}

Telefono SeparaCelular(const QString& valor)
{
    return SeparaTelefono(valor, {QStringLiteral("+569"), QStringLiteral("0562")});
}

bool EsNumeroTelefono(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    // A plus sign fails here, so a number is tested without its "+569" prefix.
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    return true;
}

QString NormalizaCelular(const QString& texto)
{
    QString t = texto.trimmed();
    // The size test keeps the last character, so "000" ends as "0" and not as an empty text.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

namespace {

std::vector<ItemCodigo> items(const QString& tabla, const QString& texto, const QString& codigo, Connection& cn)
{
    return common::ItemsConCodigo(tabla, texto, codigo, {}, cn);
}

}  // namespace

std::vector<ItemCodigo> ListaComunas(Connection& cn)
{
    return items(QStringLiteral("codigos__geograficos ORDER BY comuna"), QStringLiteral("comuna"),
                 QStringLiteral("cod_geo"), cn);
}

std::vector<ItemCodigo> ListaNivelesEducacionales(Connection& cn)
{
    return items(QStringLiteral("nivel_educa ORDER BY id"), QStringLiteral("Nivel"), QStringLiteral("id"), cn);
}

std::vector<ItemCodigo> ListaParentescos(Connection& cn)
{
    return items(QStringLiteral("parentezco ORDER BY id"), QStringLiteral("parentezco"), QStringLiteral("id"), cn);
}

std::vector<ItemCodigo> ListaTiposApoderado(Connection& cn)
{
    return items(QStringLiteral("tipo_apo ORDER BY cod_tipo_apo"), QStringLiteral("des_tipo_apo"),
                 QStringLiteral("cod_tipo_apo"), cn);
}

std::vector<ItemCodigo> ListaConvenios(Connection& cn)
{
    std::vector<ItemCodigo> lista = items(QStringLiteral("convenios ORDER BY cod_conv"), QStringLiteral("des_conv"),
                                          QStringLiteral("cod_conv"), cn);
    // "No agreement" (stored "N") must stay choosable, or re-saving a guardian would give him one.
    const bool hayNinguno = std::any_of(lista.begin(), lista.end(),
                                        [](const ItemCodigo& i) { return i.codigo.trimmed().toInt() == 0; });
    // toInt gives 0 for text that is not a number, so a row coded "N" or blank also counts as the
    // entry for no agreement.
    if (!hayNinguno)
        lista.insert(lista.begin(), ItemCodigo{QStringLiteral("NINGUNO"), QStringLiteral("0")});
    return lista;
}

std::vector<ItemCodigo> ListaPaises(Connection& cn)
{
    return items(QStringLiteral("paises ORDER BY pais"), QStringLiteral("pais"), QStringLiteral("codigo"), cn);
}

std::vector<ItemCodigo> ListaCiudades(const QString& codigoPais, Connection& cn)
{
    return common::ItemsConCodigo(QStringLiteral("ciudades WHERE paises_codigo = ? ORDER BY ciudad"),
                                  QStringLiteral("ciudad"), QStringLiteral("idciudades"), {codigoPais}, cn);
}

QString CodigoComuna(const QString& nombre, Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("codigos__geograficos"), QStringLiteral("cod_geo"),
                                  QStringLiteral("comuna = ?"), {nombre}, cn);
}

QString NombreComuna(const QString& codigo, Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("codigos__geograficos"), QStringLiteral("comuna"),
                                  QStringLiteral("cod_geo = ?"), {codigo}, cn);
}

}  // namespace kalmeo::students
