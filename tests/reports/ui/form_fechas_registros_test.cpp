// FormFechas beside the report cards, driven as a user would: each mode's frame, a menu item chosen
// while the window is open, lists that empty when a choice has no course, the statistics' run that
// refuses a second one, and the registers rendered to PDF.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/report/report_viewer.h"
#include "reports/modos_fechas.h"
#include "reports/ui/form_fechas.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kalmeo::reports {
namespace {

// Each report the control starts goes to a PDF of the folder; `alPresentar` runs first.
class RegistrosAPdf final : public platform::report::ReportControl::Presenter {
public:
    // The control keeps a bare pointer to the presenter, so this object registers itself here and
    // takes itself out when destroyed.
    explicit RegistrosAPdf(QString carpeta) : carpeta_(std::move(carpeta)) { common::CrystalReport().setPresenter(this); }
    ~RegistrosAPdf() override { common::CrystalReport().setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        // The hook runs while the window's own handler is still waiting for the report, which lets
        // a test act in the middle of a run.
        if (alPresentar)
            alPresentar();
        // The number comes from the list before the new name is added, so the first file is
        // registro1.pdf. The export then writes the shared control's report to the name just
        // added; the viewer itself is dropped.
        archivos << carpeta_ + QStringLiteral("/registro%1.pdf").arg(archivos.size() + 1);
        common::CrystalReport().exportPdf(archivos.back());
    }
    void print(const platform::report::ReportDocument&, const QString&) override { ++impresos; }
    QStringList archivos;
    int impresos = 0;
    std::function<void()> alPresentar;

private:
    QString carpeta_;
};

// Records the windows the frame asks to open, and gives back a window of its own for each.
class AbreVentanasFechas final : public common::WindowOpener {
public:
    // Installing this opener returns the one in place before, which the destructor puts back.
    AbreVentanasFechas() : anterior_(common::setWindowOpener(this)) {}
    ~AbreVentanasFechas() override { common::setWindowOpener(anterior_); }
    void registerWindow(const QString&, common::WindowFactory) override {}
    // The entry is the name, a slash and the mode; without a mode it ends in the slash. The caller
    // gets a bare pointer: the window stays owned here, and a test closes it by resetting ultima.
    // Opening another window destroys the previous one.
    QWidget* openWindow(const QString& name, const common::OpenOptions& options) override
    {
        abiertas << name + QLatin1Char('/') + options.mode.value_or(QString());
        ultima = std::make_unique<QWidget>();
        return ultima.get();
    }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
    QStringList abiertas;
    std::unique_ptr<QWidget> ultima;

private:
    common::WindowOpener* anterior_;
};

// A logged-in administrator of the working year on a fresh campus database, the reports' data
// source pointing at it and every report written to PDF.
class RegistrosVentanaBase : public ::testing::Test {
protected:
    // pdf takes its folder from carpeta, so carpeta has to stay declared before it.
    explicit RegistrosVentanaBase(const QString& anno) : pdf(carpeta.path())
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = anno;
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.RutaApp = carpeta.path() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // The reports reach the database through a named data source, not through the shared
        // connection, so it is pointed at this test's database as well.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, QString());
    }
    ~RegistrosVentanaBase() override
    {
        // The connection and the data source are dropped while db still exists. The login state
        // goes back to its defaults, not to a saved copy.
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = common::LoginState{};
    }

