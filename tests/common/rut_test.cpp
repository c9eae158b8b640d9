/*
 * Checks the text helpers for RUTs, fixed-width fields, decimal amounts and e-mail addresses. Most
 * tests walk a table of inputs and expected results, and print the input or a label when a row
 * fails. The RUT helpers meet in the stored form, an eight-digit body, a hyphen and a capital
 * check digit: one builds it, two take it apart, and FallaRut explains why a typed RUT is not a
 * true one.
 */
#include "common/rut.h"
#include "platform/values.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace kalmeo::common;

TEST(DigitoVerificador, GivesTheModulo11Digit)
{
    struct Case {
        const char* cuerpo;
        const char* digito;
    };
    // Digits are weighted 2 to 7 from the right, starting again at 2, and the sum's remainder by
    // 11 is taken from 11; a result of 11 becomes 0 and 10 becomes K. For 12345678 the sum is
    // 16+21+24+25+24+21+4+3 = 138, the remainder is 6 and the digit is 5. Leading zeros add
    // nothing, so a zero-filled body keeps its digit.
    const Case cases[] = {
        {"6", "K"},          // 11 - 12 % 11 = 10
        {"1", "9"},
        {"10", "8"},
        {"0", "0"},          // 11 - 0 gives 0
        {"100000", "4"},
        {"1000000", "9"},    // the seventh digit from the right weighs 2 again
        {"12345678", "5"},
        {"00012345", "5"},   // stored bodies come zero-filled
        {"12345678  ", "5"}, // blanks after the body are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitoVerificador(QString::fromLatin1(c.cuerpo)), QString::fromLatin1(c.digito)) << c.cuerpo;
}

TEST(DigitoVerificador, BodyWithOtherCharactersFails)
{
    // Blanks are forgiven only after the body: " 123" fails as the points and the hyphen do.
    // Callers have to strip the punctuation and the digit first.
    for (const char* cuerpo : {"12.345.678", " 123", "12a4", "1-9"})
        EXPECT_THROW(DigitoVerificador(QString::fromLatin1(cuerpo)), kalmeo::platform::TypeMismatchError)
            << cuerpo;
}

TEST(RutGuardado, PadsTheBodyAndCapitalisesTheDigit)
{
    // Body and digit are each trimmed before padding, so a body that is already eight digits long
    // gains no extra zeros from its surrounding blanks.
    EXPECT_EQ(RutGuardado("1111111", "4"), "01111111-4");
    EXPECT_EQ(RutGuardado(" 01111111 ", "4 "), "01111111-4");
    EXPECT_EQ(RutGuardado("6", "k"), "00000006-K");
    EXPECT_EQ(RutGuardado("12345678", "5"), "12345678-5");
}

TEST(RutSinDigito, SplitsStoredRut)
{
    struct Case {
        const char* rut;
        const char* cuerpo;
        const char* digito;
    };
    // A blank RUT or a lone hyphen, even between blanks, gives two empty parts and no error.
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"-", "", ""},
        {" - ", "", ""},
        {"12345678-5", "12345678", "5"},
        {"00012345-K", "00012345", "K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RutSinDigito(QString::fromLatin1(c.rut)), QString::fromLatin1(c.cuerpo)) << c.rut;
        EXPECT_EQ(DigitoDeRut(QString::fromLatin1(c.rut)), QString::fromLatin1(c.digito)) << c.rut;
    }
}

