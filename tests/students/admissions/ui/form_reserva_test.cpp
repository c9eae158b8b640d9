// "Reserva de Matrículas" offscreen on a small campus: a course loaded, the panel opened on a
// student and his state saved, and the panel refused past the deadline; the reports: the history,
// a course's list by state and the statistics, staged and printed to PDF, and the letters.

#include "students/admissions/ui/form_reserva.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

using platform::Answer;

// Each report the window starts becomes a PDF of the test's folder, with its title and template.
class ReservasEnPdf final : public platform::report::ReportControl::Presenter {
public:
    explicit ReservasEnPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}
    // The PDF number comes from the count before the append, so archivos[0] is reserva1.pdf. The
    // four lists grow together, and one index describes one report in each of them.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const auto& cr = common::CrystalReport();
        const QString pdf = carpeta_ + QStringLiteral("/reserva%1.pdf").arg(archivos.size() + 1);
        cr.exportPdf(pdf);
        archivos << pdf;
        titulos << cr.windowTitle();
        plantillas << cr.reportFileName();
        destinos << cr.destination();
    }
    // A printed report leaves its title here and no PDF, which lets a test tell the printer from
    // the screen.
    void print(const platform::report::ReportDocument&, const QString& titulo) override { impresos << titulo; }
    QStringList archivos, titulos, plantillas, impresos;
    QList<int> destinos;

private:
    QString carpeta_;
};

class FormReservaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state and the connection are saved before anything is replaced; TearDown
        // restores both, so later tests in the process see what they had.
        previo_ = common::loginState();
        previa_ = common::ConexionBD;
        common::ConexionBD = db.shared();
        auto& s = common::loginState();
        s.AnnoActual = "2026";
        s.UsuarioActual = "SECRE";
        s.CargoUsuario = "#ADM#";
        s.RutaApp = carpeta.path() + QLatin1Char('/');
        // The staging file KalTemp.mdb is read back from this rpt folder by escenario(), so the
        // folder has to exist before a report is started.
        QDir(carpeta.path()).mkpath(QStringLiteral("rpt"));
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                             db.account().user, QString());
        common::CrystalReport().setPresenter(&informes);
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                   "('110', 'Básica', '8', 2), ('010', 'Parvularia', '2', 1)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 8, 'A'), (2026, '110', 8, 'B')");
        // The deadline is the server's current date, so reservations are still open on the last
        // day itself. One test moves it into the past to close them.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', DATE_FORMAT(CURRENT_DATE, '%Y-%m-%d'), '2026')");
        // One pupil per course, A1 in 8th A and A2 in 8th B, so a listing of one letter and a
        // listing of every letter give different counts.
        for (const auto& [ci, apellido, letra] : {std::tuple{"A1", "ALVAREZ", "A"}, std::tuple{"A2", "BRAVO", "B"}}) {
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'M', 'N')",
                       {ci, apellido});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                       "VALUES (?, 2026, '110', 8, 'SI', '2026-01-10')",
                       {ci});
            // The date 1111-11-11 in fec_cam stands for "has not left this course". A real date
            // there marks a place the pupil has moved out of.
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                       "VALUES (?, 2026, '110', 8, ?, 'SI', '2026-01-10', '1111-11-11')",
                       {ci, letra});
        }
        // The window is built last because its level list is filled without any further call from
        // the tests, so the connection, login state and rows have to be in place first.
        w = std::make_unique<Form_Reserva>();
        w->show();
    }
    void TearDown() override
    {
        // The window goes first, while the connection and login state it was built on still exist.
        // The presenter is then detached before the informes member it points to is destroyed.
        w.reset();
        common::CrystalReport().setPresenter(nullptr);
        common::clearReportDataSources();
        common::ConexionBD = previa_;
        common::loginState() = previo_;
    }
    void cargaOctavo(int letra)
    {
        w->Cmb_Cod_ens->setCurrentIndex(w->Cmb_Cod_ens->findText("Básica"));
        w->Cmb_Cod_ens_Click();
        // Grades are listed from 1, so index 7 is 8th grade, the last one that num_gra_max allows
        // for this level.
        w->Cmb_Grado->setCurrentIndex(7);
        w->Cmb_Grado_Click();
        w->Cmb_Let_Cur->setCurrentIndex(letra);
        w->Cmb_Let_Cur_Click();
    }

    test::TestDatabase db;
    // cn refers into db, so db must stay declared above it. In the same way informes takes its
    // path from carpeta and must follow it.
    platform::Connection& cn = db.connection();
    QTemporaryDir carpeta;
    ReservasEnPdf informes{carpeta.path()};
    std::unique_ptr<Form_Reserva> w;

