// The early-end, register-remarks and withdrawal-remarks windows driven offscreen on a small campus
// of this calendar year.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/informes.h"
#include "students/enrolment/ui/busqueda_alumno_ui.h"
#include "students/enrolment/ui/form_observacion_registro.h"
#include "students/enrolment/ui/form_observacion_retiro.h"
#include "students/enrolment/ui/form_terminoant.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Each report the window starts is written as a PDF.
class RetiroEnPdf final : public platform::report::ReportControl::Presenter {
public:
    // Keeps a reference to the report control without owning it, so the control must outlive this
    // presenter.
    RetiroEnPdf(platform::report::ReportControl& cr, QString ruta) : cr_(cr), ruta_(std::move(ruta)) {}
    // The viewer handed over is dropped unused when the call returns; the PDF is exported from the
    // control itself. A second preview would export to the same path, so tests check veces to know
    // how many reports were started.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        cr_.exportPdf(ruta_);
        ++veces;
    }
    // Does nothing and leaves veces alone, so a report sent to print instead of preview would show
    // up as a missing count.
    void print(const platform::report::ReportDocument&, const QString&) override {}
    int veces = 0;

private:
    platform::report::ReportControl& cr_;
    QString ruta_;
};

// Gives the windows a small campus in a test database. The windows take their year, paths and
// connection from process-wide state, so SetUp replaces that state and TearDown puts it back, or
// later tests would run on these values. Two students cover both cases: ANA is active and LEO is
// withdrawn.
class ObservacionesVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must be taken before the fields below are overwritten, otherwise TearDown would
        // restore this test's own values.
        previo_ = common::loginState();
        auto& s = common::loginState();
        s.AnnoActual = QString::number(anno);
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // The report gets its data through a named source, so that name has to point at the same
        // test database as the windows' connection.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                             db.account().user, QString());
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('110', 'Básica')");
        c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1', 'Colegio San José')");
        c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        alumno("10000001-1", "ROJAS", "DIAZ", "ANA", "SI", "SI");
        // The apostrophe checks that searches and the report cope with a quote inside a name.
        alumno("10000003-3", "O'NEILL", "PAZ", "LEO", "NO", "NO");
    }
    // Runs before the fixture's members are destroyed, so the saved state and the database still
    // exist here. The global connection is released so that it doesn't outlast the test database
    // object.
    void TearDown() override
    {
        common::clearReportDataSources();
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    // The two flags go to different tables: mat_activo to matriculas and curso_activo to
    // alu_x_cur. They are separate because the windows can tell them apart, as the end of the
    // early-end test shows.
    void alumno(const char* run, const char* pat, const char* mat, const char* nom, const char* mat_activo,
                const char* curso_activo)
    {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                  {QString(run), QString(pat), QString(mat), QString(nom)});
        // The withdrawal date is filled in for active students too. A date alone must therefore
        // not make a student count as withdrawn.
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, cod_ens, num_gra, fec_mat, fec_retiro) "
                  "VALUES (?, ?, ?, '110', 3, ?, ?)",
                  {QString(run), anno, QString(mat_activo), QDate(anno, 1, 5), QDate(anno, 6, 1)});
        // Both students share course 110, grade 3, letter A. The update that changes nothing lets
        // the second insert pass instead of failing on the duplicate key.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (?, '110', 3, 'A') "
                  "ON DUPLICATE KEY UPDATE let_cur = let_cur",
                  {anno});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, ?, '110', 3, 'A', ?)",
                  {QString(run), anno, QString(curso_activo)});
    }
    // Repeats the round because handling one event can queue another. It doesn't wait for work due
    // later.
    static void procesa()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Returns the texts in list order, whether or not the list is on screen, so visibility needs
    // its own check.
    static QStringList items(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    // Read once per test, so the seeded rows and the login year agree even if the year changes
    // meanwhile.
    const int anno = QDate::currentDate().year();
    test::TestDatabase db;
    // Must stay declared after db, since members are initialised in declaration order and this one
    // refers into it.
    platform::Connection& c = db.connection();
    test::ScriptedDialogs dialogs;

private:
    common::LoginState previo_;
};

TEST_F(ObservacionesVentanas, RegisterRemarksPickAStudentAndAssignRefusingWithoutOne)
{
    Form_observacion_registro w;
    w.show();
    EXPECT_FALSE(w.cb_ubicacion->isVisibleTo(&w)) << "QRB001 shows no site";
    dialogs.expectMessage("Debe elegir un alumno");
    w.Command1->click();
    dialogs.verify();

    // Real key presses are sent, so the change to upper case while typing is tested as well. The
    // list is read after the pending events have run.
    QTest::keyClicks(w.busqueda->txt_NombreCompleto, "ro");
    procesa();
    EXPECT_EQ(w.busqueda->txt_NombreCompleto->text(), "RO");
    ASSERT_EQ(items(w.busqueda->lst_Alumnos), QStringList{"ROJAS DIAZ ANA"});
    // Picking a name fills in the RUN and locks the name box until another person is asked for.
    w.busqueda->eligeNombre("ROJAS DIAZ ANA");
    EXPECT_EQ(w.busqueda->txt_RutBusqueda->text(), "10000001-1");
    EXPECT_TRUE(w.busqueda->txt_NombreCompleto->isReadOnly());
    // Of 55 typed characters 50 are kept, and the later query checks that the same 50 reach
    // alu_x_cur.
    QTest::keyClicks(w.txt_observacion, QString(55, 'x'));
    EXPECT_EQ(w.txt_observacion->toPlainText().size(), 50);
    dialogs.expectMessageExact(QString::fromUtf8("La observación fue agregada satisfactoriamente."));
    w.Command1->click();
    dialogs.verify();
    EXPECT_EQ(c.scalar("SELECT observaciones FROM alu_x_cur WHERE ci_alu = '10000001-1'").toString(), QString(50, 'x'));
    // Starting over unlocks the name box and clears the remark, so it can't be carried to the next
    // student.
    w.btnOtroProfesor->click();
    EXPECT_FALSE(w.busqueda->txt_NombreCompleto->isReadOnly());
    EXPECT_TRUE(w.txt_observacion->toPlainText().isEmpty());
}

