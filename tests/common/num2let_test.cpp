/*
 * Turns amounts into Spanish words and compares the full text. Every case goes through the same
 * pair of calls: setNumero takes the amount and ALetra gives its words followed by the currency.
 * The amount may come as an integer, a fraction or text, and text that cannot be read leaves the
 * earlier amount in place. The tests are independent, since each makes its own instance.
 */
#include "common/num2let.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

TEST(clsNum2Let, WritesAmountsInWords)
{
    struct Case {
        // The largest case is 1000000000000000, far beyond 32 bits, so the amount needs a 64-bit
        // type.
        qlonglong monto;
        const char* palabras;
    };
    // A group of three digits that is zero adds no words: 2000003000 is 2 millardos, 0 millones, 3
    // mil and 0 units, hence "Dos millardos tres mil pesos". Zero itself therefore leaves only the
    // currency. "Cien" stands for exactly 100 in a group and becomes "Ciento" once something
    // follows within that group.
    const Case cases[] = {
        {0, "pesos"},
        {1, "Un pesos"},
        {10, "Diez pesos"},
        {11, "Once pesos"},
        {15, "Quince pesos"},
        {16, "Dieciseis pesos"},
        {19, "Diecinueve pesos"},
        {20, "Veinte pesos"},
        {21, "Veintiun pesos"},
        {22, "Veintidos pesos"},
        {23, "Veintitres pesos"},
        {30, "Treinta pesos"},
        {31, "Treinta y un pesos"},
        {99, "Noventa y nueve pesos"},
        {100, "Cien pesos"},
        {101, "Ciento un pesos"},
        {110, "Ciento diez pesos"},
        {115, "Ciento quince pesos"},
        {116, "Ciento dieciseis pesos"},
        {200, "Doscientos pesos"},
        {1000, "Un mil pesos"},
        {1100, "Un mil cien pesos"},
        {1250, "Un mil doscientos cincuenta pesos"},
        {12014, "Doce mil catorce pesos"},
        {21000, "Veintiun mil pesos"},
        {100000, "Cien mil pesos"},
        {101000, "Ciento un mil pesos"},
        {999999, "Novecientos noventa y nueve mil novecientos noventa y nueve pesos"},
        {1000000, "Un millones pesos"},
        {1001000, "Un millones un mil pesos"},
        {1100000, "Un millones cien mil pesos"},
        {2500000, "Dos millones quinientos mil pesos"},
        {100000000, "Cien millones pesos"},
        {1500000000, "Un millardos quinientos millones pesos"},
        {1000000000, "Un millardos pesos"},
        {2000003000, "Dos millardos tres mil pesos"},
        {1000000000000, "Un billones pesos"},
        {1000001000000, "Un billones un millones pesos"},
        {1000000000000000, "Un mil billones pesos"},
    };
    // One instance serves all the cases, so they also show that no words of an earlier amount stay
    // behind.
    clsNum2Let n;
    for (const Case& c : cases) {
        n.setNumero(c.monto);
        EXPECT_EQ(n.ALetra(), QString::fromLatin1(c.palabras)) << c.monto;
    }
}

TEST(clsNum2Let, NewInstanceReadsZeroInPesos)
{
    clsNum2Let n;
    EXPECT_EQ(n.Moneda(), QStringLiteral("pesos"));
    EXPECT_EQ(n.ALetra(), QStringLiteral("pesos"));
}

TEST(clsNum2Let, TakesAbsoluteValueAndCutsTheFraction)
{
    clsNum2Let n;
    n.setNumero(-350);
    EXPECT_EQ(n.ALetra(), QStringLiteral("Trescientos cincuenta pesos"));
    EXPECT_EQ(n.Numero().toLongLong(), 350);

    // Rounding would give 1235; the words must stop at 1234.
    n.setNumero(1234.99);
    EXPECT_EQ(n.ALetra(), QStringLiteral("Un mil doscientos treinta y cuatro pesos"));

    // Only the words lose the fraction: Numero still holds 0.75, without its sign.
    n.setNumero(-0.75);
    EXPECT_EQ(n.ALetra(), QStringLiteral("pesos"));
    EXPECT_DOUBLE_EQ(n.Numero().toDouble(), 0.75);
}

TEST(clsNum2Let, ReadsNumericTextAndIgnoresAnythingElse)
{
    struct Case {
        const char* texto;
        const char* palabras;
    };
    // A comma marks decimals and then points group thousands. Without a comma, "1.250" is read as
    // 1250, while "1234.5" and "4.50" keep the point as decimal mark.
    const Case cases[] = {
        {"1.250", "Un mil doscientos cincuenta pesos"},
        {"1250,75", "Un mil doscientos cincuenta pesos"},
        {"1.250.000,5", "Un millones doscientos cincuenta mil pesos"},
        {"1,5E3", "Un mil quinientos pesos"},
        // The server's form, as amounts read from the database arrive.
        {"125000.00", "Ciento veinticinco mil pesos"},
        {"1234.5", "Un mil doscientos treinta y cuatro pesos"},
        {"4.50", "Cuatro pesos"},
        {"1e3", "Un mil pesos"},
        {"1.5E3", "Un mil quinientos pesos"},
        {"2.5e-1", "pesos"},
        {".75", "pesos"},
        {" -21 ", "Veintiun pesos"},
        {",5", "pesos"},
        {"abc", "Quinientos pesos"},
        {"", "Quinientos pesos"},
        {"12a", "Quinientos pesos"},
        {"-", "Quinientos pesos"},
        {"1.2.3", "Quinientos pesos"},
        {"1,2,3", "Quinientos pesos"},
        {"e3", "Quinientos pesos"},
        {"1e999", "Quinientos pesos"},
    };
    for (const Case& c : cases) {
        clsNum2Let n;
        // With 500 loaded first, ignored text shows as "Quinientos pesos" and cannot be confused
        // with text read as zero, which gives just "pesos".
        n.setNumero(500);
        n.setNumero(QString::fromLatin1(c.texto));
        EXPECT_EQ(n.ALetra(), QString::fromLatin1(c.palabras)) << '"' << c.texto << '"';
    }

    clsNum2Let n;
    n.setNumero(500);
    n.setNumero(QVariant());
    EXPECT_EQ(n.Numero().toInt(), 500);
}

TEST(clsNum2Let, CurrencyWordComesInLowerCase)
{
    clsNum2Let n;
    n.setMoneda(QStringLiteral("Unidades de FOMENTO"));
    n.setNumero(3);
    EXPECT_EQ(n.ALetra(), QStringLiteral("Tres unidades de fomento"));

    // Contract printing keeps all but the blank and "pesos".
    clsNum2Let contrato;
    contrato.setNumero(42);
    const QString texto = contrato.ALetra();
    // The 6 is one blank plus the five letters of "pesos", so this cut fits only the default
    // currency.
    EXPECT_EQ(texto.left(texto.size() - 6), QStringLiteral("Cuarenta y dos"));
}
