// The course query offscreen on a campus whose teaching-type descriptions are its own: the teachers
// and students of a course, the scratch file the reports read and the three reports to PDF.

#include "academic/courses/ui/form_profesores_por_curso.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Runs the course query window against a small campus and compares three outputs of one course:
// the grids on screen, the scratch file and the text of the printed PDFs. Each test builds its own
// window after the fixture has set the connection, the login state and a temporary application
// folder. The "Ver" button fills the grids and the scratch file, the report buttons print from
// what was loaded, and "Otro Curso" must come before another course is chosen. Tests change the
// tables directly to bring about a failed read, a course without teachers and one without active
// students.
class FormProfesoresPorCursoTest : public ::testing::Test {
protected:
    FormProfesoresPorCursoTest()
    {
        platform::Connection& s = db.connection();
        // The doubled quote is SQL escaping and stores O'Higgins, a name whose apostrophe must
        // survive as far as the PDF.
        s.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1', 'Colegio O''Higgins', 'Av. Sur 10')");
        // ord_ens puts ENSEÑANZA BÁSICA first in the selector; cod_des is the short form that ends
        // the course name in the scratch file, as in "3 A EB".
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES "
                  "('110', 'ENSEÑANZA BÁSICA', 1, 'EB'), ('111', 'JARDÍN', 2, 'PG')");
        s.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA')");
        // The head teacher is not among the teachers.
        s.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof, num_sal, cod_jor) VALUES "
                  "(2026, '110', 3, 'A', '13456789-9', '12', 'M'), (2026, '111', 1, 'A', '12345678-5', '1', 'M')");
        s.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE')");
        // Here too a name carries an apostrophe, this time one that the window has to write into
        // the scratch file itself. ord_asi places it in the first row.
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'HISTORIA DE O''HIGGINS', 1), ('110', 3, '01', 2, 'ESCRITURA', 2), "
                  "('111', 1, '01', 1, 'JUEGO', 1)");
        s.execute("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES "
                  "('12345678-5', 'FERREIRA', 'LAGOS', 'ANA')");
        // Two subjects in 3º A of 110 and one in 1º A of 111, all held by the one teacher.
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '12345678-5', '110', 3, 'A', 2026), ('01', 2, '12345678-5', '110', 3, 'A', 2026), "
                  "('01', 1, '12345678-5', '111', 1, 'A', 2026)");
        // The surnames run from A to E, so the expected row order is the alphabetical one.
        s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('1-9', 'ARAYA', 'SOTO', 'ANA'), ('2-7', 'BRAVO', 'RUIZ', 'LUIS'), ('3-5', 'CASTRO', 'PAZ', 'EVA'), "
                  "('4-3', 'DIAZ', 'ROJO', 'JOSE'), ('5-1', 'ESPINOZA', 'MENA', 'RAUL')");
        // Active; withdrawn; unconfirmed; moved to 3º B; placed without an enrolment.
        s.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                  "fec_retiro) VALUES "
                  "('1-9', 2026, 1, '110', 3, 'SI', 'SI', '2025-12-01', '1111-11-11'), "
                  "('2-7', 2026, 2, '110', 3, 'SI', 'SI', '2025-12-02', '2026-05-10'), "
                  "('3-5', 2026, 3, '110', 3, 'SI', 'NO', '2025-12-03', '1111-11-11'), "
                  "('4-3', 2026, 4, '110', 3, 'SI', 'SI', '2025-12-04', '1111-11-11'), "
                  "('1-9', 2026, 5, '111', 1, 'SI', 'SI', '2025-12-05', '1111-11-11')");
        // The date 1111-11-11 stands for "no date": the grid shows it as an empty cell. Only 4-3
        // has a real change date, together with the new grade 3 and letter B.
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_ing_curso, fec_cam, "
                  "num_gra_new, let_cur_new) VALUES "
                  "('1-9', 2026, '110', 3, 'A', 'SI', '2026-03-01', '1111-11-11', NULL, ''), "
                  "('2-7', 2026, '110', 3, 'A', 'SI', '2026-03-01', '1111-11-11', NULL, ''), "
                  "('3-5', 2026, '110', 3, 'A', 'SI', '2026-03-01', '1111-11-11', NULL, ''), "
                  "('4-3', 2026, '110', 3, 'A', 'NO', '2026-03-01', '2026-04-01', 3, 'B'), "
                  "('5-1', 2026, '110', 3, 'A', 'SI', NULL, '1111-11-11', NULL, '')");
        anterior_ = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        // The path ends in a slash; the window's scratch file is then found under this folder, in
        // rpt.
        common::loginState().RutaApp = dir.path() + QLatin1Char('/');
        common::ConexionBD = db.shared();
    }
    ~FormProfesoresPorCursoTest() override
    {
        // The windows are locals of the tests and are gone by now; db and the folder are destroyed
        // after this body, the folder last.
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }
    platform::Rows scratch(const QString& sql)
    {
        // Opened anew for each query and closed on return, so a call sees what the window has
        // written up to then.
        platform::ScratchDb s(dir.path() + QStringLiteral("/rpt/pro_x_cur.mdb"));
        return s.query(sql);
    }

    QTemporaryDir dir;
    test::TestDatabase db;
    common::LoginState anterior_;
};

