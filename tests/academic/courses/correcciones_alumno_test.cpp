// The student search of the RUN correction and exemption frames, the course a pick shows, and the
// exemption itself, on the private server.

#include "academic/courses/correcciones_alumno.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Each test gets a freshly seeded db. The seed goes in through the database's own connection, and
// the code under test works on cn, a second one, so it can only see what the seed has committed.
// cn is built from db, so db must stay declared before it.
class CorreccionesAlumnoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Connection& s = db.connection();
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max, cod_des) VALUES "
                  "('110', 'Educación General Básica', 1, 8, 'EB')");
        // Luis's surname holds a real underscore, which as a LIKE wildcard would also stand for
        // the "Ñ" of the others. The fourth student matches every "MU" search by name but has no
        // course row, so no search may return him.
        s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('11111111-1', 'MUÑOZ', 'ROJAS', 'ANA'), ('22222222-2', 'MU_OZ', 'LARA', 'LUIS'), "
                  "('33333333-3', 'MUÑOZ', 'ARAYA', 'EVA'), ('44444444-4', 'MUÑOZ', 'BRAVO', 'SIN CURSO')");
        // Ana moved from A to B this year; Luis was withdrawn this year; Eva left last year.
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                  "('11111111-1', 2026, '110', 3, 'A', 'no', '2026-05-02'), ('11111111-1', 2026, '110', 3, 'B', 'si', '1111-11-11'), "
                  "('22222222-2', 2026, '110', 3, 'A', 'NO', '1111-11-11'), "
                  "('33333333-3', 2025, '110', 2, 'A', 'NO', '1111-11-11')");
        // ORIENTACIÓN has ord_asi 0 and is assigned to 3 B like the other two, yet the expected
        // exemption list leaves it out.
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'LENGUAJE', 2), ('110', 3, '13', 13, 'RELIGIÓN', 1), ('110', 3, '09', 9, 'ORIENTACIÓN', 0)");
        // LENGUAJE is assigned in both A and B, so a lookup that ignored the course letter could
        // list it twice.
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '9-9', '110', 3, 'B', 2026), ('13', 13, '9-9', '110', 3, 'B', 2026), "
                  "('09', 9, '9-9', '110', 3, 'B', 2026), ('01', 1, '9-9', '110', 3, 'A', 2026)");
    }
    test::TestDatabase db;
    std::shared_ptr<platform::Connection> cn = db.openAnother();
};

TEST_F(CorreccionesAlumnoTest, CadaFrameBuscaConSuConsultaYLosComodinesEscritosSonLetras)
{
    // "MU" separates the scopes: ConCurso takes Eva with her 2025 course, while DelAgno for 2026
    // drops her. "MU_" would find the MUÑOZ students too if the underscore were a wildcard, and
    // "%OZ" would find everyone. An empty text gives no students, not the whole list.
    const struct {
        const char* texto;
        AlcanceBusqueda alcance;
        QStringList ruts;
    } casos[] = {
        {"MU", AlcanceBusqueda::ConCurso, {"11111111-1", "22222222-2", "33333333-3"}},
        {"MU", AlcanceBusqueda::DelAgno, {"11111111-1", "22222222-2"}},
        {"MU_", AlcanceBusqueda::ConCurso, {"22222222-2"}},
        {"%OZ", AlcanceBusqueda::ConCurso, {}},
        {"", AlcanceBusqueda::ConCurso, {}},
    };
    for (const auto& c : casos) {
        QStringList ruts;
        for (const AlumnoCorreccion& a : BuscaAlumnos(c.texto, c.alcance, 2026, *cn))
            ruts << a.ciAlu;
        ruts.sort();  // the collation orders "Ñ" and "_" as it will
        EXPECT_EQ(ruts, c.ruts) << c.texto;
    }
    // Ana has two course rows in 2026 but must come back once. Eva matches the text too, but not
    // the year.
    const std::vector<AlumnoCorreccion> a = BuscaAlumnos("MUÑ", AlcanceBusqueda::DelAgno, 2026, *cn);
    ASSERT_EQ(a.size(), 1u);
    // The two names differ in order: texto puts the surnames first, nombre the given name.
    EXPECT_EQ(a[0].texto, "MUÑOZ ROJAS ANA");
    EXPECT_EQ(a[0].nombre, "ANA MUÑOZ ROJAS");
}

