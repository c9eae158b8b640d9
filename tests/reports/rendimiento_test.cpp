// The performance statistics: the period's cut-off, the grade texts, the teacher, course and
// comparison tables on the private server, and the reports' staging.

#include "academic/grades/calculo_notas.h"
#include "common/login_state.h"
#include "platform/scratch_db.h"
#include "reports/informe_rendimiento.h"
#include "reports/listas_rendimiento.h"
#include "reports/rendimiento.h"
#include "testkit/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::reports;
using kalmeo::platform::Connection;

namespace {

// --- Pure rules ------------------------------------------------------------------------------------

TEST(RendimientoCorte, PeriodColumnAndCutOff)
{
    const std::vector<PeriodoLista> periodos = {{0, QStringLiteral("Primer Semestre"), QDate(2026, 7, 10)},
                                                {1, QStringLiteral("Segundo Semestre"), QDate(2026, 12, 15)},
                                                {2, QStringLiteral("Tercero"), QDate(2026, 9, 30)},
                                                {3, QStringLiteral("Cuarto"), QDate(2026, 12, 20)}};
    // `codigo` -1 is the year and reads the general average `pg`; period codes count from 0, so 0
    // reads `p1` and 1 reads `p2`. The cut-off is the earlier of the period's end and the rule's
    // limit: 15 December stays under `UltimoTermino`, whose limit is 20 December here, and becomes
    // 30 November under the other rule.
    struct Caso {
        int codigo;
        CorteAnual regla;
        const char* columna;
        QDate corte;
    } casos[] = {
        {-1, CorteAnual::UltimoTermino, "pg", QDate(2026, 12, 20)},
        {0, CorteAnual::UltimoTermino, "p1", QDate(2026, 7, 10)},
        {1, CorteAnual::UltimoTermino, "p2", QDate(2026, 12, 15)},
        {-1, CorteAnual::TreintaNoviembre, "pg", QDate(2026, 11, 30)},
        {0, CorteAnual::TreintaNoviembre, "p1", QDate(2026, 7, 10)},
        // A period ending after 30 November is cut there.
        {1, CorteAnual::TreintaNoviembre, "p2", QDate(2026, 11, 30)},
    };
    for (const Caso& c : casos) {
        const CortePeriodo r = CalculaCorte(c.codigo, periodos, c.regla, 2026);
        EXPECT_TRUE(r.falla.isEmpty()) << c.codigo;
        EXPECT_EQ(r.columna, QLatin1String(c.columna)) << c.codigo;
        EXPECT_EQ(r.corte, c.corte) << c.codigo;
    }
    // A period ending on or after the latest end is cut at the latest end.
    const std::vector<PeriodoLista> iguales = {{0, QStringLiteral("Uno"), QDate(2026, 12, 20)},
                                               {1, QStringLiteral("Dos"), QDate(2026, 12, 1)}};
    EXPECT_EQ(CalculaCorte(0, iguales, CorteAnual::UltimoTermino, 2026).corte, QDate(2026, 12, 20));

    // Refusals name the period: a fourth one has no column, one without an end date no cut-off.
    EXPECT_TRUE(CalculaCorte(3, periodos, CorteAnual::UltimoTermino, 2026).falla.contains(QStringLiteral("Cuarto")));
    const std::vector<PeriodoLista> sinFecha = {{0, QStringLiteral("Primer Semestre"), QDate()}};
    EXPECT_TRUE(CalculaCorte(0, sinFecha, CorteAnual::UltimoTermino, 2026).falla.contains(QStringLiteral("Primer Semestre")));
    // Without an end date the year cannot be cut at the latest end and is refused. 30 November
    // comes from the year passed in, so that rule needs no dates.
    EXPECT_FALSE(CalculaCorte(-1, sinFecha, CorteAnual::UltimoTermino, 2026).falla.isEmpty());
    EXPECT_TRUE(CalculaCorte(-1, sinFecha, CorteAnual::TreintaNoviembre, 2026).falla.isEmpty());

    // "anual" is recognised in lower case too, and then the position, here 3, plays no part. For a
    // named period the position itself is the code.
    EXPECT_EQ(CodigoPeriodo(QStringLiteral("anual"), 3), -1);
    EXPECT_EQ(CodigoPeriodo(QStringLiteral("Segundo Semestre"), 1), 1);
}

TEST(RendimientoTextos, GradeTextsAreCutFromExactValues)
{
    using namespace kalmeo::academic;
    // These averages are cut, not rounded, so 4.96 shows 4,9 and 3.96 stays red at 3,9. The values
    // pass as whole millionths: in single precision 3.1 lies just below 3,1, and a cut would show
    // 3,0. An empty text shows "-" and is not red.
    struct Caso {
        const char* servidor;
        const char* texto;
        bool roja;
    } casos[] = {{"4.96000", "4,9", false}, {"3.96000", "3,9", true}, {"5", "5,0", false},
                 {"4.0", "4,0", false},     {"", "-", false},          {"3.10000", "3,1", true}};
    for (const Caso& c : casos) {
        const QString t = TextoNotaCortada(MillonesimasDeDecimal(QString::fromLatin1(c.servidor)));
        EXPECT_EQ(t, QLatin1String(c.texto)) << c.servidor;
        EXPECT_EQ(TextoNotaRoja(t), c.roja) << c.servidor;
    }
    // Means of written texts, in tenths or hundredths: never through a float.
    struct Media {
        // `suma` is in tenths and `cuatro` asks for up to four characters. 99 / 2 = 49,5 tenths is
        // cut to 4,9, while 123 / 2 = 61,5 tenths keeps its half as 6,15. The longer form drops a
        // closing zero in the hundredths, 5,5 for 165 / 3, but keeps the tenth in 6,0.
        long long suma;
        long long cuenta;
        bool cuatro;
        const char* texto;
    } medias[] = {
        {62, 2, false, "3,1"},    // (1,1 + 5,1) / 2
        {99, 2, false, "4,9"},    // 5,4 and 4,5
        {54, 1, false, "5,4"},    // 5,4 and "-"
        {0, 0, false, "-"},       // no course
        {175, 3, true, "5,83"},   // 5,8333 at four characters
        {60, 1, true, "6,0"},
        {165, 3, true, "5,5"},
        {123, 2, true, "6,15"},
    };
    for (const Media& m : medias)
        EXPECT_EQ(TextoMediaDecimas(m.suma, m.cuenta, m.cuatro), QLatin1String(m.texto)) << m.suma << "/" << m.cuenta;
    EXPECT_TRUE(TextoNotaRoja(QStringLiteral("3,95")));
    EXPECT_FALSE(TextoNotaRoja(QStringLiteral("-")));
}

TEST(RendimientoTextos, StudentsPerCourseRoundHalvesToEven)
{
    // 89 / 4 = 22,25 lies halfway and goes to the even 22,2; rounding halves up would show 22,3. A
    // whole result has no decimal. No students and no courses both give "-".
    EXPECT_EQ(TextoAlumnosPorCurso(89, 4), QStringLiteral("22,2"));
    EXPECT_EQ(TextoAlumnosPorCurso(44, 2), QStringLiteral("22"));
    EXPECT_EQ(TextoAlumnosPorCurso(91, 4), QStringLiteral("22,8"));  // 22,75 goes up to the even 8
    EXPECT_EQ(TextoAlumnosPorCurso(0, 2), QStringLiteral("-"));
    EXPECT_EQ(TextoAlumnosPorCurso(5, 0), QStringLiteral("-"));
}

// --- The private server ----------------------------------------------------------------------------

struct AlumnoFixture {
    const char* ci;
    int agno;
    const char* codEns;
    int gra;
    const char* letra;
    const char* fecMat;
    // 1111-11-11 stands for no course change; a real date takes the student out of the course's
    // enrolment count but leaves the averages stored there.
    const char* fecCam;
    // The averages go in as decimal texts. "0" or "0.0" is a stored row without an average, which
    // is not the same as an empty list, where the student has no row at all.
    std::vector<std::tuple<int, const char*, const char*>> promedios;  // cod_asi, p1, pg
};

// Writes one student into the three tables the figures draw on: the course in `alu_x_cur`, the
// year in `matriculas`, and one `promedios` row per subject. `tipo_eva` is left to the column's
// default, which counts as summative here; a formative average needs its own INSERT. `codSec`
// applies to all averages of the student.
void agregaAlumnoRend(Connection& cn, const AlumnoFixture& a, const char* codSec = "01")
{
    const QString ci = QString::fromLatin1(a.ci);
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, 'SI')"),
               {ci, a.agno, QString::fromLatin1(a.codEns), a.gra, QString::fromLatin1(a.letra), QString::fromLatin1(a.fecMat),
                QString::fromLatin1(a.fecCam)});
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat) VALUES (?, ?, 'SI', ?)"),
               {ci, a.agno, QString::fromLatin1(a.fecMat)});
    for (const auto& [asi, p1, pg] : a.promedios)
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, pg) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {ci, a.agno, QString::fromLatin1(a.codEns), a.gra, QString::fromLatin1(a.letra), QString::fromLatin1(codSec),
                    asi, QString::fromLatin1(p1), QString::fromLatin1(pg)});
}

