// The level-test statistics: the slot, the course value rule, the level filter and the "Prom.
// Generales" staging as tables; the grid and `informe_PdN` on the private server.

#include "academic/grades/calculo_notas.h"
#include "reports/informe_rendimiento.h"
#include "reports/prueba_nivel.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo::reports;
using kalmeo::platform::Connection;

namespace {

// --- Pure rules ------------------------------------------------------------------------------------

TEST(PruebaNivelReglas, SlotByCampusKindAndPeriod)
{
    // A slot is two characters wide, so slot k starts at character 2k - 1: 21 is the eleventh, 23
    // the twelfth. The `pib` rows expect 23 on both campuses. Without it QRB001 stays at 21, while
    // QRD001 moves to 23 for the second semester and the year. "Segundo Semestre" in mixed case
    // expects 21 there: the period is compared with its case, and a comparison that ignored case
    // would fail this row.
    struct Caso {
        const char* campus;
        bool pib;
        const char* periodo;
        int posicion;
    } casos[] = {
        {"QRB001", false, "PRIMER SEMESTRE", 21},  {"QRB001", false, "SEGUNDO SEMESTRE", 21},
        {"QRB001", false, "ANUAL", 21},            {"QRB001", true, "PRIMER SEMESTRE", 23},
        {"QRD001", false, "PRIMER SEMESTRE", 21},  {"QRD001", false, "SEGUNDO SEMESTRE", 23},
        {"QRD001", false, "ANUAL", 23},            {"QRD001", false, "Segundo Semestre", 21},
        {"QRD001", true, "PRIMER SEMESTRE", 23},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PosicionNotaPrueba(QLatin1String(c.campus), c.pib, QLatin1String(c.periodo)), c.posicion)
            << c.campus << " " << c.periodo;
}

// The averages come as decimal text in tenths of a grade, so "55.3300" is 5,533. They are rounded
// to a whole tenth before the text is made: 37.5 gives 38 and "3,8". The 54.5 row settles how
// halves go, since halves to even would give 54 and "5,4".
TEST(PruebaNivelReglas, CourseValueIsRoundedCutAndShownWithItsColour)
{
    using kalmeo::academic::TextoDecimas;
    using kalmeo::academic::TextoNotaRoja;
    struct Caso {
        const char* promedio;
        const char* texto;
        bool roja;
    } casos[] = {
        {"39.9600", "4,0", false},  // 3,99 shown as 4,0: the colour follows what is shown
        {"55.3300", "5,5", false},
        {"37.5000", "3,8", true},
        {"54.5000", "5,5", false},
        {"10.0000", "1,0", true},
    };
    for (const Caso& c : casos) {
        const auto d = DecimasCursoPrueba(QLatin1String(c.promedio));
        ASSERT_TRUE(d.has_value()) << c.promedio;
        EXPECT_EQ(TextoDecimas(*d), QLatin1String(c.texto)) << c.promedio;
        // The colour is asked of the shown text, not of the average: 39.96 is under 40 and would
        // be red if the raw number decided.
        EXPECT_EQ(TextoNotaRoja(TextoDecimas(*d)), c.roja) << c.promedio;
    }
    EXPECT_FALSE(DecimasCursoPrueba(QString()).has_value());
}

TEST(PruebaNivelReglas, LevelFilterAndTitle)
{
    // Entry i of the list stands for level i + 1, so {true, false, true} names 1 and 3. The
    // alternatives sit in one pair of parentheses, which keeps the `or` from escaping the `and` in
    // front of it.
    EXPECT_EQ(FiltroNiveles({true, false, true}),
              QStringLiteral(" and ({informe_pdn.num_gra}='1' or {informe_pdn.num_gra}='3')"));
    EXPECT_EQ(FiltroNiveles({false, true}), QStringLiteral(" and ({informe_pdn.num_gra}='2')"));
    EXPECT_EQ(FiltroNiveles({false, false}), QString());
    EXPECT_EQ(SeleccionInformePdN(QStringLiteral(" 2026 "), 1, QStringLiteral("110"), {true}),
              QStringLiteral("{informe_pdn.agno}=2026 and {informe_pdn.num_per}='1' and {informe_pdn.cod_ens}='110'"
                             " and ({informe_pdn.num_gra}='1')"));
    // The year enters the formula only as a checked number.
    EXPECT_EQ(SeleccionInformePdN(QStringLiteral("2026 or 1=1"), 1, QStringLiteral("110"), {true}), QString());
    EXPECT_EQ(TituloPromGenerales(false, QStringLiteral("ANUAL"), 2026),
              QStringLiteral("ANALISIS PRUEBA DE NIVEL ANUAL PERÍODO ESCOLAR 2026"));
}

// A grid of n subjects: row 0 the headings, one course row whose every cell names its column.
std::vector<QStringList> grillaPn(int n)
{
    // Three leading columns, n subjects and eleven summary columns make n + 14. The cells are
    // numbered from 0, so "c2" is the third column, while the headings S1 to Sn are numbered by
    // subject. As the cells differ, a staged value tells which column it came from.
    std::vector<QStringList> g(2);
    for (int c = 0; c < n + 14; ++c) {
        g[0] << (c >= 3 && c < n + 3 ? QStringLiteral("S%1").arg(c - 2) : QString());
        g[1] << QStringLiteral("c%1").arg(c);
    }
    return g;
}

TEST(PruebaNivelReglas, PromGeneralesStagingPlacesSummaryAfterSubjects)
{
    // The summary starts at C20 or right after the last subject, whichever is later. With 3
    // subjects they end at C6, C7 to C19 stay empty and c6 to c16 fill C20 to C30. With 17 they
    // end at C20, the summary moves to C21, and the ten fields left take c20 to c29, so c30 has no
    // place.
    struct Caso {
        int n;
        int primerResumen;  // the field (from 1) of "General"
        QString ultimo;     // C30
    } casos[] = {
        {16, 20, QStringLiteral("c29")},  // subjects C4..C19, the summary C20..C30
        {17, 21, QStringLiteral("c29")},  // C20 holds the last subject, "Deficientes" is dropped
        {3, 20, QStringLiteral("c16")},
    };
    for (const Caso& c : casos) {
        const Escalonado e = EscalonaPruebaNivel(grillaPn(c.n), c.n);
        ASSERT_TRUE(e.falla.isEmpty());
        ASSERT_EQ(e.tablas.size(), 2u);
        const TablaEscalonada& uno = e.tablas[0];
        const TablaEscalonada& dos = e.tablas[1];
        EXPECT_EQ(uno.nombre, QStringLiteral("Pan_cur1"));
        EXPECT_EQ(uno.columnas, 30);
        EXPECT_EQ(dos.columnas, 25);
        // The heading row is not staged with the figures: of the grid's two rows one is left here,
        // and the subject headings go to the second table.
        ASSERT_EQ(uno.filas.size(), 1u);
        const QStringList& f = uno.filas[0];
        EXPECT_EQ(f[2], QStringLiteral("c2")) << c.n;
        EXPECT_EQ(f[3 + c.n - 1], QStringLiteral("c%1").arg(c.n + 2)) << c.n;  // the last subject
        EXPECT_EQ(f[c.primerResumen - 1], QStringLiteral("c%1").arg(c.n + 3)) << c.n;
        EXPECT_EQ(f[29], c.ultimo) << c.n;
        for (int i = 3 + c.n; i < c.primerResumen - 1; ++i)
            EXPECT_TRUE(f[i].isEmpty()) << c.n << " C" << i + 1;
        EXPECT_EQ(dos.filas.at(0)[c.n - 1], QStringLiteral("S%1").arg(c.n));
        EXPECT_TRUE(dos.filas.at(0).value(c.n).isEmpty());
    }
    EXPECT_FALSE(EscalonaPruebaNivel(grillaPn(26), 26).falla.isEmpty());
}

// --- On the server ---------------------------------------------------------------------------------

// Grades in the eleventh slot (characters 21 and 22), twelve slots a row.
QString notaPn(const char* ranura)
{
    // Twenty blanks pass over ten slots, `ranura` takes the eleventh and two blanks fill the
    // twelfth: 24 characters. `ranura` must be exactly two characters long, which is why a missing
    // grade is written as two blanks and not as an empty text.
    return QString(20, QLatin1Char(' ')) + QLatin1String(ranura) + QStringLiteral("  ");
}

// GoogleTest builds a new fixture object for each test and runs SetUp on it, so a test may change
// evaluations, periods or grades without undoing it. Next to the rows that count, the seed holds
// others that must stay out, and the expected figures rest on both.
class PruebaNivelCarga : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection& cn = db.connection();
        // HISTORIA has `pn` 0 and ARTES has `ord_asi` 0; either one keeps a subject out of the
        // grid, which leaves two. The grade 2 course belongs to 2025, so that grade has none in
        // 2026. Both evaluations start with 12 slots, and the grid then reads the one of weight
        // 60. The texts go through fromUtf8 for the accent in "Básica".
        for (const char* sql : {
                 "INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')",
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'Básica', '8', 1)",
                 "INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'Primer Semestre', '2026-07-10'), "
                 "(1, 'Segundo Semestre', '2026-12-15')",
                 "INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'APRENDIZAJE', 40, 12), "
                 "(2, 'PRUEBA NIVEL', 60, 12)",
                 "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, pn) VALUES "
                 "('110', 1, '01', 1, 'LENGUAJE', 1, 1), ('110', 1, '02', 2, 'MATEMATICA', 2, 1), "
                 "('110', 1, '03', 3, 'HISTORIA', 3, 0), ('110', 1, '04', 4, 'ARTES', 0, 1), "
                 "('110', 3, '01', 1, 'LENGUAJE', 1, 1), ('110', 3, '02', 2, 'MATEMATICA', 2, 1)",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A'), (2026, '110', 1, 'B'), "
                 "(2026, '110', 3, 'A'), (2025, '110', 2, 'A')",
             })
            cn.execute(QString::fromUtf8(sql));
        // `fecCam` 1111-11-11 stands for no change of course. Of the five students of 1 A, 1 and 2
        // count in the first period, and the "si" of student 2 shows that case does not matter in
        // `activo_alu`.
        struct Alumno {
            const char* ci;
            int gra;
            const char* letra;
            const char* activo;
            const char* fecMat;
            const char* fecCam;
        } alumnos[] = {
            {"1", 1, "A", "SI", "2026-03-01", "1111-11-11"}, {"2", 1, "A", "si", "2026-03-01", "1111-11-11"},
            {"3", 1, "A", "NO", "2026-03-01", "1111-11-11"},  // withdrawn
            {"4", 1, "A", "SI", "2026-03-01", "2026-05-01"},  // changed course
            {"5", 1, "A", "SI", "2026-08-01", "1111-11-11"},  // enrolled after the first period
            {"6", 1, "B", "SI", "2026-03-01", "1111-11-11"}, {"7", 3, "A", "SI", "2026-03-01", "1111-11-11"},
        };
        for (const Alumno& a : alumnos) {
            cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                                      "VALUES (?, 2026, '110', ?, ?, ?, ?, ?)"),
                       {QLatin1String(a.ci), a.gra, QLatin1String(a.letra), QLatin1String(a.fecMat), QLatin1String(a.fecCam),
                        QLatin1String(a.activo)});
            cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                                      "VALUES (?, 2026, '110', ?, ?, ?)"),
                       {QLatin1String(a.ci), a.gra, QLatin1String(a.activo), QLatin1String(a.fecMat)});
        }
        // `eva` 2 is the weight-60 evaluation and 1 the learning one; `tipo` 1 marks a formative
        // grade. `ranura` holds tenths as two digits: 1 A has (65 + 44) / 2 = 54.5 in subject 1.
        struct Nota {
            const char* ci;
            int gra;
            const char* letra;
            int asi;
            int eva;
            int tipo;
            const char* ranura;
        } notas[] = {
            {"1", 1, "A", 1, 2, 0, "65"}, {"2", 1, "A", 1, 2, 0, "44"},  // 5,45 → 5,5
            {"1", 1, "A", 2, 2, 0, "70"}, {"2", 1, "A", 2, 2, 0, "05"},  // 3,75 → 3,8, the 0,5 averaged
            {"3", 1, "A", 2, 2, 0, "  "},                                // an empty slot is no grade
            {"1", 1, "A", 1, 2, 1, "10"},                                // formative: never read
            {"1", 1, "A", 1, 1, 0, "10"}, {"2", 1, "A", 1, 1, 0, "05"},  // the learning evaluation
            {"6", 1, "B", 1, 2, 0, "60"}, {"7", 3, "A", 1, 2, 0, "50"},
        };
        for (const Nota& n : notas)
            cn.execute(QStringLiteral("INSERT INTO notas (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, "
                                      "num_per, cod_eva, tipo_eva, nota) VALUES (?, 2026, '110', ?, ?, ?, ?, 0, ?, ?, ?)"),
                       {QLatin1String(n.ci), n.gra, QLatin1String(n.letra), QStringLiteral("0%1").arg(n.asi), n.asi, n.eva,
                        n.tipo, notaPn(n.ranura)});
    }

    // `posicion` is the period's place in the period list and has to fit `periodo`: 0 goes with
    // the first semester, and the annual test passes 2, one past the last of the two seeded
    // periods.
    ResultadoPruebaNivel carga(const QStringList& niveles, const QString& periodo = QStringLiteral("Primer Semestre"),
                               int posicion = 0)
    {
        return CargaPruebaNivel(db.connection(), {2026, QStringLiteral("Básica"), niveles, periodo, posicion, false});
    }

    static QStringList fila(const TablaRendimiento& t, int r, int hasta)
    {
        QStringList f;
        for (int c = 0; c < hasta; ++c)
            f << t.texto(r, c);
        return f;
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(PruebaNivelCarga, TwoGradesWithTheirTotalRows)
{
    const ResultadoPruebaNivel r = carga({QStringLiteral("1"), QStringLiteral("3")});
    ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    const TablaRendimiento& t = r.tabla;
    ASSERT_EQ(r.NumSubsectores, 2);
    EXPECT_EQ(r.subsectores, QStringList({QStringLiteral("LENGUAJE"), QStringLiteral("MATEMATICA")}));
    ASSERT_EQ(t.filas(), 2 + 3 + 2 * 2);
    ASSERT_EQ(t.columnas(), 2 + 14);
    // Course, course, "Total nivel", empty, course, "Total nivel", empty, "Total colegio".
    const QList<QStringList> esperadas = {
        {" ", "1 A", "2", "5,5", "3,8", "4,6", "-", "-"},
        {" ", "1 B", "1", "6,0", "-", "6,0", "-", "-"},
        {"Total nivel", "2", "3", "5,75", "3,8", "5,3", "-", "-"},
        {"", "", "", "", "", "", "", ""},
        {" ", "3 A", "1", "5,0", "-", "5,0", "-", "-"},
        {"Total nivel", "1", "1", "5,0", "-", "5,0", "-", "-"},
        {"", "", "", "", "", "", "", ""},
        {"Total colegio", "3", "4", "5,37", "3,8", "5,15", "-", "-"},
    };
    // The averages are built from shown values, not from grades. 1 A: (5,5 + 3,8) / 2 = 4,65, cut
    // to 4,6; level 1: (4,6 + 6,0) / 2 = 5,3; school: (5,3 + 5,0) / 2 = 5,15, the mean of the two
    // level totals. LENGUAJE has (5,75 + 5,0) / 2 = 5,375 for the school, cut to 5,37, as total
    // rows show up to two decimals. A "-" stays out of the mean, so MATEMATICA keeps 3,8.
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(fila(t, i + 1, 8), esperadas[i]) << "fila " << i + 1;
    // Bands without a source: every student is "Sin promedio", none "Deficientes".
    EXPECT_EQ(t.texto(1, 2 + 12), QStringLiteral("2"));
    EXPECT_EQ(t.texto(1, 2 + 13), QStringLiteral("0"));
    EXPECT_EQ(t.texto(3, 2 + 6), QStringLiteral("0"));
    EXPECT_EQ(t.texto(8, 2 + 12), QStringLiteral("4"));
    EXPECT_EQ(t.en(1, 4).tinta, Tinta::Roja);
    EXPECT_EQ(t.en(1, 3).tinta, Tinta::Azul);
    EXPECT_TRUE(t.en(3, 2).fondoBoton);
    EXPECT_FALSE(t.en(1, 2).fondoBoton);
    EXPECT_EQ(t.texto(0, 3), QStringLiteral("LENGUAJE"));
    EXPECT_EQ(t.texto(0, 5), QStringLiteral("General"));
    EXPECT_EQ(t.texto(0, 15), QStringLiteral("Deficientes"));
}

TEST_F(PruebaNivelCarga, NoCourseNoSubjectAndTheLearningFallback)
{
    // No course and no subject for grade 2: the grid is the "Total colegio" row alone.
    const ResultadoPruebaNivel vacio = carga({QStringLiteral("2")});
    ASSERT_EQ(vacio.tabla.filas(), 2);
    EXPECT_EQ(vacio.NumSubsectores, 0);
    EXPECT_EQ(fila(vacio.tabla, 1, 5), QStringList({"Total colegio", "0", "0", "-", "-"}));
    EXPECT_EQ(vacio.tabla.texto(1, 12), QStringLiteral("0"));

    // The weight-60 evaluation without slots: the grid reads the learning evaluation's grades.
    db.connection().execute(QStringLiteral("UPDATE evaluaciones SET notas_eva = 0 WHERE cod_eva = 2"));
    // The evaluation is chosen by more than its weight: once `notas_eva` of the heavier one is 0,
    // the weight answered drops from 60 to 40.
    EXPECT_EQ(PesoEvaluacionPrueba(db.connection()), 40);
    const ResultadoPruebaNivel r = carga({QStringLiteral("1")});
    EXPECT_EQ(r.tabla.texto(1, 3), QStringLiteral("0,8"));  // (1,0 + 0,5) / 2
    EXPECT_EQ(r.tabla.texto(2, 3), QStringLiteral("-"));
}

TEST_F(PruebaNivelCarga, AnnualCountsTheYearsEnrolmentAndAPeriodWithoutEndIsRefused)
{
    // "ANUAL" cuts at the latest period end (the student enrolled in August counts) and reads the
    // grades stored under the period number equal to the number of periods: none here.
    const ResultadoPruebaNivel anual = carga({QStringLiteral("1")}, QStringLiteral("ANUAL"), 2);
    EXPECT_EQ(fila(anual.tabla, 1, 5), QStringList({" ", "1 A", "3", "-", "-"}));

    db.connection().execute(QStringLiteral("UPDATE periodos SET fec_ter_per = NULL"));
    const ResultadoPruebaNivel sinFin = carga({QStringLiteral("1")});
    EXPECT_FALSE(sinFin.falla.isEmpty());
    // A refused load still hands back a grid of two rows, so a caller must look at `falla` and not
    // at the grid's size.
    EXPECT_EQ(sinFin.tabla.filas(), 2);
}

// Reads the table as texts, so two runs can be compared with one ==. The ORDER BY makes the result
// independent of the order in which the rows were written, and a NULL reads as an empty text.
QList<QStringList> filasInformePdn(Connection& cn)
{
    QList<QStringList> filas;
    for (auto rs = cn.query(QStringLiteral("SELECT colegio, agno, num_per, cod_ens, num_gra, letra_curso, cod_asi, prom_PdN, "
                                           "stddev_PdN, max_PdN, min_PdN, mediana_PdN, `70_a_60`, `19_a_10`, num_alu, "
                                           "porcentaje_eva FROM informe_PdN ORDER BY agno, num_gra, letra_curso, cod_asi"));
         !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int c = 0; c < rs.columnCount(); ++c)
            f << rs.field(c).toString();
        filas << f;
    }
    return filas;
}