private:
    common::LoginState previo_;
    std::shared_ptr<platform::Connection> previa_;
};

TEST_F(FormReservaTest, UnaReservaDesdeElPanel)
{
    test::ScriptedDialogs dialogos;
    EXPECT_EQ(w->Cmb_Cod_ens->itemText(0), "Parvularia");
    cargaOctavo(0);  // "Todos"
    EXPECT_EQ(w->Cmb_Let_Cur->itemText(0), "Todos");
    EXPECT_EQ(w->lbl_Num_Alu->text(), "Alumnos en el curso :2");
    // Row 0 of the grid is the heading, so pupils start at row 1, and A2, the second by surname,
    // is in row 2. AbrePanel takes the same row number.
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 0), "A2");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 3), "N");

    w->AbrePanel(2);
    ASSERT_TRUE(w->Frame5->isVisibleTo(w.get()));
    EXPECT_EQ(w->Text3->text(), "A2");
    EXPECT_EQ(w->ImageCombo1->currentText(), "No Confirmado");
    // The course selection is locked while the panel is open, so the list cannot change under the
    // pupil being edited.
    EXPECT_FALSE(w->Frame1->isEnabled());
    w->ImageCombo1->setCurrentIndex(1);
    w->Text1->setText("vuelve");
    dialogos.expectMessageExact("Los datos han sido grabados satisfactoriamente");
    w->Command3_Click();
    // Checks that the expected message really appeared; without this call here, a silent save
    // would be noticed later than the checks that depend on it.
    dialogos.verify();
    EXPECT_FALSE(w->Frame5->isVisibleTo(w.get()));
    // The grid row changes from "N" to "S" without the course being loaded again.
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 3), "S");
    // One string covers both tables: the state and observation in matriculas, and the target
    // course in hist_reservas. The pupil is in the last grade of 110, so the history holds grade 1
    // of 310 and not a grade 9. With no history row the join returns nothing and the comparison
    // fails.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', m.reserva, m.obs_res, h.cod_ens_reserva, h.num_gra_reserva) FROM matriculas m "
                        "JOIN hist_reservas h ON h.run_alu = m.ci_alu WHERE m.ci_alu = 'A2'")
                  .toString(),
              "1|vuelve|310|1");
}

TEST_F(FormReservaTest, PasadoElPlazoElPanelNoAbre)
{
    test::ScriptedDialogs dialogos;
    // The date is changed after the window was built, so the test also requires the deadline to be
    // read later than construction.
    cn.execute("UPDATE cfg SET valor = '2000-01-01' WHERE param = 'GEN_RES_MAT_READY'");
    cargaOctavo(1);  // "A"
    EXPECT_EQ(w->lbl_Num_Alu->text(), "Alumnos en el curso :1");
    dialogos.expectMessageExact("No se pueden realizar reservas, el plazo termino el 2000-01-01");
    w->AbrePanel(1);
    dialogos.verify();
    EXPECT_FALSE(w->Frame5->isVisibleTo(w.get()));
    // A refused opening must leave the course selection enabled, otherwise the window would be
    // locked with no panel to close.
    EXPECT_TRUE(w->Frame1->isEnabled());
}


