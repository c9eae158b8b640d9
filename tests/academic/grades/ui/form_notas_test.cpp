/*
 * Drives the grade-entry window as a user would, with list picks, keys and button clicks, against
 * a database filled with the grade demo. Results are checked in the grid's text, in the stored
 * notas and promedios rows, and in the log tables. The usual path is to log in, build a
 * Form_Notas, choose a course, load a subject, type and save. Expected dialogs are queued before
 * the action that raises them. The login has to be set before the window is built, since its lists
 * are filled from it.
 */
#include "academic/grades/ui/form_notas.h"

#include "academic/grades/exporta_notas.h"
#include "academic/grades/ui/notas_ui_fixture.h"
#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/celdas_unidas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

using platform::Answer;

// Shown after a save that went through. It is matched exactly, so a test that queues it also
// proves that the save reported success.
const QString kGrabadas = QStringLiteral("Las Calificaciones han sido grabadas exitosamente");
// The refusal given on saving to a user without the MODIFICAR_NOTAS right. Opening the window and
// exporting averages refuse with a different text.
const QString kSinPrivilegiosNotas = QStringLiteral("Ud. no tiene privilegios para modificar notas en este modulo");

// Demo course 1º A of 2026 (db/demo/academic.sql). Its layout, from the demo's evaluation types
// (APRENDIZAJE six grades at 60 %, PRUEBA GLOBAL two at 40 %) and two semesters, the first closed:
//   APR 2-7, X 8, P 9, PRU 10-11, X 12, P 13, X P1 14, spacer 15,
//   APR 16-21, X 22, P 23, PRU 24-25, X 26, P 27, X P2 28, XP 29, NE 30, XF 31.
class FormNotasTest : public VentanaNotasTest {
protected:
    // The grade demo alone: the other areas' demo students share its courses.
    FormNotasTest() : VentanaNotasTest({"common", "catalogs", "academic"})
    {
        platform::Connection& cn = db.connection();
        // One user per kind of access: an administrator, a teacher, a course head and a user
        // without courses. The ruts matter as much as the logins, because the course assignments
        // in asi_x_cur_prof refer to teachers by rut.
        cn.execute(
            "INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, MODIFICAR_NOTAS) "
            "VALUES ('ADMIN', 'ADMINISTRADOR', 'ADMINISTRADOR-#ADM#', '', '1'), "
            "('JPSOTO', 'JUAN PABLO SOTO', 'DOCENTE-#PRO#', '13456789-9', '1'), "
            "('FSILVA', 'FRANCISCA SILVA', 'JEFE-#PJE#', '14567890-0', '1'), "
            "('INVITADO', 'SIN CURSOS', 'DOCENTE', '16789012-1', '')");
        // Each test starts as the administrator. A test that needs another role calls entra again,
        // which resets the whole login state before filling it.
        entra("ADMIN", "#ADM#");
    }

    // Returns the entries in list order with duplicates kept, so comparing against it checks order
    // and repetition as well as content.
    static QStringList items(const QComboBox* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->itemText(i);
        return t;
    }

    // The picks go from year to course letter, the order in which a user narrows down a course. A
    // text missing from a list fails inside elige, but that assertion only leaves the helper, so
    // the calling test runs on.
    static void eligeCurso(Form_Notas& v, const QString& anno = "2026", const QString& grado = "1")
    {
        elige(v.cmb_agno, anno);
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        elige(v.Cmb_Grado, grado);
        elige(v.Cmb_Let_Cur, "A");
    }

    // Loads a subject through its sector. The second pick is skipped when choosing the sector has
    // already loaded the wanted subject, which avoids loading it twice.
    static void cargaAsignatura(Form_Notas& v, const QString& sector, const QString& asignatura)
    {
        elige(v.Cmb_Sector, sector);
        // A sector of one subject has loaded it already.
        if (!v.asignaturaCargada() || v.Cmb_Asi->currentText() != asignatura)
            elige(v.Cmb_Asi, asignatura);
        ASSERT_TRUE(v.asignaturaCargada());
    }

    // Reads the stored text of one block of grades, two characters per slot, blanks included.
    // Periods and evaluation types count from 0, so (ci, 1, 0) is the second semester's
    // APRENDIZAJE; codAsi 2 is MATEMÁTICA.
    QString nota(const QString& ciAlu, int periodo, int evaluacion, int codAsi = 2, int agno = 2026)
    {
        return db.connection()
            .scalar(
                "SELECT nota FROM notas WHERE ci_alu = ? AND num_per = ? AND cod_eva = ? AND cod_asi = ? AND agno = ?",
                {ciAlu, periodo, evaluacion, codAsi, agno})
            .toString();
    }
    // The column name is put into the text because a placeholder can only stand for a value; the
    // student and subject are bound. A missing row reads as empty text, whereas a stored row
    // without an average reads "0.0", and the export test depends on that difference.
    QString promedio(const QString& ciAlu, const QString& columna, int codAsi = 2)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT %1 FROM promedios WHERE ci_alu = ? AND cod_asi = ? AND agno = 2026")
                        .arg(columna),
                    {ciAlu, codAsi})
            .toString();
    }
};