    // Opens the window the way the menu does. It is shown because isVisible on a frame is true
    // just when its window is visible too; a refused window comes back as null.
    std::unique_ptr<FormFechas> abre(const QString& modo)
    {
        auto w = std::unique_ptr<FormFechas>(
            static_cast<FormFechas*>(FormFechas::Abre({QStringLiteral("FormFechas"), modo, QString()})));
        if (w)
            w->show();
        return w;
    }
    // activated is emitted by hand, as setting the index from code does not do it. This way the
    // window's own connections run, and the tests need not name the handlers.
    static void elige(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Gives an empty text when no report was made, so a check on its contents fails instead of
    // reading from an empty list.
    QString ultimoPdf() const { return pdf.archivos.isEmpty() ? QString() : test::pdfText(pdf.archivos.last()); }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    RegistrosAPdf pdf;
};

// Three students of grade 1, in courses A and B: one enrolled before the school year and still
// active, one withdrawn on 20 April, one admitted on 10 April. The registers are told apart by
// these dates.
class FormFechasRegistrosTest : public RegistrosVentanaBase {
protected:
    FormFechasRegistrosTest() : RegistrosVentanaBase(QStringLiteral("2024"))
    {
        auto& c = db.connection();
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRD001', ''), ('PerEscIni', '2024-03-01', '2024')");
        // The director and the sub-director have different names, so the printed signature shows
        // which of the two was used.
        c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir, "
                  "nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub) VALUES ('1-1', 'COLEGIO BRISA', 'LOS ANDES 1', 'MAIPU', "
                  "'ANA', 'DIAZ', 'ROA', 'LUIS', 'MORA', 'PEÑA')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES "
                  "('996', 'Otros Tipos (Pre Kinder)', 1, 'pk'), ('010', 'Educación Parvularia', 2, 'K'), "
                  "('110', 'Educación General Básica', 3, 'EB'), ('310', 'Educación Media H/C niños y jóvenes', 4, 'EM')");
        c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA'), ('2', 'TARDE')");
        // Básica has three courses in two grades and pre-kinder has one. Type 010 has none, which
        // is what the tests of the emptied lists rely on.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2024, '110', 1, 'A', '1'), "
                  "(2024, '110', 1, 'B', '1'), (2024, '110', 2, 'A', '1'), (2024, '996', 1, 'A', '1')");
        struct Alumno {
            const char *ci, *paterno, *nombre, *sexo, *num, *retiro, *activo, *letra, *alta;
        };
        const Alumno alumnos[] = {
            {"1-9", "ARAYA", "SOFIA", "2", "00001", "1111-11-11", "SI", "A", "2024-02-20"},
            {"2-7", "BRAVO", "TOMAS", "1", "00002", "2024-04-20", "NO", "A", "2024-02-21"},
            {"3-5", "CORTES", "EVA", "2", "00003", "1111-11-11", "SI", "B", "2024-04-10"},
        };
        for (const Alumno& a : alumnos) {
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu, sex_alu) VALUES (?, ?, ?, ?)",
                      {a.ci, a.paterno, a.nombre, a.sexo});
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, num_mat, fec_mat, fec_retiro, activo_alu, "
                      "confirmado) VALUES (?, 2024, '110', 1, ?, ?, ?, ?, 'SI')",
                      {a.ci, a.num, a.alta, a.retiro, a.activo});
            // Dates written year first compare as text in calendar order. 2024-04-10 is later than
            // the start and is kept as the day of entry; 2024-02-20 is earlier, so that student
            // enters on 2024-03-01.
            const bool alta = QString::fromLatin1(a.alta) > "2024-03-01";
            // fec_mat starts as NULL, the state that the window's repair is expected to mend.
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, "
                      "fec_cam, cambio, activo_alu) VALUES (?, 2024, '110', 1, ?, NULL, ?, ?, '1111-11-11', 'NO', ?)",
                      {a.ci, a.letra, alta ? a.alta : "2024-03-01", a.alta, a.activo});
        }
    }
    // Returns the frames that are really on screen, in the order of the frame table. A frame the
    // window does not have is skipped.
    static QStringList visibles(const FormFechas& w)
    {
        QStringList v;
        for (const QString& f : FramesFormFechas())
            if (auto* frame = w.findChild<QWidget*>(f); frame && frame->isVisible())
                v << f;
        return v;
    }
};

