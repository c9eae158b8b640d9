#pragma once
// Base64 form of the sales-document text handed to the electronic-receipt connector, stored beside
// the text in the hand-off table. Text becomes bytes one per character (Latin-1; anything above
// U+00FF becomes "?"), never UTF-8, because the connector reads it that way. Encoding only.

#include <QByteArray>
#include <QString>

namespace kalmeo::common {

// The one callers use: CodificaBytesBase64(TextoABytes(texto)).
QString CodificaBase64(const QString& texto);
// Standard alphabet with "=" padding, on one line however long.
QString CodificaBytesBase64(const QByteArray& bytes);
// Base64 of the first `cuantos` bytes (all of them when there are fewer).
QString CodificaBufferBase64(const QByteArray& bytes, qsizetype cuantos);
// The 64 characters "A".."Z", "a".."z", "0".."9", "+", "/", built on first use.
const QByteArray& IniciaTablasBase64();

QByteArray TextoABytes(const QString& texto);
QString BytesATexto(const QByteArray& bytes);

}  // namespace kalmeo::common