TEST_F(FormNotasTest, EachRoleSeesItsOwnCoursesSectorsAndSubjects)
{
    platform::Connection& cn = db.connection();
    // Gives 2º A two subjects named MATEMÁTICA, codes 2 and 12, in one sector, and 1º A a RELIGIÓN
    // with code 14. Equal names with different codes show whether the lists go by assignment or by
    // name.
    cn.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi) VALUES "
               "('110', 2, '0010', 1, 'LENGUAJE Y COMUNICACIÓN'), ('110', 2, '0020', 2, 'MATEMÁTICA'), "
               "('110', 2, '0020', 12, 'MATEMÁTICA'), ('110', 1, '0130', 14, 'RELIGIÓN')");
    // Francisca Silva heads 2º A, where another teacher gives both subjects and she gives the second
    // mathematics (a course subject has one teacher); in 1º A she only gives the second religion.
    cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
               "('15678901-1', '110', 2, 'A', 2026, '0010', 1), ('15678901-1', '110', 2, 'A', 2026, '0020', 2), "
               "('14567890-0', '110', 2, 'A', 2026, '0020', 12), ('14567890-0', '110', 1, 'A', 2026, '0130', 14)");

    {
        Form_Notas v;
        EXPECT_EQ(items(v.Cmb_Cod_ens),
                  (QStringList{"PRE-KINDER", "KINDER", "ENSEÑANZA BÁSICA", "ENSEÑANZA MEDIA H-C"}));
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        EXPECT_EQ(items(v.Cmb_Grado), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_TRUE(v.Command1->isEnabled());
        // The window is never shown here, so isVisible would be false for every button.
        // isVisibleTo tells whether the button would appear if the window were shown.
        EXPECT_FALSE(v.Command2->isVisibleTo(&v));
        EXPECT_TRUE(v.cerrar_asignatura->isVisibleTo(&v));
        eligeCurso(v);
        EXPECT_EQ(items(v.Cmb_Sector).size(), 4);
    }
    {
        // The new login comes before the new window, whose teaching levels are read straight after
        // construction.
        entra("JPSOTO", "#PRO#");
        Form_Notas v;
        EXPECT_EQ(items(v.Cmb_Cod_ens), QStringList{"ENSEÑANZA BÁSICA"});
        EXPECT_FALSE(v.Command1->isEnabled());
        EXPECT_FALSE(v.cerrar_asignatura->isVisibleTo(&v));
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        EXPECT_EQ(items(v.Cmb_Grado), QStringList{"1"});
        eligeCurso(v);
        EXPECT_EQ(items(v.Cmb_Sector), (QStringList{"LENGUAJE Y COMUNICACIÓN", "MATEMÁTICA",
                                                    "HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES", "RELIGIÓN"}));
        elige(v.Cmb_Sector, "MATEMÁTICA");
        EXPECT_EQ(items(v.Cmb_Asi), QStringList{"MATEMÁTICA"});
    }
    {
        entra("FSILVA", "#PJE#");
        Form_Notas v;
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        // Grade 1 comes from the subject she teaches there and grade 2 from the course she heads,
        // so both sources are joined in one list.
        EXPECT_EQ(items(v.Cmb_Grado), (QStringList{"1", "2"}));
        eligeCurso(v);
        EXPECT_EQ(items(v.Cmb_Sector), QStringList{"RELIGIÓN"});
        eligeCurso(v, "2026", "2");
        // In the course she heads she gets the sectors taught by others too, LENGUAJE among them;
        // in 1º A, where she only teaches, she got RELIGIÓN alone.
        EXPECT_EQ(items(v.Cmb_Sector), (QStringList{"LENGUAJE Y COMUNICACIÓN", "MATEMÁTICA"}));
        elige(v.Cmb_Sector, "MATEMÁTICA");
        // One entry per assignment of the course she heads.
        EXPECT_EQ(items(v.Cmb_Asi), (QStringList{"MATEMÁTICA", "MATEMÁTICA"}));
    }
    {
        // Without a role or assignments the first list stays empty, so no course can be reached at
        // all.
        entra("INVITADO", "");
        Form_Notas v;
        EXPECT_TRUE(items(v.Cmb_Cod_ens).isEmpty());
    }
}

