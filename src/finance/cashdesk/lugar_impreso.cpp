#include "finance/cashdesk/lugar_impreso.h"

#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <optional>

namespace kalmeo::finance {

// A value as the printer gets it: Windows-1252, without control characters, so that no value
// (a name, a course) can send the printer a command.
QByteArray LimpioImpresora(const QString& valor)
{
    QString texto;
    texto.reserve(valor.size());
    for (const QChar c : valor)
        if (c.category() != QChar::Other_Control)
            texto += c;
    QByteArray b = platform::toCp1252(texto);
    b.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return b;
}

QByteArray Blancos(int n)
{
    return QByteArray(std::max(n, 0), ' ');
}

namespace {

// Characters of the smaller pitch that take exactly the width of whole groups of 6 columns (7 of
// them in 6 columns); the rest of the place is filled with normal blanks.
int capacidadChicaLugar(int columnas)
{
    return columnas / 6 * 7;
}

// `texto` on two lines of `ancho1` and `ancho2` characters, cut at the last blank that fits, or
// within a word when no blank does; nullopt when it does not fit.
std::optional<std::vector<QByteArray>> partidoLugar(const QByteArray& texto, int ancho1, int ancho2)
{
    auto resto = [&](qsizetype desde) {
        qsizetype i = desde;
        while (i < texto.size() && texto.at(i) == ' ')
            ++i;
        return texto.mid(i);
    };
    qsizetype corte = -1;
    for (qsizetype i = std::min<qsizetype>(ancho1, texto.size() - 1); i > 0; --i)
        if (texto.at(i) == ' ') {
            corte = i;
            break;
        }
    if (corte > 0) {
        QByteArray primera = texto.left(corte);
        while (primera.endsWith(' '))
            primera.chop(1);
        const QByteArray segunda = resto(corte);
        if (!primera.isEmpty() && segunda.size() <= ancho2)
            return std::vector<QByteArray>{primera, segunda};
    }
    const QByteArray segunda = resto(ancho1);
    if (segunda.size() <= ancho2)
        return std::vector<QByteArray>{texto.left(ancho1), segunda};
    return std::nullopt;
}

}  // namespace

Colocado ColocaEnLugar(const QByteArray& valor, const LugarImpreso& lugar, const QString& nombre, const QString& origen)
{
    const int ancho1 = lugar.ultima - lugar.columna + 1;
    const int ancho2 = lugar.ultima - lugar.columnaSigue + 1;
    if (valor.size() <= ancho1)
        return {{valor}, false};
    if (auto l = partidoLugar(valor, ancho1, ancho2))
        return {*l, false};
    if (auto l = partidoLugar(valor, capacidadChicaLugar(ancho1), capacidadChicaLugar(ancho2)))
        return {*l, true};
    throw ErrorFinanzas(kErrorArgumento,
                        QStringLiteral("%1 (%2 caracteres) no cabe en su lugar de la boleta impresa.")
                            .arg(nombre)
                            .arg(valor.size()),
                        origen);
}

Tramo TramoDe(const Colocado& c, size_t i, int columnas, bool relleno)
{
    if (i >= c.lineas.size())
        return {};
    const QByteArray& texto = c.lineas[i];
    if (!c.chico)
        return {texto, static_cast<int>(texto.size())};
    if (!relleno) {
        const int usadas = (static_cast<int>(texto.size()) * 6 + 6) / 7;  // rounded up
        return {kPasoChico + texto + kPasoNormal, usadas};
    }
    const int chicos = capacidadChicaLugar(columnas);
    return {kPasoChico + texto + Blancos(chicos - static_cast<int>(texto.size())) + kPasoNormal +
                Blancos(columnas - chicos / 7 * 6),
            columnas};
}


}  // namespace kalmeo::finance