// The report fixture: 8th grade A holds ALVAREZ (not confirmed), CARO (renounced; a comma in
// his surname, an apostrophe in the observation) and DURAN, who moved to B; 8th grade B holds
// BRAVO (reserved) and ESPINOZA (state 0); kinder A holds one unconfirmed child.
class ReportesReservaTest : public FormReservaTest {
protected:
    void SetUp() override
    {
        // The base set-up already builds the window and the pupils A1 and A2; what follows adds to
        // those rows, and the tests load courses afterwards.
        FormReservaTest::SetUp();
        cn.execute("UPDATE codigos_ensenanza SET cod_des = IF(cod_ens = '110', 'B', 'K')");
        cn.execute("UPDATE matriculas SET reserva = 1, obs_res = 'vuelve' WHERE ci_alu = 'A2'");
        // Each entry gives the id, surname, grade, letter, reservation state and observation.
        // State 1 is reserved, 2 renounced and 0 not confirmed, the same as A1, whose state is not
        // set at all.
        const std::tuple<const char*, const char*, int, const char*, QVariant, const char*> mas[] = {
            {"A3", "CARO, DIAZ", 8, "A", 2, "O'Higgins, sí"},
            {"A4", "DURAN", 8, "A", 1, ""},
            {"A5", "ESPINOZA", 8, "B", 0, ""},
            {"K1", "FUENTES", 2, "A", 0, ""},
        };
        for (const auto& [ci, apellido, grado, letra, reserva, obs] : mas) {
            // The first letter of the id chooses the level: K1 goes to kinder, the A ids to
            // Básica.
            const QString codEns = QString::fromLatin1(ci).startsWith('K') ? QStringLiteral("010") : QStringLiteral("110");
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'M', 'N')",
                       {ci, QString::fromUtf8(apellido)});
            // NULLIF stores an empty observation as NULL, which is how a pupil without one is
            // represented in the table.
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, reserva, obs_res) "
                       "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', ?, NULLIF(?, ''))",
                       {ci, codEns, grado, reserva, QString::fromUtf8(obs)});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                       "VALUES (?, 2026, ?, ?, ?, 'SI', '2026-01-10', '1111-11-11')",
                       {ci, codEns, grado, letra});
        }
        // DURAN left 8th A for 8th B: only his current place counts.
        cn.execute("UPDATE alu_x_cur SET fec_cam = '2026-04-01' WHERE ci_alu = 'A4'");
        // DURAN now has two rows for the same year, and the one in A is closed by its date.
        // Counting both would make him appear twice in a listing of every letter, giving 6 pupils
        // instead of 5.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                   "VALUES ('A4', 2026, '110', 8, 'B', 'SI', '2026-04-01', '1111-11-11')");
        // Switches the window to its reports side with a real click, so the connected handlers
        // run. The letters test has to switch back.
        w->Option1_1->click();
    }
    // Opens the staging file the last report was built from, so a test can compare the stored rows
    // apart from how the template prints them.
    platform::Rows escenario(const QString& sql)
    {
        platform::ScratchDb base(carpeta.path() + QStringLiteral("/rpt/KalTemp.mdb"));
        return base.query(sql);
    }
    // An index past the end gives an empty path instead of a crash, so a report that did not start
    // shows up as a failed text check.
    QString pdf(int i) { return test::pdfText(informes.archivos.value(i)); }
};

