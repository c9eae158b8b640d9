/*
 * Checks the statements that attendance screens use to list calendars and course rolls, and the
 * calculation of a student's attendance percentage. ConsultaAsistencia takes a type number and
 * returns SQL with its values, or an empty statement that may carry a message; the tests run the
 * SQL against the fixture's calendars. The percentage is computed straight from rows of the
 * attendance table.
 */
#include "attendance/asistencia_calendario.h"
#include "attendance/calendario_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::test::CalendarioTest;
using kalmeo::platform::Icon;

namespace {

TEST_F(CalendarioTest, StatementsListWhatHasCalendars)
{
    // Grade 1 of 110 has a MAR calendar in 2025 for letter B alone; letter A has DIC and XYZ.
    EXPECT_EQ(lista(ConsultaAsistencia(5, "2025", "110", "1", "", "MAR")), QStringList{"B"});
    // The month is given in small letters and still finds DIC. Column 5 holds the stored days,
    // here "x".
    EXPECT_EQ(lista(ConsultaAsistencia(2, "2025", "110", "1", "A", "dic"), 5), QStringList{"x"});
    // lista also checks that a statement was built, so empty course values give a query that runs
    // and finds nothing, not a refusal.
    EXPECT_EQ(lista(ConsultaAsistencia(4, "2025", "", "", "", "MAR")), QStringList{});
    for (int tipo : {0, 3, 8, 9})
        EXPECT_TRUE(ConsultaAsistencia(tipo, "2025", "110", "1", "A", "MAR").isEmpty()) << tipo;
}

TEST_F(CalendarioTest, MissingRequiredValuesAreReportedAndGiveNoStatement)
{
    // Type 1 needs the letter of the course and type 2 needs the month; each call leaves out just
    // the one it needs.
    const ConsultaSql sinLetra = ConsultaAsistencia(1, "2025", "110", "1", "", "");
    const ConsultaSql sinMes = ConsultaAsistencia(2, "2025", "110", "1", "A", "");
    EXPECT_TRUE(sinLetra.isEmpty());
    EXPECT_TRUE(sinMes.isEmpty());
    const ConsultaSql conBlanco = ConsultaAsistencia(1, "2025", "110", "1", " ", "");
    EXPECT_FALSE(conBlanco.isEmpty()) << "a blank counts as present";
    EXPECT_FALSE(conBlanco.falla.has_value());
    for (const ConsultaSql& m : {sinLetra, sinMes}) {
        ASSERT_TRUE(m.falla.has_value());
        EXPECT_TRUE(m.falla->text.startsWith("Error Interno: Problemas con los parametros para generar las Listas"));
        EXPECT_TRUE(m.falla->text.contains("Notifique el problema"));
        EXPECT_EQ(m.falla->title, "Error de Seleccion");
        EXPECT_EQ(m.falla->icon, Icon::Critical);
        EXPECT_EQ(m.falla->text.split('\n').size(), 3);
    }
}

TEST_F(CalendarioTest, CourseRollKeepsStudentsWhoLeftTheCourseButNotTheSchool)
{
    // Adds one student as applicant, enrolment of 2025 and member of course 1 A. The activity
    // flags of the course and of the enrolment are given separately, because the roll depends on
    // how they combine. The date 1111-11-11 means no withdrawal.
    auto alumno = [&](const QString& run, int numMat, const QString& ape, const QString& activoCurso,
                      const QString& activoMat, const QString& retiro, const QString& ingreso) {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, ?, 'N')", {run, ape});
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                  "VALUES (?, 2025, ?, '110', 1, ?, '2025-01-10', ?)",
                  {run, numMat, activoMat, retiro});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) "
                  "VALUES (?, 2025, '110', 1, 'A', '2025-01-10', ?, ?)",
                  {run, ingreso, activoCurso});
    };
    alumno("1-1", 3, "Zapata", "SI", "SI", "1111-11-11", "2025-03-01");
    alumno("2-2", 1, "Alvarez", "NO", "SI", "1111-11-11", "2025-03-01");  // changed course
    alumno("3-3", 2, "Bravo", "NO", "SI", "2025-05-02", "2025-03-01");    // dropped out: mismatch
    alumno("4-4", 4, "Castro", "NO", "NO", "2025-06-01", "2025-03-01");   // withdrawn: both NO
    alumno("5-5", 0, "Diaz", "SI", "SI", "1111-11-11", "2025-04-15");     // joined later

    const ConsultaSql roll = ConsultaAsistencia(1, "2025", "110", "1", "A", "");
    const auto rs = c.query(roll.sql, roll.valores);
    QStringList runs;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        runs << rs.at(i, 0).toString();
    // Entry date comes first and enrolment number second: 2-2, 1-1 and 4-4 entered on 1 March with
    // numbers 1, 3 and 4, while 5-5 has number 0 but entered in April. 3-3 is left out, since the
    // course flag is NO while the enrolment is active with a withdrawal date; 2-2 has the same
    // flags without such a date and stays.
    EXPECT_EQ(runs, (QStringList{"2-2", "1-1", "4-4", "5-5"}));
    EXPECT_EQ(rs.columnCount(), 11);
}

TEST_F(CalendarioTest, PorcentajeAsistencia)
{
    // For 1-1 the two rows of 2025 give 18 of 20, or 90, and the row of 2024 must not count. For
    // 3-3 the sums give 2 of 3, about 66.7; averaging the rows' 50 and 100 would wrongly give 75.
    c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) VALUES "
              "('1-1', '110', 1, 2025, 10, 9), ('1-1', '110', 1, 2025, 10, 9), ('1-1', '110', 1, 2024, 10, 0), "
              "('2-2', '110', 1, 2025, 0, 0), ('3-3', '110', 1, 2025, 2, 1), ('3-3', '110', 1, 2025, 1, 1)");
    struct Case {
        const char* run;
        double esperado;
    };
    // 2-2 has a total of zero and 9-9 has no rows. Both give 100, so the division by zero is
    // avoided.
    for (const Case& k : {Case{"1-1", 90.0}, Case{"2-2", 100.0}, Case{"9-9", 100.0}, Case{"3-3", 200.0 / 3}}) {
        SCOPED_TRACE(k.run);
        EXPECT_DOUBLE_EQ(PorcentajeAsistencia(k.run, "110", "1", "B", "2025", c), k.esperado);
    }
}

}  // namespace
