// The grade reports' arithmetic in the kernel: the course overview's student average, exactly as the
// window rounded its single-precision values, and the cut, half-even and half-up tenths.

#include "academic/grades/calculo_notas.h"

#include "platform/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kalmeo::academic {
namespace {

using platform::Precision;

long long sumaUnidadesDe(const std::vector<int>& valores)
{
    long long s = 0;
    for (int v : valores)
        s += UnidadesSimple(v);
    return s;
}

// The window's own steps: each value a single, the sum and the average in double precision, the
// result written with "0.0" and read back.
int panoramaSimple(const std::vector<int>& valores, RedondeoPanorama regla)
{
    double suma = 0;
    for (int v : valores)
        suma += static_cast<double>(static_cast<float>(v) / 10.0f);
    const double a = suma / static_cast<double>(valores.size());
    double resultado = 0;
    switch (regla) {
    case RedondeoPanorama::CortaPeriodo:
        resultado = std::floor(platform::roundHalfEven(a * 10, 1)) / 10.0;
        break;
    case RedondeoPanorama::RedondeaFinal:
        resultado = static_cast<double>(platform::roundHalfEven(a * 10)) / 10.0;
        break;
    case RedondeoPanorama::MasCincoQRH:
        resultado = static_cast<double>(platform::roundHalfEven(a * 10 + 0.05)) / 10.0;
        break;
    }
    return static_cast<int>(std::lround(platform::toDouble(platform::formatNumber(resultado, "0.0")) * 10));
}

constexpr RedondeoPanorama kReglasPanorama[] = {RedondeoPanorama::CortaPeriodo, RedondeoPanorama::RedondeaFinal,
                                                RedondeoPanorama::MasCincoQRH};

TEST(CalculoInformes, SingleHeldValuesAreExact)
{
    for (int v = 1; v <= 127; ++v)
        ASSERT_EQ(static_cast<double>(UnidadesSimple(v)),
                  std::ldexp(static_cast<double>(static_cast<float>(v) / 10.0f), 30))
            << v;
    EXPECT_EQ(UnidadesSimple(0), 0);
}

TEST(CalculoInformes, CourseOverviewAverageExamples)
{
    struct Caso {
        std::vector<int> valores;
        int corta, redondea, qrh;
        bool roja;
    };
    const Caso casos[] = {
        {{45, 50, 50, 50}, 48, 49, 49, false},
        {{50, 60, 60}, 56, 57, 57, false},
        // 5,6 is held just under 5,6: the exact 5,55 would give 5,6 in the second column.
        {{55, 56}, 55, 55, 56, false},
        {{35, 40}, 37, 38, 38, true},
        {{40}, 40, 40, 40, false},
    };
    for (const Caso& c : casos) {
        const long long s = sumaUnidadesDe(c.valores);
        const int n = static_cast<int>(c.valores.size());
        EXPECT_EQ(PromedioPanorama(s, n, RedondeoPanorama::CortaPeriodo), c.corta) << c.valores.front();
        EXPECT_EQ(PromedioPanorama(s, n, RedondeoPanorama::RedondeaFinal), c.redondea) << c.valores.front();
        EXPECT_EQ(PromedioPanorama(s, n, RedondeoPanorama::MasCincoQRH), c.qrh) << c.valores.front();
        EXPECT_EQ(PromedioPanoramaRojo(s, n), c.roja) << c.valores.front();
    }
}

TEST(CalculoInformes, CourseOverviewAverageAgreesWithTheSinglePrecisionWindow)
{
    // Every pair and triple of grades, then long rows drawn at random.
    std::vector<int> valores;
    for (int a = 10; a <= 70; ++a)
        for (int b = a; b <= 70; ++b) {
            valores = {a, b};
            for (RedondeoPanorama r : kReglasPanorama)
                ASSERT_EQ(PromedioPanorama(sumaUnidadesDe(valores), 2, r), panoramaSimple(valores, r)) << a << " " << b;
            for (int c = b; c <= 70; ++c) {
                valores = {a, b, c};
                for (RedondeoPanorama r : kReglasPanorama)
                    ASSERT_EQ(PromedioPanorama(sumaUnidadesDe(valores), 3, r), panoramaSimple(valores, r))
                        << a << " " << b << " " << c;
            }
        }
    std::mt19937 azar(20261217);
    std::uniform_int_distribution<int> nota(10, 70), largo(4, 43);
    for (int k = 0; k < 200000; ++k) {
        valores.assign(static_cast<size_t>(largo(azar)), 0);
        for (int& v : valores)
            v = nota(azar);
        for (RedondeoPanorama r : kReglasPanorama)
            ASSERT_EQ(PromedioPanorama(sumaUnidadesDe(valores), static_cast<int>(valores.size()), r),
                      panoramaSimple(valores, r))
                << "fila " << k;
    }
}

TEST(CalculoInformes, TenthsByTheReportsThreeRules)
{
    struct Caso {
        long long numerador, denominador;
        int cortado, par, mitadArriba;
    };
    const Caso casos[] = {
        {170, 3, 56, 57, 57},  // 56,67 tenths
        {113, 2, 56, 56, 57},  // 56,5: the even neighbour is 56
        {115, 2, 57, 58, 58},  // 57,5: the even neighbour is 58
        {57, 1, 57, 57, 57},   // an exact 5,7 stays 5,7
        {131, 2, 65, 66, 66},  // slots 65 and 66
        {133, 2, 66, 66, 67},  // slots 66 and 67
        {103, 2, 51, 52, 52},  // 6,3 and 4,0 to one decimal: 5,15
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CocienteCortado(c.numerador, c.denominador), c.cortado) << c.numerador << "/" << c.denominador;
        EXPECT_EQ(CocientePar(c.numerador, c.denominador), c.par) << c.numerador << "/" << c.denominador;
        EXPECT_EQ(CocienteMitadArriba(c.numerador, c.denominador), c.mitadArriba) << c.numerador << "/" << c.denominador;
    }
}

}  // namespace
}  // namespace kalmeo::academic