TEST(Relleno, FillsCutsOrKeepsAsEachRoutineDoes)
{
    struct Case {
        const char* rutina;
        // The results are computed while the table is being built, so the label in rutina is what
        // tells which call a failing row came from.
        QString resultado;
        const char* esperado;
    };
    // The routines differ when the text is too long: RellenaCeros keeps the right end,
    // RellenaEspacios the left end, and CerosIzquierda keeps everything, so its result can exceed
    // the width. RellenaTexto ignores the case of the side and gives an empty text for an unknown
    // one. With IZQ it trims first, but with DER the blanks count towards the width: " ab " takes
    // four of the six places. Of a longer filler only the first character is used, so "0x" fills
    // with zeros.
    const Case cases[] = {
        {"RellenaCeros corto", RellenaCeros(QStringLiteral("42"), 5), "00042"},
        {"RellenaCeros largo", RellenaCeros(QStringLiteral("123456"), 4), "3456"},
        {"RellenaCeros ancho 0", RellenaCeros(QStringLiteral("123"), 0), ""},
        {"RellenaTexto IZQ", RellenaTexto(QStringLiteral(" ab "), 5, QStringLiteral("*"), QStringLiteral("IZQ")), "***ab"},
        {"RellenaTexto izq", RellenaTexto(QStringLiteral("7"), 3, QStringLiteral("0x"), QStringLiteral("izq")), "007"},
        {"RellenaTexto IZQ largo", RellenaTexto(QStringLiteral("abcdef"), 3, QStringLiteral(" "), QStringLiteral("IZQ")), "def"},
        {"RellenaTexto DER", RellenaTexto(QStringLiteral(" ab "), 6, QStringLiteral("."), QStringLiteral("DER")), " ab .."},
        {"RellenaTexto Der largo", RellenaTexto(QStringLiteral("abcdef"), 3, QStringLiteral(" "), QStringLiteral("Der")), "abc"},
        {"RellenaTexto otro lado", RellenaTexto(QStringLiteral("ab"), 5, QStringLiteral(" "), QStringLiteral("CEN")), ""},
        {"RellenaTexto lado vacio", RellenaTexto(QStringLiteral("ab"), 5, QStringLiteral(" "), QString()), ""},
        {"RellenaEspacios corto", RellenaEspacios(QStringLiteral("ab"), 4), "ab  "},
        {"RellenaEspacios largo", RellenaEspacios(QStringLiteral("abcdef"), 4), "abcd"},
        {"CerosIzquierda corto", CerosIzquierda(QStringLiteral("12"), 4), "0012"},
        {"CerosIzquierda largo", CerosIzquierda(QStringLiteral("123456"), 4), "123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.resultado, QString::fromLatin1(c.esperado)) << c.rutina;
}

TEST(CompletaDecimales, WritesExactlyTheDecimalsAsked)
{
    struct Case {
        const char* numero;
        int decimales;
        const char* esperado;
    };
    // A missing whole part becomes 0, thousands points stay, and the comma is written even when no
    // decimals are asked for, so callers that want none must remove it.
    const Case cases[] = {
        {"12", 3, "12,000"},
        {"12,5", 3, "12,500"},
        {",5", 2, "0,50"},
        {"", 2, "0,00"},
        {"12,", 2, "12,00"},
        {"12", 0, "12,"},
        {"1.234,5", 3, "1.234,500"},
        {"12,3456", 2, "12,34"},  // more decimals would shift a fixed-width amount
        {"12,5", 0, "12,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletaDecimales(QString::fromLatin1(c.numero), c.decimales), QString::fromLatin1(c.esperado))
            << c.numero << " / " << c.decimales;
}

TEST(CompletaDecimales, GivesTwelveDigitAmountWithThreeImpliedDecimals)
{
    // The coupon-removal record: three decimals, no comma, twelve digits.
    auto campo = [](const char* monto) {
        // The order matters: the decimals are completed first, so that removing the comma leaves
        // exactly three implied ones. "1234,5" becomes "1234,500", then "1234500", then
        // "000001234500". Only the comma is removed, so the amount must come without thousands
        // points, and CerosIzquierda does not shorten an amount of more than twelve digits.
        return CerosIzquierda(CompletaDecimales(QString::fromLatin1(monto), 3).remove(u','), 12);
    };
    EXPECT_EQ(campo("45000"), QStringLiteral("000045000000"));
    EXPECT_EQ(campo("1234,5"), QStringLiteral("000001234500"));
    // The surplus decimals are cut; rounding would end in 568.
    EXPECT_EQ(campo("1234,56789"), QStringLiteral("000001234567"));
}

TEST(ValidaCorreo, AcceptsPlainAddressesOnly)
{
    struct Case {
        QString correo;
        bool valido;
    };
    // Outer blanks are trimmed before the check. What remains needs a single "@" with text before
    // it and a point somewhere after it, and no point may come first, last, right after the "@" or
    // next to another. Accented letters are refused although they are letters.
    const Case cases[] = {
        {QStringLiteral("juan.perez@colegio.cl"), true},
        {QStringLiteral("Juan_Perez-2@Colegio.CL"), true},
        {QStringLiteral("  juan@colegio.cl  "), true},
        {QStringLiteral("a@b.c"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral(".juan@colegio.cl"), false},
        {QStringLiteral("juan@colegio.cl."), false},
        {QStringLiteral("@colegio.cl"), false},
        {QStringLiteral("juan@.colegio.cl"), false},
        {QStringLiteral("juan..perez@colegio.cl"), false},
        {QStringLiteral("juan@perez@colegio.cl"), false},
        {QStringLiteral("juan@colegio"), false},
        {QStringLiteral("juan.perez@colegio"), false},  // the only "." is before the "@"
        {QStringLiteral("juan perez@colegio.cl"), false},
        {QStringLiteral("muñoz@colegio.cl"), false},
        {QStringLiteral("josé@colegio.cl"), false},
        {QStringLiteral("juan,perez@colegio.cl"), false},
        {QStringLiteral("<juan@colegio.cl>"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidaCorreo(c.correo), c.valido) << c.correo.toStdString();
}

TEST(FallaRut, OnlyATrueRutPasses)
{
    struct Case {
        const char* rut;
        const char* falla;  // empty: a true RUT
    };
    // Points must group the digits by thousands or be absent. The limit of eight digits does not
    // count leading zeros, so "012345678-5" passes and "123456789-0" does not. For 13131313 the
    // weighted sum is 60, the remainder 5 and the digit 6, which the message quotes beside the one
    // given.
    const Case cases[] = {
        {"12345678-5", ""},
        {"12.345.678-5", ""},
        {"012345678-5", ""},  // as the agency's files write it, zero-filled to eleven
        {" 9876108-k ", ""},
        {"1-9", ""},
        {"12345678-4", "tiene dígito verificador 4; el de 12345678 es 5"},
        {"13131313-1", "tiene dígito verificador 1; el de 13131313 es 6"},
        {"12345678", "no tiene dígito verificador"},
        {"", "está vacío"},
        {"12.34.5678-5", "no tiene la forma de un RUT (dígitos, guion y dígito verificador)"},
        {"1234S678-5", "no tiene la forma de un RUT (dígitos, guion y dígito verificador)"},
        {"12345678-", "no tiene la forma de un RUT (dígitos, guion y dígito verificador)"},
        {"１２３４５６７８-5", "no tiene la forma de un RUT (dígitos, guion y dígito verificador)"},
        {"123456789-0", "tiene más de ocho dígitos antes del guion"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> f = FallaRut(QString::fromUtf8(c.rut));
        // No failure is folded into an empty text, which compares equal to the empty falla of the
        // true RUTs.
        EXPECT_EQ(f.value_or(QString()), QString::fromUtf8(c.falla)) << c.rut;
    }
}
