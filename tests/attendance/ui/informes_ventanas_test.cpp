/*
 * Exercises the daily listing, medical leave and absence justification windows against rows placed
 * in test databases. The tests mostly call the windows' handlers directly, then read the grid, the
 * exported workbook or the tables to see what happened. Expected messages are scripted before the
 * action that raises them and checked with verify(). The daily listing is one window shaped by a
 * profile, and two of its profiles also gather rows from other campuses' databases, which the
 * campus fixture creates. Several tests change the selection or the database between two steps, to
 * show that a window acts on what was opened and reports a row that has gone.
 */
#include "attendance/informes_fixture.h"
#include "attendance/ui/form_aut_inasis.h"
#include "attendance/ui/form_licencias.h"
#include "attendance/ui/form_listado_diario.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::Answer;
using kalmeo::test::InformesTest;
using kalmeo::test::LeeHojaXlsx;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

// The row is returned from column 0 on, so the numbering column is part of the comparison.
QStringList filaDeGrilla(const kalmeo::platform::FlexGrid& g, int fila)
{
    QStringList celdas;
    for (int c = 0; c < g.cols(); ++c)
        celdas << g.textMatrix(fila, c);
    return celdas;
}

TEST_F(InformesTest, ElListadoDiarioSegunElChequeoDelDiaYSuCopiaAlLibro)
{
    // Both students have a blank on the 4th, a Saturday in April 2026, and only the first has an X
    // on Monday the 6th. Those two days give the refused date and the single absence checked
    // below.
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{4, ' '}, {6, 'X'}})});
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(30, {{4, ' '}})});
    // The profile name selects the variant of the window, and with it the columns: nine here,
    // eight for the SMS profile further down.
    Form_listado_diario w(*PerfilDiarioDe("Form_alumnos_asistencia"));
    QTemporaryDir carpeta;
    w.rutaExportacion = carpeta.filePath("dia.xlsx");
    ScriptedDialogs dialogos;

    w.DTP_fecha->setDate(QDate(2026, 4, 6));
    w.Command1_Click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 5);  // the year's four courses
    EXPECT_EQ(filaDeGrilla(*w.MSFlexGrid1, 0),
              (QStringList{"Nº", "GRADO", "LETRA", "NIVEL", "INASISTENCIAS", "ASISTENCIAS", "PRIMERA_VALIDACION",
                           "ULTIMA_VALIDACION", "NOMBRE_USUARIO"}));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 4), "1");
    // A course without a figure is still listed and shows the text "Null", which differs from a
    // count of zero.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 4), "Null");

    w.DTP_fecha->setDate(QDate(2026, 5, 6));
    dialogos.expectMessageExact("No se ha registrado asistencia este dia");
    w.Command1_Click();
    EXPECT_EQ(w.MSFlexGrid1->rows(), 5);  // the grid keeps its listing

    // The copy is taken from the grid, not from the chosen date: the picker stands at 6 May, but
    // the workbook receives the 6 April listing that the refused query left in place.
    w.Command2_Click();
    const auto hoja = LeeHojaXlsx(w.rutaExportacion);
    // The numbering column is dropped on export. Grid columns count from 0 and sheet columns from
    // 1, so column numbers stay equal while rows move by one: grid cell (1, 4) lands in sheet cell
    // (2, 4).
    EXPECT_EQ(hoja.at({1, 1}).valor, "GRADO");
    EXPECT_TRUE(hoja.at({1, 1}).negrita);
    EXPECT_EQ(hoja.at({2, 4}).valor, "1");
    // The count is stored as a number, so the sheet can calculate with it.
    EXPECT_EQ(hoja.at({2, 4}).tipo, "n");
    EXPECT_FALSE(hoja.count({3, 4}));  // "Null" becomes an empty cell

    w.DTP_fecha->setDate(QDate(2026, 4, 4));
    dialogos.expectMessageExact("Dia No valido");
    w.Command1_Click();
    // A day that is not valid empties the grid down to its heading, unlike a day without a
    // register, which leaves the earlier listing alone.
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 6);
    // The window is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the frame would appear if the window did.
    EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
    dialogos.verify();
}

