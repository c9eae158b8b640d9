#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace kalmeo::platform;

TEST(Cp1252, TextAndBytesBothWays)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("Ñuñoa"), QByteArray("\xD1u\xF1oa")},
        {QStringLiteral("Año académico"), QByteArray("A\xF1o acad\xE9mico")},
        {QStringLiteral("€ 1.000"), QByteArray("\x80 1.000")},
        {QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ"), QByteArray("\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E")},
        {QStringLiteral("‘’“”•–—˜™š›œžŸ"), QByteArray("\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")},
        {QStringLiteral("\u00A0¡°ºÿ"), QByteArray("\xA0\xA1\xB0\xBA\xFF")},
        {QStringLiteral("a\r\nb"), QByteArray("a\r\nb")},
        {QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D), QByteArray("\x81\x8D\x8F\x90\x9D")},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(toCp1252(text), bytes) << text.toStdString();
        EXPECT_EQ(fromCp1252(bytes), text) << text.toStdString();
    }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("Ω"), "?"},
        {QString(QChar(0x80)), "?"},              // the control character, not the euro sign
        {QString(QChar(0x9F)), "?"},
        {QStringLiteral("a😀b"), "a?b"},          // one character outside the basic plane, one '?'
        {QString(QChar(0xD800)) + u'x', "?x"},  // a lone surrogate
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(toCp1252(text), bytes) << text.toStdString();
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

// A file from outside in either encoding reads as its writer meant it; the byte-order mark is no
// character of the text.
TEST(Cp1252, UnArchivoDeFueraSeLeeEnSuCodificacion)
{
    const QString nombre = QStringLiteral("NÚÑEZ MUÑOZ JOSÉ €");
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("\xEF\xBB\xBF") + nombre.toUtf8(), nombre},
        {nombre.toUtf8(), nombre},
        {toCp1252(nombre), nombre},
        {QByteArray("\xEF\xBB\xBF" "10987654-2\tROJAS"), QStringLiteral("10987654-2\tROJAS")},
        {QByteArray("plain ascii"), QStringLiteral("plain ascii")},
        {QByteArray(), QString()},
        // Valid UTF-8 up to a code-page byte: the whole file is the code page's.
        {QByteArray("Ñ") + QByteArray("\xD1"), QStringLiteral("Ã‘Ñ")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fromUtf8OrCp1252(bytes), text) << bytes.toHex().toStdString();
}