// Runs through the table of modes, so a mode added there is checked without a change here.
TEST_F(FormFechasRegistrosTest, EachModeShowsItsFrameAloneAndTheLoadRepairsTheDates)
{
    for (const ModoFormFechas& m : ModosFormFechas()) {
        if (m.modo == QLatin1String("notas"))
            continue;  // the report-card frame has tests of its own
        // Adds the mode to any failure message, since the same lines run for all of them.
        SCOPED_TRACE(m.modo.toStdString());
        auto w = abre(m.modo);
        ASSERT_TRUE(w);
        EXPECT_EQ(visibles(*w), QStringList{m.frame});
        EXPECT_EQ(w->findChild<QGroupBox*>(m.frame)->title(), m.tituloFrame);
        // A mode without a title of its own takes the window's general one.
        EXPECT_EQ(w->windowTitle(), m.tituloVentana.isEmpty() ? QString::fromUtf8("Selección de Meses") : m.tituloVentana);
    }
    auto w = abre("cartola");
    EXPECT_FALSE(w->Chk_Rut->isHidden());
    EXPECT_EQ(w->Combo_agno_cartola->currentText(), "2024");
    EXPECT_TRUE(abre("cartola_rifa_ent")->Chk_Rut->isHidden());

    // A mode differing only in case prepares no frame; the closing repair runs all the same.
    db.connection().execute("UPDATE alu_x_cur SET fec_mat = NULL");
    auto otro = abre("Cartola");
    ASSERT_TRUE(otro);
    EXPECT_TRUE(visibles(*otro).isEmpty());
    // The dates were emptied just before this opening, because the earlier ones had already
    // repaired them. Two of the three rows have a date again.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM alu_x_cur WHERE fec_mat IS NOT NULL").toInt(), 2);
    dialogs.verify();
}

// A second menu choice reaches the window already open, through abreModo. Admissions and
// withdrawals share a frame and change its title, while enrolments switch to another.
TEST_F(FormFechasRegistrosTest, AMenuItemChosenWhileOpenPreparesItsFrame)
{
    auto w = abre("registroaltas");
    EXPECT_EQ(w->Frame_Fechas->title(), "Registro de Altas");
    w->abreModo("registrobajas");
    EXPECT_EQ(w->modo(), "registrobajas");
    EXPECT_EQ(w->Frame_Fechas->title(), "Registro de Bajas");
    w->abreModo("registromatriculas");
    EXPECT_EQ(visibles(*w), QStringList{"frame_reg_matriculas"});
    // The register's own button works in the mode on display.
    elige(w->cmb_mod_reg, QString::fromUtf8("Educación General Básica"));
    w->dtp_reg_matriculas->setDate(QDate(2024, 12, 31));
    // Pressed after two changes of mode, so the button has to follow the current mode and not the
    // one the window was opened in.
    w->btn_rep_regmatriculas->click();
    EXPECT_EQ(pdf.archivos.size(), 1);
    // Pre-kinder is listed with kinder: the register does not offer it.
    EXPECT_EQ(w->cmb_mod_reg->findText("Otros Tipos (Pre Kinder)"), -1);
    dialogs.verify();
}

TEST_F(FormFechasRegistrosTest, ChoicesWithoutCoursesEmptyTheListsSoNothingOldIsLaunched)
{
    auto w = abre("cartola");
    elige(w->cmb_modalidad, QString::fromUtf8("Educación General Básica"));
    EXPECT_EQ(w->lst_cursos->count(), 3);
    // A course is selected before the type changes; if the list kept it, the button would print a
    // course of the former type.
    w->lst_cursos->item(0)->setSelected(true);
    elige(w->cmb_modalidad, QString::fromUtf8("Educación Parvularia"));  // no course in 2024
    EXPECT_EQ(w->lst_cursos->count(), 0);
    dialogs.expectMessageExact("Faltan opciones por seleccionar");
    w->btn_rep_cursos->click();
    EXPECT_TRUE(pdf.archivos.isEmpty());

    auto e = abre("Estadmat");
    EXPECT_EQ(e->cmb_mod_emat->itemText(e->cmb_mod_emat->count() - 1), "Todas");
    elige(e->cmb_mod_emat, QString::fromUtf8("Educación General Básica"));
    // This list holds grades, where the one above holds courses: 1 A and 1 B are a single entry
    // here.
    EXPECT_EQ(e->lst_emat->count(), 2);  // grades 1 and 2
    elige(e->cmb_mod_emat, QString::fromUtf8("Educación Parvularia"));
    EXPECT_EQ(e->lst_emat->count(), 0);
    // Month and shift are filled in, which leaves the empty list of levels as the missing option
    // behind the message.
    elige(e->cmb_mes_emat, "Abril");
    elige(e->cmb_jor_emat, "Todas");
    dialogs.expectMessageExact("Faltan opciones por selecionar");
    e->btn_rep_emat->click();
    EXPECT_TRUE(pdf.archivos.isEmpty());
    dialogs.verify();
}

