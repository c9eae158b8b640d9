/*
 * Tests the re-enrolment searches, row fills, panel reading and fee lookup against a real database
 * connection. The fixture loads a small set of students, guardians, enrolments, course places and
 * guardian links before each test, and the tests pass its connection cn to the functions they
 * check. Current-year data is 2025 and next-year data is 2026, so several results depend on
 * comparing the two. Tests that need more settings or charges add them in their own body, and the
 * order of those statements matters because the same call is repeated before and after a change.
 */
#include "students/enrolment/reinscripcion_busqueda.h"

#include "common/selector_curso.h"
#include "finance/finanzas_fixture.h"

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// A 2025 campus: ALVAREZ (3rd basic A, two guardians of 2025, re-enrolled for 2026), BRAVO (3rd
// basic A, inactive 2026 enrolment), CASTRO (3rd basic A, enrolment of 2025 inactive), DIAZ (kinder
// B with guardian G2 of 2024 only, G1 in 2025) and ESPINOZA (3rd basic A, no guardian link).
class ReinsBusquedaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the inserts below already use cn.
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES "
                   "('110', 'ENSEÑANZA BASICA', 2, 'EB'), ('010', 'KINDER', 1, 'K')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('09111111-1', 'ALVAREZ', 'ROJO', 'ANA'), ('22222222-2', 'BRAVO', 'SOTO', 'BETO'), "
                   "('23333333-3', 'CASTRO', 'LUNA', 'CARLA'), ('24444444-4', 'DIAZ', 'MORA', 'DANI'), "
                   "('25555555-5', 'ESPINOZA', 'PAZ', 'EVA')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('11111111-1', 'GOMEZ', 'PEREZ', 'GLORIA'), ('12222222-2', 'HUERTA', 'ORTIZ', 'HUGO')");
        // Only GOMEZ gets a fee plan row. HUERTA has none, which is what keeps him out of the
        // guardian suggestions while he can still be looked up by RUT.
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('11111111-1', 'QRB001', 3, 2025)");
        // The reserva values feed the letter in the expected rows: 1 gives S (ALVAREZ), 2 gives R
        // (BRAVO) and 0 gives N (DIAZ).
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat, reserva) VALUES "
                   "('09111111-1', 2025, '110', 3, '1', 'SI', '2025-01-10', 1), "
                   "('09111111-1', 2026, '110', 4, '1', 'SI', '2025-11-10', 0), "
                   "('22222222-2', 2025, '110', 3, '1', 'SI', '2025-01-11', 2), "
                   "('22222222-2', 2026, '110', 4, '1', 'NO', '2025-11-11', 0), "
                   "('23333333-3', 2025, '110', 3, '1', 'NO', '2025-01-12', 0), "
                   "('24444444-4', 2025, '010', 0, '2', 'SI', '2025-01-13', 0), "
                   "('25555555-5', 2025, '110', 3, '1', 'SI', '2025-01-14', 0)");
        // CASTRO is active here but inactive in matriculas, so the tests that give him no row
        // depend on the enrolment's flag and not on this one.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES "
                   "('09111111-1', 2025, '110', 3, 'A', '2025-01-10', 'SI'), "
                   "('22222222-2', 2025, '110', 3, 'A', '2025-01-11', 'SI'), "
                   "('23333333-3', 2025, '110', 3, 'A', '2025-01-12', 'SI'), "
                   "('24444444-4', 2025, '010', 0, 'B', '2025-01-13', 'SI'), "
                   "('25555555-5', 2025, '110', 3, 'A', '2025-01-14', 'SI')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES "
                   "('09111111-1', '11111111-1', 'MADRE', 2025), ('09111111-1', '12222222-2', 'PADRE', 2025), "
                   "('22222222-2', '11111111-1', 'MADRE', 2025), ('23333333-3', '11111111-1', 'MADRE', 2025), "
                   "('24444444-4', '12222222-2', 'PADRE', 2024), ('24444444-4', '11111111-1', 'MADRE', 2025)");
    }
    // Flattens each row to one string, such as "09111111-1|S|3º EB A|11111111-1", so a whole
    // result compares in one step. Row order is kept, so the expectations check sorting as well as
    // content.
    static QStringList resumen(const std::vector<FilaReinscripcion>& filas)
    {
        QStringList l;
        for (const auto& f : filas)
            l << QStringLiteral("%1|%2|%3|%4").arg(f.ciAlu, f.reserva, f.cursoActual, f.rutApo);
        return l;
    }
};

