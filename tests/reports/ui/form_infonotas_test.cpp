// The course overview window offscreen: a period builds and saves the matrix; "Todos" reports every
// course of the teaching types at list positions 1 and 2, each with its own rows and the chosen period;
// the demo campus's 1º B as set-up leaves it.

#include "reports/ui/form_infonotas.h"

#include "academic/courses/demo.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "common/ui/informes.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kalmeo::reports {
namespace {

// What each report started saw: its title formula and the students of the scratch tables; each is
// also written to a PDF of the folder, when one is given.
class PanoramaCapturado final : public platform::report::ReportControl::Presenter {
public:
    explicit PanoramaCapturado(QString base, QString carpetaPdf = {})
        : base_(std::move(base)), carpetaPdf_(std::move(carpetaPdf))
    {
        // The report control is shared by the whole program, so this object must exist before the
        // report is started. The destructor sets the presenter to null rather than to an earlier
        // one, so two of these must not overlap.
        common::CrystalReport().setPresenter(this);
    }
    ~PanoramaCapturado() override { common::CrystalReport().setPresenter(nullptr); }
    // The viewer is dropped unopened when the call returns. What gets recorded is read from the
    // report control and the scratch database while the report is being delivered.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        if (!carpetaPdf_.isEmpty()) {
            // The number is taken before the append, so the first preview writes panorama1.pdf and
            // the second panorama2.pdf.
            pdfs << carpetaPdf_ + QStringLiteral("/panorama%1.pdf").arg(pdfs.size() + 1);
            common::CrystalReport().exportPdf(pdfs.back());
        }
        QString titulo;
        // The title is found by its text, not by a fixed slot: slots 0 to 9 are searched, and the
        // last formula starting with "Titulo" wins. With none, the entry starts with " | ".
        for (int s = 0; s < 10; ++s)
            if (common::CrystalReport().formula(s).startsWith(QLatin1String("Titulo")))
                titulo = common::CrystalReport().formula(s);
        // The scratch tables are read here, during the preview, so the entry holds the rows of
        // this report before a following course can replace them.
        platform::ScratchDb scratch(base_ + QStringLiteral("/KalTemp.mdb"));
        QStringList alumnos;
        for (const QVariantList& fila : scratch.query(QStringLiteral("SELECT C1 FROM PAN_CUR1")).rows)
            alumnos << fila.at(0).toString();
        informes << titulo + QStringLiteral(" | ") + alumnos.join(QLatin1Char(','));
    }
    // A report sent to the printer leaves no trace in either list, so a wrong destination shows up
    // as a missing entry.
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList informes;
    QStringList pdfs;

private:
    QString base_;
    QString carpetaPdf_;
};

// The overview's templates in the program folder `carpeta` stands for.
void copiaPlantillasPanorama(const QTemporaryDir& carpeta)
{
    // QFile::copy creates no folders, so "rpt" has to exist before the templates are copied into
    // it.
    QDir().mkpath(carpeta.filePath(QStringLiteral("rpt")));
    for (const char* p : {"pan_cur_basica", "pan_cur_1ros_2dos_medios", "pan_cur_3ros_4tos_medios"})
        QFile::copy(test::sourceDir() + QStringLiteral("/rpt/%1.krpt").arg(QLatin1String(p)),
                    carpeta.filePath(QStringLiteral("rpt/%1.krpt").arg(QLatin1String(p))));
}

// Grade 1 of the teaching type and letter of 2026, chosen in the selectors as a user would.
void eligeCurso(BloqueSelectores& s, const QString& ensenanza, const QString& letra)
{
    // A failed ASSERT returns from this lambda alone: the failure is recorded, the combo keeps its
    // index and the steps after it still run.
    const auto elige = [](QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << c->objectName().toStdString() << ": " << texto.toStdString();
        c->setCurrentIndex(i);
    };
    // The order is from the widest choice to the narrowest. Each handler is called by hand before
    // the next combo is searched, so that findText looks in the list as that handler leaves it.
    s.cb_agno->setCurrentText(QStringLiteral("2026"));
    s.cb_agno_Click();
    elige(s.Cmb_Cod_ens, ensenanza);
    s.Cmb_Cod_ens_Click();
    elige(s.Cmb_Grado, QStringLiteral("1"));
    s.Cmb_Grado_Click();
    elige(s.Cmb_Let_Cur, letra);
    s.Cmb_Let_Cur_Click();
}