TEST_F(PruebaNivelCarga, InformePdnIsRecomputedToTheSameRows)
{
    Connection& cn = db.connection();
    const ResultadoInformePdN r1 = ActualizaInformePdN(cn, QStringLiteral("2026"));
    ASSERT_TRUE(r1.falla.isEmpty()) << r1.falla.toStdString();
    const QList<QStringList> primera = filasInformePdn(cn);
    // One group: the learning evaluation's grades 1,0 and 0,5 of 1 A in subject 1. The 0,5 is in the
    // average, the deviation and the lowest, and in no band.
    ASSERT_EQ(primera.size(), 1);
    // From 1,0 and 0,5 the mean and the median are 0,75. The deviation 0,25 is that of a whole
    // population, |1,0 - 0,5| / 2; the sample formula would give 0,3536. The 1,0 falls in
    // `19_a_10`, two students have a grade, and 40 is the learning evaluation's weight.
    EXPECT_EQ(primera[0], QStringList({"QRB001", "2026", "0", "110", "1", "A", "1", "0.7500", "0.2500", "1.0000", "0.5000",
                                       "0.7500", "0", "1", "2", "40"}));
    const ResultadoInformePdN r2 = ActualizaInformePdN(cn, QStringLiteral("2026"));
    ASSERT_TRUE(r2.falla.isEmpty());
    EXPECT_EQ(filasInformePdn(cn), primera);
    // A grade written since is in the next run's row, which replaces the earlier one.
    cn.execute(QStringLiteral("UPDATE notas SET nota = ? WHERE ci_alu = '2' AND cod_eva = 1"), {notaPn("70")});
    ActualizaInformePdN(cn, QStringLiteral("2026"));
    const QList<QStringList> tercera = filasInformePdn(cn);
    ASSERT_EQ(tercera.size(), 1);
    EXPECT_EQ(tercera[0][7], QStringLiteral("4.0000"));
}

