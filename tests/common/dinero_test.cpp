/*
 * Checks exact money arithmetic on two integer-backed amounts, whole pesos and UF in
 * ten-thousandths. Amounts arrive by two separate paths: the server's text and columns, with a
 * point for decimals, and what a user types, with the workstation's separators. Both paths refuse
 * a value they can't hold exactly, and rounding happens only where a rule is named. The typed path
 * returns a problem text for the user, while a bad column raises a database error. One test
 * changes the process's separators and puts them back when it ends.
 */
#include "common/dinero.h"
#include "platform/values.h"
#include "testkit/test_database.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using namespace kalmeo::common;
using kalmeo::platform::DbError;
using kalmeo::test::TestDatabase;

TEST(Dinero, PesosReadFromTheServersTextExactlyOrNotAtAll)
{
    struct Case {
        const char* texto;
        std::optional<qint64> pesos;
    };
    // Zeros after the point are accepted because nothing is lost, so "1500.00" is 1500, while
    // "12.0001" has no whole-peso value and gives nothing. Both ends of the 64-bit range must be
    // readable.
    const Case cases[] = {
        {"125000", 125000},
        {"-0", 0},
        {"-1500", -1500},
        {"1500.00", 1500},      // a DECIMAL(12,2) column holding whole pesos
        {" 42 ", 42},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},  // one past the largest
        {"12.7", std::nullopt},                 // a fraction of a peso is not a peso amount
        {"12.0001", std::nullopt},
        {"1.500.000", std::nullopt},            // the user's form is read elsewhere, never here
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"ABC", std::nullopt},
        {"١٢", std::nullopt},                   // digits of another script
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.texto);
        const std::optional<Pesos> p = Pesos::deTexto(QString::fromUtf8(k.texto));
        // Stops this case when only one side has a value, so the dereference of the expected
        // amount below is never made on an empty optional.
        ASSERT_EQ(p.has_value(), k.pesos.has_value());
        if (p) {
            EXPECT_EQ(p->valor(), *k.pesos);
        }
    }
}