TEST_F(ReinsBusquedaTest, TheSearchesCompareFromTheFirstStoredCharacter)
{
    EXPECT_EQ(BuscaNombresReinscripcion("ALVAREZ R", cn), QStringList{"ALVAREZ ROJO ANA"});
    EXPECT_TRUE(BuscaNombresReinscripcion("ANA", cn).isEmpty());  // given names do not start the name
    // The percent sign is matched as a plain character. Taken as an SQL wildcard it would return
    // all five students.
    EXPECT_TRUE(BuscaNombresReinscripcion("%", cn).isEmpty());
    EXPECT_EQ(BuscaRunsReinscripcion("0911", cn), QStringList{"09111111-1"});
    EXPECT_TRUE(BuscaRunsReinscripcion("9111", cn).isEmpty());  // the leading zero is stored
    // A guardian without a fee plan row is never suggested.
    EXPECT_EQ(BuscaNombresApoderadoReins("G", cn), QStringList{"GOMEZ PEREZ GLORIA"});
    EXPECT_TRUE(BuscaNombresApoderadoReins("HUERTA", cn).isEmpty());
    // Both guardians' RUTs start with 1, but only GOMEZ has a fee plan row.
    EXPECT_EQ(BuscaRutsApoderadoReins("1", cn), QStringList{"11111111-1"});
    EXPECT_EQ(RunDeNombreReinscripcion("BRAVO SOTO BETO", cn), "22222222-2");
    EXPECT_EQ(NombreDeRutApoderadoReins("12222222-2", cn), "HUERTA ORTIZ HUGO");
}