TEST_F(FormProfesoresPorCursoTest, VerCargaProfesoresYAlumnosTodosLimpiaLasFechasYLosTresInformesSalenAPdf)
{
    Form_Profesores_Por_Curso f(2026);
    // Collects in pdf.archivos the path of each PDF printed through this window's report object,
    // in printing order. Declared after the window, it is destroyed before it.
    test::InformeEnPdf pdf(f.cr_prof_x_curso, dir.path(), QStringLiteral("informe"));
    auto* selector = f.findChild<common::SelectorCursoUi*>("Frame1");
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->IC_Ensenanza->count(), 2);
    EXPECT_EQ(selector->IC_Ensenanza->currentText(), "ENSEÑANZA BÁSICA");
    // The year's text begins with a blank, which belongs to the entry and must be part of any
    // comparison.
    EXPECT_EQ(selector->IC_Agno->currentText(), " 2026");

    f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
    // The course stays fixed while its data is on view; "Otro Curso" enables the selector again.
    EXPECT_FALSE(selector->isEnabled());
    auto* grid = f.findChild<platform::FlexGrid*>("grid");
    // A heading row and the two subjects of the course.
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(0, 10), "PROFESOR");
    EXPECT_EQ(grid->textMatrix(1, 8), "HISTORIA DE O'HIGGINS");
    EXPECT_EQ(grid->textMatrix(1, 10), "ANA FERREIRA LAGOS");
    // The missing value is written as the word Null, not left blank. Column 4 has zero width, so
    // the user doesn't see it.
    EXPECT_EQ(grid->textMatrix(1, 4), "Null");
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(grid->colWidth(col), 0);
    // The RUT in cursos finds no row in profesores, so both name and RUT stay empty in the title.
    EXPECT_EQ(f.findChild<QGroupBox*>("frame_profesores")->title(), "Profesor Jefe:    -   Rut: ");
    EXPECT_EQ(f.findChild<QGroupBox*>("Frame2")->title(), "Jornada: MAÑANA  -  Numero de Sala: 12");

    // Active only: the withdrawn, the unconfirmed, the moved and the one without enrolment are out.
    auto* alumnos = f.findChild<platform::FlexGrid*>("grid_alumnos");
    // The heading and ARAYA.
    ASSERT_EQ(alumnos->rows(), 2);
    // Five columns for the active list; the full one has eight, adding the change date, the
    // withdrawal date and the new course in columns 5 to 7.
    EXPECT_EQ(alumnos->cols(), 5);
    EXPECT_EQ(alumnos->textMatrix(1, 2), "ARAYA SOTO ANA");
    // Taken from the enrolment's fec_mat, 2025-12-01, not from the 2026-03-01 on which the student
    // entered the course.
    EXPECT_EQ(alumnos->textMatrix(1, 3), "01/12/2025");
    platform::Rows reporte = scratch("SELECT nom_asig, rut_prof_jefe, curso FROM reporte ORDER BY correlativo");
    ASSERT_EQ(reporte.rows.size(), 2u);
    EXPECT_EQ(reporte.rows[0][0].toString(), "HISTORIA DE O'HIGGINS");
    // The text "Null" and not a database NULL, which toString() would give as an empty string.
    EXPECT_EQ(reporte.rows[0][1].toString(), "Null");
    // Grade 3, letter A and the cod_des of teaching type 110.
    EXPECT_EQ(reporte.rows[0][2].toString(), "3 A EB");

    f.findChild<QRadioButton*>("Option1_1")->setChecked(true);
    // The radio button alone is not taken as a reload here: the students are read again with this
    // button.
    f.findChild<QPushButton*>("cmd_ver_alumnos")->click();
    ASSERT_EQ(alumnos->rows(), 6);
    EXPECT_EQ(alumnos->cols(), 8);
    // One expected row of the full list; an empty text means that the cell must be blank.
    struct Fila {
        const char* nombre;
        const char* fecMat;
        const char* fecCam;
        const char* fecRet;
        const char* nuevo;
    } filas[] = {
        {"ARAYA SOTO ANA", "01/12/2025", "", "", ""},
        {"BRAVO RUIZ LUIS", "02/12/2025", "", "10/05/2026", ""},
        {"CASTRO PAZ EVA", "03/12/2025", "", "", ""},
        {"DIAZ ROJO JOSE", "04/12/2025", "01/04/2026", "", "3 B"},
        {"ESPINOZA MENA RAUL", "Null", "", "", ""},
    };
    for (int i = 0; i < 5; ++i) {
        const Fila& e = filas[i];
        // Row 0 is the heading, so student i is in row i + 1. The name is checked first and then
        // labels the failures of the other columns.
        EXPECT_EQ(alumnos->textMatrix(i + 1, 2), e.nombre);
        EXPECT_EQ(alumnos->textMatrix(i + 1, 3), e.fecMat) << e.nombre;
        EXPECT_EQ(alumnos->textMatrix(i + 1, 5), e.fecCam) << e.nombre;
        EXPECT_EQ(alumnos->textMatrix(i + 1, 6), e.fecRet) << e.nombre;
        EXPECT_EQ(alumnos->textMatrix(i + 1, 7), e.nuevo) << e.nombre;
    }
    // The scratch rows: dates from the enrolment (a missing one NULL), "11-11-1111" and "S/C" for none.
    platform::Rows todos = scratch("SELECT fec_mat, fec_cam, fec_ret, nue_cur FROM alumnos ORDER BY correlativo");
    ASSERT_EQ(todos.rows.size(), 5u);
    EXPECT_EQ(todos.rows[0][1].toString(), "11-11-1111");
    EXPECT_EQ(todos.rows[0][3].toString(), "S/C");
    // Index 3 is DIAZ, the one student with a change date, now in the day-first form of the grid.
    EXPECT_EQ(todos.rows[3][1].toString(), "01/04/2026");
    // ESPINOZA has no enrolment: a true NULL in the file, while the grid shows the word Null for
    // the same date.
    EXPECT_TRUE(todos.rows[4][0].isNull());
    EXPECT_EQ(scratch("SELECT COUNT(*) FROM reporte").rows[0][0].toInt(), 2);  // the tab's "Ver" keeps the teachers

    {
        test::ScriptedDialogs d;
        // The order of these clicks fixes the order in pdf.archivos: the full student list, the
        // teachers, then the plain student list.
        f.findChild<QPushButton*>("Command1")->click();
        f.findChild<QPushButton*>("cmd_reporte")->click();
        f.findChild<QRadioButton*>("Option1_0")->setChecked(true);  // the template follows the choice now
        f.findChild<QPushButton*>("Command1")->click();
    }
    // Must stop the test on a mismatch, since the three entries are read by index below.
    ASSERT_EQ(pdf.archivos.size(), 3);
    const QString listaTodos = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(listaTodos.contains("Colegio O'Higgins"));
    EXPECT_TRUE(listaTodos.contains("S/C"));
    EXPECT_TRUE(listaTodos.contains("Total de alumnos: 5"));
    EXPECT_TRUE(listaTodos.contains("Curso: 3 A B"));
    const QString profesores = test::pdfText(pdf.archivos[1]);
    EXPECT_TRUE(profesores.contains("HISTORIA DE O'HIGGINS"));
    EXPECT_TRUE(profesores.contains("Año 2026"));
    EXPECT_TRUE(profesores.contains("ANA FERREIRA LAGOS"));
    const QString lista = test::pdfText(pdf.archivos[2]);
    EXPECT_TRUE(lista.contains("Lista de Curso"));
    // The option changed without a new "Ver", so the plain list still prints the five loaded
    // students, ESPINOZA among them; just its layout differs, and "S/C" is gone.
    EXPECT_TRUE(lista.contains("ESPINOZA MENA RAUL"));
    EXPECT_FALSE(lista.contains("S/C"));

    // "Otro Curso" empties both lists: nothing left to print.
    f.findChild<QPushButton*>("cmd_limpiar")->click();
    EXPECT_TRUE(selector->isEnabled());
    // An emptied grid keeps two rows, the same count as one with a single entry, so the row count
    // alone does not tell them apart; the messages below do.
    EXPECT_EQ(grid->rows(), 2);
    test::ScriptedDialogs d;
    // One message for each of the two report buttons.
    d.expectMessageExact("No hay datos seleccionados para la generación del reporte");
    d.expectMessageExact("No hay datos seleccionados para la generación del reporte");
    f.findChild<QPushButton*>("cmd_reporte")->click();
    f.findChild<QPushButton*>("Command1")->click();
}