void periodosRend(Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'Primer Semestre', '2026-07-10'), "
                              "(1, 'Segundo Semestre', '2026-12-15')"));
}

QStringList filaTexto(const TablaRendimiento& t, int r)
{
    QStringList f;
    for (int c = 0; c < t.columnas(); ++c)
        f << t.texto(r, c);
    return f;
}

// The teacher grid lies on its side, with measures as rows and courses as columns, so its tests
// compare columns where the others compare rows.
QStringList columnaTexto(const TablaRendimiento& t, int c)
{
    QStringList f;
    for (int r = 0; r < t.filas(); ++r)
        f << t.texto(r, c);
    return f;
}

// One teacher with two courses in 2026 and one in 2027, which must not appear. The '310' course is
// seeded before the '110' one and expected after it, so the grid's order does not follow the
// insertion.
class RendimientoProfesor : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection& cn = db.connection();
        periodosRend(cn);
        cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                                  "('00000001-9', '310', 1, 'A', 2026, '01', 5), ('00000001-9', '110', 2, 'B', 2026, '01', 5), "
                                  "('00000001-9', '310', 3, 'A', 2027, '01', 5)"));
        const AlumnoFixture alumnos[] = {
            {"1", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {{5, "5.9", "6.0"}}},
            {"2", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {{5, "6.0", "5.9"}}},
            {"3", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {{5, "0.0", "4.0"}}},
            // Enrolled after the first period's end.
            {"4", 2026, "310", 1, "A", "2026-08-01", "1111-11-11", {{5, "3.0", "3.0"}}},
            // Left the course by a course change: in the bands, not in the enrolment.
            {"5", 2026, "310", 1, "A", "2026-03-01", "2026-05-01", {{5, "2.0", "2.0"}}},
            {"6", 2026, "110", 2, "B", "2026-03-01", "1111-11-11", {{5, "5.4", "5.4"}}},
            {"7", 2026, "110", 2, "B", "2026-03-01", "1111-11-11", {{5, "5.5", "5.5"}}},
        };
        for (const AlumnoFixture& a : alumnos)
            agregaAlumnoRend(cn, a);
        // A formative average beside the summative one is not read.
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, pg, tipo_eva) "
                                  "VALUES ('1', 2026, '310', 1, 'A', '01', 5, 1.0, 1.0, 1)"));
    }

    // `codigo` is the period code, 0 for the first semester or -1 for the year; through the
    // cut-off it decides both the column of averages read and the last enrolment date counted.
    TablaRendimiento tabla(int codigo)
    {
        Connection& cn = db.connection();
        PedidoProfesor p;
        p.agno = 2026;
        p.codSec = QStringLiteral("01");
        p.codAsi = 5;
        p.cursos = CursosProfesor(cn, QStringLiteral("00000001-9"), p.codSec, p.codAsi, 2026);
        p.corte = CalculaCorte(codigo, LeePeriodos(cn), CorteAnual::UltimoTermino, 2026);
        return TablaProfesor(cn, p);
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(RendimientoProfesor, TheTeacherGridHoldsTheMeasuresOfEachCourseAndTheirTotals)
{
    const TablaRendimiento t = tabla(0);
    ASSERT_EQ(t.filas(), 16);
    ASSERT_EQ(t.columnas(), 6);
    EXPECT_EQ(columnaTexto(t, 0), QStringList({"", "Cursos que atiende", "Matrícula", "Promedio del Curso", "Promedio más alto",
                                               "Promedio más bajo", "Distribución alumnos por rango", "Entre 6,0 y 7,0",
                                               "Entre 5,0 y 5,9", "Entre 4,0 y 4,9", "Entre 3,0 y 3,9", "Entre 2,0 y 2,9",
                                               "Entre 1,0 y 1,9", "Total alumnos evaluados", "Alumnos sin promedio",
                                               "Total alumnos nota deficiente"}));
    // A stored 0.0 is no average: 1ºA has (5,9 + 6,0 + 2,0) / 3 = 4,63, cut to 4,6, and 2,0 as its
    // lowest. 2ºB has (5,4 + 5,5) / 2 = 5,45, cut to 5,4.
    EXPECT_EQ(columnaTexto(t, 1), QStringList({"1", "2ºB", "2", "5,4", "5,5", "5,4", " ", "0", "2", "0", "0", "0", "0", "2", "0", "0"}));
    // The late enrolment is out; the course changer counts in a band and not in the enrolment, so
    // "Alumnos sin promedio" shows 0 though student 3 has none.
    EXPECT_EQ(columnaTexto(t, 2), QStringList({"2", "1ºA em", "3", "4,6", "6,0", "2,0", " ", "1", "1", "0", "0", "1", "0", "3", "0", "1"}));
    // The totals add the counts but average the written texts, also for the highest and the
    // lowest: (5,5 + 6,0) / 2 = 5,75, cut to 5,7, and (5,4 + 2,0) / 2 = 3,7. The 5,0 is (5,4 +
    // 4,6) / 2.
    EXPECT_EQ(columnaTexto(t, 3),
              QStringList({"Detalles ", "Totales", "5", "5,0", "5,7", "3,7", " ", "1", "3", "0", "0", "1", "0", "5", "0", "1"}));
    EXPECT_EQ(columnaTexto(t, 4), QStringList({"Periodo", "Anterior", "", "", "", "", " ", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(t.en(5, 2).tinta, Tinta::Roja);
    EXPECT_EQ(t.en(3, 2).tinta, Tinta::Azul);
    // The row of deficient students is red even where it shows 0, unlike the averages, whose
    // colour follows their value.
    EXPECT_EQ(t.en(15, 1).tinta, Tinta::Roja);
    EXPECT_EQ(t.en(5, 3).tinta, Tinta::Roja);
    EXPECT_TRUE(t.en(6, 5).fondoBoton);
}

TEST_F(RendimientoProfesor, TheYearReadsTheGeneralAverageAndCutsAtTheLatestEnd)
{
    // `pg` gives (6,0 + 5,9 + 4,0 + 3,0 + 2,0) / 5 = 4,18, cut to 4,1. The course changer's
    // average is still read while the enrolment leaves that student out. The comparison below
    // skips the two heading cells with mid(2).
    const TablaRendimiento t = tabla(-1);
    // Student 4 is in now; five rows in the bands against four enrolled: -1, not clamped.
    EXPECT_EQ(columnaTexto(t, 2).mid(2), QStringList({"4", "4,1", "6,0", "2,0", " ", "1", "1", "1", "1", "1", "0", "5", "-1", "2"}));
}

TEST_F(RendimientoProfesor, NoCourseLeavesTheTotalsEmpty)
{
    // `cursos` stays empty. The grid keeps its four fixed columns, and the totals show "-" for
    // averages and an empty text for counts, so no courses does not look like zero students.
    PedidoProfesor p;
    p.agno = 2026;
    p.codSec = QStringLiteral("01");
    p.codAsi = 5;
    p.corte = CalculaCorte(0, LeePeriodos(db.connection()), CorteAnual::UltimoTermino, 2026);
    const TablaRendimiento t = TablaProfesor(db.connection(), p);
    ASSERT_EQ(t.columnas(), 4);
    EXPECT_EQ(columnaTexto(t, 1), QStringList({"Detalles ", "Totales", "", "-", "-", "-", " ", "", "", "", "", "", "", "", "", ""}));
}

class RendimientoCursos : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection& cn = db.connection();
        periodosRend(cn);
        cn.execute(QStringLiteral("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '310', 1, 'A'), "
                                  "(2026, '310', 1, 'B'), (2026, '310', 2, 'A'), (2027, '310', 1, 'C')"));
        // Arte is a subject of both levels but is assigned in 2027 alone, so it gets no column: a
        // column needs an assignment in the year asked for. That leaves three.
        for (int g : {1, 2}) {
            cn.execute(QStringLiteral("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                                      "('310', ?, '01', 1, 'Lenguaje', 1), ('310', ?, '01', 13, 'Religión', 2), "
                                      "('310', ?, '01', 22, 'Orientación', 3), ('310', ?, '01', 9, 'Arte', 4)"),
                       {g, g, g, g});
            cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                                      "('1', '310', ?, 'A', 2026, '01', 1), ('1', '310', ?, 'A', 2026, '01', 13), "
                                      "('1', '310', ?, 'A', 2026, '01', 22), ('1', '310', ?, 'A', 2027, '01', 9)"),
                       {g, g, g, g});
        }
        // The 7.0 in Religión shows in its own column and stays out of the general average; with
        // it c1 would have 4,97 and not be deficient. The 7.5 of c2 lies above the scale: it
        // brings a notice and falls in no band, yet counts in the averages.
        const AlumnoFixture alumnos[] = {
            // Without religion: (4,0 + 3,9) / 2 = 3,95, deficient.
            {"c1", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {{1, "4.0", "0"}, {13, "7.0", "0"}, {22, "3.9", "0"}}},
            {"c2", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {{1, "7.5", "0"}, {22, "7.5", "0"}}},
            {"c3", 2026, "310", 1, "A", "2026-03-01", "1111-11-11", {}},
            {"d1", 2026, "310", 2, "A", "2026-03-01", "1111-11-11", {{1, "6.0", "0"}, {22, "5.0", "0"}}},
            {"d2", 2026, "310", 2, "A", "2026-03-01", "1111-11-11", {{1, "5.0", "0"}, {22, "6.5", "0"}}},
        };
        for (const AlumnoFixture& a : alumnos)
            agregaAlumnoRend(cn, a);
    }

    ResultadoCursos resultado(const QStringList& niveles)
    {
        Connection& cn = db.connection();
        return TablaCursos(cn, {2026, QStringLiteral("310"), niveles,
                                CalculaCorte(0, LeePeriodos(cn), CorteAnual::UltimoTermino, 2026)});
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(RendimientoCursos, CourseRowsLevelTotalsAndTheSchoolTotal)
{
    const ResultadoCursos r = resultado({QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_EQ(r.numAsignaturas, 3);
    const TablaRendimiento& t = r.tabla;
    ASSERT_EQ(t.filas(), 9);
    ASSERT_EQ(t.columnas(), 17);
    EXPECT_EQ(filaTexto(t, 0), QStringList({"", "  Cursos  ", " Matrícula", "Lenguaje", "Religión", "Orientación", "General",
                                            "Más alto", "Más bajo", "6,0 y 7,0", "5,0 y 5,9", "4,0 y 4,9", "3,0 y 3,9",
                                            "2,0 y 2,9", "1,0 y 1,9", "Sin promedio", "Deficientes"}));
    const QStringList filas[] = {
        {" ", "1 A", "3", "5,7", "7,0", "5,7", "5,7", "7,5", "3,9", "0", "0", "0", "1", "0", "0", "2", "1"},
        {" ", "1 B", "0", "-", "-", "-", "-", "-", "-", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"Total nivel", "2", "3", "5,7", "7,0", "5,7", "5,7", "7,5", "3,9", "0", "0", "0", "1", "0", "0", "2", "1"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {" ", "2 A", "2", "5,5", "-", "5,7", "5,6", "5,7", "5,5", "0", "2", "0", "0", "0", "0", "0", "0"},
        {"Total nivel", "1", "2", "5,5", "-", "5,7", "5,6", "5,7", "5,5", "0", "2", "0", "0", "0", "0", "0", "0"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"Total colegio", "3", "5", "5,6", "7,0", "5,7", "5,65", "7,5", "3,9", "0", "2", "0", "1", "0", "0", "2", "1"},
    };
    // 1 A has (3,95 + 7,5) / 2 = 5,725, cut to 5,7. c2 is counted with c3 in "Sin promedio", so
    // that column and the bands together still make the enrolment of 3. The school row averages
    // the level texts, (5,7 + 5,6) / 2 = 5,65, but takes the true highest and lowest, 7,5 and 3,9,
    // where the teacher grid averages them.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(filaTexto(t, i + 1), filas[i]) << "fila " << i + 1;
    EXPECT_EQ(r.avisos, QStringList({"promedio 7,5 fuera de rango para alumno c2", "Alumno RUT c3 SIN NOTAS ESTE SEMESTRE"}));
    EXPECT_EQ(t.en(1, 8).tinta, Tinta::Roja);
    EXPECT_EQ(t.en(1, 12).tinta, Tinta::Roja);
    EXPECT_EQ(t.en(3, 12).tinta, Tinta::Ninguna);
    EXPECT_TRUE(t.en(3, 2).fondoBoton);
    EXPECT_FALSE(t.en(3, 1).fondoBoton);
    ASSERT_EQ(r.cursos.size(), 3u);
    // `finNivel` marks the last course of its level, here 1 B; the course before it keeps an empty
    // text.
    EXPECT_EQ(r.cursos[1].finNivel, QStringLiteral("SI"));
    EXPECT_EQ(r.cursos[0].finNivel, QString());
}

TEST_F(RendimientoCursos, NoCourseAndNoSubjectGiveTheSchoolRowAlone)
{
    const ResultadoCursos r = resultado({QStringLiteral("3")});
    EXPECT_EQ(r.numAsignaturas, 0);
    ASSERT_EQ(r.tabla.filas(), 2);
    EXPECT_EQ(filaTexto(r.tabla, 1),
              QStringList({"Total colegio", "0", "0", "-", "-", "-", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(r.tabla.texto(0, 3), QStringLiteral("General"));
}

// Two teachers of one subject: A with levels 1 and 2, B with 1 B, whose single student has no
// average. A's 2027 course must leave no trace. `p1` is 0 throughout because the tests read the
// year, so a table that read the wrong column would show no averages.
class RendimientoComparativo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection& cn = db.connection();
        periodosRend(cn);
        cn.execute(QStringLiteral("INSERT INTO profesores (rut_prof, ape1_prof, noms_prof) VALUES ('A', 'Alamos', 'Ana'), "
                                  "('B', 'Bravo', 'Beto')"));
        cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                                  "('A', '110', 1, 'A', 2026, '02', 7), ('A', '110', 2, 'A', 2026, '02', 7), "
                                  "('B', '110', 1, 'B', 2026, '02', 7), ('A', '110', 1, 'C', 2027, '02', 7)"));
        const AlumnoFixture alumnos[] = {
            {"a1", 2026, "110", 1, "A", "2026-03-01", "1111-11-11", {{7, "0", "6.5"}}},
            {"a2", 2026, "110", 1, "A", "2026-03-01", "1111-11-11", {{7, "0", "5.8"}}},
            {"a3", 2026, "110", 2, "A", "2026-03-01", "1111-11-11", {{7, "0", "3.5"}}},
            {"b1", 2026, "110", 1, "B", "2026-03-01", "1111-11-11", {{7, "0", "0"}}},
            // Next year's enrolment, dated before this year's cut: not this year's figures.
            {"n1", 2027, "110", 1, "A", "2026-10-01", "1111-11-11", {{7, "0", "7.0"}}},
        };
        for (const AlumnoFixture& a : alumnos)
            agregaAlumnoRend(cn, a, "02");
    }

    // The request takes its teachers from ProfesoresDisponibles, so the year and level filter
    // there also decides who gets rows. The annual cut-off is 30 November here, which the October
    // enrolment of n1 precedes: the year, not the date, has to keep that student out.
    TablaRendimiento tabla(EstiloComparativo estilo)
    {
        Connection& cn = db.connection();
        PedidoComparativo p;
        p.agno = 2026;
        p.codEns = QStringLiteral("110");
        p.numGraMax = 2;
        p.codSec = QStringLiteral("02");
        p.codAsi = 7;
        p.profesores = ProfesoresDisponibles(cn, p.codSec, p.codAsi, p.codEns, {1, 2}, 2026);
        p.estilo = estilo;
        p.corte = CalculaCorte(-1, LeePeriodos(cn), CorteAnual::TreintaNoviembre, 2026);
        return TablaComparativa(cn, p);
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(RendimientoComparativo, AvailableTeachersAreThisYearsWithTheirLevels)
{
    const auto lista = ProfesoresDisponibles(db.connection(), QStringLiteral("02"), 7, QStringLiteral("110"), {1, 2}, 2026);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].nombre, QStringLiteral("Alamos Ana"));
    EXPECT_EQ(lista[0].niveles, QStringLiteral("1-2"));
    EXPECT_EQ(lista[1].niveles, QStringLiteral("1"));
    EXPECT_EQ(ProfesoresDisponibles(db.connection(), QStringLiteral("02"), 7, QStringLiteral("110"), {2}, 2026).size(), 1u);
}

TEST_F(RendimientoComparativo, GroupedAndIndividualOrders)
{
    // Sixteen columns: teacher, level, courses, students, students per course, average, highest,
    // lowest, six bands, students without an average and deficient ones. The average in a1 is (6,5
    // + 5,8) / 2 = 6,15, cut to 6,1.
    const QStringList vacia(16);
    const QStringList a1 = {"Alamos Ana", "1", "1", "2", "2", "6,1", "6,5", "5,8", "1", "1", "0", "0", "0", "0", "0", "0"};
    const QStringList b1 = {"Bravo Beto", "1", "1", "1", "1", "-", "-", "-", "0", "0", "0", "0", "0", "0", "1", "0"};
    const QStringList a2 = {"Alamos Ana", "2", "1", "1", "1", "3,5", "3,5", "3,5", "0", "0", "0", "1", "0", "0", "0", "1"};

    // The grouped order goes level by level, with the teachers inside it. Each group closes with a
    // total and an empty row, so there are 1 + (2 + 2) + (1 + 2) = 8 rows.
    const TablaRendimiento g = tabla(EstiloComparativo::Agrupado);
    ASSERT_EQ(g.filas(), 8);
    EXPECT_EQ(filaTexto(g, 1), a1);
    EXPECT_EQ(filaTexto(g, 2), b1);
    // The average of the group is that of the rows holding one.
    EXPECT_EQ(filaTexto(g, 3),
              QStringList({"Totales por grupo", "", "2", "3", "1,5", "6,1", "6,5", "5,8", "1", "1", "0", "0", "0", "0", "1", "0"}));
    EXPECT_EQ(filaTexto(g, 4), vacia);
    EXPECT_EQ(filaTexto(g, 5), a2);
    EXPECT_EQ(filaTexto(g, 6).first(), QStringLiteral("Totales por grupo"));
    EXPECT_EQ(filaTexto(g, 7), vacia);
    EXPECT_EQ(g.en(5, 5).tinta, Tinta::Roja);
    EXPECT_EQ(g.en(1, 11).tinta, Tinta::Roja);
    EXPECT_TRUE(g.en(3, 1).fondoBoton);

    // The same three rows arranged by teacher. Ana's total averages her rows, (6,1 + 3,5) / 2 =
    // 4,8; over her three students it would be 5,26. Highest and lowest are the extremes 6,5 and
    // 3,5, and 3 students in 2 courses give 1,5.
    const TablaRendimiento i = tabla(EstiloComparativo::Individual);
    ASSERT_EQ(i.filas(), 8);
    EXPECT_EQ(filaTexto(i, 1), a1);
    EXPECT_EQ(filaTexto(i, 2), a2);
    EXPECT_EQ(filaTexto(i, 3),
              QStringList({"Totales por profesor", "", "2", "3", "1,5", "4,8", "6,5", "3,5", "1", "1", "0", "1", "0", "0", "0", "1"}));
    EXPECT_EQ(filaTexto(i, 4), vacia);
    EXPECT_EQ(filaTexto(i, 5), b1);
    EXPECT_EQ(filaTexto(i, 6).first(), QStringLiteral("Totales por profesor"));
    EXPECT_EQ(filaTexto(i, 7), vacia);
}

TEST(RendimientoDemo, TheDemoCampusComparesItsTwoMathematicsTeachers)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    Connection& cn = db.connection();
    PedidoComparativo p;
    p.agno = 2026;
    p.codEns = QStringLiteral("110");
    p.numGraMax = 8;
    p.codSec = QStringLiteral("0020");
    p.codAsi = 2;
    p.profesores = ProfesoresDisponibles(cn, p.codSec, p.codAsi, p.codEns, {1, 2, 3, 4, 5, 6, 7, 8}, 2026);
    ASSERT_EQ(p.profesores.size(), 2u);
    // Next year's assignment in 3º is not this year's.
    EXPECT_EQ(p.profesores[0].nombre + QLatin1Char('|') + p.profesores[0].niveles, QStringLiteral("SILVA FRANCISCA|5-8"));
    EXPECT_EQ(p.profesores[1].nombre + QLatin1Char('|') + p.profesores[1].niveles, QStringLiteral("SOTO JUAN PABLO|1-2"));
    p.corte = CalculaCorte(0, LeePeriodos(cn), CorteAnual::TreintaNoviembre, 2026);
    EXPECT_EQ(p.corte.corte, QDate(2026, 7, 3));
    p.estilo = EstiloComparativo::Individual;
    const TablaRendimiento t = TablaComparativa(cn, p);
    // 8º A by hand: 5,0 and 4,0 in the first semester, and two more students of the course without
    // a mathematics average.
    EXPECT_EQ(filaTexto(t, 2), QStringList({"SILVA FRANCISCA", "8", "1", "4", "4", "4,5", "5,0", "4,0", "0", "1", "1", "0", "0",
                                            "0", "2", "0"}));
}

// --- Staging ---------------------------------------------------------------------------------------

std::vector<QStringList> grillaRend(int filas, int columnas)
{
    // The cell text is "row.column", both counted from 0, so a staged field tells which grid cell
    // it came from. The table fields C1, C2 and so on count from 1.
    std::vector<QStringList> g;
    for (int r = 0; r < filas; ++r) {
        QStringList f;
        for (int c = 0; c < columnas; ++c)
            f << QStringLiteral("%1.%2").arg(r).arg(c);
        g.push_back(f);
    }
    return g;
}

TEST(RendimientoEscalonado, TeacherDetailsKeepTheTotalsInC24)
{
    // A grid of k courses has k + 4 columns. Column 0 and the courses take C1 onwards, and the
    // last three go to C24, C25 and C26 whatever k is, so the totals have a fixed field. 22
    // courses fill C1 to C23 completely.
    for (int k : {0, 3, 22}) {
        const Escalonado e = EscalonaProfesor(grillaRend(16, k + 4));
        ASSERT_TRUE(e.falla.isEmpty()) << k;
        ASSERT_EQ(e.tablas.size(), 1u);
        const TablaEscalonada& t = e.tablas[0];
        EXPECT_EQ(t.nombre, QStringLiteral("Detalles"));
        EXPECT_EQ(t.columnas, 29);
        ASSERT_EQ(t.filas.size(), 16u);  // the heading row too
        const QStringList& f = t.filas[5];
        for (int c = 0; c <= k; ++c)
            EXPECT_EQ(f[c], QStringLiteral("5.%1").arg(c)) << k;
        for (int c = k + 1; c < 23; ++c)
            EXPECT_TRUE(f[c].isEmpty()) << k << " C" << c + 1;
        EXPECT_EQ(f[23], QStringLiteral("5.%1").arg(k + 1));
        EXPECT_EQ(f[25], QStringLiteral("5.%1").arg(k + 3));
        EXPECT_TRUE(f[26].isEmpty() && f[28].isEmpty());
    }
    // With 23 courses the last one would need C24, which belongs to the totals.
    EXPECT_FALSE(EscalonaProfesor(grillaRend(16, 23 + 4)).falla.isEmpty());
}

TEST(RendimientoEscalonado, CoursePanelsPutTheGeneralAverageInC60)
{
    // 22 subjects take C4 to C25, and C60 is kept for "General". The second table holds one row
    // with the subject names, starting at its first field.
    const int n = 22;
    const Escalonado e = EscalonaCursos(grillaRend(4, n + 14), n);
    ASSERT_EQ(e.tablas.size(), 3u);
    const QStringList& p1 = e.tablas[0].filas[0];
    EXPECT_EQ(e.tablas[0].filas.size(), 3u);
    EXPECT_EQ(p1[0], QStringLiteral("1.0"));
    EXPECT_EQ(p1[24], QStringLiteral("1.24"));  // C25: the 22nd subject
    EXPECT_TRUE(p1[25].isEmpty());
    EXPECT_EQ(p1[59], QStringLiteral("1.25"));  // C60: "General"
    EXPECT_EQ(e.tablas[1].filas, std::vector<QStringList>({[] {
                  QStringList nombres(60);
                  for (int k = 0; k < 22; ++k)
                      nombres[k] = QStringLiteral("0.%1").arg(3 + k);
                  return nombres;
              }()}));
    const QStringList& p3 = e.tablas[2].filas[2];
    // The third table goes on after "General": grid columns 26 to 35 land in C4 to C13.
    EXPECT_EQ(p3[3], QStringLiteral("3.26"));
    EXPECT_EQ(p3[12], QStringLiteral("3.35"));
    // No subject column: no name row.
    EXPECT_TRUE(EscalonaCursos(grillaRend(2, 14), 0).tablas[1].filas.empty());
    // 57 subjects would end at 3 + 57 = C60, the field of "General", so 56 is the most that leaves
    // it free.
    EXPECT_FALSE(EscalonaCursos(grillaRend(2, 57 + 14), 57).falla.isEmpty());
}

TEST(RendimientoEscalonado, AnEmptyCellIsNullAndABlankStaysABlank)
{
    // The scratch file is placed through the global `RutaApp`, so the test points it at a
    // temporary directory and puts the old value back right after writing, before a failing ASSERT
    // could end the test early. `dir` is declared before `scratch` and so outlives it; the file
    // must exist while it is read.
    QTemporaryDir dir;
    const QString antes = kalmeo::common::loginState().RutaApp;
    kalmeo::common::loginState().RutaApp = dir.path();
    std::vector<QStringList> grilla = grillaRend(3, 16);
    grilla[1][0] = QString();
    grilla[1][1] = QStringLiteral(" ");
    grilla[2] = QStringList(16);
    const QString ruta = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), EscalonaComparativo(grilla).tablas);
    kalmeo::common::loginState().RutaApp = antes;
    kalmeo::platform::ScratchDb scratch(ruta);
    const auto rows = scratch.query(QStringLiteral("SELECT C1, C2, C3, C16 FROM Detalles ORDER BY rowid"));
    // The heading row is not staged, but a row without a single text still is, as nulls.
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_TRUE(rows.rows[0][0].isNull());
    EXPECT_EQ(rows.rows[0][1].toString(), QStringLiteral(" "));
    EXPECT_EQ(rows.rows[0][2].toString(), QStringLiteral("1.2"));
    for (const QVariant& v : rows.rows[1])
        EXPECT_TRUE(v.isNull());
}

TEST(RendimientoEscalonado, FormulaValuesDoubleTheirQuotes)
{
    // The first argument opens the quote and the function closes it after the value. Undoubled,
    // the apostrophe in O'Higgins would end the text early.
    EXPECT_EQ(FormulaRend(QStringLiteral("nomcol = '"), QStringLiteral("Colegio O'Higgins")),
              QStringLiteral("nomcol = 'Colegio O''Higgins'"));
}

}  // namespace