// The second run is tried from inside the first, at the moment its report is presented.
TEST_F(FormFechasRegistrosTest, StatisticsRunRefusesASecondRunAndShowsItsRowsInOrder)
{
    auto w = abre("Estadmat");
    elige(w->cmb_mes_emat, "Abril");
    elige(w->cmb_jor_emat, "Todas");
    elige(w->cmb_mod_emat, QString::fromUtf8("Educación General Básica"));
    w->lst_emat->item(0)->setSelected(true);
    // Starts as true, so the check below also fails if the hook never ran.
    bool habilitado = true;
    pdf.alPresentar = [&] {
        habilitado = w->btn_rep_emat->isEnabled();
        // The handler is called directly because click does nothing on a disabled button. The
        // handler therefore has to refuse by itself, beyond the button being disabled.
        w->btn_rep_emat_Click();  // a second run while the first shows its report
    };
    w->btn_rep_emat->click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    EXPECT_FALSE(habilitado);
    EXPECT_TRUE(w->btn_rep_emat->isEnabled());
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("ESTADISTICAS DE MATRÍCULA MES DE ABRIL AÑO 2024"))) << texto.toStdString();
    // indexOf gives -1 for a text that is not there. With a at 0 or more and each position above
    // the one before, all four are found and in order. The search minds capitals, so TOTALES does
    // not match inside Subtotales.
    const qsizetype a = texto.indexOf(QString::fromUtf8("1ºA")), b = texto.indexOf(QString::fromUtf8("1ºB")),
                    sub = texto.indexOf("Subtotales"), tot = texto.indexOf("TOTALES");
    EXPECT_TRUE(a >= 0 && a < b && b < sub && sub < tot) << texto.toStdString();
    dialogs.verify();
}

TEST_F(FormFechasRegistrosTest, TheAdmissionsRegisterPrintsItsRowsUnderTheSchoolHeader)
{
    auto w = abre("registroaltas");
    elige(w->cmb_mod_cambiocurso, QString::fromUtf8("Educación General Básica"));
    elige(w->Cmb_Mes_ini, "Marzo");
    // The last month cannot come before the first: once March is chosen, the second list begins
    // there. The first month is therefore chosen before the last.
    EXPECT_EQ(w->Cmb_Mes_fin->itemText(0), "Marzo");
    elige(w->Cmb_Mes_fin, "Abril");
    w->Btn_gen_reportes->click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("COLEGIO BRISA"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("REGISTRO DE ALTAS DE LA MATRÍCULA EDUCACIÓN GENERAL BÁSICA")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("CORTES")) << texto.toStdString();  // admitted on 10 April
    EXPECT_FALSE(texto.contains("ARAYA"));                           // on the school-year start
    EXPECT_TRUE(texto.contains(QString::fromUtf8("LUIS MORA PEÑA")));  // QRD001 signs with the sub-director
    // The preparation marks all three students of the type, including those that the register then
    // leaves out.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM alu_x_cur WHERE ens = '110'").toInt(), 3);
    dialogs.verify();
}