// The chosen sector and subsector show whole in their boxes, the window as it opens on the screen.
TEST_F(FormNotasTest, TheChosenSectorAndSubsectorShowWholeInTheirBoxes)
{
    Form_Notas v;
    // The size hint is what the window asks for by itself, so the widths measured below are not
    // helped by a larger size set in the test.
    v.resize(v.sizeHint());
    v.show();
    eligeCurso(v);
    const QString largo = QStringLiteral("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES");
    elige(v.Cmb_Sector, largo);
    elige(v.Cmb_Asi, largo);
    // Layout changes arrive as posted events. They are handled first, or the boxes would be
    // measured before they have their final widths.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    test::GuardaCaptura(v, "notas_sector_subsector");
    EXPECT_LE(v.frameGeometry().width(), 1366);
    for (QComboBox* lista : {v.Cmb_Sector, v.Cmb_Asi}) {
        // Measures the widest entry of the list and not just the chosen one, so the box must have
        // room for any choice it offers.
        int mas = 0;
        for (int i = 0; i < lista->count(); ++i)
            mas = std::max(mas, lista->fontMetrics().horizontalAdvance(lista->itemText(i)));
        QStyleOptionComboBox opcion;
        opcion.initFrom(lista);
        opcion.editable = lista->isEditable();
        // Asks the style for the text area alone. The box's full width also holds the frame and
        // the arrow, and comparing against that would pass while the text was still clipped.
        const QRect campo =
            lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista);
        EXPECT_GE(campo.width(), mas) << lista->objectName().toStdString() << " " << lista->width();
    }
}

TEST_F(FormNotasTest, GradesAreLoadedTypedSavedAndReloaded)
{
    Form_Notas v;
    eligeCurso(v);
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    // The picture is written only when the variable names a folder; an ordinary run neither shows
    // nor resizes the window here.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        v.resize(1100, 600);
        v.show();
        v.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/notas_grilla.png");
    }
    GrillaNotas& g = v.grilla();
    // Columns 0 to 31 of the layout above make 32, and the heading row plus ten students make 11
    // rows.
    ASSERT_EQ(g.columnas(), 32);
    ASSERT_EQ(g.filas(), 11);
    EXPECT_EQ(g.texto(1, 0), "23456781-0 | 01 | ARAYA MUÑOZ SOFÍA BELÉN");
    EXPECT_EQ(g.texto(10, 0), "09876501-8 | 10 | VERGARA ZAMORA EMILIA");
    // Every student's name whole in its column.
    const platform::FlexGrid& grilla = *v.MSFlexGrid1;
    // Column widths are kept in twips, so they are converted at the grid's horizontal resolution
    // before being compared with the text's width in pixels.
    for (int f = 1; f < g.filas(); ++f)
        EXPECT_GE(platform::FlexGrid::twipsToPixels(grilla.colWidth(0), grilla.logicalDpiX()),
                  grilla.fontMetrics().horizontalAdvance(g.texto(f, 0)))
            << g.texto(f, 0).toStdString();
    // The row is stored as "656870626967": 6,5 6,8 7,0 6,2 6,9 6,7, which add up to 40,1. Dividing
    // by six gives 6,683, cut to 6,6, and 60 % of that is the 3,96 in column 9.
    EXPECT_EQ(g.texto(1, 2), "6,5");
    EXPECT_EQ(g.texto(1, 8), "6,6");  // 40,1 / 6 cut
    EXPECT_EQ(g.texto(1, 9), "3,96");
    EXPECT_EQ(g.texto(1, 12), "6,8");
    // 6,68 is cut to 6,6 here, while the average of the semesters two lines below is rounded up.
    // Changing one rule to match the other would alter the stored averages.
    EXPECT_EQ(g.texto(1, 14), "6,6");  // 3,96 + 2,72
    EXPECT_EQ(g.texto(1, 28), "3,9");  // only the 60 % type has grades
    EXPECT_EQ(g.texto(1, 29), "5,3");  // (6,6 + 3,9) / 2 = 5,25 up
    EXPECT_EQ(g.texto(1, 30), "EX");
    EXPECT_EQ(g.texto(1, 31), "5,3");
    EXPECT_EQ(g.texto(2, 17), " P");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 2), "6,5");
    EXPECT_EQ(v.MSFlexGrid1->cellForeColor(2, 10), QColor(255, 0, 0));  // 3,9 red, 4,5 blue
    EXPECT_EQ(v.MSFlexGrid1->cellForeColor(2, 11), QColor(0, 0, 255));
    // The row carries rut 13456789-9 although ADMIN, whose rut is empty, is logged in: the log is
    // filed under a teacher and not under the user who looked.
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Consulta de notas' "
               "AND rut_prof = '13456789-9' AND accion_detalle = 'El usuario a consultado las notas del subsector "
               "MATEMÁTICA que pertenece al sector MATEMÁTICA para el curso 1º A EB del año 2026'"),
        1);

    // The first semester is closed: its slots refuse keys.
    dialogos.expectMessage("El Período está cerrado");
    // A key in a closed slot raises the message and leaves the slot as it was.
    teclea(v, 4, 7, "6");
    EXPECT_EQ(g.texto(4, 7), "");

    teclea(v, 4, 16, "65");
    // Moves on to the next cell, as a user does after typing, before the slot and the averages are
    // read.
    v.eligeCelda(4, 17);
    EXPECT_EQ(g.texto(4, 16), "6,5");
    // The average divides by the grades present and not by the six slots, so a single 6,5 averages
    // 6,5.
    EXPECT_EQ(g.texto(4, 22), "6,5");
    // 60 % of 6,5 is 3,9. The missing 40 % type adds nothing and the weights are not scaled up to
    // make good for it.
    EXPECT_EQ(g.texto(4, 28), "3,9");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(4, 16), "6,5");

    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    dialogos.verify();
    // One grade and five empty slots: "65" followed by ten blanks. The padding keeps each slot at
    // its fixed position in the text.
    EXPECT_EQ(nota("23456784-5", 1, 0), "65          ");
    EXPECT_EQ(nota("23456784-5", 1, 1), "    ");  // a block without a row gets one, blank
    EXPECT_EQ(nota("23456781-0", 0, 0), "656870626967");
    // Ten students by two semesters by two evaluation types. The demo holds 24 of these rows, so
    // the save adds the 16 that were missing.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas"), 40);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios"), 10);
    // The first semester gives 5,8 and the second 3,9, so pg is 4,85 rounded up to 4,9. With no NE
    // grade, ne is stored as 0.0 and nf repeats pg; p3 is 0.0 because the year has two periods.
    EXPECT_EQ(promedio("23456784-5", "p1"), "5.8");
    EXPECT_EQ(promedio("23456784-5", "p2"), "3.9");
    EXPECT_EQ(promedio("23456784-5", "pg"), "4.9");
    EXPECT_EQ(promedio("23456784-5", "ne"), "0.0");
    EXPECT_EQ(promedio("23456784-5", "nf"), "4.9");
    EXPECT_EQ(promedio("23456784-5", "p3"), "0.0");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Modificación de notas' AND "
                     "accion_detalle = 'Se han modificado las notas del subsector MATEMÁTICA que pertenece al sector "
                     "MATEMÁTICA para el curso 1º A EB del año 2026'"),
              1);
    // AGR marks a save that had to add rows; the later save, with all of them present, is logged
    // as MOD. In 1101A the parts are teaching code 110, grade 1 and letter A.
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(COD_OPE, ' ', DES_OPE) FROM REG_OPE").toString(),
              "AGR NOTAS@1101A@MATEMÁTICA@MATEMÁTICA");

    // Saved again untouched: nothing doubles, and the rows are now all there.
    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas"), 40);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios"), 10);
    EXPECT_EQ(db.connection().scalar("SELECT COD_OPE FROM REG_OPE ORDER BY id DESC LIMIT 1").toString(), "MOD");

    // Another workstation reads what was saved.
    auto otra = db.openAnother();
    // Read over a second connection, so the grade must have been committed and not merely be
    // visible to the connection that wrote it.
    EXPECT_EQ(
        otra->scalar("SELECT nota FROM notas WHERE ci_alu = '23456784-5' AND num_per = 1 AND cod_eva = 0").toString(),
        "65          ");
    // Picking the subject that is already current still sends the activated signal, so the grid is
    // read again from the database.
    elige(v.Cmb_Asi, "MATEMÁTICA");
    EXPECT_EQ(v.grilla().texto(4, 16), "6,5");
    EXPECT_EQ(v.grilla().texto(4, 29), "4,9");
}

