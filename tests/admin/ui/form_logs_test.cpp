/*
 * Exercises the window that finds a student by RUT or by name and prints the history of events,
 * against a seeded database. Setting text in a search box runs the search at once and fills a
 * list; choosing from the list fills and locks both boxes, and leaving it picks the kind of
 * events. Printing goes through the window's report control, whose presenter is replaced so that
 * previews are collected and the report's text can be searched. The login state, the shared
 * connection and the report data sources are global, so the fixture sets them before each test and
 * clears the connection and data sources afterwards.
 */
#include "admin/ui/form_logs.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/retry.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QLineEdit>
#include <QListWidget>
#include "platform/ui/report/report_viewer.h"
#include "testkit/source_tree.h"
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::admin {
namespace {

using platform::report::ReportControl;
using platform::report::ReportDocument;

// Takes the place of the on-screen preview: it owns the viewers handed to it, so a test can count
// them, and it ignores direct printing.
class Presentador : public ReportControl::Presenter {
public:
    void preview(std::unique_ptr<platform::report::ReportViewer> dialog) override { vistas.push_back(std::move(dialog)); }
    void print(const ReportDocument&, const QString&) override {}
    std::vector<std::unique_ptr<platform::report::ReportViewer>> vistas;
};

// Joins the texts of the pages with line breaks, so a search for a phrase does not depend on the
// page it fell on.
QString textoDe(const ReportDocument& documento)
{
    QStringList textos;
    for (int p = 0; p < documento.pageCount(); ++p)
        textos << documento.pageTexts(p);
    return textos.join('\n');
}

class FormLogsTest : public ::testing::Test {
protected:
    FormLogsTest()
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRT001', '')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRT001', 'ARDESSA TOLVENA LA FLORIDA')");
        // The doubled apostrophe is SQL for a single one, so the stored surname is O'HIGGINS. LUIS
        // ROJAS gets no enrolment or course below, which lets the RUT search prove that it leaves
        // him out.
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('12345678-9', 'O''HIGGINS', 'RIQUELME', 'BERNARDO'), ('12399999-1', 'PEREZ', 'SOTO', 'ANA'), "
                   "('12300000-5', 'ROJAS', 'VERA', 'LUIS'), ('9876543-2', 'OSORIO', 'DIAZ', 'MARTA')");
        // O'HIGGINS has two enrolments for 2026 with opposite values of tercio. The one dated
        // 2026-01-10 says SI and is the later, so it must decide the option, not the one dated
        // 2025-12-01.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, tercio) VALUES "
                   "('12345678-9', 2026, '2026-01-10', 'SI'), ('12345678-9', 2026, '2025-12-01', 'NO'), "
                   "('12399999-1', 2025, '2025-01-10', 'SI'), ('9876543-2', 2026, '2026-01-05', 'NO')");
        // PEREZ has a course in 2025 but none in 2026, the current year set below. She can be
        // found, yet counts as having no course this year.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno) VALUES ('12345678-9', 2026), ('12399999-1', 2025), "
                   "('9876543-2', 2026)");
        // Two of the three events belong to 12345678-9, so a correct filter gives a total of 2 and
        // leaves out "Retiro".
        cn.execute("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, accion_realizada) "
                   "VALUES ('ana', 'Ana', '2026-03-01', '10:00:00', '12345678-9', 'Cambio de curso'), "
                   "('ana', 'Ana', '2026-03-02', '11:00:00', '12345678-9', 'Anotación positiva'), "
                   "('ana', 'Ana', '2026-03-02', '12:00:00', '9876543-2', 'Retiro')");

        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = "2026";
        s.RutaApp = kalmeo::test::sourceDir() + "/";
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        // The window works on the same database that was just seeded, through this shared
        // connection.
        common::ConexionBD = db.shared();
        common::ConfiguraDSN("kalmeo", s.ServidorBD, db.name(), db.account().user, {});
        // Set before a test can click the print button, so previews go to the collector from the
        // first one.
        ventana.CrystalReport1.setPresenter(&presentador);
        ventana.show();
    }
    // This body runs before the members are destroyed, so the shared connection and the data
    // sources are released while the test database still exists.
    ~FormLogsTest() override
    {
        common::ConexionBD.reset();
        common::clearReportDataSources();
    }

    // Prints with the window's button and gives the report it showed.
    QString imprime()
    {
        // A test may print several times, so the click is checked by the growth of the count and
        // not by a fixed number.
        const size_t antes = presentador.vistas.size();
        ventana.Command1->click();
        EXPECT_EQ(presentador.vistas.size(), antes + 1);
        // The text comes from a new build of the control with the settings the click left in it,
        // not from the viewer that was kept.
        return textoDe(*ventana.CrystalReport1.build());
    }

    // Members are destroyed in reverse order: the window goes first, while the presenter it points
    // to, the dialogs and the database are still alive. Keep the window last.
    test::TestDatabase db{{"common", "students", "catalogs"}};
    test::ScriptedDialogs dialogs;
    Presentador presentador;
    Form_logs ventana;
};