// Four courses of one student each, whose surname carries the teaching type and letter of the
// course ("ALUMNO 310B"). A row that turns up under the wrong course can so be told by its name
// alone.
class FormInfoNotasTest : public ::testing::Test {
protected:
    FormInfoNotasTest()
    {
        copiaPlantillasPanorama(carpeta);
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("ADMIN");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2026");
        s.RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = db.shared();
        auto& c = db.connection();
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                  "('010', 'KINDER', '1', 1), ('110', 'Educación Básica', '1', 2), "
                  "('310', 'Educación Media H/C niños y jóvenes', '1', 3)");
        c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES ('1', 'Colegio O''Higgins', 'Calle 1', 'Ñuñoa')");
        c.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0001', 'LENGUAJE')");
        // Teaching type, letter and the student's RUN; the grade is 1 throughout.
        const char* const cursos[][3] = {{"010", "A", "10000000-0"}, {"110", "A", "11111111-1"},
                                         {"310", "A", "22222222-2"}, {"310", "B", "33333333-3"}};
        for (const auto& k : cursos) {
            const QString codEns = QString::fromLatin1(k[0]), letra = QString::fromLatin1(k[1]), run = QString::fromLatin1(k[2]);
            c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, ?, 1, ?)", {codEns, letra});
            // The subject belongs to the type and grade, not to the letter, so 310 brings the same
            // row twice, for A and for B. IGNORE lets the repeated row pass without an error.
            c.execute("INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi) VALUES (?, 1, '0001', 1, 'LENGUAJE', 1)",
                      {codEns});
            c.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                      "VALUES ('1-9', ?, 1, ?, 2026, '0001', 1)",
                      {codEns, letra});
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'X', 'Y')",
                      {run, QStringLiteral("ALUMNO ") + codEns + letra});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2026, ?, 1, ?, 'SI')",
                      {run, codEns, letra});
            // The second semester alone gets an average. The tests therefore choose that period,
            // and 5.5 in the grid or workbook can come from no other column.
            c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p2) "
                      "VALUES (?, 2026, ?, 1, ?, '0001', 1, 5.5)",
                      {run, codEns, letra});
        }
    }
    // This body runs before the members are destroyed, so the program lets go of the connection
    // while the test database still exists.
    ~FormInfoNotasTest() override { common::ConexionBD.reset(); }

    // A text that is not in the list gives index -1, which clears the choice without failing here.
    // The tests assert on the Cmd_Per_Click that follows.
    static void elige(QComboBox* combo, const QString& texto) { combo->setCurrentIndex(combo->findText(texto)); }

    QTemporaryDir carpeta;
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
};

TEST_F(FormInfoNotasTest, PeriodBuildsTheMatrixAndAllCoursesReportTheirOwnRows)
{
    Form_InfoNotas w;
    BloqueSelectores& s = *w.selectores;
    eligeCurso(s, QStringLiteral("Educación Media H/C niños y jóvenes"), QStringLiteral("B"));
    // The prompt builds nothing.
    dialogs.expectMessageExact(QStringLiteral("Debe seleccionar un Período"));
    // eligeCurso leaves the period alone, so the combo still stands on its prompt. The message has
    // to be queued before this call, which raises it.
    EXPECT_FALSE(w.Cmd_Per_Click());
    elige(s.Cmd_Per, QStringLiteral("SEGUNDO SEMESTRE"));
    ASSERT_TRUE(w.Cmd_Per_Click());
    // Row 0 holds the headings, so the first student is in row 1. Column 0 joins the RUN, two
    // spaces and the names; the subjects start at column 1, with a decimal comma.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 0), QStringLiteral("33333333-3  ALUMNO 310B X Y"));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 1), QStringLiteral("5,5"));
    EXPECT_TRUE(w.BtnGenRep->isEnabled());

    PanoramaCapturado capturado(carpeta.path());
    w.OptOptTod->setChecked(true);
    w.BtnGenRep_Click();
    // The comparison fixes the order too: 110 A, then 310 A and 310 B. The period was chosen once,
    // before the run, and must still be in the third title.
    EXPECT_EQ(capturado.informes, QStringList({
                                      "Titulo = 'PANORAMA DE CURSO SEGUNDO SEMESTRE 2026' | ALUMNO 110A X Y",
                                      "Titulo = 'PANORAMA DE CURSO SEGUNDO SEMESTRE 2026' | ALUMNO 310A X Y",
                                      "Titulo = 'PANORAMA DE CURSO SEGUNDO SEMESTRE 2026' | ALUMNO 310B X Y",
                                  }));
    dialogs.verify();
}