// An amount as a window shows it: its thousands grouped, the sign before them, none before the
// first group.
TEST(Dinero, PesosShowTheirThousandsGrouped)
{
    // The smallest 64-bit value has no positive counterpart, so it can't be formatted by negating
    // it first. -100000 has exactly two full groups and must not become "-.100.000".
    const std::pair<qint64, const char*> casos[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {-90000, "-90.000"},
        {1680000, "1.680.000"},
        {-100000, "-100.000"},
        {std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(Pesos(valor).textoMiles(), QString::fromLatin1(texto));
}

// A cell's text in the server's form gets its thousands; any other text stays as it came.
TEST(Dinero, TextsReadAsPesosShowTheirThousands)
{
    // "1500.00" loses its zero decimals because it reads as 1500 pesos; "12.7" is no peso amount
    // and passes through untouched.
    const std::pair<const char*, const char*> casos[] = {
        {"185000", "185.000"}, {"-1500", "-1.500"}, {"1500.00", "1.500"}, {"0", "0"},
        {"", ""},              {"Null", "Null"},    {"12.7", "12.7"},     {"Pendiente", "Pendiente"},
    };
    for (const auto& [texto, mostrado] : casos)
        EXPECT_EQ(ConMiles(QString::fromLatin1(texto)), QString::fromLatin1(mostrado)) << texto;
}

TEST(Dinero, UFKeepsFourExactDecimals)
{
    struct Case {
        const char* texto;
        std::optional<qint64> diezmilesimas;
        const char* escrito;
    };
    // The stored integer is the amount times 10000: "2.5" is 25000 and is written back with all
    // four places, "2.5000". A fifth decimal other than zero is refused, as in "1.23456", and so
    // are the user's separators.
    const Case cases[] = {
        {"39512.3456", 395123456, "39512.3456"},
        {"2.5", 25000, "2.5000"},
        {".75", 7500, "0.7500"},
        {"-0.0001", -1, "-0.0001"},
        {"-0", 0, "0.0000"},
        {"1.23450", 12345, "1.2345"},  // a zero past the fourth place is no precision lost
        {"1.23456", std::nullopt, ""},
        {"39.512,34", std::nullopt, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.texto);
        const std::optional<UF> u = UF::deTexto(QString::fromUtf8(k.texto));
        ASSERT_EQ(u.has_value(), k.diezmilesimas.has_value());
        if (u) {
            EXPECT_EQ(u->diezmilesimas(), *k.diezmilesimas);
            EXPECT_EQ(u->texto(), QString::fromUtf8(k.escrito));
        }
    }
}

// Takes numerator and denominator as integers, so a half is recognised exactly, with no
// floating-point error near it.
TEST(Dinero, EachRoundingRuleOnExactFractions)
{
    struct Case {
        qint64 num, den;
        qint64 par, arriba, trunca;
    };
    // The columns are half to even, half away from zero, and cut toward zero. For -5/2 they give
    // -2, -3 and -2: the second rule moves away from zero and not toward the larger number. A
    // negative denominator must give the same results as a negative numerator.
    const Case cases[] = {
        {5, 2, 2, 3, 2},       // 2.5
        {7, 2, 4, 4, 3},       // 3.5
        {-5, 2, -2, -3, -2},   // -2.5
        {-7, 2, -4, -4, -3},
        {26, 10, 3, 3, 2},     // 2.6
        {24, 10, 2, 2, 2},
        {10, -4, -2, -3, -2},  // -2.5 with the sign below
        {6, 3, 2, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.num) + "/" + std::to_string(k.den));
        EXPECT_EQ(Redondea(k.num, k.den, Redondeo::MitadPar), k.par);
        EXPECT_EQ(Redondea(k.num, k.den, Redondeo::MitadArriba), k.arriba);
        EXPECT_EQ(Redondea(k.num, k.den, Redondeo::Trunca), k.trunca);
    }
    EXPECT_THROW(Redondea(1, 0, Redondeo::MitadPar), std::domain_error);
}

TEST(Dinero, ArithmeticStaysExactAndRefusesToWrap)
{
    // 125000 × 75 / 1000 is exactly 9375, so the rounding rule plays no part here.
    EXPECT_EQ(Pesos(125000).Porcion(75, 1000, Redondeo::MitadPar).valor(), 9375);   // 7.5%
    // 30001 / 2 is 15000.5: half to even stays at 15000, while the next line's rule goes up to
    // 15001.
    EXPECT_EQ(Pesos(30001).Porcion(1, 2, Redondeo::MitadPar).valor(), 15000);        // 15000.5
    EXPECT_EQ(Pesos(30001).Porcion(1, 2, Redondeo::MitadArriba).valor(), 15001);
    EXPECT_EQ((Pesos(1500) - Pesos(2000)).valor(), -500);

    // Results beyond the 64-bit range must throw, since signed overflow is undefined in C++ and
    // could otherwise pass for a real amount.
    const Pesos maximo(std::numeric_limits<qint64>::max());
    EXPECT_THROW(maximo + Pesos(1), std::overflow_error);
    // Negating the minimum would need one more than the maximum, so even a sign change can
    // overflow.
    EXPECT_THROW(-Pesos(std::numeric_limits<qint64>::min()), std::overflow_error);
    EXPECT_THROW(maximo * 2, std::overflow_error);

    // 2.5 UF at 39,512.34 pesos = 98,780.85 pesos.
    const UF cuota = *UF::deTexto("2.5");
    const UF valor = *UF::deTexto("39512.34");
    // In ten-thousandths this is 25000 × 395123400, and dividing by 10000 twice gives 98780.85,
    // rounded once at the end to 98781.
    EXPECT_EQ(cuota.enPesos(valor, Redondeo::MitadPar).valor(), 98781);
    EXPECT_EQ(cuota.enPesos(valor, Redondeo::Trunca).valor(), 98780);
    EXPECT_EQ((*UF::deTexto("0.0001") + *UF::deTexto("1.9999")).texto(), "2.0000");
}

TEST(Dinero, MoneyColumnsReadExactlyAndRefuseWhatIsNotAnAmount)
{
    TestDatabase db;
    auto& c = db.connection();
    c.execute("CREATE TABLE prueba_montos (id INT PRIMARY KEY, pesos BIGINT NULL, texto VARCHAR(30) NULL, "
              "uf DECIMAL(14,4) NULL, dec2 DECIMAL(14,2) NULL)");
    // Row 1 holds the largest amount and a fraction kept as text, row 2 the NULLs, a word and
    // 12.70, row 3 the negative zeros and a number too long for 64 bits. Result rows count from 0,
    // so row 3 is read as index 2.
    c.execute("INSERT INTO prueba_montos VALUES (1, 9223372036854775807, '12.7', 39512.3456, 1500.00), "
              "(2, NULL, 'ABC', NULL, 12.70), (3, -0, '99999999999999999999999', -0.5, -0.00)");
    auto rs = c.query("SELECT pesos, texto, uf, dec2 FROM prueba_montos ORDER BY id");

    EXPECT_EQ(Pesos::deCampo(rs.at(0, 0)).valor(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(UF::deCampo(rs.at(0, 2)).texto(), "39512.3456");
    EXPECT_EQ(Pesos::deCampo(rs.at(0, 3)).valor(), 1500);
    EXPECT_EQ(Pesos::deCampo(rs.at(2, 0)).valor(), 0);
    EXPECT_EQ(UF::deCampo(rs.at(2, 2)).texto(), "-0.5000");
    EXPECT_EQ(Pesos::deCampo(rs.at(2, 3)).valor(), 0);

    // Runs a read and returns the SQLSTATE of its error. Only DbError is caught, so an exception
    // of another type fails the test instead of being taken for a refusal.
    auto estado = [](auto lee) -> std::string {
        try {
            lee();
        } catch (const DbError& e) {
            return e.sqlState().toStdString();
        }
        // This text can't equal a five-character SQLSTATE, so a read that wrongly succeeds shows
        // up in the comparison.
        return "sin error";
    };
    EXPECT_EQ(estado([&] { Pesos::deCampo(rs.at(0, 1)); }), "22018") << "\"12.7\" in a money column";
    EXPECT_EQ(estado([&] { Pesos::deCampo(rs.at(1, 1)); }), "22018");
    EXPECT_EQ(estado([&] { Pesos::deCampo(rs.at(1, 3)); }), "22018") << "12.70 is not whole pesos";
    // The text is made of digits but exceeds the 64-bit range, so it is reported as out of range
    // and not as malformed like "ABC".
    EXPECT_EQ(estado([&] { Pesos::deCampo(rs.at(2, 1)); }), "22003");
    EXPECT_EQ(estado([&] { Pesos::deCampo(rs.at(1, 0)); }), "22002") << "NULL";
    // The same NULL that is an error for deCampo is an empty optional here, for columns where a
    // missing amount is acceptable.
    EXPECT_FALSE(Pesos::deCampoONulo(rs.at(1, 0)).has_value());
    EXPECT_EQ(estado([&] { UF::deCampo(rs.at(1, 2)); }), "22002");
}

// What a user types, read with the separators of the workstation it was typed on.
TEST(Dinero, TypedAmountsFollowTheWorkstationsSeparators)
{
    // The decimal mark comes first and the thousands mark second; swapping them would turn
    // "150.000" from 150000 into a refused fraction.
    const Separadores chile{u',', u'.'};
    const Separadores inglesa{u'.', u','};
    const Separadores francesa{u',', QChar(0x202F)};  // a narrow no-break space groups thousands
    // The order matters: these values index the array of expected message openings further down,
    // so a new result needs its entry at the same position.
    enum Resultado { Vacio, NoNumero, Miles, Fraccion, Grande };
    struct Caso {
        Separadores sep;
        const char* texto;
        std::variant<qint64, Resultado> esperado;
    };
    // An amount has at most fifteen significant digits: 999.999.999.999.999 passes and
    // 1.000.000.000.000.000 is too large. After the first group, each group needs exactly three
    // digits, so "1.5" fails for its grouping under chile but is a fraction under inglesa. A mark
    // that is neither of the workstation's two, such as the point under francesa, makes the text
    // no number.
    const Caso casos[] = {
        {chile, "150.000", 150000},
        {chile, "1.234.567", 1234567},
        {chile, "150000", 150000},
        {chile, " 30.000 ", 30000},
        {chile, "1 000", 1000},  // blanks group too
        {chile, "-2.500", -2500},
        {chile, "+5", 5},
        {chile, "007", 7},
        {chile, "0", 0},
        {chile, "999.999.999.999.999", 999999999999999},
        {chile, "1.23.4", Miles},
        {chile, "1.5", Miles},
        {chile, "39512.34", Miles},
        {chile, "150.", Miles},
        {chile, "1..234", Miles},
        {chile, "1.234 567", Miles},  // one kind of separator per amount
        {chile, "1234.567", Miles},
        {chile, "12,5", Fraccion},
        {chile, "12,00", Fraccion},  // an all-zero fraction is still one: "150,000" is never 150
        {chile, "150,000", Fraccion},
        {chile, "0,49", Fraccion},
        {chile, "", Vacio},
        {chile, "   ", Vacio},
        {chile, "-", NoNumero},
        {chile, "- 5", NoNumero},
        {chile, ",5", NoNumero},
        {chile, "12,", NoNumero},
        {chile, "1,2,3", NoNumero},
        {chile, "abc", NoNumero},
        {chile, "12a", NoNumero},
        {chile, "1e3", NoNumero},
        {chile, "$100", NoNumero},
        {chile, "5-", NoNumero},
        {chile, "١٢", NoNumero},  // digits of another script
        {chile, "1.000.000.000.000.000", Grande},
        {chile, "99999999999999999999999999", Grande},
        {chile, "000000000000000000001", 1},  // leading zeros are no size
        {inglesa, "150,000", 150000},
        {inglesa, "1,234,567", 1234567},
        {inglesa, "150.000", Fraccion},
        {inglesa, "12.5", Fraccion},
        {inglesa, "1,23,4", Miles},
        {inglesa, "1.234.567", NoNumero},
        {francesa, "150\u202F000", 150000},
        {francesa, "150 000", 150000},
        {francesa, "150.000", NoNumero},
        {francesa, "12,5", Fraccion},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(QStringLiteral("%1 [%2%3]").arg(texto, c.sep.decimal, c.sep.miles).toStdString());
        const MontoTecleado<Pesos> m = LeeMontoTecleado(texto, c.sep);
        // The variant holds either the expected amount or the expected kind of refusal, so the get
        // further down can't throw once this branch has been passed over.
        if (const qint64* valor = std::get_if<qint64>(&c.esperado)) {
            ASSERT_TRUE(m.monto.has_value()) << m.problema.toStdString();
            EXPECT_EQ(m.monto->valor(), *valor);
            EXPECT_FALSE(m.rechazado());
            continue;
        }
        EXPECT_FALSE(m.monto.has_value());
        const QString partes[] = {QString(), "no es un número", "tiene separadores de miles fuera de lugar",
                                  "tiene una fracción de peso", "es demasiado grande"};
        const Resultado r = std::get<Resultado>(c.esperado);
        // An empty box has no amount but is not a wrong one, so it is told apart from a refusal
        // and its problem text is not checked.
        EXPECT_EQ(m.vacio(), r == Vacio);
        if (r != Vacio) {
            EXPECT_TRUE(m.problema.startsWith(partes[r])) << m.problema.toStdString();
        }
    }

    // The message names the box and repeats what was typed; an empty box is asked for.
    EXPECT_EQ(LeeMontoTecleado("12,5", chile).mensaje("Valor mat."),
              "El monto de «Valor mat.» no es válido: \"12,5\" tiene una fracción de peso; los montos en pesos son "
              "enteros, sin decimales.");
    EXPECT_EQ(LeeMontoTecleado("1.23.4", chile).mensaje("Monto"),
              "El monto de «Monto» no es válido: \"1.23.4\" tiene separadores de miles fuera de lugar; los miles se "
              "separan de a tres cifras, por ejemplo 30.000.");
    EXPECT_EQ(LeeMontoTecleado("diez", inglesa).mensaje("Monto"),
              "El monto de «Monto» no es válido: \"diez\" no es un número; escríbalo con dígitos, por ejemplo 30,000 o "
              "30000.");
    EXPECT_EQ(LeeMontoTecleado(" ", chile).mensaje("Valor mat."), "Debe ingresar el monto de «Valor mat.».");
}

TEST(Dinero, TypedAmountsTakeTheSeparatorsTheWorkstationHasNow)
{
    // The separators are shared by the whole process. The destructor restores them even if an
    // exception leaves the test early, so later tests don't inherit the swapped ones.
    struct Restaura {
        ~Restaura() { kalmeo::platform::ConfiguraSeparadores(); }
    } restaura;
    kalmeo::platform::ConfiguraSeparadores();
    // With no separators passed, the current ones are used; the same 150000 pesos are read before
    // and after the swap, each time in its own form.
    EXPECT_EQ(LeeMontoTecleado("150.000").monto, Pesos(150000));
    kalmeo::platform::setSeparators(u'.', u',');
    EXPECT_EQ(LeeMontoTecleado("150,000").monto, Pesos(150000));
    EXPECT_TRUE(LeeMontoTecleado("150.000").rechazado()) << "never 150 pesos";
}

TEST(Dinero, TypedUFKeepsTheDecimalsItMayHave)
{
    const Separadores chile{u',', u'.'};
    struct Caso {
        const char* texto;
        int decimales;
        std::optional<qint64> diezmilesimas;
    };
    // The middle number is how many decimals may be typed; the result is in ten-thousandths either
    // way, so "39.512,34" gives 395123400. The upper limit comes from the 64-bit store:
    // 922.337.203.685.478 times 10000 would pass 9223372036854775807.
    const Caso casos[] = {
        {"39.512,34", 2, 395123400},
        {"39512,3", 2, 395123000},
        {"39512", 2, 395120000},
        {"39512,345", 2, std::nullopt},  // a third decimal is refused, never rounded
        {"39512.34", 2, std::nullopt},
        {"3,5", 4, 35000},
        {"0,0001", 4, 1},
        {"0,00001", 4, std::nullopt},
        {"-1,25", 4, -12500},
        {"922.337.203.685.477,5807", 4, 9223372036854775807},  // the most there is room for
        {"922.337.203.685.478", 4, std::nullopt},                // fifteen digits, but no room for four decimals
        {"922.337.203.685,4775", 4, 9223372036854775},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const MontoTecleado<UF> m = LeeUFTecleada(QString::fromUtf8(c.texto), c.decimales, chile);
        ASSERT_EQ(m.monto.has_value(), c.diezmilesimas.has_value()) << m.problema.toStdString();
        if (m.monto) {
            EXPECT_EQ(m.monto->diezmilesimas(), *c.diezmilesimas);
        } else {
            // No amount is not enough here: the text must also count as refused, and not as an
            // empty box.
            EXPECT_TRUE(m.rechazado());
        }
    }
    // The message states the limit that was passed in, so it changes with the number of decimals
    // allowed.
    EXPECT_TRUE(LeeUFTecleada("39512,345", 2, chile).problema.startsWith("tiene más de 2 decimales"));
}
