#include "academic/grades/calculo_notas.h"

#include "platform/values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalmeo::academic {
namespace {

using platform::Precision;

int suma(std::initializer_list<int> notas)
{
    int s = 0;
    for (int n : notas)
        s += n;
    return s;
}

TEST(CalculoNotas, EvaluationAverageByCampusRounding)
{
    struct Caso {
        std::vector<int> notas;
        int trunca, masCuatro, masCinco;
    };
    const Caso casos[] = {
        {{50, 59}, 54, 55, 55},
        {{43, 44, 44}, 43, 44, 44},
        // Five 4,1 and six 4,0: 4,0454... is 4,0 at QRA001 (+0.04) and 4,1 at QRG001 (+0.05).
        {{41, 41, 41, 41, 41, 40, 40, 40, 40, 40, 40}, 40, 40, 41},
        {{70}, 70, 70, 70},
        {{10, 10}, 10, 10, 10},
        // (10 x 6,0 + 2 x 3,0) / 12: the coefficient-2 grade counted twice.
        {{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 30, 30}, 55, 55, 55},
    };
    for (const Caso& c : casos) {
        int s = 0;
        for (int n : c.notas)
            s += n;
        const int n = static_cast<int>(c.notas.size());
        EXPECT_EQ(PromedioEvaluacion(s, n, Redondeo::Trunca), c.trunca) << s << "/" << n;
        EXPECT_EQ(PromedioEvaluacion(s, n, Redondeo::MasCuatroCentesimas), c.masCuatro) << s << "/" << n;
        EXPECT_EQ(PromedioEvaluacion(s, n, Redondeo::MasCincoCentesimas), c.masCinco) << s << "/" << n;
    }
}

TEST(CalculoNotas, WeightedAndPeriodAverages)
{
    EXPECT_EQ(Ponderacion(54, 60), 324);
    EXPECT_EQ(Ponderacion(45, 40), 180);
    EXPECT_EQ(PromedioPeriodo(324 + 180), 50);            // 5,04 cut
    EXPECT_EQ(Ponderacion(55, 33), 182);                  // 1,815 up
    EXPECT_EQ(Ponderacion(61, 15), 92);                   // 0,915 up, however a float holds 6,1
    EXPECT_EQ(PromedioPeriodo(Ponderacion(60, 60)), 36);  // only the 60 % type has grades
    EXPECT_EQ(TextoCentesimas(324), "3,24");
    EXPECT_EQ(TextoCentesimas(1050), "10,50");
    EXPECT_EQ(TextoDecimas(60), "6,0");
}

TEST(CalculoNotas, GeneralAverageUnderBothRules)
{
    struct Caso {
        int a, b, nueva, antigua;
    };
    const Caso casos[] = {
        {53, 56, 55, 54}, {38, 39, 39, 40}, {38, 38, 38, 38}, {40, 40, 40, 40},
        {59, 60, 60, 60}, {57, 60, 59, 58}, {54, 55, 55, 54},  // 5,45 gives 5,5 under the new rule
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PromedioGeneral(c.a + c.b, 2, ReglaGeneral::Nueva), c.nueva) << c.a << " " << c.b;
        EXPECT_EQ(PromedioGeneral(c.a + c.b, 2, ReglaGeneral::Antigua), c.antigua) << c.a << " " << c.b;
    }
    EXPECT_EQ(PromedioGeneral(suma({25, 26, 26}), 3, ReglaGeneral::Antigua), 40);
    EXPECT_EQ(PromedioGeneral(47, 1, ReglaGeneral::Nueva), 47);
}

TEST(CalculoNotas, RuleChoice)
{
    EXPECT_EQ(EligeReglaGeneral(2004, "24917-3", ""), ReglaGeneral::Antigua);
    EXPECT_EQ(EligeReglaGeneral(2005, "24917-3", ""), ReglaGeneral::Nueva);
    EXPECT_EQ(EligeReglaGeneral(2026, "24917-3", "24917-3"), ReglaGeneral::Antigua);
    EXPECT_EQ(EligeReglaGeneral(2026, "24917-3", "11111-1"), ReglaGeneral::Nueva);
    // An empty setting names no school, not even one without RBD.
    EXPECT_EQ(EligeReglaGeneral(2026, "", ""), ReglaGeneral::Nueva);
}