TEST_F(FormInfoNotasTest, TheGridGoesToAWorkbookAndAYearChangeEmptiesIt)
{
    // Qt's standard locations now point to its test folders, so a workbook written to one of them
    // does not land among the user's own documents.
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    // This stands in for the desktop: the path is kept and true is returned, with no program
    // started.
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    Form_InfoNotas w;
    BloqueSelectores& s = *w.selectores;
    eligeCurso(s, QStringLiteral("Educación Media H/C niños y jóvenes"), QStringLiteral("A"));
    elige(s.Cmd_Per, QStringLiteral("SEGUNDO SEMESTRE"));
    ASSERT_TRUE(w.Cmd_Per_Click());
    ASSERT_TRUE(w.cmd_exportar_excel->isEnabled());

    w.cmd_exportar_excel->click();
    // The hook holds a reference to the local list, so it is taken out before the assertions,
    // which can leave the test early.
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    // The cells are already in memory; removing the workbook before they are checked leaves no
    // file behind when a check fails.
    QFile::remove(abiertos[0]);
    // Cells are keyed by row and column from 1, so grid cell (1, 0) is sheet cell {2, 1}. Presence
    // is checked first because at() throws on a missing key.
    ASSERT_TRUE(celdas.count({2, 1}) && celdas.count({2, 2}) && celdas.count({1, 2}));
    EXPECT_EQ(celdas.at({1, 2}).valor, QStringLiteral("LENGUAJE"));
    EXPECT_EQ(celdas.at({2, 1}).valor, QStringLiteral("22222222-2  ALUMNO 310A X Y"));
    EXPECT_EQ(celdas.at({2, 2}).tipo, QStringLiteral("n"));
    EXPECT_EQ(celdas.at({2, 2}).valor.toDouble(), 5.5);

    // The year box losing focus with its year unchanged (a click elsewhere, the block disabled by a
    // build) keeps the chosen period and the grid; a typed year that is no year: a message, both kept.
    emit s.cb_agno->lineEdit()->editingFinished();
    EXPECT_EQ(s.Cmd_Per->currentText(), QStringLiteral("SEGUNDO SEMESTRE"));
    s.cb_agno->lineEdit()->setText(QStringLiteral("20x6"));
    dialogs.expectMessage(QStringLiteral("no es válido"));
    // setText does not emit editingFinished, which comes from Enter or the loss of focus, so the
    // test emits it.
    emit s.cb_agno->lineEdit()->editingFinished();
    EXPECT_EQ(s.Cmd_Per->currentText(), QStringLiteral("SEGUNDO SEMESTRE"));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 0), QStringLiteral("22222222-2  ALUMNO 310A X Y"));

    // Another year typed: its periods from the prompt on, the grid emptied.
    s.cb_agno->setCurrentText(QStringLiteral("2025"));
    emit s.cb_agno->lineEdit()->editingFinished();
    EXPECT_EQ(s.Cmd_Per->currentText(), QStringLiteral("Seleccione Período"));
    // The prompt and three periods, though the data holds no course of 2025: the list does not
    // depend on there being one.
    EXPECT_EQ(s.Cmd_Per->count(), 4);
    // Either form of empty is accepted: headings alone, or a blank first row. The row count is
    // tested first so that row 1 is not read when it does not exist.
    EXPECT_TRUE(w.MSFlexGrid1->rows() < 2 || w.MSFlexGrid1->textMatrix(1, 0).isEmpty());
    dialogs.verify();
}

