/*
 * Checks the date helpers against tables written out here or against what QDate gives. Month
 * numbers, names and abbreviations are tried in both directions, then the fee month of a date,
 * month lengths and first weekdays. FormatoFecha comes last, first on one date and then over whole
 * years compared with QDate::toString. The tests share no state.
 */
#include "common/fechas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kalmeo::common;

TEST(Meses, NamesAndAbbreviationsBothWays)
{
    const char* nombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                             "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const char* abreviaturas[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                  "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    for (int mes = 1; mes <= 12; ++mes) {
        const QString nombre = QString::fromLatin1(nombres[mes - 1]);
        const QString abreviatura = QString::fromLatin1(abreviaturas[mes - 1]);
        EXPECT_EQ(NombreMes(mes), nombre);
        EXPECT_EQ(MesEnLetras(mes), nombre);
        EXPECT_EQ(NombreMesAbrev(abreviatura), nombre);
        EXPECT_EQ(NumeroMes(nombre), mes);
        EXPECT_EQ(NumeroMes(abreviatura), mes);
    }

    for (int mes : {0, 13, -1}) {
        EXPECT_EQ(NombreMes(mes), QString()) << mes;
        EXPECT_EQ(DiasDelMes(mes, 2024), 0) << mes;
    }
    // Where NombreMes answers with empty text, MesEnLetras builds a sentence around the number,
    // sign included.
    EXPECT_EQ(MesEnLetras(0), QStringLiteral("0 no es un mes."));
    EXPECT_EQ(MesEnLetras(13), QStringLiteral("13 no es un mes."));
    EXPECT_EQ(MesEnLetras(-2), QStringLiteral("-2 no es un mes."));
}

TEST(Meses, TextMatching)
{
    struct Case {
        const char* texto;
        int numero;
        const char* nombreAbrev;
    };
    // NumeroMes ignores case and a blank after the text, but not one before it, and two letters
    // are too few. Of these texts NombreMesAbrev answers to the exact "MAR" alone.
    const Case cases[] = {
        {"marzo", 3, ""},
        {"Mar", 3, ""},
        {"MAR", 3, "Marzo"},
        {"MARZO", 3, ""},
        {"SEPTIEMBRE", 9, ""},
        {"MA", 0, ""},
        {"", 0, ""},
        {" MARZO", 0, ""},
        {"MAR ", 3, ""},
        {"XYZ", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumeroMes(QString::fromLatin1(c.texto)), c.numero) << '"' << c.texto << '"';
        EXPECT_EQ(NombreMesAbrev(QString::fromLatin1(c.texto)), QString::fromLatin1(c.nombreAbrev))
            << '"' << c.texto << '"';
    }
}

TEST(Fechas, MonthOfAWholeName)
{
    // Whole names in whatever case; "Mar", which NumeroMes takes as 3, gives 0 here.
    EXPECT_EQ(MesANumero("Septiembre"), 9);
    EXPECT_EQ(MesANumero("ABRIL"), 4);
    EXPECT_EQ(MesANumero("enero"), 1);
    EXPECT_EQ(MesANumero("setiembre"), 0);
    EXPECT_EQ(MesANumero("Mar"), 0);
    EXPECT_EQ(MesANumero(""), 0);
}

TEST(Fechas, FeeMonthOfADate)
{
    struct Case {
        QDate fecha;
        int mes;
    };
    // Up to the 15th a date counts for its own month and from the 16th for the next: 16 March
    // gives 4, and 16 December gives 13 with no return to 1. January gives 0 on its first and last
    // day.
    const Case cases[] = {
        {QDate(2024, 3, 15), 3},  {QDate(2024, 3, 16), 4},   {QDate(2024, 2, 1), 2},
        {QDate(2024, 2, 29), 3},  {QDate(2024, 1, 1), 0},    {QDate(2024, 1, 31), 0},
        {QDate(2024, 12, 15), 12}, {QDate(2024, 12, 16), 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MesCuota(c.fecha), c.mes) << c.fecha.toString(Qt::ISODate).toStdString();
}

TEST(Fechas, MonthLengthsAndFirstWeekday)
{
    // A century year is leap only when 400 divides it: 2000 has 29 days in February, 1900 and 2100
    // have 28.
    EXPECT_EQ(DiasDelMes(2, 2024), 29);
    EXPECT_EQ(DiasDelMes(2, 2023), 28);
    EXPECT_EQ(DiasDelMes(2, 2000), 29);
    EXPECT_EQ(DiasDelMes(2, 1900), 28);
    EXPECT_EQ(DiasDelMes(2, 2100), 28);
    EXPECT_EQ(DiasDelMes(4, 2024), 30);
    EXPECT_EQ(DiasDelMes(12, 2024), 31);

    EXPECT_EQ(PrimerDiaSemana(4, 2024), 1);  // Monday
    EXPECT_EQ(PrimerDiaSemana(9, 2024), 7);  // Sunday
    EXPECT_EQ(PrimerDiaSemana(3, 2024), 5);  // Friday
}

TEST(Fechas, DisplayAndStatementTexts)
{
    // Day and month are different single digits, so a missing zero or a swapped order shows.
    const QDate fecha(2024, 3, 5);
    EXPECT_EQ(FormatoFecha(fecha, QStringLiteral("D")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(FormatoFecha(fecha, QStringLiteral("d")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(FormatoFecha(fecha, QStringLiteral("R")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(FormatoFecha(fecha, QStringLiteral("r")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(QDate::fromString(FormatoFecha(fecha, QStringLiteral("R")), Qt::ISODate), fecha);
    // "DR" must fail too: the whole text is the mode, not its first letter.
    for (const char* modo : {"X", "", "DR"})
        EXPECT_EQ(FormatoFecha(fecha, QString::fromLatin1(modo)), QString()) << modo;
}

// The texts are written digit by digit: they must be the calendar's own, every day of years with
// one to four digits, leap years and their neighbours, and the years it writes itself.
TEST(Fechas, TheDateTextsAreTheCalendarsOwnEveryDay)
{
    // A null date, year 0 (which QDate does not have), negative years and a five-digit year.
    std::vector<QDate> fechas{QDate(), QDate(0, 1, 1), QDate(-1, 12, 31), QDate(10000, 1, 1), QDate(-4713, 1, 2)};
    for (int anno : {1, 9, 10, 99, 100, 999, 1000, 1900, 1999, 2000, 2023, 2024, 2100, 9999})
        for (QDate d(anno, 1, 1); d.isValid() && d.year() == anno; d = d.addDays(1))
            fechas.push_back(d);
    for (const QDate& d : fechas) {
        // A failure prints the Julian day, because the date's text is the very thing in doubt.
        EXPECT_EQ(FormatoFecha(d, QStringLiteral("D")), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toJulianDay();
        EXPECT_EQ(FormatoFecha(d, QStringLiteral("R")), d.toString(QStringLiteral("yyyy-MM-dd"))) << d.toJulianDay();
    }
}