TEST_F(ReinsBusquedaTest, TheFillsListOneRowPerActiveEnrolmentAndLinkOfTheYear)
{
    // Holds the call as a function so that fills by student and by guardian share one table and
    // one loop.
    struct Caso {
        const char* nombre;
        std::function<std::vector<FilaReinscripcion>()> llena;
        QStringList filas;
    };
    const std::vector<Caso> casos = {
        {"two guardians give two rows", [&] { return FilasPorAlumnoReins("09111111-1", 2025, cn); },
         {"09111111-1|S|3º EB A|11111111-1", "09111111-1|S|3º EB A|12222222-2"}},
        {"an inactive enrolment gives none", [&] { return FilasPorAlumnoReins("23333333-3", 2025, cn); }, {}},
        {"no year typed lists nothing", [&] { return FilasPorAlumnoReins("09111111-1", 0, cn); }, {}},
        {"kinder has no grade number", [&] { return FilasPorAlumnoReins("24444444-4", 2025, cn); },
         {"24444444-4|N|K B|11111111-1"}},
        // Linked to HUERTA in 2024 only: listed under him, with the guardian linked for 2025.
        {"by guardian, highest level first", [&] { return FilasPorApoderadoReins("12222222-2", 2025, cn); },
         {"09111111-1|S|3º EB A|11111111-1", "09111111-1|S|3º EB A|12222222-2", "24444444-4|N|K B|11111111-1"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(resumen(c.llena()), c.filas) << c.nombre;
}

TEST_F(ReinsBusquedaTest, TheCourseFillFiltersOnTheNextYearAndCountsStudentsWithoutRows)
{
    // The student count is kept apart from the rows because they differ both ways: a student with
    // two guardians gives two rows, and one without a link gives none.
    struct Caso {
        FiltroReinscripcion filtro;
        QString letra;
        QStringList filas;
        int alumnos;
    };
    const QString alvarez1 = "09111111-1|S|3º EB A|11111111-1", alvarez2 = "09111111-1|S|3º EB A|12222222-2",
                  bravo = "22222222-2|R|3º EB A|11111111-1";
    const std::vector<Caso> casos = {
        // CASTRO (inactive) and ESPINOZA (no link) are selected but give no row.
        {FiltroReinscripcion::Todos, "", {alvarez1, alvarez2, bravo}, 4},
        {FiltroReinscripcion::Todos, "B", {}, 0},
        {FiltroReinscripcion::Matriculados, "A", {alvarez1, alvarez2}, 1},
        // BRAVO's 2026 enrolment is inactive; CASTRO has no active one of 2025.
        {FiltroReinscripcion::SinMatricula, "", {bravo}, 2},
    };
    for (const Caso& c : casos) {
        const auto r = FilasPorCursoReins({2025, "110", 3, c.letra}, c.filtro, cn);
        EXPECT_EQ(resumen(r.filas), c.filas) << int(c.filtro) << c.letra.toStdString();
        EXPECT_EQ(r.alumnos, c.alumnos) << int(c.filtro) << c.letra.toStdString();
    }
    // The course fill's lists, from the shared course picker's source.
    const auto fuente = common::FuenteSelectorCursoBD(cn);
    const auto ens = fuente->ensenanzas(2025);
    // An assert rather than an expect, because the next check indexes the first element.
    ASSERT_EQ(ens.size(), 2u);
    EXPECT_EQ(ens[0].clave.mid(1), "010");  // by ord_ens
    // The 2026 enrolments in grade 4 must not appear among the levels of 2025.
    EXPECT_EQ(fuente->niveles("110", 2025), std::vector<int>{3});
    EXPECT_EQ(fuente->letras("110", 2025, 3), QStringList{"A"});
    EXPECT_TRUE(fuente->ensenanzas(2019).empty());
}

// What the panel reads of a next-year enrolment, and what it then shows for each role.
TEST_F(ReinsBusquedaTest, ThePanelReadsTheNextYearEnrolment)
{
    cn.execute("UPDATE matriculas SET ind_beca = 1, ind_cup = 1, confirmado = 'NO' WHERE ci_alu = '09111111-1' AND anno_mat = 2026");
    // The two dates are stored under different years: the start under 2025 and the end under 2026.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2025-03-01', '2025'), ('PerEscFin', '2026-12-15', '2026')");
    // This 2026 charge makes cuotaMatriculaImpaga true below, until its state is changed to
    // 'clda'.
    detalle("09111111-1", "11111111-1", "ct00", 2, 100000, "QRB001", 2026);
    // The caller passes the current year and grade, while the values read back come from the 2026
    // enrolment.
    const LecturaPanelReins l = LeePanelReinscripcion("09111111-1", 2025, "110", 3, cn);
    EXPECT_EQ(l.cuenta, 1);
    EXPECT_EQ(l.beca, 100);
    EXPECT_EQ(l.pago, "cuponera");
    EXPECT_FALSE(l.confirmado);
    EXPECT_TRUE(l.cuotaMatriculaImpaga);
    EXPECT_FALSE(l.repite);  // 2026 is one grade up
    EXPECT_EQ(l.fecMat, QDate(2025, 11, 10));
    EXPECT_EQ(l.perEscIni, QDate(2025, 3, 1));
    EXPECT_EQ(l.perEscFin, QDate(2026, 12, 15));
    // Repeating means the next-year grade equals the grade passed in: 4 against 4 is true, while 3
    // against 4 above is false.
    EXPECT_TRUE(LeePanelReinscripcion("09111111-1", 2025, "110", 4, cn).repite);

    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'clda'");
    EXPECT_FALSE(LeePanelReinscripcion("09111111-1", 2025, "110", 3, cn).cuotaMatriculaImpaga);
    // ESPINOZA has no 2026 enrolment, so the count is 0 and the payment text stays empty.
    const LecturaPanelReins sinMatricula = LeePanelReinscripcion("25555555-5", 2025, "110", 3, cn);
    EXPECT_EQ(sinMatricula.cuenta, 0);
    EXPECT_TRUE(sinMatricula.pago.isEmpty());

    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    // The school row alone does not turn the exception on; it also takes the setting with the same
    // identifier, added next.
    EXPECT_FALSE(LeePanelReinscripcion("09111111-1", 2025, "110", 3, cn).colegioExcepcion);
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('RbdExcepcion', '1111-1')");
    EXPECT_TRUE(LeePanelReinscripcion("09111111-1", 2025, "110", 3, cn).colegioExcepcion);
}

TEST_F(ReinsBusquedaTest, TheOfferedEnrolmentFeeIsASettingWithTheProgramsValues)
{
    // With no settings stored, 2026 has its own amount and the other years tested get 298000.
    EXPECT_EQ(ValorMatriculaOfrecido(2026, cn), 307000);
    EXPECT_EQ(ValorMatriculaOfrecido(2025, cn), 298000);
    EXPECT_EQ(ValorMatriculaOfrecido(2027, cn), 298000);
    // The settings move the special year instead of adding one: 2027 now gives 315000 and 2026
    // drops back to 298000.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('ReinsAnnoValorMatricula', '2027'), ('ReinsValorMatricula', '315000')");
    EXPECT_EQ(ValorMatriculaOfrecido(2027, cn), 315000);
    EXPECT_EQ(ValorMatriculaOfrecido(2026, cn), 298000);
}

}  // namespace
