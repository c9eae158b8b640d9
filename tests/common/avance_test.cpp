#include "common/avance.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

TEST(PasoAvance, StepTableOfTheListings)
{
    struct Case {
        qint64 filas;
        int k;
        RedondeoPaso redondeo;
        qint64 paso;
        int unidades;
    };
    const Case cases[] = {
        // The report's fill, n/30 half to even: 15 rows leave the bar, 16 move it once per row.
        {15, 30, RedondeoPaso::MitadPar, 0, 0},
        {16, 30, RedondeoPaso::MitadPar, 1, 16},
        {45, 30, RedondeoPaso::MitadPar, 2, 22},    // 1.5 goes to 2
        {75, 30, RedondeoPaso::MitadPar, 2, 37},    // 2.5 goes to 2
        {105, 30, RedondeoPaso::MitadPar, 4, 26},   // 3.5 goes to 4
        {3000, 30, RedondeoPaso::MitadPar, 100, 30},
        // The report's grid, n/40 half to even: up to 20 rows nothing moves; 60 rows in steps of 2.
        {20, 40, RedondeoPaso::MitadPar, 0, 0},
        {21, 40, RedondeoPaso::MitadPar, 1, 21},
        {60, 40, RedondeoPaso::MitadPar, 2, 30},
        {100, 40, RedondeoPaso::MitadPar, 2, 50},   // 2.5 goes to 2
        // The flow's fill, the whole part of n/35.
        {34, 35, RedondeoPaso::Entero, 0, 0},
        {35, 35, RedondeoPaso::Entero, 1, 35},
        {69, 35, RedondeoPaso::Entero, 1, 69},
        {70, 35, RedondeoPaso::Entero, 2, 35},
        // The flow's totals, the whole part of the groups over 5.
        {4, 5, RedondeoPaso::Entero, 0, 0},
        {12, 5, RedondeoPaso::Entero, 2, 6},
        // The flow's grid, the whole part of n/50: 100 rows move the bar every two rows.
        {49, 50, RedondeoPaso::Entero, 0, 0},
        {100, 50, RedondeoPaso::Entero, 2, 50},
        {149, 50, RedondeoPaso::Entero, 2, 74},
        // Nothing to count.
        {0, 30, RedondeoPaso::MitadPar, 0, 0},
        {0, 50, RedondeoPaso::Entero, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasoAvance(c.filas, c.k, c.redondeo), c.paso) << c.filas << "/" << c.k;
        EXPECT_EQ(UnidadesAvance(c.filas, c.k, c.redondeo), c.unidades) << c.filas << "/" << c.k;
    }
}

TEST(Avance, NeverPastOneHundred)
{
    int barra = 0;
    const Avance avance{[&] { return barra; }, [&](int v) { barra = v; }};

    avance.suma(UnidadesAvance(16, 30, RedondeoPaso::MitadPar));
    EXPECT_EQ(barra, 16);
    for (int i = 0; i < 5; ++i)
        avance.suma(5);
    EXPECT_EQ(barra, 41);
    avance.etapa(60);
    avance.suma(UnidadesAvance(3000, 40, RedondeoPaso::MitadPar));   // 40 units from 60
    EXPECT_EQ(barra, 100);
    avance.suma(UnidadesAvance(149, 50, RedondeoPaso::Entero));
    EXPECT_EQ(barra, 100);

    // A fill of many rows stops at 100 and the totals after it add nothing.
    avance.etapa(0);
    avance.suma(UnidadesAvance(30000, 30, RedondeoPaso::MitadPar));
    EXPECT_EQ(barra, 30);
    avance.suma(200);
    EXPECT_EQ(barra, 100);
    avance.etapa(250);
    EXPECT_EQ(barra, 100);
}

TEST(Avance, WithoutABarNothingHappens)
{
    const Avance sinBarra;
    sinBarra.suma(5);
    sinBarra.etapa(40);
    SUCCEED();
}
