/*
 * Checks that text is encoded from one Windows-1252 byte per character, that buffer encoding
 * agrees with Qt's own encoder, and that text survives the trip to bytes and back.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

TEST(Base64, EncodesTextOneBytePerCharacter)
{
    struct Case {
        QString texto;
        const char* base64;
    };
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral("a"), "YQ=="},
        {QStringLiteral("ab"), "YWI="},
        {QStringLiteral("abc"), "YWJj"},
        {QStringLiteral("ñ"), "8Q=="},          // Windows-1252, never UTF-8
        {QString(QChar(0x20AC)), "gA=="},       // "€" is byte 0x80 there
        {QString(QChar(0x4E2D)), "Pw=="},       // a character it has no byte for: "?"
        {QStringLiteral("a\r\nb"), "YQ0KYg=="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodificaBase64(c.texto), QString::fromLatin1(c.base64)) << c.texto.toStdString();
}

TEST(Base64, MatchesTheStandardForEveryLengthAndStaysOnOneLine)
{
    QByteArray bytes;
    // 37 is odd, so the first 256 steps give each byte value once, and the remaining 44 repeat
    // from the start.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    // Lengths 0 to 300 leave remainders of 0, 1 and 2 bytes after groups of three, so each form of
    // padding is met.
    for (qsizetype n = 0; n <= bytes.size(); ++n) {
        const QByteArray parte = bytes.left(n);
        EXPECT_EQ(CodificaBufferBase64(bytes, n), QString::fromLatin1(parte.toBase64())) << n;
    }
    const QString todo = CodificaBytesBase64(bytes);
    // 300 bytes make 100 groups of three, four characters each; a line break would raise the 400.
    EXPECT_EQ(todo.size(), 400);
    EXPECT_FALSE(todo.contains(u'\n'));
    EXPECT_EQ(CodificaBufferBase64(bytes, 0), QString());
}

TEST(Base64, TextAndBytesRoundTrip)
{
    // The bytes of the import files beside it: Windows-1252, so "’" and "€" keep theirs.
    const QString texto = QStringLiteral("Boleta Nº 123; Muñoz O’Higgins €\r\n");
    const QByteArray bytes = TextoABytes(texto);
    // UTF-8 would need more than one byte for "º", "ñ", "’" and "€".
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(8)), 0xBA);  // "º"
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(22)), 0x92);  // "’"
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(31)), 0x80);  // "€"
    EXPECT_EQ(BytesATexto(bytes), texto);
    EXPECT_TRUE(TextoABytes(QString()).isEmpty());
}