// The demo campus's course overview as set-up leaves it (its rows, then the averages export computed
// again from the grades): 1º B of secondary previewed for the final grades. With KALMEO_CAPTURAS
// naming a folder, the window is saved there as a picture and the preview as a PDF, to be looked at.
TEST(PanoramaDemo, FirstBsFinalOverviewShowsTheAveragesItsGradesGive)
{
    test::TestDatabase db;
    db.loadDemoData();
    // The demo rows must be loaded first, as the averages are computed from the grades among them.
    academic::CargaDemoAcademica(db.connection());

    QTemporaryDir carpeta;
    copiaPlantillasPanorama(carpeta);
    auto& s = common::loginState();
    // s is a reference to the program's state, so the earlier values are copied before s is
    // overwritten and put back at the end.
    const common::LoginState anterior = s;
    s = common::LoginState{};
    s.UsuarioActual = QStringLiteral("ADMIN");
    s.CargoUsuario = QStringLiteral("#ADM#");
    s.AnnoActual = QStringLiteral("2026");
    s.RutaApp = carpeta.path() + QLatin1Char('/');
    common::ConexionBD = db.shared();
    test::ScriptedDialogs dialogs;
    {
        // The inner block destroys the window and the presenter before the connection is dropped
        // and the login state restored.
        Form_InfoNotas w;
        BloqueSelectores& b = *w.selectores;
        eligeCurso(b, QStringLiteral("ENSEÑANZA MEDIA H-C"), QStringLiteral("B"));
        b.Cmd_Per->setCurrentIndex(b.Cmd_Per->findText(QStringLiteral("ANUAL")));
        ASSERT_TRUE(w.Cmd_Per_Click());
        // Constanza's row of final grades: each subject's as its grades give it, the merged sciences
        // and her average.
        QStringList fila;
        // Column 0 is the student, so the row is read from 1. Pairing heading and value makes a
        // missing, extra or moved column fail as well as a wrong figure.
        for (int c = 1; c < w.MSFlexGrid1->cols(); ++c)
            fila << w.MSFlexGrid1->textMatrix(0, c) + QLatin1Char('=') + w.MSFlexGrid1->textMatrix(1, c);
        // The merged figure is not the mean of the cells beside it: (6,4 + 5,5 + 5,8) / 3 gives
        // 5,9, not 6,1. It cannot be checked from this row alone.
        EXPECT_EQ(fila.join(QStringLiteral(" | ")),
                  QStringLiteral("LENGUA CASTELLANA Y COMUNICACIÓN=5,6 | BIOLOGÍA=6,4 | QUÍMICA=5,5 | FÍSICA=5,8 | "
                                 "CIENCIAS NATURALES=6,1 | Prom.=5,9"));
        const QString capturas = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (!capturas.isEmpty()) {
            // The window is never shown, so it is given a size before the grab: its own hint, but
            // at least 1100 by 500.
            w.resize(w.sizeHint().expandedTo(QSize(1100, 500)));
            w.grab().save(QDir(capturas).filePath(QStringLiteral("panorama_1B.png")));
        }
        // The same folder serves as the place of the scratch database and as the destination of
        // the PDF.
        PanoramaCapturado pdf(carpeta.path(), carpeta.path());
        w.OptOptUno->setChecked(true);
        w.OptDesPan->setChecked(true);
        w.BtnGenRep_Click();
        ASSERT_EQ(pdf.pdfs.size(), 1);
        if (!capturas.isEmpty()) {
            // QFile::copy does not overwrite, so the picture folder's PDF of an earlier run is
            // removed first.
            QFile::remove(QDir(capturas).filePath(QStringLiteral("panorama_1B.pdf")));
            QFile::copy(pdf.pdfs.front(), QDir(capturas).filePath(QStringLiteral("panorama_1B.pdf")));
        }
        const QString texto = test::pdfText(pdf.pdfs.front());
        EXPECT_TRUE(texto.contains(QStringLiteral("GALAZ"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("6,4"))) << texto.toStdString();
    }
    dialogs.verify();
    common::ConexionBD.reset();
    s = anterior;
}

}  // namespace
}  // namespace kalmeo::reports
