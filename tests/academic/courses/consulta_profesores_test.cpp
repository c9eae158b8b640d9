// The teacher query's reads on the private server: who is found, each course's students, the head
// teacher's mark, the subjects with their situation.

#include "academic/courses/consulta_profesores.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// All the tests read the one data set built in SetUp. It is made of near misses, such as shared
// names, a RUT differing in case and half-valid enrolments, so a loosened condition in a query
// changes an expected result.
class ConsultaProfesoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Connection& s = db.connection();
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max, cod_des) VALUES "
                  "('110', 'Educación General Básica', 1, 8, 'EB')");
        // Two teachers share one full name, and the third has no assignment at all, so the
        // searches must leave him out.
        s.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('11111111-K', 'ANA', 'ROJAS', 'PAZ'), ('22222222-2', 'ANA', 'ROJAS', 'PAZ'), "
                  "('33333333-3', 'SIN', 'RAMOS', 'CURSOS')");
        // Course B holds the head teacher's RUT with a small k. A comparison that ignores case
        // would mark the teacher as head of both courses.
        s.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
                  "(2026, '110', 3, 'A', '11111111-K'), (2026, '110', 3, 'B', '11111111-k')");
        s.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE Y COMUNICACIÓN')");
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'LENGUAJE', 1), ('110', 3, '01', 2, 'TALLER DE LECTURA', 2)");
        s.execute("INSERT INTO sit_prof (cod_sit_prof, des_sit_prof) VALUES ('TIT', 'TITULAR')");
        // The second teacher's one assignment is from 2025; the searches still find him, since
        // they are not tied to a year.
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '11111111-K', '110', 3, 'A', 2026), ('01', 2, '11111111-K', '110', 3, 'A', 2026), "
                  "('01', 1, '11111111-K', '110', 3, 'B', 2026), ('01', 1, '22222222-2', '110', 3, 'A', 2025)");
        // Only the first subject has a situation row.
        s.execute("INSERT INTO sitprof_x_asi (rut_prof, cod_sec, cod_asi, cod_ens, num_gra, agno, COD_SIT_PROF) VALUES "
                  "('11111111-K', '01', 1, '110', 3, 2026, 'TIT')");
        // 3º A: two in force, one moved from A to B, one withdrawn, one unconfirmed.
        s.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat) VALUES "
                  "('1-9', 2026, '110', 3, 'SI', 'SI', '2026-03-01'), ('2-7', 2026, '110', 3, 'SI', 'SI', '2026-03-01'), "
                  "('3-5', 2026, '110', 3, 'SI', 'SI', '2026-03-01'), ('4-3', 2026, '110', 3, 'NO', 'SI', '2026-03-01'), "
                  "('5-1', 2026, '110', 3, 'SI', 'NO', '2026-03-01')");
        // Counting needs both tables: 5-1 is active in the course but unconfirmed in matriculas,
        // while 3-5 is in force there but active just in B. That leaves 1-9 and 2-7 in A, and 3-5
        // in B.
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat) VALUES "
                  "('1-9', 2026, '110', 3, 'A', 'SI', '2026-03-01'), ('2-7', 2026, '110', 3, 'A', 'SI', '2026-03-01'), "
                  "('3-5', 2026, '110', 3, 'A', 'NO', '2026-03-01'), ('3-5', 2026, '110', 3, 'B', 'SI', '2026-03-01'), "
                  "('4-3', 2026, '110', 3, 'A', 'NO', '2026-03-01'), ('5-1', 2026, '110', 3, 'A', 'SI', '2026-03-01')");
    }
    test::TestDatabase db;
    // Opened from db, so it has to be declared after it.
    std::shared_ptr<platform::Connection> cn = db.openAnother();
};

TEST_F(ConsultaProfesoresTest, LasBusquedasSoloHallanProfesoresConAsignaciones)
{
    EXPECT_EQ(BuscaProfesoresPorNombre("", *cn), QStringList{"ROJAS PAZ ANA"});  // two teachers, one entry
    // RAMOS would match this prefix but has no assignments; ROJAS does not match.
    EXPECT_EQ(BuscaProfesoresPorNombre("RA", *cn), QStringList{});
    EXPECT_EQ(BuscaProfesoresPorRut("2", *cn), QStringList{"22222222-2"});
    // The underscore is taken literally; as a LIKE wildcard it would match both assigned teachers.
    EXPECT_EQ(BuscaProfesoresPorRut("_", *cn), QStringList{});
    EXPECT_EQ(NombreDeRutProfesor("22222222-2", *cn).value_or("?"), "ROJAS PAZ ANA");
    EXPECT_FALSE(NombreDeRutProfesor("9-9", *cn).has_value());
    // Two teachers carry this name, so the test asks just for some RUT and does not fix which one.
    EXPECT_TRUE(RutDeNombreProfesor("ROJAS PAZ ANA", *cn).has_value());
}

TEST_F(ConsultaProfesoresTest, CadaCursoCuentaSusAlumnosVigentesYConfirmadosYMarcaAlJefePorTextoExacto)
{
    // The year arrives as typed text, and the leading blank must not keep the courses from being
    // found.
    platform::RecordSet cursos = CursosDelProfesor("11111111-K", " 2026", *cn);
    ASSERT_EQ(cursos.recordCount(), 2);
    QStringList filas;
    for (; !cursos.eof(); cursos.moveNext()) {
        QStringList f;
        for (int i = 0; i < cursos.columnCount(); ++i)
            f << cursos.field(i).toString();
        filas << f.join('|');
    }
    // The fifth column is the student count and the sixth the role: A matches the head teacher's
    // RUT exactly, B differs in the letter case.
    EXPECT_EQ(filas, (QStringList{"3|A|EB|2026|2|PROFESOR JEFE", "3|B|EB|2026|1|PROFESOR DE CATEDRA"}));
    // The loop above has left the record set at its end, so the total, 2 + 1, must not depend on
    // the current position.
    EXPECT_EQ(TotalAlumnosCursos(cursos), 3);
    EXPECT_EQ(cursos.columnName(0), "Nº Grado");
    // A year typed that is no year finds nothing.
    EXPECT_TRUE(CursosDelProfesor("11111111-K", "20x6", *cn).isEmpty());
    EXPECT_TRUE(AsignaturasDelProfesor("11111111-K", "", *cn).isEmpty());
}

TEST_F(ConsultaProfesoresTest, LasAsignaturasSinSituacionNoSeListan)
{
    // The situation row has no letter, so the one for LENGUAJE serves both courses and yields two
    // rows.
    platform::RecordSet a = AsignaturasDelProfesor("11111111-K", "2026", *cn);
    ASSERT_EQ(a.recordCount(), 2);  // LENGUAJE in A and B; the workshop has no situation
    // The first row is course A, labelled with grade, letter and the abbreviation of the teaching
    // type.
    EXPECT_EQ(a.field(0).toString(), "3 A EB");
    EXPECT_EQ(a.field(4).toString(), "LENGUAJE");
    EXPECT_EQ(a.field(5).toString(), "TITULAR");
}

}  // namespace
}  // namespace kalmeo::academic