// Another workstation stored a grade in a slot after this window loaded the subject: the save keeps
// it, names the student and the column, shows it in the grid, and saves the other slots typed here.
// The slots of each evaluation type show one heading over them, in every semester; the averages
// keep a heading each and the students' rows a cell per column.
TEST_F(FormNotasTest, TheSlotsOfAnEvaluationTypeShowUnderOneHeading)
{
    Form_Notas v;
    const platform::FlexGrid& grilla = *v.MSFlexGrid1;
    // Each number is the count of columns a heading covers, and 0 marks a cell covered by the
    // heading to its left. "6 0 0 0 0 0" is one heading over the six APR slots and "2 0" one over
    // the two PRU slots.
    const QString semestre = QStringLiteral("6 0 0 0 0 0 1 1 2 0 1 1 1 1");  // APR, X, P, PRU, X, P, X P, spacer
    // Two single columns, fourteen for the first semester, thirteen for the second and the three
    // closing ones XP, NE and XF: 32 numbers, one per column.
    const QString unidas = QStringLiteral("1 1 ") + semestre + QStringLiteral(" 6 0 0 0 0 0 1 1 2 0 1 1 1 1 1 1");
    EXPECT_EQ(test::CeldasUnidas(grilla, 0), unidas);
    eligeCurso(v);
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    EXPECT_EQ(grilla.textMatrix(0, 2), "APR 60 %");
    EXPECT_EQ(test::CeldasUnidas(grilla, 0), unidas) << "after a load";
    // Below the heading no cell may be joined: 31 ones with a blank after them and a last one
    // without.
    for (int f = 1; f < grilla.rows(); ++f)
        EXPECT_EQ(test::CeldasUnidas(grilla, f), QString(QStringLiteral("1 ")).repeated(31) + QStringLiteral("1"));
    test::GuardaCaptura(v, "notas_encabezados", QSize(1100, 600));
}