// Provides the login's own database plus three campuses: one with no students or attendance, one
// with two students and three guardians, and one with a single student. The settings also name a
// database that does not exist, to stand for an unreachable campus.
class CampusTest : public InformesTest {
protected:
    CampusTest()
    {
        // The campus of the login holds the day.
        registro({.run = "1-9", .mes = "ABR", .asis = marcas(30)});
        // The empty campus gets the same level and school rows as the others, so what sets it
        // apart is the missing students and attendance, not a missing catalogue.
        for (TestDatabase* sede : {&vacia, &llena, &otra}) {
            auto& k = sede->connection();
            k.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev, ord_ens) VALUES "
                      "('110', 'BÁSICA', 'Básica', 3)");
            k.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1', 'Colegio Vorena')");
        }
        // The guardians' numbers cover a spaced number with a plus sign, a text that looks like a
        // formula and plain digits. These are the values a spreadsheet is apt to convert.
        sede(llena.connection(), "1-9", "JUAN PABLO", {{"7-1", "+56 9 1234 5678"}, {"7-2", "=1+1"}});
        sede(llena.connection(), "2-7", " ANA", {{"7-3", "56912345678"}});
        sede(otra.connection(), "3-5", "LUISA", {{"7-4", "99"}});
        const auto cuenta = kalmeo::test::testServer();
        AjustesConsolidado a;
        a.servidor = cuenta.server;
        a.usuario = cuenta.user;
        a.clave = cuenta.password;
        a.red = "Colegio Vorena";
        a.sedeRed = "COLEGIO VORENA BRISAL";
        // The empty and the unreachable campus stand before the two with data. A listing that
        // stopped at either would never reach the rows the tests look for.
        a.smsAsistencia = {{vacia.name(), "C.A. Vacia"}, {"kt_no_existe_99", "C.A. Perdida"},
                           {llena.name(), "C.A. Llena"}, {otra.name(), "C.A. Otra"}};
        ajustes = a;
    }

    // Inserts one student with a 2026 course, an April register with an X on the 6th, and the
    // given guardians. The loop variable in the constructor has the same name and hides this
    // method inside the loop, so the calls must stay outside it.
    void sede(kalmeo::platform::Connection& k, const QString& run, const QString& nombres,
              std::initializer_list<std::pair<const char*, const char*>> apoderados)
    {
        k.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'ROJAS', 'DIAZ', ?)",
                  {run, nombres});
        k.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                  "VALUES (?, 2026, '110', 3, 'A', 'SI')",
                  {run});
        k.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, "
                  "ASI_R, ASI_T) VALUES (?, 'SI', '110', 3, 'A', 'ABR', ?, '2026-02-20', 2026, 5, 4)",
                  {run, marcas(30, {{6, 'X'}})});
        for (const auto& [rut, celular] : apoderados) {
            // IGNORE lets a guardian who already exists pass without an error and keeps the number
            // stored first. The link in the next statement is still added, so one guardian can
            // serve several students.
            k.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo) "
                      "VALUES (?, 'PEREZ', 'SOTO', 'JUAN', ?)",
                      {QString::fromLatin1(rut), QString::fromLatin1(celular)});
            k.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {run, QString::fromLatin1(rut)});
        }
    }

    // Held as members so that the databases last as long as the test body whose windows read them.
    TestDatabase vacia, llena, otra;
    AjustesConsolidado ajustes;
};