TEST(CalculoNotas, SlotCodec)
{
    struct Caso {
        const char* ranura;
        const char* texto;
        bool roja;
    };
    const Caso casos[] = {{"65", "6,5", false}, {"  ", "", false},   {"75", "7,0", false}, {"39", "3,9", true},
                          {"05", "", true},     {" P", " P", true},  {"P ", "P ", true},   {"PP", "PP", true},
                          {" p", "", true},     {"10", "1,0", true}, {"40", "4,0", false}, {"x5", "", true}};
    for (const Caso& c : casos) {
        const CeldaNota celda = DecodificaRanura(QString::fromLatin1(c.ranura));
        EXPECT_EQ(celda.texto, QString::fromLatin1(c.texto)) << c.ranura;
        if (!celda.texto.isEmpty()) {
            EXPECT_EQ(celda.roja, c.roja) << c.ranura;
        }
    }

    // A stored string shorter than its slots: what is missing reads as blanks, "7" as "7 ".
    const QString guardada = QStringLiteral("65  7");
    const std::vector<QStringView> ranuras = RanurasDeNota(guardada, 4);
    ASSERT_EQ(ranuras.size(), 4u);
    QStringList leidas;
    for (const QStringView r : ranuras)
        leidas << DecodificaRanura(r).texto;
    EXPECT_EQ(leidas, (QStringList{"6,5", "", "7,0", ""}));
    EXPECT_EQ(ranuras[0], u"65");
    EXPECT_EQ(ranuras[2], u"7");
    EXPECT_EQ(CodificaNota({"6,5", "", "4,0", " P"}), "65  40 P");
    EXPECT_EQ(CodificaNota(QStringList(12, QString())).size(), 24);
    EXPECT_EQ(CodificaCelda("7,0"), "70");
    EXPECT_EQ(CodificaCelda("1,0"), "10");
    // A cell still being typed is stored as it will be shown.
    EXPECT_EQ(CodificaCelda("6"), "60");
    EXPECT_EQ(CodificaCelda("650"), "65");
    EXPECT_EQ(CodificaCelda("EX"), "  ");

    EXPECT_EQ(DecimasDeCelda("6,5"), 65);
    EXPECT_EQ(DecimasDeCelda("7,"), 70);
    EXPECT_FALSE(DecimasDeCelda(" P"));
    EXPECT_FALSE(DecimasDeCelda(""));
    EXPECT_FALSE(DecimasDeCelda("0,5"));
    EXPECT_EQ(DecimalDeDecimas(105), "10.5");
}

// --- The rules as the window computed them, in single precision ---------------------------------------
// Each takes the sum as the single nearest to it and rounds as the program rounds values held in single
// precision (on their decimal form of seven digits). The kernel must agree with them on every sum and
// count that grade entry can reach: up to twelve grades and the coefficient-2 grade, up to four periods.

int evaluacionSimple(int sumaDecimas, int n, Redondeo redondeo)
{
    const float s = static_cast<float>(sumaDecimas) / 10.0f;
    const float a = s / static_cast<float>(n);
    const float t = a * 10.0f;
    double resultado = 0;
    switch (redondeo) {
    case Redondeo::Trunca:
        resultado = std::floor(platform::roundHalfEven(t, 1, Precision::Single)) / 10.0;
        break;
    case Redondeo::MasCuatroCentesimas:
        resultado = static_cast<double>(platform::roundHalfEven(static_cast<double>(t) + 0.04)) / 10.0;
        break;
    case Redondeo::MasCincoCentesimas:
        resultado = static_cast<double>(platform::roundHalfEven(static_cast<double>(t) + 0.05)) / 10.0;
        break;
    }
    // "0.0" and read back into a single.
    const float leido = static_cast<float>(platform::toDouble(platform::formatNumber(resultado, "0.0")));
    return static_cast<int>(std::lround(leido * 10.0f));
}

int ponderacionSimple(int promedio, int porcentaje)
{
    const float x = static_cast<float>(promedio) / 10.0f;
    const double p = static_cast<double>(x) * porcentaje / 100.0;
    return static_cast<int>(
        std::lround(platform::toDouble(platform::formatNumber(p, "#0.00", Precision::Single)) * 100));
}

int periodoSimple(int sumaCentesimas)
{
    const float s = static_cast<float>(sumaCentesimas) / 100.0f;
    const float t = s * 10.0f;
    return static_cast<int>(std::floor(platform::roundHalfEven(t, 1, Precision::Single)));
}