TEST_F(FormLogsTest, AStudentWithAnApostropheIsFoundByNameAndPrintedWithOnlyTheirEvents)
{
    // Keys are sent one by one, as a user would type them, and the box turns them into capitals.
    // "O'H" then matches O'HIGGINS but not OSORIO.
    QTest::keyClicks(ventana.txt_NombreCompleto, "o'h");
    EXPECT_EQ(ventana.txt_NombreCompleto->text(), "O'H");
    ASSERT_TRUE(ventana.lst_Alumnos->isVisible());
    ASSERT_EQ(ventana.lst_Alumnos->count(), 1);
    EXPECT_EQ(ventana.lst_Alumnos->item(0)->text(), "O'HIGGINS RIQUELME BERNARDO");

    ventana.lst_Alumnos_DblClick("O'HIGGINS RIQUELME BERNARDO");
    EXPECT_EQ(ventana.txt_RutBusqueda->text(), "12345678-9");
    EXPECT_EQ(ventana.txt_NombreCompleto->text(), "O'HIGGINS RIQUELME BERNARDO");
    EXPECT_TRUE(ventana.txt_RutBusqueda->isReadOnly());
    EXPECT_TRUE(ventana.txt_NombreCompleto->isReadOnly());
    EXPECT_FALSE(ventana.lst_Alumnos->isVisible());
    EXPECT_FALSE(ventana.lst_Rut->isVisible());
    EXPECT_EQ(ventana.lst_Rut->count(), 0);

    // The latest enrolment of the year is of the scholarship third.
    ventana.lst_LostFocus();
    EXPECT_TRUE(ventana.Option2->isChecked());

    // Replaces the option that leaving the list had picked, so that the student's academic log is
    // the one printed.
    ventana.Option1->setChecked(true);
    const QString informe = imprime();
    // RutaApp ends in a slash and the report's relative path begins with a backslash, which is why
    // both stand together in the expected name.
    EXPECT_EQ(ventana.CrystalReport1.reportFileName(), kalmeo::test::sourceDir() + "/\\rpt\\log_alu.rpt");
    EXPECT_EQ(ventana.CrystalReport1.windowState(), ReportControl::Maximized);
    EXPECT_EQ(ventana.CrystalReport1.formula(1), "establo = 'Tolvena'");
    // The apostrophe is passed on undoubled inside the quoted formula, and the printed report must
    // still show the whole name.
    EXPECT_EQ(ventana.CrystalReport1.formula(2), "alumno = 'O'HIGGINS RIQUELME BERNARDO'");
    EXPECT_EQ(ventana.CrystalReport1.formula(0), "");
    EXPECT_TRUE(informe.contains("Alumno: O'HIGGINS RIQUELME BERNARDO")) << informe.toStdString();
    EXPECT_TRUE(informe.contains("Tolvena"));
    EXPECT_TRUE(informe.contains("Anotación positiva"));
    EXPECT_FALSE(informe.contains("Retiro"));
    EXPECT_TRUE(informe.contains("Total de eventos: 2"));
}

TEST_F(FormLogsTest, ATypedRutIsOneValueOfTheFilterAndNeverPartOfTheFormula)
{
    ventana.Option1->setChecked(true);
    for (const char* rut : {"x' OR '1'='1", "", "12345678-9' OR {hist_vitacora_alumno.ci_alu} <> '"}) {
        SCOPED_TRACE(rut);
        // Starts another search: it unlocks the boxes and clears both options, which is why
        // Option1 is set again in each round.
        ventana.btnOtroProfesor->click();
        ventana.txt_RutBusqueda->setText(rut);
        ventana.Option1->setChecked(true);
        // The typed text is compared as one whole value with the student's RUT. Text with quotes
        // and OR therefore equals no stored RUT, and neither does the empty one, so no event is
        // printed.
        EXPECT_TRUE(imprime().contains("Total de eventos: 0"));
    }
    // With neither option chosen the finance history prints.
    ventana.btnOtroProfesor->click();
    EXPECT_FALSE(ventana.Option1->isChecked() || ventana.Option2->isChecked());
    ventana.txt_RutBusqueda->setText("12345678-9");
    imprime();
    EXPECT_TRUE(ventana.CrystalReport1.reportFileName().endsWith("\\rpt\\log_fnza.rpt"));
    // The RUT travels as a separate field and value, so the formula text stays empty.
    EXPECT_TRUE(ventana.CrystalReport1.selectionFormula().isEmpty());
    ASSERT_EQ(ventana.CrystalReport1.selectionFilters().size(), 1);
    EXPECT_EQ(ventana.CrystalReport1.selectionFilters()[0].field.key(), "fnza_historico_log.ci_alu");
    EXPECT_EQ(ventana.CrystalReport1.selectionFilters()[0].value.toString(), "12345678-9");
}