TEST_F(CampusTest, UnaSedeVaciaOInalcanzableNoDetieneElListadoYLaNumeracionSigue)
{
    Form_listado_diario w(*PerfilDiarioDe("Form_asistencia_SMS"));
    // The settings must be in place before the listing is asked for, since they name the campuses
    // to visit.
    w.ajustes = ajustes;
    QTemporaryDir carpeta;
    w.rutaExportacion = carpeta.filePath("sms.xlsx");
    w.DTP_fecha->setDate(QDate(2026, 4, 6));
    ScriptedDialogs dialogos;
    // The messages are expected in the order of the campuses in the settings: the empty one first,
    // then the unreachable one.
    dialogos.expectMessageExact("No se ha registrado asistencia este dia en C.A. Vacia")
        .expectMessage("No se pudo leer la sede C.A. Perdida");
    w.Command1_Click();
    dialogos.verify();
    const auto& g = *w.MSFlexGrid1;
    // Heading plus four rows: two for JUAN PABLO, one for ANA and one for LUISA. The grid lists a
    // row per guardian, not per student.
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(filaDeGrilla(g, 0), (QStringList{"Nº", "CELULAR", "ESTUDIANTE", "ALUMNO", "GRADO", "LETRA", "NIVEL", "SEDE"}));
    QStringList vistas;
    for (int r = 1; r < g.rows(); ++r) {
        // Numbering runs on across campuses, so LUISA is row 4 and does not start again at 1.
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(r));
        vistas << g.textMatrix(r, 1) + '|' + g.textMatrix(r, 2) + '|' + g.textMatrix(r, 7);
    }
    // " ANA" has no first name and comes first; JUAN PABLO is listed once per guardian; the next
    // campus's rows follow.
    EXPECT_EQ(vistas.first(), "56912345678||C.A. Llena");
    EXPECT_EQ(vistas.last(), "99|LUISA|C.A. Otra");
    // First and last are checked before sorting, which would lose the listing order. Sorting then
    // makes the comparison independent of the order of JUAN PABLO's two guardians. By character
    // code "+" comes before the digits and "=" after them.
    vistas.sort();
    EXPECT_EQ(vistas, (QStringList{"+56 9 1234 5678|JUAN|C.A. Llena", "56912345678||C.A. Llena", "99|LUISA|C.A. Otra",
                                   "=1+1|JUAN|C.A. Llena"}));

    w.Command2_Click();
    const auto hoja = LeeHojaXlsx(w.rutaExportacion);
    for (int r = 2; r <= 5; ++r) {
        // Sheet row r holds grid row r - 1. Stored as a formula, "=1+1" would show 2, and as a
        // number "+56 9 1234 5678" would lose its plus sign and spaces.
        EXPECT_NE(hoja.at({r, 1}).tipo, "n") << r;  // a mobile number stays text, whatever it holds
        EXPECT_FALSE(hoja.at({r, 1}).formula) << r;
        EXPECT_EQ(hoja.at({r, 1}).valor, g.textMatrix(r - 1, 1)) << r;
    }
}

TEST_F(CampusTest, ElConsolidadoSigueTrasUnaPrimeraSedeVacia)
{
    Form_listado_diario w(*PerfilDiarioDe("Form_consolidado_asistencia"));
    // The consolidated profile reads its own campus list, separate from the SMS one, so the test
    // fills it here.
    ajustes.consolidadoAsistencia = {{vacia.name(), "Vacia"}, {llena.name(), "Llena"}};
    w.ajustes = ajustes;
    w.DTP_fecha->setDate(QDate(2026, 4, 6));
    ScriptedDialogs dialogos;
    // The accent in "día" belongs to this profile's text; the SMS profile writes "dia". An exact
    // match would fail if the two were merged.
    dialogos.expectMessageExact("No se ha registrado asistencia este día en Vacia");
    w.Command1_Click();
    dialogos.verify();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 3), "COLEGIO VORENA BRISAL");
    // Grade, short level name and letter are joined in one cell: 3, "Básica" and "A" give "3º
    // Básica A".
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 5), "3º Básica A");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 6), "1");
}

TEST_F(InformesTest, ModificarGuardaLaLicenciaElegidaAunqueLaSeleccionSeMueva)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    c.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) VALUES "
              "(2026, '2026-04-01', '2026-04-02', '1-9', 'GRIPE', 1), (2026, '2026-05-01', '2026-05-02', '1-9', 'ASMA', 2)");
    Form_licencias w;
    w.abre();
    ScriptedDialogs dialogos;
    // No message is scripted for these two calls, so without a selection neither a question nor a
    // warning is expected.
    w.cmd_modificar_Click();  // nothing selected: nothing happens
    w.cmd_eliminar_Click();
    EXPECT_FALSE(w.frame_licencias->isVisibleTo(&w));
    ASSERT_EQ(w.grid_licencias->rows(), 3);
    w.grid_licencias->setRow(1);
    w.cmd_modificar_Click();
    EXPECT_EQ(w.frame_licencias->title(), "Modificar Licencia");
    EXPECT_EQ(w.txt_motivo->text(), "GRIPE");
    // The selection moves to the other leave while the first is open. Saving must still go to the
    // leave that was loaded, so the window cannot look up its target from the grid row at that
    // moment.
    w.grid_licencias->setRow(2);
    w.txt_motivo->setText("influenza");
    dialogos.expectMessageExact("La licencia ha sido modificada satisfactoriamente");
    w.cmd_aceptar_Click();
    // Both reasons are read in folio order, so a write to the wrong row would show as
    // "GRIPE,INFLUENZA". The typed lower-case text is stored in capitals.
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(motivo ORDER BY folio) FROM fnza_licencias").toString(), "INFLUENZA,ASMA");

    // A leave removed elsewhere: told, and the list reloaded.
    w.grid_licencias->setRow(2);
    // The row is deleted through the test's own connection, so the grid still shows a leave the
    // database no longer has.
    c.execute("DELETE FROM fnza_licencias WHERE folio = 2");
    dialogos.expectMessageExact("El registro ya no existe. Búsquelo de nuevo.");
    w.cmd_eliminar_Click();
    EXPECT_EQ(w.grid_licencias->rows(), 2);
    dialogos.verify();
}