TEST_F(CorreccionesAlumnoTest, ElCursoDelAlumnoEsElVigenteYSinoElDelRetiro)
{
    // Ana's withdrawn row in A and her current one in B are of the same year and grade, so only
    // activo_alu tells them apart. Her current row holds a lowercase "si", which must still count
    // as active.
    const CursoCorreccion ana = CursoDelAlumno("11111111-1", 2026, AlcanceBusqueda::DelAgno, *cn);
    EXPECT_TRUE(ana.activo);
    EXPECT_EQ(ana.letra, "B");
    EXPECT_EQ(ana.desEns, "Educación General Básica");
    // With no active row to prefer, the withdrawn one is used: the course is found and its state
    // reads RETIRADO.
    const CursoCorreccion luis = CursoDelAlumno("22222222-2", 2026, AlcanceBusqueda::ConCurso, *cn);
    EXPECT_TRUE(luis.encontrado);
    EXPECT_EQ(luis.estado(), "RETIRADO");
    // Last year's withdrawal: the exemption frame shows it, the RUN correction's year has none.
    EXPECT_TRUE(CursoDelAlumno("33333333-3", 2026, AlcanceBusqueda::DelAgno, *cn).encontrado);
    // The scopes work the other way round from the search here: ConCurso lists Eva by name but
    // finds her no course for 2026, while DelAgno does not list her but does find her 2025 course.
    EXPECT_FALSE(CursoDelAlumno("33333333-3", 2026, AlcanceBusqueda::ConCurso, *cn).encontrado);

    QStringList asignaturas;
    for (const AsignaturaExencion& x : AsignaturasExencion(ana, 2026, *cn))
        asignaturas << x.nomAsi;
    // The order follows ord_asi, 1 before 2, not the subject code or the name.
    EXPECT_EQ(asignaturas, (QStringList{"RELIGIÓN", "LENGUAJE"}));
}

TEST_F(CorreccionesAlumnoTest, LaExencionSeGuardaUnaVezPorAsignaturaConSuUltimoMotivo)
{
    // enMotivo is true only when the reason itself is at fault, blank or too long; a missing year
    // or subject gives false even with a reason typed. A reason of spaces counts as missing, and
    // 101 characters is the first length refused.
    const struct {
        Exencion e;
        const char* mensaje;
        bool enMotivo;
    } casos[] = {
        {{"11111111-1", "2026", true, 1, "DIFICULTAD"}, "", false},
        {{"11111111-1", "2026", true, 13, ""}, "", false},          // religion needs no reason
        {{"11111111-1", "2026", true, 1, "   "}, "Falta motivo del proceso", true},
        {{"22222222-2", "", false, 0, "X"}, "Faltan Campos por llenar", false},  // withdrawn: no year, no subject
        {{"11111111-1", "2026", false, 0, "X"}, "Faltan Campos por llenar", false},
        {{"11111111-1", "2026", true, 1, QString(101, u'A')}, "El motivo no cabe en sus 100 caracteres.", true},
    };
    for (const auto& c : casos) {
        const ValidacionExencion v = ValidaExencion(c.e);
        EXPECT_EQ(v.mensaje, c.mensaje) << c.e.razon.toStdString();
        EXPECT_EQ(v.enMotivo, c.enMotivo) << c.e.razon.toStdString();
    }
    GuardaExencionAlumno({"11111111-1", "2026", true, 1, "DIFICULTAD"}, *cn);
    // The same student, year and subject again: the new reason replaces the old one, so three
    // saves leave two rows. The apostrophe must come back unchanged.
    GuardaExencionAlumno({"11111111-1", "2026", true, 1, "O'HIGGINS DIJO"}, *cn);
    GuardaExencionAlumno({"11111111-1", "2026", true, 13, ""}, *cn);
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM acta_alumexi").toInt(), 2);
    EXPECT_EQ(RazonExencion("11111111-1", 2026, 1, *cn), "O'HIGGINS DIJO");
    // A subject without an exemption gives an empty reason, not an error.
    EXPECT_EQ(RazonExencion("11111111-1", 2026, 2, *cn), "");
}

}  // namespace
}  // namespace kalmeo::academic