TEST_F(FormLogsTest, SearchesListOnlyEnrolledStudents)
{
    // Three students have a RUT beginning with 123, but 12300000-5 has no course in any year, so
    // two are listed.
    ventana.txt_RutBusqueda->setText("123");
    EXPECT_TRUE(ventana.lst_Rut->isVisible());
    QStringList ruts;
    for (int i = 0; i < ventana.lst_Rut->count(); ++i)
        ruts << ventana.lst_Rut->item(i)->text();
    // Sorted here so that the check does not depend on the order in which the list was filled.
    ruts.sort();
    EXPECT_EQ(ruts, QStringList({"12345678-9", "12399999-1"}));
    ventana.txt_RutBusqueda->setText("12399999-1");
    EXPECT_EQ(ventana.lst_Rut->count(), 1);
    // 12345678-9 contains a 5 but does not begin with one: the search goes by the start of the
    // RUT, and a search without results hides the list.
    ventana.txt_RutBusqueda->setText("5");
    EXPECT_FALSE(ventana.lst_Rut->isVisible());

    // A RUT chosen from the list brings the name; the kind of events starts unchosen.
    ventana.Option2->setChecked(true);
    ventana.lst_Rut_Click("12399999-1");
    EXPECT_EQ(ventana.txt_NombreCompleto->text(), "PEREZ SOTO ANA");
    EXPECT_TRUE(ventana.txt_NombreCompleto->isReadOnly());
    EXPECT_FALSE(ventana.Option2->isChecked());
    // No enrolment this year: academic events.
    ventana.lst_LostFocus();
    EXPECT_TRUE(ventana.Option1->isChecked());

    // Found by name but without a course this year: nothing is filled and the name list stays,
    // while the RUT list goes.
    ventana.btnOtroProfesor->click();
    ventana.txt_RutBusqueda->setText("123");
    ASSERT_TRUE(ventana.lst_Rut->isVisible());
    {
        // Without the blocker, clearing the box would run a search and change the RUT list. The
        // test needs that list still visible when the name is chosen.
        const QSignalBlocker sinBusqueda(ventana.txt_RutBusqueda);
        ventana.txt_RutBusqueda->clear();
    }
    ventana.txt_NombreCompleto->setText("P");
    ASSERT_TRUE(ventana.lst_Alumnos->isVisible());
    // PEREZ has a course only in 2025, so the lookup for 2026 finds nothing to fill in. The boxes
    // keep their text and stay open for typing.
    ventana.lst_Alumnos_DblClick("PEREZ SOTO ANA");
    EXPECT_FALSE(ventana.lst_Rut->isVisible());
    EXPECT_EQ(ventana.lst_Rut->count(), 0);
    EXPECT_TRUE(ventana.txt_RutBusqueda->text().isEmpty());
    EXPECT_EQ(ventana.txt_NombreCompleto->text(), "P");
    EXPECT_TRUE(ventana.lst_Alumnos->isVisible());
    EXPECT_FALSE(ventana.txt_NombreCompleto->isReadOnly());

    // Names come in order of surnames; a % typed is a percent sign, not "anything".
    ventana.txt_NombreCompleto->setText("O");
    ASSERT_EQ(ventana.lst_Alumnos->count(), 2);
    EXPECT_EQ(ventana.lst_Alumnos->item(0)->text(), "O'HIGGINS RIQUELME BERNARDO");
    EXPECT_EQ(ventana.lst_Alumnos->item(1)->text(), "OSORIO DIAZ MARTA");
    ventana.txt_NombreCompleto->setText("%");
    EXPECT_FALSE(ventana.lst_Alumnos->isVisible());
}

// A failure of the database reaches the user as the program tells one: its Spanish advice, and what
// kind of failure it is (a change that lost to another workstation), which the load run counts.
TEST_F(FormLogsTest, UnErrorDeLaBaseSeAvisaConSuConsejoYSuClase)
{
    {
        // The failure must be in place before the text is set, because the search runs inside
        // setText.
        test::FallaSentencia falla(db.connection(), 0, {}, platform::lostTransaction());
        dialogs.expectMessage("Otro usuario modificaba los mismos datos al mismo tiempo");
        ventana.txt_RutBusqueda->setText("123");
        dialogs.verify();
    }
    // back() needs at least one message, so an empty list stops the test here.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().kind, platform::MessageKind::Conflict);
    EXPECT_EQ(dialogs.messages().back().title, "1213");
}

}  // namespace
}  // namespace kalmeo::admin
