#include "common/linea_ministerio.h"

#include "platform/cp1252.h"

namespace kalmeo::common {

QString CampoMinisterio(const QString& valor)
{
    QString limpio = valor;
    for (QChar& c : limpio) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return limpio;
}

QString LineaMinisterio(const QStringList& campos)
{
    QStringList limpios;
    limpios.reserve(campos.size());
    for (const QString& c : campos)
        limpios << CampoMinisterio(c);
    return limpios.join(QLatin1Char('\t'));
}

namespace {

void agregaSinSaltos(QByteArray& archivo, QByteArrayView bytes)
{
    for (const char c : bytes)
        archivo.append(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
}

}  // namespace

void AgregaCampoMinisterio(QByteArray& archivo, const QString& valor)
{
    // A TAB, CR or LF is a byte of its own in the code page, and no other character becomes one:
    // blanking them after the conversion is blanking them before.
    agregaSinSaltos(archivo, platform::toCp1252(valor));
}

void AgregaCampoMinisterioUtf8(QByteArray& archivo, QByteArrayView utf8)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return AgregaCampoMinisterio(archivo, QString::fromUtf8(utf8));
    agregaSinSaltos(archivo, utf8);
}

std::optional<PartesRol> PartesRolMinisterio(const QString& guardado)
{
    if (guardado.size() < 2)
        return std::nullopt;
    return PartesRol{guardado.left(guardado.size() - 2), guardado.right(1)};
}

}  // namespace kalmeo::common
