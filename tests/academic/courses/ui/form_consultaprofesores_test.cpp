// The teacher query offscreen: searches only after a click in a box, the pick, the personal data,
// the courses with their students and the head teacher's mark, the subjects, and "Otro Profesor".

#include "academic/courses/ui/form_consultaprofesores.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Sets up a small school and points the process-wide connection at it, which must be done before a
// test builds the window. The three surnames begin with "RO", so what the search leaves out is
// decided by their assignments and not by their names.
class FormConsultaProfesoresTest : public ::testing::Test {
protected:
    FormConsultaProfesoresTest()
    {
        platform::Connection& s = db.connection();
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'BÁSICA', 1, 'EB')");
        s.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof, dir_prof) VALUES "
                  "('11111111-1', 'ANA', 'ROJAS', 'PAZ', 'LOS AROMOS 5'), ('22222222-2', 'LUIS', 'ROMERO', 'DIAZ', ''), "
                  "('33333333-3', 'SIN', 'ROBLES', 'CURSOS', '')");
        // ANA heads 3º A and LUIS heads 3º B, while ANA teaches in both. Her two courses therefore
        // show the two different marks in the last column.
        s.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
                  "(2026, '110', 3, 'A', '11111111-1'), (2026, '110', 3, 'B', '22222222-2')");
        s.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE')");
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'LECTURA', 1)");
        s.execute("INSERT INTO sit_prof (cod_sit_prof, des_sit_prof) VALUES ('TIT', 'TITULAR')");
        // LUIS has a single assignment, of 2025. The search still finds him in a window opened for
        // 2026, so being found does not depend on the year.
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '11111111-1', '110', 3, 'A', 2026), ('01', 1, '11111111-1', '110', 3, 'B', 2026), "
                  "('01', 1, '22222222-2', '110', 3, 'A', 2025)");
        // This row carries no course letter: one situation serves the subject in both 3º A and 3º
        // B.
        s.execute("INSERT INTO sitprof_x_asi (rut_prof, cod_sec, cod_asi, cod_ens, num_gra, agno, COD_SIT_PROF) VALUES "
                  "('11111111-1', '01', 1, '110', 3, 2026, 'TIT')");
        // 3º A: one in force, one withdrawn, one unconfirmed; 3º B: one moved in from A.
        s.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat) VALUES "
                  "('1-9', 2026, '110', 3, 'SI', 'SI', '2026-03-01'), ('4-3', 2026, '110', 3, 'NO', 'SI', '2026-03-01'), "
                  "('5-1', 2026, '110', 3, 'SI', 'NO', '2026-03-01'), ('3-5', 2026, '110', 3, 'SI', 'SI', '2026-03-01')");
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat) VALUES "
                  "('1-9', 2026, '110', 3, 'A', 'SI', '2026-03-01'), ('4-3', 2026, '110', 3, 'A', 'NO', '2026-03-01'), "
                  "('5-1', 2026, '110', 3, 'A', 'SI', '2026-03-01'), ('3-5', 2026, '110', 3, 'A', 'NO', '2026-03-01'), "
                  "('3-5', 2026, '110', 3, 'B', 'SI', '2026-03-01')");
        anterior_ = common::loginState();
        common::ConexionBD = db.shared();
    }
    // The body runs before the members are destroyed, so the shared connection is let go while the
    // test database still exists.
    ~FormConsultaProfesoresTest() override
    {
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    test::TestDatabase db;
    common::LoginState anterior_;
};