// A "Ver" whose read fails leaves the scratch file empty, never the course seen before.
TEST_F(FormProfesoresPorCursoTest, UnVerQueFallaDejaElArchivoVacio)
{
    Form_Profesores_Por_Curso f(2026);
    f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
    // Without rows here the zero counts at the end would prove nothing.
    ASSERT_GT(scratch("SELECT COUNT(*) FROM alumnos").rows[0][0].toInt(), 0);
    f.findChild<QPushButton*>("cmd_limpiar")->click();
    // Renaming makes the read of the students fail while the teachers' tables can still be read.
    db.connection().execute("RENAME TABLE alu_x_cur TO alu_x_cur_fuera");
    test::ScriptedDialogs d;
    // Looks for the table's name within the message, whose full wording comes from the database.
    d.expectMessage("alu_x_cur");
    f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
    d.verify();
    db.connection().execute("RENAME TABLE alu_x_cur_fuera TO alu_x_cur");
    EXPECT_EQ(scratch("SELECT COUNT(*) FROM alumnos").rows[0][0].toInt(), 0);
    // The teachers go too, although their own tables were readable: the file is emptied as a whole
    // and not left half filled.
    EXPECT_EQ(scratch("SELECT COUNT(*) FROM reporte").rows[0][0].toInt(), 0);
}