TEST_F(FormNotasTest, ASlotStoredMeanwhileByAnotherWorkstationIsKeptAndNamed)
{
    Form_Notas v;
    eligeCurso(v);
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    // Inserted after the load, so the window still takes the slot in column 16 for empty when it
    // comes to save.
    db.openAnother()->execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('23456784-5', '110', 1, 'A', '0020', 2, 1, 0, 2026, '50          ')");
    // Column 16 collides with the 5,0 just stored; column 17 is free in both places and has to be
    // saved normally.
    teclea(v, 4, 16, "65");
    teclea(v, 4, 17, "45");
    v.eligeCelda(4, 18);

    dialogos.expectMessageExact(kGrabadas);
    dialogos.expectMessage("Alumno 23456784-5 | 04 | DE LA FUENTE ECHEVERRÍA DEL SOLAR MARÍA JOSEFINA DEL CARMEN, "
                           "columna 16 (SEGUNDO SEMESTRE, APRENDIZAJE, nota 1): otro usuario la grabó como 5,0");
    v.Btn_Ace_Not->click();
    dialogos.verify();
    // The block is merged slot by slot: 50 from the other workstation, 45 from this window.
    // Writing the whole text from either side would lose one of them.
    EXPECT_EQ(nota("23456784-5", 1, 0), "5045        ");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(4, 16), "5,0");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(4, 28), "2,8");  // 4,75 cut to 4,7, at 60 %
    // The stored average follows the merged grades. With the typed 6,5 in place of 5,0 it would be
    // 5,5 at 60 %, that is 3.3.
    EXPECT_EQ(promedio("23456784-5", "p2"), "2.8");
}

TEST_F(FormNotasTest, AnEarlierYearIsWrittenBackByteForByte)
{
    platform::Connection& cn = db.connection();
    cn.execute(
        "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2025, '110', 1, 'A', '13456789-9')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
               "('23456781-0', 2025, 1, '110', 1, 'SI', '2024-12-02')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES "
               "('23456781-0', 2025, '110', 1, 'A', '2024-12-02', 'SI')");
    cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
               "('13456789-9', '110', 1, 'A', 2025, '0020', 2)");
    // A slot below 1,0 (shown empty) and one above 7,0 (shown 7,0): neither may change.
    cn.execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('23456781-0', '110', 1, 'A', '0020', 2, 0, 0, 2025, '0575  60 P  '), "
        "('23456781-0', '110', 1, 'A', '0020', 2, 0, 1, 2025, '7005')");
    // These averages are given directly and p2 is left out. nf differs from pg so that a
    // recalculation can be told apart from a plain rewrite.
    cn.execute(
        "INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, p1, pg, nf) VALUES "
        "('23456781-0', '110', 1, 'A', '0020', 2, 2025, 5.5, 5.5, 5.7)");

    Form_Notas v;
    eligeCurso(v, "2025");
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    // Column 2 shows the slot stored as 05 and column 3 the one stored as 75. Only the display is
    // limited; the save must put back the stored characters and not the text shown.
    EXPECT_EQ(v.grilla().texto(1, 2), "");
    EXPECT_EQ(v.grilla().texto(1, 3), "7,0");
    // A key typed into a slot of the 2025 course enters nothing.
    teclea(v, 1, 16, "5");
    EXPECT_EQ(v.grilla().texto(1, 16), "");

    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    EXPECT_EQ(nota("23456781-0", 0, 0, 2, 2025), "0575  60 P  ");
    EXPECT_EQ(nota("23456781-0", 0, 1, 2, 2025), "7005");
    // Recalculating without an NE grade would make nf equal to pg. 5.7 beside 5.5 shows that the
    // stored averages of an earlier year are kept.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(p1, ' ', p2, ' ', pg, ' ', nf) FROM promedios WHERE agno = 2025").toString(),
              "5.5 0.0 5.5 5.7");
}

TEST_F(FormNotasTest, RefusalsWriteNoGrades)
{
    {
        Form_Notas v;
        dialogos.expectMessage("No es posible ingresar notas si no ha seleccionado el subsector");
        v.Btn_Ace_Not_Click();
    }
    db.connection().execute("UPDATE usuarios SET MODIFICAR_NOTAS = 'NO' WHERE aut_nombre_usuario = 'JPSOTO'");
    entra("JPSOTO", "#PRO#");
    {
        // Created on the heap because the test closes the window and then deletes it itself; close
        // must leave the object alive.
        auto* v = new Form_Notas;
        eligeCurso(*v);
        cargaAsignatura(*v, "MATEMÁTICA", "MATEMÁTICA");
        teclea(*v, 4, 16, "6");
        dialogos.expectMessageExact(kSinPrivilegiosNotas);
        v->Btn_Ace_Not_Click();
        dialogos.verify();
        // Reading stays allowed without the right to modify. The total checked after closing is
        // the same 2, which shows that the refused save logged nothing.
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Consulta de notas'"), 2);

        // Closing and answering Yes: the same refusal, no log row, and the window goes.
        dialogos.expectMessageExact("¿Desea guardar antes de salir?", Answer::Yes);
        dialogos.expectMessageExact(kSinPrivilegiosNotas);
        EXPECT_TRUE(v->close());
        delete v;
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores"), 2);
        // 24 is the number of grade rows the demo starts with.
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas"), 24);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios"), 0);
    }
    {
        // Closing before a course is chosen: nothing to save, nothing asked.
        entra("ADMIN", "#ADM#");
        Form_Notas v;
        EXPECT_TRUE(v.close());
    }
    {
        // The installation's refusal list is a cfg row; without it nobody is admitted.
        entra("ADMIN", "#ADM#");
        db.connection().execute("DELETE FROM cfg WHERE param = 'RutsSinAccesoNotas'");
        dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(Form_Notas::Abre(), nullptr);
        // The list holds ruts without their check digit: 13456789 stands for JPSOTO's 13456789-9.
        // Abre answers a refusal with a null pointer.
        db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) "
                                "VALUES ('RutsSinAccesoNotas', '7654321, 13456789', '', '')");
        entra("JPSOTO", "#PRO#");
        dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(Form_Notas::Abre(), nullptr);
        entra("ADMIN", "#ADM#");
        // ADMIN, whose rut is empty, is admitted with the same list in place. The caller owns the
        // window that Abre returns.
        std::unique_ptr<Form_Notas> abierta(Form_Notas::Abre());
        EXPECT_NE(abierta, nullptr);
    }
}

