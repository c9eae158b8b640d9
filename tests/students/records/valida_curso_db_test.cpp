/*
 * Checks on a database that validating a course deletes the subjects still marked "NO", records
 * what was done and marks the course "SI". CargaAsignaturas reads the course and its subjects, the
 * test changes the marks, and ValidaCurso acts on that edited list, so the load must come first.
 * Both run on a second connection, apart from the one that prepares the rows. The other tests
 * cover a failure during the work, which must undo it all, and a course chosen incompletely.
 */
#include "students/records/valida_curso.h"

#include "common/login_state.h"
#include "students/records/actas_fixture.h"

namespace kalmeo::students {
namespace {

class ValidaCursoTest : public test::ActasTest {
protected:
    void SetUp() override
    {
        ActasTest::SetUp();
        // With every course at "NO", a "SI" found later can only come from the validation.
        cn().execute("UPDATE cursos SET valida = 'NO'");
        // Subject 2 gets two rows, from two students and two cod_eva, so its removal must report 2
        // grades; subject 1 has one that must survive.
        cn().execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, num_per, cod_eva, nota) "
                     "VALUES ('11111111-1', '110', 3, 'A', '0001', 1, 2026, 0, 0, '62'), "
                     "('11111111-1', '110', 3, 'A', '0002', 2, 2026, 0, 0, '63'), "
                     "('22222222-2', '110', 3, 'A', '0002', 2, 2026, 0, 1, '50')");
        common::loginState().UsuarioActual = QStringLiteral("ADMIN");
        // The apostrophe would break a log insert that pasted the name unescaped into its SQL.
        common::loginState().NombreUsuario = QStringLiteral("O'HIGGINS");
    }
    const CursoValidacion curso{"110", 3, "A", 2026};
    // The default condition "1" is true for each row, so it counts the whole table.
    QString cuenta(const QString& tabla, const QString& condicion = "1")
    {
        return valor("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion);
    }
};

TEST_F(ValidaCursoTest, RemovesTheSubjectsMarkedNoAndLogsEachValidationEvenWithinOneSecond)
{
    auto cn2 = db.openAnother();
    InfoCursoValidacion info = CargaAsignaturas(curso, *cn2);
    EXPECT_EQ(info.validado, "NO");
    EXPECT_EQ(info.alumnos, 4);
    EXPECT_EQ(info.profesorJefe, " ANA ");
    ASSERT_EQ(info.asignaturas.size(), 2u);
    EXPECT_EQ(info.asignaturas[0].nomAsi, "LENGUAJE");
    EXPECT_EQ(info.asignaturas[1].profesor, " ANA  PEREZ  SOTO ");
    EXPECT_EQ(info.asignaturas[1].aprobada, "NO");
    // Subject 2 keeps the "NO" it was loaded with, which makes it the one removed.
    info.asignaturas[0].aprobada = "SI";

    const ResultadoValidacion r = ValidaCurso(curso, info.asignaturas, info.profesorJefe, *cn2);
    EXPECT_EQ(r.mensaje, "Un total de 1 Asignaturas fueron eliminadas del curso 3 A");
    EXPECT_EQ(cuenta("notas", "cod_asi = 2"), "0");
    EXPECT_EQ(cuenta("notas", "cod_asi = 1"), "1");
    EXPECT_EQ(cuenta("promedios", "cod_asi = 2 AND cod_ens = '110'"), "0");
    EXPECT_EQ(cuenta("asi_x_cur_prof", "cod_asi = 2 AND cod_ens = '110'"), "0");
    EXPECT_EQ(cuenta("asi_x_cur_prof", "cod_asi = 1 AND cod_ens = '110'"), "1");
    EXPECT_EQ(valor("SELECT valida FROM cursos WHERE cod_ens = '110'"), "SI");
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', rut_prof, accion, accion_detalle) FROM hist_vitacora_profesores"),
              "09999999-9|Validación de curso|Se a validado el curso 3º A EB para el año 2026 con profesor jefe  ANA");
    const QString log = valor("SELECT ACCION FROM asignaturas_log");
    EXPECT_TRUE(log.startsWith("SQL : DELETE FROM notas WHERE cod_ens = '110' AND num_gra = 3 AND letra_curso = 'A' "
                               "AND cod_sec = '0002' AND cod_asi = 2 AND agno = 2026\r\n\nModificados :2\r\n\n"))
        << log.toStdString();
    // The log closes with the same sentence returned in r.mensaje, then a rule of 118 underscores.
    EXPECT_TRUE(log.endsWith("Un total de 1 Asignaturas fueron eliminadas del curso 3 A\r\n\n" + QString(118, '_') + "\r\n\n"));
    EXPECT_EQ(valor("SELECT NOMBRE_USUARIO FROM asignaturas_log"), "O'HIGGINS");

    // Again at once, as shown: every subject "SI", nothing removed, a second log row kept.
    info = CargaAsignaturas(curso, *cn2);
    EXPECT_EQ(info.asignaturas.size(), 1u);
    EXPECT_EQ(info.asignaturas[0].aprobada, "SI");
    EXPECT_EQ(ValidaCurso(curso, info.asignaturas, info.profesorJefe, *cn2).eliminadas, 0);
    // The two runs follow at once, so log rows told apart only by the second would collide.
    EXPECT_EQ(cuenta("asignaturas_log"), "2");
    EXPECT_EQ(cuenta("hist_vitacora_profesores"), "2");
}

TEST_F(ValidaCursoTest, AFailureMidwayLeavesTheCourseAsItWas)
{
    auto cn2 = db.openAnother();
    InfoCursoValidacion info = CargaAsignaturas(curso, *cn2);
    // Without this table the history entry cannot be written, so ValidaCurso throws. Both subjects
    // are still "NO" here, so any deletion left standing would show in the counts below.
    cn().execute("ALTER TABLE hist_vitacora_profesores RENAME TO hist_vitacora_profesores_fuera");
    EXPECT_THROW(ValidaCurso(curso, info.asignaturas, info.profesorJefe, *cn2), platform::DbError);
    cn().execute("ALTER TABLE hist_vitacora_profesores_fuera RENAME TO hist_vitacora_profesores");
    EXPECT_EQ(cuenta("notas"), "3");
    EXPECT_EQ(cuenta("asi_x_cur_prof", "cod_ens = '110'"), "3");
    EXPECT_EQ(valor("SELECT valida FROM cursos WHERE cod_ens = '110'"), "NO");
    EXPECT_EQ(cuenta("asignaturas_log"), "0");
}

// A true result from RevisaCursoValidacion means refusal: an empty cod_ens or letter is enough,
// and a complete course gives false.
TEST_F(ValidaCursoTest, ACourseNotWhollyChosenIsRefused)
{
    EXPECT_TRUE(RevisaCursoValidacion({"", 3, "A", 2026}));
    EXPECT_TRUE(RevisaCursoValidacion({"110", 3, "", 2026}));
    EXPECT_FALSE(RevisaCursoValidacion(curso));
}

}  // namespace
}  // namespace kalmeo::students