TEST_F(ReportesReservaTest, EstadisticaPorCursoEnLaListaElArchivoYElInforme)
{
    test::ScriptedDialogs dialogos;
    EXPECT_TRUE(w->cmd_Ver->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Command2->isEnabled());
    w->OptOptEst->setChecked(true);
    w->OptOptEst_Click();
    EXPECT_FALSE(w->cmd_Ver->isVisibleTo(w.get()));
    // Kinder by its short name; unconfirmed counts as without; DURAN only in B, where he is now.
    const char* esperadas[][5] = {{" K A", "1", "1", "0", "0"}, {" 8 A - B", "2", "1", "0", "1"}, {" 8 B - B", "3", "1", "2", "0"}};
    // The heading plus three courses. The columns are the course, its pupils, those without
    // reservation, those reserved and those who renounced; 8th B reads 3, 1, 2, 0 for ESPINOZA
    // against BRAVO and DURAN.
    ASSERT_EQ(w->MSHFlexGrid1->rows(), 4);
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(w->MSHFlexGrid1->textMatrix(f + 1, c), QString::fromUtf8(esperadas[f][c])) << f << "," << c;
    ASSERT_TRUE(w->BtnGenRep->isEnabled());

    w->BtnGenRep->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(informes.plantillas[0].endsWith("reservas_est.rpt"));
    EXPECT_EQ(informes.titulos[0], QStringLiteral("Estadística de Reservas"));
    // Sorting by rowid returns the rows in the order they were staged, which has to be the order
    // of the grid.
    const platform::Rows est = escenario(QStringLiteral("SELECT C1, C2, C3, C4, C5 FROM RESERVAS_Est ORDER BY rowid"));
    ASSERT_EQ(est.rows.size(), 3u);
    EXPECT_EQ(est.rows[2], (QVariantList{QStringLiteral(" 8 B - B"), 3, 1, 2, 0}));
    const QString texto = pdf(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Colegio Brisa"))) << texto.toStdString();
    // The gaps between cells in extracted PDF text are not fixed, so the pattern accepts any run
    // of blanks.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("8\\s*B\\s*-\\s*B\\s+3\\s+1\\s+2\\s+0")))) << texto.toStdString();
    // The total adds the three courses: 1+2+3 = 6 pupils, 1+1+1 = 3 without, 0+0+2 = 2 reserved
    // and 0+1+0 = 1 renounced.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total\\s+6\\s+3\\s+2\\s+1")))) << texto.toStdString();

    // "Impresora" sends it to the printer instead of the screen.
    w->OptDesImp->setChecked(true);
    w->BtnGenRep->click();
    EXPECT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.impresos, QStringList{QStringLiteral("Estadística de Reservas")});
}

TEST_F(ReportesReservaTest, UnCursoSeEscenificaComoSeListaYElEstadoEligeLasFilas)
{
    test::ScriptedDialogs dialogos;
    w->OptOptUno->setChecked(true);
    w->OptOptUno_Click();
    ASSERT_TRUE(w->opt_Scon->isVisibleTo(w.get()));
    ASSERT_TRUE(w->frame_curso->isVisibleTo(w.get()));
    // No state chosen: the course is not loaded.
    dialogos.expectMessageExact("Debe seleccionar una opción");
    // The three lists are filled as usual, but the last step is refused for lack of a state, so
    // there is nothing to report and the button stays disabled.
    cargaOctavo(0);
    dialogos.verify();
    EXPECT_FALSE(w->BtnGenRep->isEnabled());

    w->opt_Todos->setChecked(true);
    // The course has to be chosen again, because selecting a state does not repeat the load that
    // was refused.
    cargaOctavo(0);
    EXPECT_EQ(w->lbl_Num_Alu->text(), "Total de resultados :5");
    EXPECT_TRUE(w->Command2->isEnabled());
    w->BtnGenRep->click();
    const platform::Rows filas = escenario(QStringLiteral("SELECT C1, C2, C3, C4, C5, C6, C7 FROM RESERVAS ORDER BY rowid"));
    ASSERT_EQ(filas.rows.size(), 5u);
    // Commas and double blanks out of the name; the apostrophe kept; an empty cell is NULL.
    EXPECT_EQ(filas.rows[2], (QVariantList{QStringLiteral("A3"), QStringLiteral("CARO DIAZ M N"), QVariant(), QStringLiteral("R"),
                                           QStringLiteral("O'Higgins, sí"), QStringLiteral("2"), QStringLiteral("2026-01-10")}));
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(informes.plantillas[0].endsWith("reservas.rpt"));
    EXPECT_TRUE(pdf(0).contains(QStringLiteral("8 Todos")));
    for (const char* apellido : {"ALVAREZ", "BRAVO", "CARO DIAZ", "DURAN", "ESPINOZA"})
        EXPECT_TRUE(pdf(0).contains(QString::fromLatin1(apellido))) << apellido;

    // The state chosen after the listing picks the staged rows: "Reserva" the "S" ones, "Renuncia"
    // the "N" and "R" ones.
    const std::pair<QRadioButton*, QStringList> casos[] = {
        {w->opt_Cres, {QStringLiteral("BRAVO"), QStringLiteral("DURAN")}},
        {w->opt_Sres, {QStringLiteral("ALVAREZ"), QStringLiteral("CARO DIAZ"), QStringLiteral("ESPINOZA")}},
    };
    const QStringList todos{QStringLiteral("ALVAREZ"), QStringLiteral("BRAVO"), QStringLiteral("CARO DIAZ"),
                            QStringLiteral("DURAN"), QStringLiteral("ESPINOZA")};
    // The course is not loaded again between turns: each report is staged from the same listing,
    // filtered by the state chosen at that moment.
    for (const auto& [opcion, nombres] : casos) {
        opcion->setChecked(true);
        w->BtnGenRep->click();
        const QString texto = pdf(static_cast<int>(informes.archivos.size()) - 1);
        // Compares presence with expectation for all five surnames, so a pupil who should have
        // been left out fails the test just as a missing one does.
        for (const QString& n : todos)
            EXPECT_EQ(texto.contains(n), nombres.contains(n)) << opcion->text().toStdString() << " " << n.toStdString();
    }
}