// Closing asks about saving only while a grade differs from what was loaded or last saved: not
// with a subject just loaded, not after a save.
TEST_F(FormNotasTest, ClosingAsksOnlyWhileAGradeDiffersFromTheStoredOne)
{
    // One situation before closing: what is done to a freshly loaded window, and whether closing
    // it must then ask.
    struct Caso {
        const char* nombre;
        std::function<void(Form_Notas&)> antes;
        bool pregunta;
    };
    // The saving case has to come last because the cases share one database. The typed case
    // answers No, so column 16 is still empty when the last one types into it; after a stored 6,0
    // the same key would change nothing.
    const Caso casos[] = {
        {"recién cargada", [](Form_Notas&) {}, false},
        {"una nota tecleada", [this](Form_Notas& v) { teclea(v, 4, 16, "6"); }, true},
        {"grabada", [this](Form_Notas& v) {
             teclea(v, 4, 16, "6");
             dialogos.expectMessageExact(kGrabadas);
             v.Btn_Ace_Not->click();
         }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Form_Notas v;
        eligeCurso(v);
        cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
        c.antes(v);
        // Checked before the closing question is queued, so a save message that never came is not
        // mixed up with the dialogs of the closing.
        dialogos.verify();
        if (c.pregunta)
            dialogos.expectMessageExact("¿Desea guardar antes de salir?", Answer::No);
        EXPECT_TRUE(v.close());
        dialogos.verify();
    }
}

TEST_F(FormNotasTest, AFailedSaveLeavesNothingAndSaysNoSuccess)
{
    // Makes each insert into REG_OPE fail. The grades themselves could be written, so this tests
    // whether they are undone when the operation log cannot be.
    db.connection().execute("CREATE TRIGGER reg_ope_lleno BEFORE INSERT ON REG_OPE FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    Form_Notas v;
    eligeCurso(v);
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    teclea(v, 4, 16, "65");
    dialogos.expectMessage("disco lleno");
    v.Btn_Ace_Not->click();
    dialogos.verify();
    // Still the demo's 24 rows, with no averages and no modification entry: grades, averages and
    // both logs succeed or fail together.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas"), 24);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Modificación de notas'"), 0);
    // After the error the window takes input again and still holds the typed grade, so the user
    // can retry.
    EXPECT_TRUE(v.isEnabled());
    EXPECT_EQ(v.grilla().texto(4, 16), "6,5");

    // Closing with Yes while the server still refuses keeps the window and what was typed.
    dialogos.expectMessageExact("¿Desea guardar antes de salir?", Answer::Yes);
    dialogos.expectMessage("disco lleno");
    // close returns false when the save chosen with Yes fails; closing anyway would throw away the
    // typed grades.
    EXPECT_FALSE(v.close());
    dialogos.verify();

    // With the cause removed, the same window saves without retyping, so the failed attempts did
    // not mark the grade as stored.
    db.connection().execute("DROP TRIGGER reg_ope_lleno");
    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    EXPECT_EQ(nota("23456784-5", 1, 0), "65          ");
}

TEST_F(FormNotasTest, ClosingTheFirstPeriodOfASubject)
{
    platform::Connection& cn = db.connection();
    // A withdrawn student with an empty row neither blocks the closing nor is closed.
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('09876502-6', 'ZÚÑIGA', "
               "'ROA', 'PEDRO')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
               "('09876502-6', 2026, '110', 1, 'A', 'NO')");
    cn.execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('09876502-6', '110', 1, 'A', '0020', 2, 0, 0, 2026, '            ')");
    Form_Notas v;
    eligeCurso(v);

    // A subject without rows: nothing to close, nothing said.
    cargaAsignatura(v, "LENGUAJE Y COMUNICACIÓN", "LENGUAJE Y COMUNICACIÓN");
    v.cerrar_asignatura->click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1"), 0);

    // One active student without any grade in one type of the first period: refused.
    cn.execute("UPDATE notas SET nota = '    ' WHERE ci_alu = '23456786-1' AND num_per = 0 AND cod_eva = 1");
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    // The student's row exists but holds only blanks, and that counts as having no grade.
    dialogos.expectMessageExact("Todos los estudiantes deben tener a lo menos 1 nota");
    v.cerrar_asignatura->click();
    dialogos.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1"), 0);

    // The mark " P" counts where blanks did not. The subject is not loaded again before the click,
    // so the closing check goes by the stored rows and not by the grid.
    cn.execute("UPDATE notas SET nota = ' P  ' WHERE ci_alu = '23456786-1' AND num_per = 0 AND cod_eva = 1");
    v.cerrar_asignatura->click();
    // Ten active students by two evaluation types of the first semester; no second-semester row is
    // closed.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1"), 20);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1 AND num_per = 1"), 0);
    EXPECT_EQ(cuenta("SELECT cerrado FROM notas WHERE ci_alu = '09876502-6'"), 0);

    // Saving afterwards replaces grades and keeps the flag; closing again changes nothing else.
    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    v.cerrar_asignatura->click();
    // The count stays at 20 for two reasons: the save did not clear the flag, and a second click
    // did not go on to close the second semester.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1"), 20);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE cerrado = 1 AND num_per = 1"), 0);
}

TEST_F(FormNotasTest, TheAveragesExportStoresWhatEachSubjectShows)
{
    platform::Connection& cn = db.connection();
    cn.execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('23456781-0', '110', 1, 'A', '0010', 1, 0, 0, 2026, '5960        '), "
        "('23456782-9', '110', 1, 'A', '0010', 1, 1, 1, 2026, '3940'), "
        "('23456783-7', '110', 1, 'A', '0010', 1, 0, 0, 2026, ' P          ')");
    // A row stored earlier keeps the period the export has no average for.
    cn.execute("INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, p2, ne) VALUES "
               "('23456784-5', '110', 1, 'A', '0020', 2, 2026, 6.1, 5.0), "
               "('23456783-7', '110', 1, 'A', '0010', 1, 2026, 4.4, 0.0)");
    // Taken before the export so that the export can be shown to add nothing to this log.
    const qint64 bitacora = cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores");

    Form_Notas v;
    // Only the year is picked. The export covers the subjects of that year and needs no course or
    // loaded subject.
    elige(v.cmb_agno, "2026");
    dialogos.expectMessageExact("Promedios exportados de 4 asignaturas del año 2026.");
    v.Command1->click();
    dialogos.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores"), bitacora);
    // The student has no second-semester grades, so the earlier 6.1 survives, while ne is
    // overwritten from 5.0 to 0.0. Only a period average with nothing to replace it is kept.
    EXPECT_EQ(promedio("23456784-5", "p2"), "6.1");
    EXPECT_EQ(promedio("23456784-5", "ne"), "0.0");
    EXPECT_EQ(promedio("23456783-7", "nf", 1), "0.0");  // only a mark: no average, the row kept
    EXPECT_EQ(promedio("23456783-7", "p2", 1), "4.4");
    EXPECT_TRUE(promedio("23456785-3", "p1", 1).isEmpty());  // no grades, no row

    // The same averages as each subject's grid shows them.
    eligeCurso(v);
    for (const auto& [sector, codAsi] : {std::pair<QString, int>{"LENGUAJE Y COMUNICACIÓN", 1}, {"MATEMÁTICA", 2}}) {
        cargaAsignatura(v, sector, sector);
        const GrillaNotas& g = v.grilla();
        for (int f = 1; f < g.filas(); ++f) {
            const QString ci = g.alumno(f).ciAlu;
            // Asking for ci_alu itself tells whether the row exists; students without one are
            // skipped, having nothing to compare.
            if (promedio(ci, "ci_alu", codAsi).isEmpty())
                continue;
            const auto decimal = [](std::optional<int> d) { return d ? DecimalDeDecimas(*d) : QString(); };
            // Periods without an average are left out, since their column may still hold an older
            // value such as the 6.1 above.
            for (int p = 0; p < 2; ++p)
                if (const auto d = g.promedioPeriodo(f, p)) {
                    EXPECT_EQ(promedio(ci, QStringLiteral("p%1").arg(p + 1), codAsi), DecimalDeDecimas(*d))
                        << ci.toStdString();
                }
            if (g.promedioGeneral(f)) {
                EXPECT_EQ(promedio(ci, "pg", codAsi), decimal(g.promedioGeneral(f))) << ci.toStdString();
            }
            // nf has no such exception: without a final average it must be stored as "0.0".
            EXPECT_EQ(promedio(ci, "nf", codAsi), decimal(g.notaFinal(f)).isEmpty() ? "0.0" : decimal(g.notaFinal(f)))
                << ci.toStdString();
        }
    }
    // 5,95 is cut to 5,9; 60 % of that is 3,54, cut to 3,5.
    EXPECT_EQ(promedio("23456781-0", "p1", 1), "3.5");  // 5,9 and 6,0 at 60 %

    // The login changes while the window built for ADMIN is still open, so the refusal shows that
    // the right is checked at the moment of exporting.
    entra("JPSOTO", "#PRO#");
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    v.Command1_Click();
}

TEST_F(FormNotasTest, TheGridGoesToAWorkbookAndTheRankingToTextFiles)
{
    test::SystemFolder sistema;
    QTemporaryDir carpeta;
    common::EscribeIni("KALMEO.INI", "Notas", "CarpetaRanking", carpeta.filePath("Ranking"));
    // Sends Qt's standard user folders to test locations. It is switched off at the end because
    // the setting holds for the whole process.
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    // Replaces the opening of documents with one that records the path and reports success, so no
    // program is started and the test learns where the workbook went.
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });

    Form_Notas v;
    eligeCurso(v);
    cargaAsignatura(v, "MATEMÁTICA", "MATEMÁTICA");
    v.cmd_exportar->click();
    ASSERT_EQ(abiertos.size(), 1);
    QFile libro(abiertos[0]);
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    // A workbook in this format is a ZIP archive, and those begin with the bytes "PK".
    EXPECT_TRUE(libro.read(2) == "PK");
    EXPECT_TRUE(QFileInfo(abiertos[0]).fileName().startsWith("Notas 1º A EB MATEMÁTICA "));
    libro.close();
    QFile::remove(abiertos[0]);
    // The function refers to the local list abiertos, so it has to be removed before the test
    // ends.
    common::setAbreDocumento({});

    // The demo has no promedios rows of its own; this save writes them before the ranking is asked
    // for.
    dialogos.expectMessageExact(kGrabadas);
    v.Btn_Ace_Not->click();
    dialogos.expectMessage("Se escribieron 1 archivos de ranking");
    v.Command5->click();
    // The name joins the teaching code, the grade and the letter: 110, 1 and A.
    QFile ranking(carpeta.filePath("Ranking/110-1A.txt"));
    ASSERT_TRUE(ranking.open(QIODevice::ReadOnly));
    const QByteArray texto = ranking.readAll();
    // \xcd is Í as a single byte, so the file is not UTF-8. The literal is split after it because
    // the following A would otherwise be read as part of the hexadecimal escape.
    EXPECT_TRUE(texto.startsWith("6,90000 - CONTRERAS D\xcd"
                                 "AZ ISIDORA 23456783-7\r\n"))
        << texto.toStdString();
    // One line per student of the course, each ended by CR LF, the last one included.
    EXPECT_EQ(texto.count("\r\n"), 10);
    QStandardPaths::setTestModeEnabled(false);
}

