/*
 * Checks the attendance rules that need no database: splitting a date, risk bands, summary shares,
 * yearly percentages with the days left to justify, and the date range of a year's build. Most
 * tests walk a table of inputs with expected results, and the input is streamed into many of the
 * checks so that a failing row can be told apart. The tests share no state and depend on no order.
 * Expected texts with accents go through QString::fromUtf8 before they are compared.
 */
#include "attendance/informes_asistencia.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;

TEST(ReglasInformesAsistencia, ElDiaElegidoDaSuPosicionMesAnnoYFecha)
{
    struct Caso {
        QDate fecha;
        int dia;
        QString mes;
        QString sql;
    };
    const Caso casos[] = {
        {QDate(2026, 1, 15), 15, "", "2026-01-15"},  // January has no month code
        {QDate(2025, 9, 30), 30, "SEP", "2025-09-30"},
        {QDate(2026, 12, 1), 1, "DIC", "2026-12-01"},
    };
    for (const Caso& c : casos) {
        const DiaInforme d = DescomponeFecha(c.fecha);
        EXPECT_EQ(d.dia, c.dia);
        EXPECT_EQ(d.codigoMes, c.mes) << c.sql.toStdString();
        EXPECT_EQ(d.anno, c.fecha.year());
        EXPECT_EQ(d.fechaSql, c.sql);
    }
}

TEST(ReglasInformesAsistencia, CategoriaSegunElPorcentajeExacto)
{
    // Rows sit on both sides of each limit, and a limit belongs to the lower band: 85 is Medio,
    // 85.5 is Adecuado. The share is not rounded first: 9 of 13 is 69.23, which is Medio, while a
    // rounded 69 would be Riesgo.
    const std::pair<double, const char*> casos[] = {
        {50, "Crítico"},    {50.5, "Riesgo"},    {69, "Riesgo"},     {9.0 * 100 / 13, "Medio"}, {85, "Medio"},
        {85.5, "Adecuado"}, {89, "Adecuado"},    {89.5, "Óptimo"},   {100, "Óptimo"},           {0, "Crítico"},
    };
    for (const auto& [porcentaje, palabra] : casos)
        EXPECT_EQ(CategoriaRiesgo(porcentaje).situacion, QString::fromUtf8(palabra)) << porcentaje;
    // orden runs from the worst band to the best, 1 for Crítico and 5 for Óptimo.
    EXPECT_EQ(CategoriaRiesgo(100).orden, 5);
    EXPECT_EQ(CategoriaRiesgo(50).orden, 1);
}

TEST(ReglasInformesAsistencia, PartesDelResumenConComaYSinCerosFinales)
{
    struct Caso {
        qint64 cuenta, total;
        const char* texto;
    };
    const Caso casos[] = {
        {1, 3, "33,33 %"}, {2, 3, "66,67 %"}, {1, 2, "50 %"}, {0, 3, "0 %"}, {3, 3, "100 %"},
        {1, 800, "0,12 %"},  // 0.125: the half goes to the even digit
        {3, 800, "0,38 %"},  // 0.375
        {0, 0, "0 %"},       // no students: no share
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PorcentajeResumen(c.cuenta, c.total), QString::fromUtf8(c.texto)) << c.cuenta << "/" << c.total;
}

TEST(ReglasInformesAsistencia, AsistenciaAnualTextoEstadoYDiasAJustificar)
{
    struct Caso {
        qint64 asiR, asiT;
        bool justificado;
        const char* texto;
        int estado;
        qint64 dias;
    };
    const Caso casos[] = {
        {10000, 8496, false, "85,0%", 1, 4},  // 84.96 shows 85,0 but is under 85
        {200, 170, false, "85,0%", 0, 1},     // exactly 85
        {200, 160, false, "80,0%", 1, 10},
        {199, 169, false, "84,9%", 1, 1},     // 0.15 days, raised to 1
        {200, 17, false, "8,5%", 1, 153},
        {200, 157, false, "78,5%", 1, 13},    // 13.0
        {20, 16, false, "80,0%", 1, 1},       // 17 - 16 = 1
        {0, 0, false, "100%", 0, 1},          // no school days: nothing to judge
        {200, 190, true, "95,0%", 2, 1},      // justified stays justified
    };
    for (const Caso& c : casos) {
        const AsistenciaAnual a{c.asiR, c.asiT};
        EXPECT_EQ(a.textoPorcentaje(), QString::fromUtf8(c.texto)) << c.asiR << "/" << c.asiT;
        EXPECT_EQ(EstadoJustificacion(a, c.justificado), c.estado) << c.asiR << "/" << c.asiT;
        // Days are compared only in state 1, under 85 and not justified. Rows in state 0 or 2
        // carry a 1 in dias that nothing reads.
        if (c.estado == 1)
            EXPECT_EQ(a.diasAJustificar(), c.dias) << c.asiR << "/" << c.asiT;
    }
    // 170 × 0.85 = 144.5 days needed, 143 attended: 1.5 rounds up to 2.
    EXPECT_EQ((AsistenciaAnual{170, 143}).diasAJustificar(), 2);
}

TEST(ReglasInformesAsistencia, LaTemporadaEsDelUltimoAnnoYLosOtrosVanDeFebreroADiciembre)
{
    const AjustesInformes a;
    // The default settings make 2026 the season: March to November, active rows only, leaves
    // included. 2025 gets the wider range without either.
    const ConstruccionAnno temporada = ConstruccionDe(2026, a);
    EXPECT_EQ(temporada.desde, QDate(2026, 3, 1));
    EXPECT_EQ(temporada.hasta, QDate(2026, 11, 30));
    EXPECT_TRUE(temporada.soloActivos);
    EXPECT_TRUE(temporada.licencias);
    const ConstruccionAnno otro = ConstruccionDe(2025, a);
    EXPECT_EQ(otro.desde, QDate(2025, 2, 1));
    EXPECT_EQ(otro.hasta, QDate(2025, 12, 31));
    EXPECT_FALSE(otro.soloActivos);
    EXPECT_FALSE(otro.licencias);
}