TEST_F(InformesTest, SeJustificaAlAlumnoDelDobleClicYSeQuitaLaJustificacion)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(20), .asiR = 200, .asiT = 157});
    Form_aut_inasis w;
    w.abre();
    ScriptedDialogs dialogos;
    // setChecked() and setCurrentText() do not emit the signals of a user's click or choice, so
    // each one is followed by a call to its handler. The level comes last and produces the student
    // list.
    w.chkcurso->setChecked(true);
    w.chkcurso_Click();
    w.cmbListaModal->setCurrentText("ENSEÑANZA BÁSICA");
    w.cmbListaModal_Click();
    w.cmbListaNiveles->setCurrentText("3");
    w.cmbListaNiveles_Click();
    ASSERT_EQ(w.alumnos().size(), 2u);
    // The list order is not assumed. Grid rows are one more than list positions, and with two
    // students the other one is in row 3 - alba.
    const int alba = w.alumnos()[0].ciAlu == "1-9" ? 1 : 2;
    EXPECT_EQ(w.grd_alumnos->textMatrix(alba, 6), "78,5%");
    EXPECT_EQ(w.grd_alumnos->textMatrix(alba, 9), "1");

    dialogos.expectMessageExact("Alumno no necesita justificar inasistencias");
    w.grd_alumnos_DblClick(3 - alba);
    // ALBA attended 157 of 200, which is 78,5%. Adding the 13 days shown makes 170, or 85% of 200.
    w.grd_alumnos_DblClick(alba);
    EXPECT_EQ(w.lbl_justifica->text(), "Dias a justificar 13");
    w.opt_decreto->setChecked(true);
    // The confirmation comes before the check of the decree number, so answering yes still ends in
    // a refusal and both messages have to be scripted.
    dialogos.expectMessage("¿Está seguro", Answer::Yes).expectMessageExact("Debe ingresar el número del decreto");
    w.cmb_aceptaina_Click();
    w.txt_numdecreto->setText("511");
    dialogos.expectMessage("¿Está seguro", Answer::Yes)
        .expectMessageExact("Las inasistencias del alumnos han sido justificadas");
    w.cmb_aceptaina_Click();
    EXPECT_EQ(c.scalar("SELECT concepto FROM elimina_asistencia_actas WHERE ci_alu = '1-9'").toString(), "Decreto 511");
    // Choosing the level again reloads the list, and the row is looked up afresh. Column 9 goes
    // from "1" to "2" once the absences are justified.
    w.cmbListaNiveles->setCurrentText("3");
    w.cmbListaNiveles_Click();
    const int ahora = w.alumnos()[0].ciAlu == "1-9" ? 1 : 2;
    EXPECT_EQ(w.grd_alumnos->textMatrix(ahora, 9), "2");

    // Removed by another workstation meanwhile: said, not the success message.
    c.execute("DELETE FROM elimina_asistencia_actas");
    dialogos.expectMessage("¿Desea eliminar", Answer::Yes).expectMessageExact("El registro ya no existe. Búsquelo de nuevo.");
    // On a justified student the double click offers to remove the justification instead of
    // opening the entry.
    w.grd_alumnos_DblClick(ahora);
    dialogos.verify();
}

}  // namespace
