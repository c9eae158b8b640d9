// The scholarship score: the nine scoring functions over score tables held in memory, the
// weighting of their points, the averages they are given, and the two table sources on a seeded
// year of the private server.

#include "finance/scholarships/puntajes.h"

#include "finance/scholarships/tablas_puntaje_fixture.h"
#include "platform/database.h"
#include "platform/values.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;
using T = TablaPuntaje;
using test::TablasEnMemoria;

namespace {

// The item a scoring failure names, or "" when the call gave points.
QString itemFallido(const std::function<void()>& llamada)
{
    // Just ErrorPuntaje is caught; another exception goes on to the test framework and fails the
    // test.
    try {
        llamada();
    } catch (const ErrorPuntaje& e) {
        return e.item();
    }
    return {};
}

TEST(PuntajesBecas, AnswerTablesReadTheirPointsAsTheTablesAlwaysWere)
{
    TablasEnMemoria t;
    t.con(T::JefeHogar, {{QStringLiteral("Padre"), QStringLiteral("12.5")},
                         {QStringLiteral("Madre"), QStringLiteral("13.5")},
                         {QStringLiteral("Abuelo"), 13.5},
                         {QStringLiteral("Tío"), -13.5},
                         {QStringLiteral("Casi"), std::nextafter(13.0, 0.0)},
                         {QStringLiteral("Otro"), QStringLiteral("8 puntos")},
                         {QStringLiteral("Otro"), 99},
                         {QStringLiteral("Nadie"), QVariant()},
                         {QStringLiteral("Mucho"), QStringLiteral("3000000000")}});
    struct Caso {
        const char* respuesta;
        int puntos;
    } casos[] = {
        {"Padre", 12},   // text 12.5: half to even
        {"Madre", 14},   // text 13.5
        {"Abuelo", 13},  // a number column's 13.5 loses its fraction
        {"Tío", -13},
        {"Casi", 13},    // written with 15 digits it is 13
        {"OTRO", 8},     // letter case aside; the first row found, by its leading number
        {"Vecino", 0},   // no row
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PuntajeJefeHogar(QString::fromUtf8(c.respuesta), t), c.puntos) << c.respuesta;
    // A row that exists but holds no points is a failure, unlike an answer without a row, which
    // scores 0. Points beyond the range of int, such as 3,000,000,000, fail as well instead of
    // wrapping.
    EXPECT_EQ(itemFallido([&] { PuntajeJefeHogar(QStringLiteral("Nadie"), t); }), QStringLiteral("Jefe de Hogar"));
    EXPECT_EQ(itemFallido([&] { PuntajeJefeHogar(QStringLiteral("Mucho"), t); }), QStringLiteral("Jefe de Hogar"));

    t.con(T::EnfermedadCatastrofica, {{QStringLiteral("Padre"), 7}});
    t.con(T::Vivienda, {{QStringLiteral("Propia"), 30}});
    t.con(T::SituacionLaboral, {{QStringLiteral("Cesante"), 25}});
    EXPECT_EQ(PuntajeEnfermedadCatastrofica(QStringLiteral("padre"), t), 7);
    EXPECT_EQ(PuntajeVivienda(QStringLiteral("Propia"), t), 30);
    EXPECT_EQ(PuntajeSituacionLaboral(QStringLiteral("cesante"), t), 25);
    // "Propia" exists in the housing table only, so the 0 shows that each function looks in its
    // own table.
    EXPECT_EQ(PuntajeSituacionLaboral(QStringLiteral("Propia"), t), 0);
}

// Between two rows the points follow a straight line: 150,000 gives 10 + 50,000 × 10 / 100,000 =
// 15. Below the first row the line runs from (0, 0), so 50,000 gives 5. The income is divided by
// the members first: 300,000 for 2 is again 150,000.
TEST(PuntajesBecas, IncomePerMemberFollowsTheLineBetweenBreakpoints)
{
    TablasEnMemoria t;
    t.con(T::IngresoPerCapita, {{100000, 10}, {200000, 20}});
    struct Caso {
        qint64 ingreso;
        int integrantes;
        int puntos;
    } casos[] = {
        {150000, 1, 15}, {50000, 1, 5},  // below the first row the line starts at the origin
        {100000, 1, 10}, {200000, 1, 20}, {250000, 1, 20},  // above the last: its points
        {150000, 0, 15},  // no members counts as one
        {300000, 2, 15},
        {-1, 1, 0},  // outside the curve
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PuntajeIngresoPerCapita(c.ingreso, c.integrantes, t), c.puntos) << c.ingreso << " / " << c.integrantes;
}

TEST(PuntajesBecas, AnEmptyTableGivesNoPointsWhateverTheInput)
{
    // The incomes and member counts passed along are above 0 on purpose: a zero there can fail by
    // itself, even with an empty table, and would hide what is checked here.
    const TablasEnMemoria t;
    for (qint64 x : {qint64(0), qint64(1), qint64(150000), qint64(900000)}) {
        EXPECT_EQ(PuntajeIngresoPerCapita(x, 3, t), 0);
        EXPECT_EQ(PuntajeEstudioHermanos(800000, 4, x, t), 0);
        EXPECT_EQ(PuntajePromedio(double(x), t), 0);
        EXPECT_EQ(Puntaje_AD(500000, x, t), 0);
        EXPECT_EQ(Puntaje_EC(500000, x, t), 0);
    }
}

TEST(PuntajesBecas, HousingAndIllnessWeighTheShareOfIncomeAndTheAmount)
{
    TablasEnMemoria t;
    t.con(T::AdMonto, {{100000, 10}, {200000, 20}}).con(T::AdPorcentaje, {{10, 5}, {50, 45}});
    // The share is 150,000 / 500,000 = 30 %, halfway between 10 and 50, hence 25 points; the
    // amount lies halfway between its rows, hence 15. Together 17.5 + 4.5 = 22.
    EXPECT_EQ(Puntaje_AD(500000, 150000, t), 22);  // amount 15, share 30 % 25: 0.7 × 25 + 0.3 × 15
    EXPECT_EQ(Puntaje_AD(500000, 0, t), 0);
    EXPECT_EQ(Puntaje_AD(0, 0, t), 0);  // no amount: nothing divided

    // Above both tables: each last row's points as read, rounded only once weighed (8.75 + 0.15).
    TablasEnMemoria arriba;
    // With one row in each table, the input lies above the last key and takes that row's points.
    // Rounding them before weighing would give 12 and 0, then 0.7 × 12 = 8.4 and a result of 8, so
    // the expected 9 tells the two orders apart.
    arriba.con(T::EcMonto, {{QStringLiteral("100000"), QStringLiteral("0.5")}})
        .con(T::EcPorcentaje, {{QStringLiteral("10"), QStringLiteral("12.5")}});
    EXPECT_EQ(Puntaje_EC(500000, 150000, arriba), 9);

    // An amount above 0 with no income has no share to compute, so the call fails under the item's
    // name; Puntaje_AD and Puntaje_EC each report their own.
    EXPECT_EQ(itemFallido([&] { Puntaje_AD(0, 150000, t); }), QStringLiteral("Monto Vivienda"));
    EXPECT_EQ(itemFallido([&] { Puntaje_EC(0, 1, arriba); }), QStringLiteral("Gasto Enfermedad"));
}

TEST(PuntajesBecas, SiblingsStudyIsRaisedForAHeavyExpenseAndCappedBeyondThreeQuartersOfTheIncome)
{
    TablasEnMemoria t;
    // The line through these rows gives one point per 10,000 pesos, so the points before any
    // factor can be read off the expense: 640,000 is 64.
    t.con(T::EstudioHermanos, {{400000, 40}, {800000, 80}});
    // Income 800,000 for 4 members: 200,000 each, three quarters 600,000.
    struct Caso {
        qint64 gasto;
        int puntos;
    } casos[] = {
        {500000, 62},  // 50 × 1.25 = 62.5, half to even
        {640000, 60},  // 64 × 0.9375
        {600000, 60},  // neither
        {450000, 51},  // 45 × 1.125 = 50.625
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PuntajeEstudioHermanos(800000, 4, c.gasto, t), c.puntos) << c.gasto;

    // Zero members is a failure here, while PuntajeIngresoPerCapita counts it as one. The next
    // check shows that an empty table does not prevent the failure.
    EXPECT_EQ(itemFallido([&] { PuntajeEstudioHermanos(800000, 0, 500000, t); }), QStringLiteral("Gasto Estudios"));
    EXPECT_EQ(itemFallido([&] { PuntajeEstudioHermanos(0, 0, 0, TablasEnMemoria()); }), QStringLiteral("Gasto Estudios"));
    // 3 pesos for 4 members is 0 each: a 1-peso expense is "heavy" against 0.
    EXPECT_EQ(itemFallido([&] { PuntajeEstudioHermanos(3, 4, 1, t); }), QStringLiteral("Gasto Estudios"));
}

TEST(PuntajesBecas, GradeAverageBelowOneGivesNoPoints)
{
    TablasEnMemoria t;
    t.con(T::Promedio, {{10, 20}, {70, 100}});
    // The average comes in tenths, so 65 is a 6.5. The line from the origin would give 0.9 about 2
    // points, as it gives 1; the lower limit makes it 0.
    EXPECT_EQ(PuntajePromedio(0.9, t), 0);
    EXPECT_EQ(PuntajePromedio(1, t), 2);
    EXPECT_EQ(PuntajePromedio(65, t), 93);  // 20 + 55 × 80 / 60
    EXPECT_EQ(PuntajePromedio(70, t), 100);
}

TEST(PuntajesBecas, BreakpointsThatCannotMakeALineAreAFailureNamingTheItem)
{
    TablasEnMemoria t;
    // Two keys that round to the same whole number leave no line between them.
    t.con(T::IngresoPerCapita, {{QStringLiteral("100.2"), 10}, {QStringLiteral("100.4"), 20}});
    // 1,003 for 10 members is 100.3, between the two keys. Both round to 100, so the line would
    // have no width to divide by. 200 per member lies above both and takes the last row's points,
    // which needs no line.
    EXPECT_EQ(itemFallido([&] { PuntajeIngresoPerCapita(1003, 10, t); }), QStringLiteral("Ingresos"));
    EXPECT_EQ(itemFallido([&] { PuntajeIngresoPerCapita(2000, 10, t); }), QString());  // above both: no line

    // A missing key and missing points both end in a failure; neither is taken as 0.
    t.con(T::Promedio, {{QVariant(), 10}, {70, 100}});
    EXPECT_EQ(itemFallido([&] { PuntajePromedio(65, t); }), QStringLiteral("Promedio"));
    t.con(T::Promedio, {{10, QVariant()}});
    EXPECT_EQ(itemFallido([&] { PuntajePromedio(65, t); }), QStringLiteral("Promedio"));
}

TEST(PuntajesBecas, AveragesAreReadAsWholeTenthsWithAPointOrAComma)
{
    // A whole number counts as full grades, so "7" is 70 tenths. Surrounding spaces are ignored
    // and empty text is 0. The result has the scale that PuntajePromedio takes.
    struct Caso {
        const char* texto;
        int decimas;
    } casos[] = {{"6,5", 65}, {"6.5", 65}, {"6,0", 60}, {"5,6", 56}, {"0,0", 0}, {"", 0}, {"7", 70}, {" 4,3 ", 43}};
    for (const Caso& c : casos)
        EXPECT_EQ(PromedioEnDecimas(QString::fromUtf8(c.texto)), c.decimas) << c.texto;
}

TEST(PuntajesBecas, TheTotalTakesTheWholePartOfHousingAndIllness)
{
    PuntajesFicha p;
    p.jefeHogar = 100;
    p.situacion = 80;
    p.ingresoPerCapita = 60;
    // Housing and illness are the two scores that carry a fraction. The sum takes 47 and 27,
    // giving 100 + 80 + 60 + 47 + 27 + 40 = 354; rounding 27.5 would have made it 355.
    // PonderaPuntajes leaves both fields with their fractions.
    p.vivienda = 0.7 * 50 + 0.3 * 41;  // 47.3
    p.enfermedad = 0.5 * 30 + 0.5 * 25;  // 27.5
    p.estudioHermanos = 40;
    PonderaPuntajes(p);
    // Scores are compared as text because sums such as 0.7 × 50 + 0.3 × 41 need not equal the
    // decimal literal in binary.
    EXPECT_EQ(platform::numberToInvariantText(p.total), QStringLiteral("57.1"));
    EXPECT_EQ(p.suma, 354);
    EXPECT_EQ(platform::numberToInvariantText(p.vivienda), QStringLiteral("47.3"));
    EXPECT_EQ(platform::numberToInvariantText(p.enfermedad), QStringLiteral("27.5"));

    // The whole part is read from the value's 15-digit text: a value a hair under 3 counts 3.
    PuntajesFicha q;
    // This is the largest double below 3. Cutting it directly would give 2, but its 15-digit text
    // is already 3. The fields not set here add nothing to the sum.
    q.vivienda = std::nextafter(3.0, 0.0);
    PonderaPuntajes(q);
    EXPECT_EQ(q.suma, 3);
}

// Tables giving J 10, S 20, housing 10, illness 5 ("padre"/"Padre") and 10 ("madre"/"Madre"),
// Puntaje_AD 5, Puntaje_EC 6, income per member 40, siblings' study 4, average 7.
TablasEnMemoria tablasDeLaFicha()
{
    // The numeric tables hold a single row with key 1, so an input of 1 or more takes that row's
    // points whatever its size. This lets the tests foresee every item without working out a line.
    TablasEnMemoria t;
    t.con(T::JefeHogar, {{QStringLiteral("Madre"), 10}})
        .con(T::SituacionLaboral, {{QStringLiteral("Cesante"), 20}})
        .con(T::Vivienda, {{QStringLiteral("Arrendada"), 10}})
        .con(T::EnfermedadCatastrofica, {{QStringLiteral("padre"), 5}, {QStringLiteral("madre"), 10},
                                         {QStringLiteral("alumno"), 40}, {QStringLiteral("otros"), 1}})
        .con(T::AdMonto, {{1, 5}})
        .con(T::AdPorcentaje, {{1, 5}})
        .con(T::EcMonto, {{1, 6}})
        .con(T::EcPorcentaje, {{1, 6}})
        .con(T::IngresoPerCapita, {{1, 40}})
        .con(T::EstudioHermanos, {{1, 4}})
        .con(T::Promedio, {{1, 7}});
    return t;
}

RespuestasFicha respuestasDeLaFicha()
{
    // These inputs are all 1 or more once divided or turned into a percentage: 1,000 for 2 members
    // is 500 each, and 100 of 1,000 is 10 %. No illness box is ticked; the tests add those.
    RespuestasFicha r;
    r.jefeHogar = QStringLiteral("Madre");
    r.situacion = QStringLiteral("Cesante");
    r.vivienda = QStringLiteral("Arrendada");
    r.promedioGeneral = QStringLiteral("6,5");
    r.ingreso = 1000;
    r.integrantes = 2;
    r.montoVivienda = 100;
    r.gastoEnfermedad = 100;
    r.gastoEstudio = 1;
    return r;
}

TEST(PuntajesBecas, RecalculationAddsTheIllnessAnswersWhereTheFormAveragesThem)
{
    const TablasEnMemoria t = tablasDeLaFicha();
    RespuestasFicha r = respuestasDeLaFicha();
    // Two boxes are needed to tell the functions apart, since with one the sum and the average are
    // equal.
    r.enfPadre = r.enfMadre = true;

    const PuntajesFicha re = RecalculaFicha(r, t);
    EXPECT_EQ(re.jefeHogar, 10);
    EXPECT_EQ(re.situacion, 20);
    EXPECT_EQ(re.ingresoPerCapita, 40);
    EXPECT_EQ(re.estudioHermanos, 4);
    EXPECT_EQ(re.promedio, 7);
    // Housing joins its answer and Puntaje_AD as 0.7 × 10 + 0.3 × 5 = 8.5.
    EXPECT_EQ(platform::numberToInvariantText(re.vivienda), QStringLiteral("8.5"));
    EXPECT_EQ(platform::numberToInvariantText(re.enfermedad), QStringLiteral("10.5"));  // 0.5 × (5 + 10) + 3
    // The total uses the whole parts, 8 for housing and 10 for illness; the two halves left out
    // are the 0.15 that separates it from 24.55.
    EXPECT_EQ(platform::numberToInvariantText(re.total), QStringLiteral("24.4"));  // not 24.55

    const PuntajesFicha fo = PuntuaFicha(r, t);
    EXPECT_EQ(platform::numberToInvariantText(fo.enfermedad), QStringLiteral("6.75"));  // 0.5 × 7.5 + 3

    // The fourth box: the student under "Alumno" on the form, "otros" when recalculated.
    RespuestasFicha alumno = respuestasDeLaFicha();
    alumno.enfAlumno = true;
    // Direct comparison of doubles works here because halves are exact in binary: 23 on the form
    // against 3.5 when recalculated.
    EXPECT_EQ(PuntuaFicha(alumno, t).enfermedad, 0.5 * 40 + 3);
    EXPECT_EQ(RecalculaFicha(alumno, t).enfermedad, 0.5 * 1 + 3);

    // None ticked: half of Puntaje_EC either way.
    const RespuestasFicha ninguna = respuestasDeLaFicha();
    EXPECT_EQ(PuntuaFicha(ninguna, t).enfermedad, 3);
    EXPECT_EQ(RecalculaFicha(ninguna, t).enfermedad, 3);
}

TEST(PuntajesBecas, TheFormAveragesTheTickedMembers)
{
    TablasEnMemoria t;
    t.con(T::EnfermedadCatastrofica, {{QStringLiteral("Padre"), 40}, {QStringLiteral("Hermanos"), 20}});
    RespuestasFicha r;
    // With no members the siblings' study score would fail even on an empty table, and the illness
    // score could not be checked.
    r.integrantes = 1;
    r.enfPadre = r.enfHermanos = true;
    // The other tables are empty, so Puntaje_EC adds nothing: the average of 40 and 20 gives 15,
    // their sum gives 30.
    EXPECT_EQ(PuntuaFicha(r, t).enfermedad, 0.5 * 30);
    EXPECT_EQ(RecalculaFicha(r, t).enfermedad, 0.5 * 60);
}

// --- The two sources on the private server -------------------------------------------------------

class FuentesPuntajes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto filas = [&](const char* tabla, const char* clave, const char* valores) {
            test::insertaPuntajes(cn, tabla, clave, QString::fromUtf8(valores));
        };
        // The points of 12.5 and 13.5 are kept as numbers here, so they are cut and not rounded.
        // The row of 2024 would give 90 if a source ignored the year.
        filas("becas_jefehogar", "jefehogar", "(2025, 'Padre', 12.5), (2025, 'Madre', 13.5), (2025, 'Nulo', NULL), "
                                              "(2024, 'Padre', 90)");
        filas("becas_vivienda", "vivienda", "(2025, 'Propia', 10), (2025, 'Arrendada', 30)");
        filas("becas_situacionlaboral", "situacion", "(2025, 'Cesante', 25), (2025, 'Jubilado', 15)");
        filas("becas_EnfermedadCatastrofica", "enfermedad", "(2025, 'Padre', 10), (2025, 'madre', 20), "
                                                            "(2025, 'Otros', 5)");
        // The breakpoints are inserted out of order, so a source has to order them by key before a
        // line is drawn between neighbours.
        filas("becas_promedio", "promedio", "(2025, 70, 100), (2025, 10, 20), (2025, 40, 50.7)");
        filas("becas_ingreso_pc", "ingreso_pc", "(2025, 200000, 20), (2025, 100000, 10), (2024, 100000, 99)");
        filas("becas_estudio_hermanos", "gasto", "(2025, 400000, 40), (2025, 800000, 80)");
        filas("becas_ad_monto", "monto", "(2025, 100000, 10), (2025, 200000, 20)");
        filas("becas_ad_porcentaje", "Porcentaje", "(2025, 10, 5), (2025, 50, 45)");
        filas("becas_ec_monto", "monto", "(2025, 100000, 12), (2025, 300000, 30.5)");
        // Points kept as text on this campus: their fraction counts.
        cn.execute("ALTER TABLE becas_ec_porcentaje MODIFY puntaje VARCHAR(20) NULL");
        filas("becas_ec_porcentaje", "Porcentaje", "(2025, 20, '12.5'), (2025, 40, '30.5')");
    }

    // db has to be declared before cn: members are initialised in declaration order, and the
    // reference is taken from db.
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
};