TEST_F(ReportesReservaTest, UnArchivoQueNoSePuedeHacerNoDaInforme)
{
    test::ScriptedDialogs dialogos;
    w->OptOptEst->setChecked(true);
    w->OptOptEst_Click();
    // A plain file takes the place of the rpt folder, so the staging file cannot be created
    // beneath it. rmdir removes just an empty folder, which holds here because no report has run
    // yet.
    QDir(carpeta.path()).rmdir(QStringLiteral("rpt"));
    QFile archivo(carpeta.path() + QStringLiteral("/rpt"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    dialogos.expectMessage("No se pudo preparar el archivo del reporte");
    w->BtnGenRep->click();
    dialogos.verify();
    EXPECT_TRUE(informes.archivos.isEmpty());
}

TEST_F(ReportesReservaTest, CartasALasFamiliasSinConfirmar)
{
    test::ScriptedDialogs dialogos;
    // Leaves the reports side chosen by the fixture and goes to the letters, where printing waits
    // until a course is loaded.
    w->Option1_0->click();
    EXPECT_FALSE(w->Command2->isEnabled());
    cargaOctavo(0);  // every letter
    w->Command2->click();
    cargaOctavo(1);  // "A"
    w->Command2->click();
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_EQ(informes.titulos[0], QStringLiteral("Cartas Alumnos No Reservados, No Matriculados."));
    EXPECT_TRUE(informes.plantillas[0].endsWith("cartasinreserva.rpt"));
    const QString todos = pdf(0), letraA = pdf(1);
    EXPECT_TRUE(todos.contains(QStringLiteral("N ALVAREZ M"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("N ESPINOZA M")));
    EXPECT_TRUE(todos.contains(QStringLiteral("2027")));
    // Pages are separated by form feeds, and a trailing one does not open a new page: "a\fb" gives
    // 1 + 1 = 2, and "a\fb\f" gives 2 + 1 - 1 = 2.
    EXPECT_EQ(todos.count(QLatin1Char('\f')) + 1 - (todos.endsWith(QLatin1Char('\f')) ? 1 : 0), 2) << "one page per family";
    for (const char* otro : {"BRAVO", "CARO", "DURAN", "FUENTES"})
        EXPECT_FALSE(todos.contains(QString::fromLatin1(otro))) << otro;
    EXPECT_TRUE(letraA.contains(QStringLiteral("N ALVAREZ M")));
    // ESPINOZA is unconfirmed too, but in 8th B, so the letter filter is what keeps him out.
    EXPECT_FALSE(letraA.contains(QStringLiteral("ESPINOZA")));
}

}  // namespace
}  // namespace kalmeo::students