TEST_F(FormProfesoresPorCursoTest, UnCursoSinAsignacionesPasaALosAlumnosYUnoSinAlumnosLoDice)
{
    // Done before the window is built, so it meets the course in this state from the start. The
    // students' placements in alu_x_cur are left alone.
    db.connection().execute("DELETE FROM asi_x_cur_prof WHERE cod_ens = '110'");
    db.connection().execute("DELETE FROM cursos WHERE cod_ens = '110'");
    Form_Profesores_Por_Curso f(2026);
    f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
    // Tab 1 holds the students; with no teacher to show, the window moves there by itself.
    EXPECT_EQ(f.findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
    // Without its `cursos` row the course loads with shift, room and head teacher empty.
    EXPECT_EQ(f.findChild<QGroupBox*>("Frame2")->title(), "Jornada:   -  Numero de Sala: ");
    EXPECT_EQ(f.findChild<platform::FlexGrid*>("grid_alumnos")->rows(), 2);

    // A Play Group course lists its teacher like any other; no one enrolled in it is active there.
    f.findChild<QPushButton*>("cmd_limpiar")->click();
    auto* selector = f.findChild<common::SelectorCursoUi*>("Frame1");
    selector->IC_Ensenanza->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so the test sends it
    // for the teaching type and again for the level.
    emit selector->IC_Ensenanza->activated(1);
    // The student is placed in the course by the insert that follows, but the enrolment is
    // unconfirmed, so the active list comes out empty.
    db.connection().execute("UPDATE matriculas SET confirmado = 'NO' WHERE cod_ens = '111'");
    db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                            "('1-9', 2026, '111', 1, 'A', 'SI')");
    selector->IC_Nivel->setCurrentIndex(0);
    emit selector->IC_Nivel->activated(0);
    test::ScriptedDialogs d;
    // The match is exact, down to the two blanks before the year.
    d.expectMessageExact("La busqueda no arrojo resultados para el año  2026");
    f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
    d.verify();
    // The missing students do not clear the teachers already loaded.
    EXPECT_EQ(f.findChild<platform::FlexGrid*>("grid")->textMatrix(1, 8), "JUEGO");
}

}  // namespace
}  // namespace kalmeo::academic