TEST_F(FuentesPuntajes, BothSourcesGiveTheSameAnswersOnTheSeededYear)
{
    const std::unique_ptr<FuentePuntajes> campus = FuentePuntajesCampus(2025, cn);
    // The count starts after the campus source is built, so the difference belongs to
    // TablasPuntajeDelAgno alone, which loads its tables with a single statement.
    const quint64 antes = platform::statementsExecuted();
    const std::unique_ptr<FuentePuntajes> agno = TablasPuntajeDelAgno(2025, cn);
    EXPECT_EQ(platform::statementsExecuted() - antes, 1u);

    // Runs one fixed series of calls on a source and turns each result, points or failure message,
    // into text. A failure therefore does not stop the series, and its wording is compared too.
    // Adding a call means adding its entry at the same place in esperadas.
    auto respuestas = [](const FuentePuntajes& f) {
        QStringList out;
        auto puntos = [&](const std::function<int()>& llamada) {
            try {
                out << QString::number(llamada());
            } catch (const ErrorPuntaje& e) {
                out << e.mensaje();
            }
        };
        // "Padre " with its trailing space must find no row. Many MySQL collations treat it as
        // equal to "Padre" in a comparison, so this holds both sources to the exact spacing.
        for (const char* r : {"Padre", "MADRE", "madre", "Nulo", "Otro", "Padre "})
            puntos([&] { return PuntajeJefeHogar(QString::fromUtf8(r), f); });
        for (const char* r : {"PADRE", "Madre", "otros", "Hermanos"})
            puntos([&] { return PuntajeEnfermedadCatastrofica(QString::fromUtf8(r), f); });
        puntos([&] { return PuntajeVivienda(QStringLiteral("arrendada"), f); });
        puntos([&] { return PuntajeSituacionLaboral(QStringLiteral("Cesante"), f); });
        // The row 50.7 is cut to 50: an average of 25 gives 20 + 15 × 30 / 30 = 35, and 65 gives
        // 50 + 25 × 50 / 30 = 91.67, so 92.
        for (double p : {0.9, 25.0, 55.0, 65.0, 75.0})
            puntos([&] { return PuntajePromedio(p, f); });
        for (qint64 i : {50000, 150000, 250000})
            puntos([&] { return PuntajeIngresoPerCapita(i, 1, f); });
        for (qint64 g : {500000, 600000, 640000})
            puntos([&] { return PuntajeEstudioHermanos(800000, 4, g, f); });
        puntos([&] { return Puntaje_AD(500000, 150000, f); });
        puntos([&] { return Puntaje_AD(0, 150000, f); });
        for (qint64 m : {150000, 400000})
            puntos([&] { return Puntaje_EC(500000, m, f); });
        return out;
    };
    const QStringList esperadas{
        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("13"),  // numbers lose their fraction
        QStringLiteral("Jefe de Hogar: la tabla becas_jefehogar del año 2025 tiene un valor vacío"), QStringLiteral("0"),
        QStringLiteral("0"),  // case aside, the answer as it stands
        QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("30"),
        QStringLiteral("25"), QStringLiteral("0"), QStringLiteral("35"), QStringLiteral("75"), QStringLiteral("92"),
        QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("62"),
        QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("22"),
        QStringLiteral("Monto Vivienda: el ingreso es 0 y el monto no (división por cero)"),
        // share 30 %: 12.5 + 10 × 18 / 20 = 21.5 → 22 (text); amount 150,000: 12 + 50,000 × 18 / 200,000 = 16.5 → 16
        QStringLiteral("20"),
        // share 80 %: 30.5 as read; amount 400,000: 30 (the number lost its fraction): 21.35 + 9
        QStringLiteral("30")};
    // Each source is compared with the written list and not just with the other, since an error
    // common to both would otherwise go unseen.
    EXPECT_EQ(respuestas(*campus), esperadas);
    EXPECT_EQ(respuestas(*agno), esperadas);
}

}  // namespace