int generalSimple(int sumaDecimas, int n, ReglaGeneral regla)
{
    const float s = static_cast<float>(sumaDecimas) / 10.0f;
    const float a = s / static_cast<float>(n);
    const auto leido = [](const QString& texto) { return static_cast<float>(platform::toDouble(texto)); };
    float pg = 0;
    if (regla == ReglaGeneral::Nueva) {
        pg = leido(platform::formatNumber(a, "#0.0", Precision::Single));
    } else if (s > 7.6f && s < 8.0f) {
        pg = 4.0f;
    } else {
        const QString centesimas = platform::formatNumber(a, "#0.00", Precision::Single);
        const int h = centesimas.right(2).toInt();
        const float m = leido(centesimas);
        pg = h >= 90 ? leido(platform::formatNumber(m, "0", Precision::Single))
                     : static_cast<float>(std::floor(platform::roundHalfEven(m * 10.0f, 1, Precision::Single)) / 10.0);
    }
    return static_cast<int>(std::lround(pg * 10.0f));
}

// The exam blend of the campus that grades twice: the mark held in single precision, its 60 % part
// formatted "0.0", the exam's 40 % part "0.00", their sum rounded to one decimal, halves to even.
int mezclaSimple(int promedio, int examen)
{
    const float x = static_cast<float>(promedio) / 10.0f;
    const double parte = platform::toDouble(platform::formatNumber(static_cast<double>(x) * 0.6, "0.0"));
    const double parteExamen = platform::toDouble(platform::formatNumber(examen / 10.0 * 0.4, "0.00"));
    const float marca = static_cast<float>(platform::roundHalfEven(parte + parteExamen, 1));
    return static_cast<int>(std::lround(marca * 10.0f));
}

TEST(CalculoNotas, TheExamBlendOfTheCampusThatGradesTwice)
{
    struct Caso {
        int promedio;
        int examen;
        int parte;       // tenths
        int centesimas;  // the exam's part
        int marca;
    };
    // 6,0 and 5,5 with an exam of 6,0: 5,8 (57.5 + 0.04 rounds up), 3,5 (3.48), 2,40, 5,9.
    const Caso casos[] = {{58, 60, 35, 240, 59}, {70, 70, 42, 280, 70}, {10, 10, 6, 40, 10}, {39, 40, 23, 160, 39}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ParteDePromedio(c.promedio, 60), c.parte) << c.promedio;
        EXPECT_EQ(ParteDeExamen(c.examen, 40), c.centesimas) << c.examen;
        EXPECT_EQ(MarcaConExamen(c.parte, c.centesimas), c.marca) << c.promedio << " " << c.examen;
    }
    EXPECT_EQ(PromedioEvaluacion(115, 2, Redondeo::Trunca), 57);               // 5.75 cut to 5,7
    EXPECT_EQ(PromedioEvaluacion(115, 2, Redondeo::MasCuatroCentesimas), 58);  // with an exam: 5,8
    for (int x = kNotaMinima; x <= kNotaMaxima; ++x)
        for (int e = kNotaMinima; e <= kNotaMaxima; ++e)
            ASSERT_EQ(MarcaConExamen(ParteDePromedio(x, 60), ParteDeExamen(e, 40)), mezclaSimple(x, e))
                << "promedio " << x << ", examen " << e;
}

TEST(CalculoNotas, KernelAgreesWithTheSinglePrecisionRulesOnEveryReachableSum)
{
    // Up to fifteen slots and the double grade (the campus grid of fifteen slots a period).
    for (int n = 1; n <= 16; ++n)
        for (int s = kNotaMinima * n; s <= kNotaMaxima * n; ++s)
            for (Redondeo r : {Redondeo::Trunca, Redondeo::MasCuatroCentesimas, Redondeo::MasCincoCentesimas}) {
                ASSERT_EQ(PromedioEvaluacion(s, n, r), evaluacionSimple(s, n, r))
                    << "suma " << s << " de " << n << " notas, regla " << static_cast<int>(r);
            }
    for (int x = kNotaMinima; x <= kNotaMaxima; ++x)
        for (int p = 0; p <= 100; ++p)
            ASSERT_EQ(Ponderacion(x, p), ponderacionSimple(x, p)) << x << " al " << p << " %";
    for (int s = 0; s <= 1400; ++s)
        ASSERT_EQ(PromedioPeriodo(s), periodoSimple(s)) << s;
    for (int n = 1; n <= 4; ++n)
        for (int s = kNotaMinima * n; s <= kNotaMaxima * n; ++s)
            for (ReglaGeneral r : {ReglaGeneral::Nueva, ReglaGeneral::Antigua})
                ASSERT_EQ(PromedioGeneral(s, n, r), generalSimple(s, n, r))
                    << "suma " << s << " de " << n << " períodos, regla " << static_cast<int>(r);
}

}  // namespace
}  // namespace kalmeo::academic