// One long walk through the window, where each step starts from what the one before left: the
// search mode set by a click, the teacher picked, the grids filled. Moving a step changes what the
// later ones check.
TEST_F(FormConsultaProfesoresTest, BuscaTrasUnClicMuestraCursosConSusAlumnosYAsignaturasYOtroProfesorLimpia)
{
    Form_ConsultaProfesores f(2026);
    auto* nombre = f.findChild<QLineEdit*>("txt_NombreCompleto");
    auto* rut = f.findChild<QLineEdit*>("txt_RutBusqueda");
    auto* nombres = f.findChild<QListWidget*>("lst_Profesores");
    auto* agnoCursos = f.findChild<QComboBox*>("cb_agno_curso");
    EXPECT_EQ(agnoCursos->itemText(0), "2005");
    EXPECT_EQ(agnoCursos->currentText(), "2026");

    QTest::keyClicks(nombre, "ro");  // no click yet: no search
    EXPECT_EQ(nombres->count(), 0);
    nombre->clear();
    // The click chooses which box searches. With the RUT box chosen, typing in the name box must
    // still list nobody.
    QTest::mouseClick(rut, Qt::LeftButton);
    QTest::keyClicks(nombre, "RO");  // the RUT box was clicked: still none
    EXPECT_EQ(nombres->count(), 0);
    nombre->clear();
    QTest::mouseClick(nombre, Qt::LeftButton);
    QTest::keyClicks(nombre, "ro");
    EXPECT_EQ(nombre->text(), "RO");
    ASSERT_EQ(nombres->count(), 2);  // the teacher without assignments is not found
    // The row is found by its text, so the test does not rely on the order of the list. The double
    // click is emitted as a signal, with no need of the item's position on screen.
    nombres->setCurrentRow(nombres->row(nombres->findItems("ROJAS PAZ ANA", Qt::MatchExactly).value(0)));
    emit nombres->itemDoubleClicked(nombres->currentItem());
    EXPECT_EQ(rut->text(), "11111111-1");
    EXPECT_TRUE(nombre->isReadOnly());

    f.findChild<QPushButton*>("btn_Ver")->click();
    EXPECT_EQ(f.findChild<QTabWidget*>("sst_Busqueda")->currentIndex(), 0);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_Direccion")->text(), "LOS AROMOS 5");
    EXPECT_FALSE(f.findChild<QPushButton*>("btn_Ver")->isEnabled());

    f.findChild<QPushButton*>("cmd_ver_cursos")->click();
    auto* cursos = f.findChild<platform::FlexGrid*>("grid_cursos");
    // Row 0 holds the titles, so three rows are two courses.
    ASSERT_EQ(cursos->rows(), 3);
    EXPECT_EQ(cursos->textMatrix(0, 5), "TOTAL ALUMNOS");
    // Four students have a row in 3º A and one is counted: 1-9. 4-3 and 3-5 are not active there,
    // and 5-1 is active but his enrolment is unconfirmed.
    EXPECT_EQ(cursos->textMatrix(1, 5), "1");  // 3º A: the withdrawn, the unconfirmed and the moved are out
    EXPECT_EQ(cursos->textMatrix(1, 6), "PROFESOR JEFE");
    // The student counted in 3º B is 3-5, whose row in 3º A is the inactive one; he adds to one
    // course, and the total below is 1 + 1 = 2.
    EXPECT_EQ(cursos->textMatrix(2, 5), "1");
    EXPECT_EQ(cursos->textMatrix(2, 6), "PROFESOR DE CATEDRA");
    EXPECT_EQ(f.findChild<QLabel*>("lbl_total_alumnos")->text(), "2");

    f.findChild<QPushButton*>("cmd_ver_asignaturas")->click();
    auto* asignaturas = f.findChild<platform::FlexGrid*>("grid_asignaturas");
    ASSERT_EQ(asignaturas->rows(), 3);  // one subject taught in two letters
    EXPECT_EQ(asignaturas->textMatrix(1, 1), "3 A EB");
    EXPECT_EQ(asignaturas->textMatrix(2, 6), "TITULAR");

    // A typed year that is no year finds nothing.
    f.findChild<QComboBox*>("cb_agno_asignaturas")->setCurrentText("20x6");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("La busqueda no arrojo resultados para el año consultado");
        f.findChild<QPushButton*>("cmd_ver_asignaturas")->click();
    }
    // The two rows of the earlier search are gone. A grid without results keeps two rows, the
    // titles and one more, as the courses grid does after "Otro Profesor".
    EXPECT_EQ(asignaturas->rows(), 2);

    f.findChild<QPushButton*>("btnOtroProfesor")->click();
    EXPECT_FALSE(f.findChild<QTabWidget*>("sst_Busqueda")->isEnabled());
    EXPECT_FALSE(nombre->isReadOnly());
    EXPECT_EQ(rut->text(), "");
    EXPECT_EQ(cursos->rows(), 2);
    EXPECT_EQ(f.findChild<QLabel*>("lbl_total_alumnos")->text(), "");
    // The list is emptied by hand so that the zero below speaks of the typing that follows and not
    // of names left from the first search.
    nombres->clear();
    QTest::keyClicks(nombre, "RO");  // the mode went back to none
    EXPECT_EQ(nombres->count(), 0);
}

}  // namespace
}  // namespace kalmeo::academic