TEST_F(PruebaNivelCarga, InformePdnRefusesWithoutItsEvaluationAndLeavesTheTable)
{
    Connection& cn = db.connection();
    ASSERT_TRUE(ActualizaInformePdN(cn, QStringLiteral("2026")).falla.isEmpty());
    const QList<QStringList> antes = filasInformePdn(cn);
    // The grades change before the refusals, so a run that wrote in spite of its message would
    // show: the mean would be 7,0 instead of 0,75.
    cn.execute(QStringLiteral("UPDATE notas SET nota = ? WHERE cod_eva = 1"), {notaPn("70")});
    struct Caso {
        const char* preparacion;
        const char* agno;
    } casos[] = {
        {"UPDATE evaluaciones SET notas_eva = 1 WHERE cod_eva = 1", "2026"},
        {"UPDATE evaluaciones SET des_eva = 'OTRA' WHERE cod_eva = 1", "2026"},
        {"SELECT 1", "26"},
    };
    for (const Caso& c : casos) {
        cn.execute(QLatin1String(c.preparacion));
        const ResultadoInformePdN r = ActualizaInformePdN(cn, QLatin1String(c.agno));
        EXPECT_FALSE(r.falla.isEmpty()) << c.preparacion;
        EXPECT_EQ(filasInformePdn(cn), antes) << c.preparacion;
    }
}

}  // namespace