// A sector of one subject loads it as it is chosen; a key before any subject is loaded says what to
// do; and once loaded, the period open for grades is current and in sight, the first semester
// being closed, at the window's opening size and maximised.
TEST_F(FormNotasTest, TheSubjectOfASectorLoadsAndItsOpenPeriodIsInSight)
{
    Form_Notas v;
    v.resize(1090, 666);
    v.show();
    eligeCurso(v);
    dialogos.expectMessageExact("Elija la asignatura en \"Subsector\": sus notas se cargan al elegirla.");
    // With only the course chosen, the key brings up the hint and is then dropped, so the slot
    // stays empty.
    teclea(v, 1, 16, "6");
    dialogos.verify();
    EXPECT_EQ(v.grilla().texto(1, 16), "");

    elige(v.Cmb_Sector, "MATEMÁTICA");
    ASSERT_TRUE(v.asignaturaCargada()) << "its only subject loaded as the sector is chosen";
    EXPECT_EQ(v.Cmb_Asi->currentText(), "MATEMÁTICA");
    EXPECT_EQ(v.MSFlexGrid1->col(), 16) << "the second semester's first slot";
    EXPECT_EQ(v.MSFlexGrid1->row(), 1);
    for (const QSize tamano : {QSize(1090, 666), QSize(1366, 706)}) {
        v.resize(tamano);
        // The new size takes effect before the subject is picked again, so the load scrolls for
        // the width being tested.
        QCoreApplication::processEvents();
        elige(v.Cmb_Asi, "MATEMÁTICA");
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QRect vista = v.MSFlexGrid1->viewport()->rect();
        // The model's columns run one behind the grid's, so 16 is model column 15 and 28 is 27.
        // With the semester's first slot and its average both inside the viewport, the columns
        // between them are in sight too.
        for (const int col : {16, 28})  // its first slot and its average
            EXPECT_TRUE(vista.contains(v.MSFlexGrid1->visualRect(v.MSFlexGrid1->model()->index(0, col - 1))))
                    << tamano.width() << ": column " << col << " out of sight, scrolled to "
                    << v.MSFlexGrid1->horizontalScrollBar()->value() << " of " << v.MSFlexGrid1->horizontalScrollBar()->maximum()
                    << ", at " << v.MSFlexGrid1->visualRect(v.MSFlexGrid1->model()->index(0, col - 1)).x() << " in "
                    << vista.width();
    }
}

}  // namespace
}  // namespace kalmeo::academic
