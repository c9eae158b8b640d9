/*
 * Runs the final report card's arithmetic and text functions over tables of literal cases, with no
 * database or window. Grades travel as whole tenths, 65 for 6,5, and the expected values hold the
 * exact decimal result where a binary quotient would slip. RecorreNotas cuts a grade string into
 * two-character slots, and its sum and count feed ValorPonderadoLinea. An empty optional means
 * there is nothing to print.
 */
#include "academic/reportcards/boletin_final.h"
#include "academic/grades/calculo_notas.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

TEST(BoletinFinalTextos, FractionsPrintHalfAwayFromZeroWithAComma)
{
    struct Caso {
        qint64 num, den;
        int decimales;
        const char* texto;
    };
    // The sign goes when the rounded value is zero: -1/100 prints "0,0", while -625/100 moves away
    // from zero to "-6,3".
    const Caso casos[] = {
            {625, 100, 1, "6,3"},     // 6.25: a binary 6.25 is exact, yet "0.0" must give 6,3
            {87, 20, 1, "4,4"},       // 8.7 / 2
            {635, 100, 1, "6,4"},     // 12.7 / 2: 6.35 is 6.3499... in binary
            {555, 90, 1, "6,2"},      // 55.5 / 9
            {354, 100, 2, "3,54"},
            {7, 1, 2, "7,00"},
            {0, 5, 1, "0,0"},
            {-625, 100, 1, "-6,3"},
            {-1, 100, 1, "0,0"},
            {1900, 20, 1, "95,0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoFraccion(c.num, c.den, c.decimales), QString::fromLatin1(c.texto)) << c.num << "/" << c.den;
}

TEST(BoletinFinalTextos, SlotsReadBlanksAndStopAtAMark)
{
    // A lone digit is worth its own tenths on either side of the blank: "6 " is 6, not 60. Digits
    // before a mark still count, so "7P" is 7.
    const std::pair<const char*, int> ranuras[] = {{"65", 65}, {"  ", 0}, {" P", 0}, {"6 ", 6},
                                                   {" 7", 7},  {"7P", 7}, {"ab", 0}, {"00", 0}};
    for (const auto& [r, d] : ranuras)
        EXPECT_EQ(DecimasRanura(QString::fromLatin1(r)), d) << r;

    // 6,5 in slot 1, a blank slot keeps its place, 7,0 in slot 3.
    const RecorridoNotas r = RecorreNotas(QStringLiteral("65  70"));
    // The size is asserted first because the lines below index both elements. ranura counts from 1
    // and includes blank slots, hence 3 for the second grade.
    ASSERT_EQ(r.notas.size(), 2u);
    EXPECT_EQ(r.notas[0].ranura, 1);
    EXPECT_EQ(r.notas[0].decimas, 65);
    EXPECT_EQ(r.notas[1].ranura, 3);
    EXPECT_EQ(r.suma, 135);
    EXPECT_EQ(r.cuenta, 2);

    // Past 26 characters nothing is read; an odd last character is a slot of its own.
    const RecorridoNotas largo = RecorreNotas(QString(30, QLatin1Char('5')));
    // Thirty characters would make fifteen slots; the limit of 26 leaves thirteen. None is blank,
    // so the last ranura equals the count.
    EXPECT_EQ(largo.cuenta, 13);
    EXPECT_EQ(largo.notas.back().ranura, 13);
    EXPECT_EQ(RecorreNotas(QStringLiteral("656")).suma, 65 + 6);
    EXPECT_EQ(RecorreNotas(QString()).cuenta, 0);
}

TEST(BoletinFinalTextos, WeightedLineValues)
{
    struct Caso {
        QString nota;
        int porcentaje;
        std::optional<const char*> texto;
    };
    // The mean is cut before the percentage is applied: 55 + 60 + 64 = 179, over 3 leaves 59
    // tenths, and 60% of 5,9 is 3,54. Weighting the uncut mean would print 3,58.
    const Caso casos[] = {
            {QStringLiteral("556064"), 60, "3,54"},  // mean 5,966 cut to 5,9
            {QStringLiteral("6570"), 40, "2,68"},    // mean 6,75 cut to 6,7
            {QStringLiteral("6570"), 100, "6,70"},
            {QStringLiteral("59"), 33, "1,95"},      // 1,947 rounded half away
            {QStringLiteral("    "), 50, {}},
            {QStringLiteral(" P"), 50, {}},
    };
    for (const Caso& c : casos) {
        const RecorridoNotas r = RecorreNotas(c.nota);
        const auto v = ValorPonderadoLinea(r.suma, r.cuenta, c.porcentaje);
        ASSERT_EQ(v.has_value(), c.texto.has_value()) << c.nota.toStdString();
        if (v)
            EXPECT_EQ(*v, QString::fromLatin1(*c.texto)) << c.nota.toStdString();
    }
}

TEST(BoletinFinalTextos, CombinedSubjectMeansAndFinal)
{
    // The period mean: plus 0,04, cut to the tenth.
    EXPECT_EQ(MediaCombinada(566, 10), 57);
    // In tenths the addition is 0,4: 565/10 is 56,5, then 56,9, cut to 56, while 566/10 reaches
    // exactly 57. Plain half-up rounding would give 57 for both.
    EXPECT_EQ(MediaCombinada(565, 10), 56);
    EXPECT_EQ(MediaCombinada(323, 5), 65);  // 6,46 + 0,04

    struct Caso {
        int p1, p2;
        std::optional<int> final;
    };
    // With the other mean at 0, a mean of 10 gives no final and 11 is the first that does. A
    // single usable mean is the final by itself, not halved: 50 and 0 give 50.
    const Caso casos[] = {
            {57, 56, 57},  // 5,65 half away
            {50, 0, 50},   {0, 10, {}}, {0, 11, 11}, {0, 0, {}}, {44, 43, 44},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FinalCombinada(c.p1, c.p2), c.final) << c.p1 << " " << c.p2;

    // The trimester card's science: three means, two, or the first alone; the third ignored
    // without the second.
    struct Trimestres {
        int p1, p2, p3;
        std::optional<int> final;
    };
    // Here the mean is rounded, not cut: 47 + 48 + 48 = 143, over 3 is 47,67, giving 48. A third
    // mean alone gives nothing.
    const Trimestres ciencias[] = {
            {60, 50, 55, 55}, {60, 0, 55, 60}, {0, 10, 0, {}}, {60, 50, 0, 55}, {47, 48, 48, 48}, {0, 0, 60, {}},
    };
    for (const Trimestres& c : ciencias)
        EXPECT_EQ(FinalCiencias(c.p1, c.p2, c.p3), c.final) << c.p1 << " " << c.p2 << " " << c.p3;
    // 4,75 plus 0,04 cut: 4,7.
    EXPECT_EQ(MediaCombinada(190, 4), 47);
}

TEST(BoletinFinalTextos, AnnualAverageByRule)
{
    using R = ReglaPromedioAnual;
    struct Caso {
        qint64 suma;
        int cuenta;
        R regla;
        std::optional<int> decimas;
    };
    // suma is in tenths and the result is a whole tenth: 580/9 is 64,44 and stays 64, while 646/10
    // is 64,6 and becomes 65 or 64 according to the rule.
    const Caso casos[] = {
            {555, 9, R::Redondea, 62},        // 6,1666
            {555 + 65, 10, R::Redondea, 62},  // with the combined subject's 6,5
            {646, 10, R::Redondea, 65},       // 6,46
            {646, 10, R::Trunca, 64},         // under the setting's text
            {383, 7, R::Redondea, 55},
            {127, 2, R::Redondea, 64},        // 6,35: not the 6,3 of a binary quotient
            {520, 8, R::Redondea, 65},
            {520 + 60, 9, R::Redondea, 64},
            {0, 0, R::Redondea, {}},          // nothing counted: the cell stays empty
            {0, 0, R::Trunca, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PromedioAnual(c.suma, c.cuenta, c.regla), c.decimas) << c.suma << "/" << c.cuenta;
    EXPECT_EQ(TextoDecimas(*PromedioAnual(555, 9, R::Redondea)), QStringLiteral("6,2"));
}

TEST(BoletinFinalTextos, ConceptBoundsOfFinalsAndWorkshops)
{
    // Subjects' finals and workshops' whole-tenth finals share one scale; outside it no letter.
    const std::pair<int, const char*> casos[] = {{0, "EX"}, {9, "EX"},  {10, "I"}, {39, "I"},  {40, "S"},
                                                 {49, "S"}, {50, "B"},  {59, "B"}, {60, "MB"}, {70, "MB"},
                                                 {71, nullptr}, {-1, nullptr}};
    for (const auto& [d, letra] : casos) {
        const auto c = ConceptoAsignatura(d);
        // A null letter marks a value off the scale; stopping on a mismatch keeps *c from being
        // read when empty.
        ASSERT_EQ(c.has_value(), letra != nullptr) << d;
        if (letra)
            EXPECT_EQ(*c, QString::fromLatin1(letra)) << d;
    }
}

TEST(BoletinFinalTextos, AttendanceAndSchoolName)
{
    // No sum and a sum of zero days are separate cases: the first prints "100%" without a decimal,
    // the second nothing. A counted 20 of 20 prints "100,0%".
    EXPECT_EQ(TextoAsistenciaFinal(std::nullopt), QStringLiteral("100%"));
    EXPECT_EQ(TextoAsistenciaFinal(SumaAsistencia{0, 0}), QString());
    EXPECT_EQ(TextoAsistenciaFinal(SumaAsistencia{20, 19}), QStringLiteral("95,0%"));
    EXPECT_EQ(TextoAsistenciaFinal(SumaAsistencia{20, 20}), QStringLiteral("100,0%"));
    EXPECT_EQ(TextoAsistenciaFinal(SumaAsistencia{3, 2}), QStringLiteral("66,7%"));

    // The search ignores case.
    EXPECT_TRUE(NombreConTexto(QStringLiteral("Colegio Ardessa Sur"), QStringLiteral("ARDESSA")));
    EXPECT_FALSE(NombreConTexto(QStringLiteral("COLEGIO BRISA"), QStringLiteral("ARDESSA")));
    // An empty text must match no name, although QString::contains finds an empty string in every
    // string.
    EXPECT_FALSE(NombreConTexto(QStringLiteral("COLEGIO BRISA"), QString()));
}

}  // namespace
}  // namespace kalmeo::academic
