/*
 * Encodes bytes as padded Base64 on a single line and converts between QString and Windows-1252
 * bytes. The encoding functions all end in CodificaBufferBase64; text is first turned into one
 * byte per character, so its result differs from Base64 of UTF-8 for accented letters.
 */
#include "common/base64.h"

#include "platform/cp1252.h"

namespace kalmeo::common {

const QByteArray& IniciaTablasBase64()
{
    // The order is the encoding itself: each character's position is the 6-bit value it stands
    // for. Built once, at first use.
    static const QByteArray alfabeto = [] {
        QByteArray a;
        a.reserve(64);
        for (char c = 'A'; c <= 'Z'; ++c)
            a += c;
        for (char c = 'a'; c <= 'z'; ++c)
            a += c;
        for (char c = '0'; c <= '9'; ++c)
            a += c;
        a += "+/";
        return a;
    }();
    return alfabeto;
}

QString CodificaBufferBase64(const QByteArray& bytes, qsizetype cuantos)
{
    // A negative count gives an empty result and one past the end stops at the last byte.
    const qsizetype n = qBound<qsizetype>(0, cuantos, bytes.size());
    const QByteArray& alfabeto = IniciaTablasBase64();
    const auto* datos = reinterpret_cast<const unsigned char*>(bytes.constData());

    QByteArray salida;
    salida.reserve((n + 2) / 3 * 4);
    for (qsizetype i = 0; i < n; i += 3) {
        const qsizetype resto = qMin<qsizetype>(3, n - i);
        // Three bytes form 24 bits, cut into four groups of six; absent bytes count as zero and
        // their places become "=". "ñ" is the single byte F1, which gives 60 and 16, so "8Q==".
        const quint32 grupo = (quint32(datos[i]) << 16)
            | (resto > 1 ? quint32(datos[i + 1]) << 8 : 0u)
            | (resto > 2 ? quint32(datos[i + 2]) : 0u);
        salida += alfabeto.at((grupo >> 18) & 0x3F);
        salida += alfabeto.at((grupo >> 12) & 0x3F);
        salida += resto > 1 ? alfabeto.at((grupo >> 6) & 0x3F) : '=';
        salida += resto > 2 ? alfabeto.at(grupo & 0x3F) : '=';
    }
    return QString::fromLatin1(salida);
}

QString CodificaBytesBase64(const QByteArray& bytes)
{
    return CodificaBufferBase64(bytes, bytes.size());
}

QString CodificaBase64(const QString& texto)
{
    return CodificaBytesBase64(TextoABytes(texto));
}

// One byte a character, as the hand-off's files carry the same text: Windows-1252.
QByteArray TextoABytes(const QString& texto)
{
    return platform::toCp1252(texto);
}

QString BytesATexto(const QByteArray& bytes)
{
    return platform::fromCp1252(bytes);
}

}  // namespace kalmeo::common