// One failing statement has to undo the ones before it, so no half-prepared rows are left for a
// later report.
TEST_F(FormFechasRegistrosTest, APreparationThatFailsIsToldLeavesNothingAndStartsNoReport)
{
    // The parents' names can no longer be written: the third statement of the preparation fails.
    db.connection().execute("ALTER TABLE postulantes DROP COLUMN nom_mad_alu");
    auto w = abre("registrobajas");
    elige(w->cmb_mod_cambiocurso, QString::fromUtf8("Educación General Básica"));
    elige(w->Cmb_Mes_ini, "Abril");
    elige(w->Cmb_Mes_fin, "Abril");
    // The expected text is the name of the dropped column, so the database's own error has to
    // reach the user.
    dialogs.expectMessage("nom_mad_alu");
    w->Btn_gen_reportes->click();
    dialogs.verify();
    EXPECT_TRUE(pdf.archivos.isEmpty());
    // Rows where ens is NULL are not counted either, since NULL <> '' is not true in SQL. Zero
    // means that no mark of the earlier statements stayed.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM alu_x_cur WHERE ens <> ''").toInt(), 0);
    // The window must be usable again after the failure, not just after a finished run.
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(FormFechasRegistrosTest, TheNewStudentsFrameWaitsForTheWindowItOpened)
{
    // Declared before the window, so it is installed when the button asks for one and is destroyed
    // after the window.
    AbreVentanasFechas ventanas;
    auto w = abre("matnuevos");
    w->btn_ace_mat_nuevo->click();
    EXPECT_EQ(ventanas.abiertas, QStringList{"Form_proc_Cursos/mat"});
    EXPECT_FALSE(w->isEnabled());
    // Destroying the opened window stands for the user closing it, and that alone has to enable
    // the frame again.
    ventanas.ultima.reset();
    EXPECT_TRUE(w->isEnabled());
    w->Opt_mat_nuevos[1]->setChecked(true);
    w->btn_ace_mat_nuevo->click();
    // The entry ends in the slash because this window is opened without a mode.
    EXPECT_EQ(ventanas.abiertas.last(), "Form_MatriReserv2/");
    dialogs.verify();
}

// The demo campus: each register, a course statement and the statistics from their frames.
class FormFechasDemoRegistros : public RegistrosVentanaBase {
protected:
    // The demo data is loaded after the base has set up the login state and the connection, and
    // before a test opens a window.
    FormFechasDemoRegistros() : RegistrosVentanaBase(QStringLiteral("2026")) { db.loadDemoData(); }
};

TEST_F(FormFechasDemoRegistros, EveryRegisterOfTheDemoYearListsItsStudents)
{
    {
        auto w = abre("registromatriculas");
        elige(w->cmb_mod_reg, "KINDER");
        w->dtp_reg_matriculas->setDate(QDate(2026, 12, 31));
        w->btn_rep_regmatriculas->click();
        const QString t = ultimoPdf();
        EXPECT_TRUE(t.contains("REYES") && t.contains("SALAS")) << t.toStdString();  // pre-kinder with kinder
        // Preparing the register also writes the father's full name into postulantes, surnames
        // first.
        EXPECT_EQ(db.connection().scalar("SELECT nom_pad_alu FROM postulantes WHERE ci_alu = '25470001-0'").toString(),
                  "REYES LAGOS MANUEL ANTONIO");
    }
    // These three modes share one frame and its controls, so a mode, a type and a student expected
    // in the register are enough to describe a case.
    struct Caso {
        const char *modo, *tipo, *alumno;
    };
    const Caso casos[] = {{"registroaltas", "ENSEÑANZA BÁSICA", "TAPIA"},
                          {"registrobajas", "ENSEÑANZA MEDIA H-C", "URRUTIA"},
                          {"cambiocurso", "ENSEÑANZA BÁSICA", "YÁÑEZ"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        auto w = abre(c.modo);
        elige(w->cmb_mod_cambiocurso, QString::fromUtf8(c.tipo));
        elige(w->Cmb_Mes_ini, "Marzo");
        elige(w->Cmb_Mes_fin, "Diciembre");
        // The list of files keeps growing through the test, so each case is compared with the
        // count just before its own press.
        const qsizetype antes = pdf.archivos.size();
        w->Btn_gen_reportes->click();
        ASSERT_EQ(pdf.archivos.size(), antes + 1);
        EXPECT_TRUE(ultimoPdf().contains(QString::fromUtf8(c.alumno))) << ultimoPdf().toStdString();
    }
    {
        auto w = abre("cartola");
        elige(w->cmb_modalidad, QString::fromUtf8("ENSEÑANZA BÁSICA"));
        const auto encontrados = w->lst_cursos->findItems("3 R", Qt::MatchExactly);
        // Exactly one match is required before front() is used.
        ASSERT_EQ(encontrados.size(), 1);
        encontrados.front()->setSelected(true);
        w->btn_rep_cursos->click();
        EXPECT_TRUE(ultimoPdf().contains("TAPIA")) << ultimoPdf().toStdString();
    }
    {
        auto w = abre("Estadmat");
        elige(w->cmb_mes_emat, "Mayo");
        elige(w->cmb_jor_emat, "Todas");
        elige(w->cmb_mod_emat, QString::fromUtf8("ENSEÑANZA BÁSICA"));
        w->chk_todos_emat->setChecked(true);
        // setChecked does not emit clicked, so the handler that selects all the levels is called
        // here.
        w->chk_todos_emat_Click();
        w->btn_rep_emat->click();
        EXPECT_TRUE(ultimoPdf().contains(QString::fromUtf8("3ºS"))) << ultimoPdf().toStdString();
    }
    dialogs.verify();
}

}  // namespace
}  // namespace kalmeo::reports