TEST_F(ObservacionesVentanas, WithdrawalRemarksOpenWithNameAndRunAndPrintTheReport)
{
    QTemporaryDir dir;
    Form_observacion_retiro w;
    // Declared after the window because it refers to the window's report control, and so is
    // destroyed first.
    RetiroEnPdf pdf(w.cr_obs, dir.filePath("retiro.pdf"));
    w.cr_obs.setPresenter(&pdf);
    w.show();
    dialogs.expectMessage("Debe elegir un alumno retirado");
    w.Command1->click();
    dialogs.verify();

    // As the withdrawal step opens it: the name, then the RUN.
    w.busqueda->txt_NombreCompleto->setText("O'NEILL PAZ LEO");
    w.busqueda->txt_RutBusqueda->setText("10000003-3");
    procesa();
    EXPECT_EQ(items(w.busqueda->lst_Rut), QStringList{"10000003-3"});
    EXPECT_TRUE(w.busqueda->lst_Rut->isVisibleTo(&w));
    QTest::keyClicks(w.busqueda->txt_RutBusqueda, "x");  // the active student is never listed
    // This is the start of ANA's RUN. She is active, so the list must be empty although the number
    // matches a student.
    w.busqueda->txt_RutBusqueda->setText("10000001");
    procesa();
    EXPECT_TRUE(items(w.busqueda->lst_Rut).isEmpty());
    // The full RUN in the box is enough to print; no list entry is picked.
    w.busqueda->txt_RutBusqueda->setText("10000003-3");
    w.Command1->click();
    procesa();
    // Stops here if no report was started, since there would be no PDF to read.
    ASSERT_EQ(pdf.veces, 1);
    const QString texto = test::pdfText(dir.filePath("retiro.pdf"));
    // The report puts the names before the surnames, the reverse of the search box.
    EXPECT_TRUE(texto.contains("LEO O'NEILL PAZ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Educación General Básica"))) << texto.toStdString();
    // June 1 is the fec_retiro seeded for the student.
    EXPECT_TRUE(texto.contains(QDate(anno, 6, 1).toString("dd/MM/yyyy"))) << texto.toStdString();
}

TEST_F(ObservacionesVentanas, EarlyEndRecordsOnTheChosenStudentAndSaysWhenNothingChanged)
{
    Form_terminoant w;
    w.show();
    w.busqueda->txt_NombreCompleto->setText("ROJ");
    procesa();
    ASSERT_EQ(items(w.busqueda->lst_Alumnos), QStringList{"ROJAS DIAZ ANA"});
    w.busqueda->eligeNombre("ROJAS DIAZ ANA");
    EXPECT_EQ(w.txt_estado_alu->text(), "ACTIVO");
    EXPECT_TRUE(w.cmb_aceptar->isEnabled());
    w.txt_motivo->setText("TRASLADO");
    w.cb_fecha->setDate(QDate(anno, 7, 1));
    // The window asks before recording, so the Yes must be scripted before the click.
    dialogs.expectMessage(QString::fromUtf8("tradato"), platform::Answer::Yes);
    w.cmb_aceptar->click();
    dialogs.verify();
    EXPECT_EQ(c.scalar("SELECT razon_termino FROM alu_x_cur WHERE ci_alu = '10000001-1'").toString(), "TRASLADO");
    EXPECT_EQ(common::LargoCaja(w.txt_motivo), 20);

    // The withdrawn student cannot be found by this search, and a cancel that changes nothing says so.
    w.cmb_cambia->click();
    // Changing student disables accepting until someone is chosen again.
    EXPECT_FALSE(w.cmb_aceptar->isEnabled());
    w.busqueda->txt_RutBusqueda->setText("10000003");
    procesa();
    EXPECT_TRUE(items(w.busqueda->lst_Rut).isEmpty());
    // Only the course row changes; ANA's matriculas row still says SI, which sets her apart from
    // LEO. She can still be chosen by RUN, and the window shows RETIRADO from alu_x_cur.
    c.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '10000001-1'");
    w.busqueda->txt_RutBusqueda->setText("10000001");
    procesa();
    w.busqueda->eligeRut("10000001-1");
    EXPECT_EQ(w.txt_estado_alu->text(), "RETIRADO");
    // Two messages are scripted in order: the question, answered Yes, and then the notice that
    // nothing was recorded.
    dialogs.expectMessage("tratado", platform::Answer::Yes).expectMessage(QString::fromUtf8("no se registró nada"));
    w.cmb_cancelar->click();
    dialogs.verify();
}

}  // namespace
}  // namespace kalmeo::students
