// The demo campus's course overview as set-up leaves it (its rows, then the averages export computed
// again from the grades): 1º B of secondary previewed for the final grades, each subject's average
// beside its grades and the merged sciences. With KALMEO_CAPTURAS naming a folder, the window is
// saved there as a picture and the preview as a PDF, to be looked at.

#include "academic/demo.h"
#include "reports/ui/form_infonotas.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"
#include "support/source_tree.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace kalmeo::reports {
namespace {

class PanoramaAPdf final : public platform::report::ReportControl::Presenter {
public:
    // Registering here means that the object must be alive when the report is started; the
    // destructor leaves the control with no presenter.
    explicit PanoramaAPdf(QString carpeta) : carpeta_(std::move(carpeta)) { common::CrystalReport().setPresenter(this); }
    ~PanoramaAPdf() override { common::CrystalReport().setPresenter(nullptr); }
    // The viewer is discarded and the report exported from the shared control instead, so nothing
    // opens on the screen.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        archivos << carpeta_ + QStringLiteral("/panorama%1.pdf").arg(archivos.size() + 1);
        common::CrystalReport().exportPdf(archivos.back());
    }
    // A print adds no file, so the later count of one also proves that the report went to the
    // screen.
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    QString carpeta_;
};

TEST(PanoramaDemo, FirstBsFinalOverviewShowsTheAveragesItsGradesGive)
{
    test::TestDatabase db;
    db.loadDemoData();
    // This runs on the rows just loaded: the averages are worked out from their grades.
    academic::CargaDemoAcademica(db.connection());

    QTemporaryDir carpeta;
    QDir().mkpath(carpeta.filePath(QStringLiteral("rpt")));
    for (const char* p : {"pan_cur_basica", "pan_cur_1ros_2dos_medios", "pan_cur_3ros_4tos_medios"})
        QFile::copy(test::sourceDir() + QStringLiteral("/rpt/%1.krpt").arg(QLatin1String(p)),
                    carpeta.filePath(QStringLiteral("rpt/%1.krpt").arg(QLatin1String(p))));
    auto& s = common::loginState();
    // A copy, because s refers to the shared state that the next line clears.
    const common::LoginState anterior = s;
    s = common::LoginState{};
    s.UsuarioActual = QStringLiteral("ADMIN");
    s.CargoUsuario = QStringLiteral("#ADM#");
    s.AnnoActual = QStringLiteral("2026");
    s.RutaApp = carpeta.path() + QLatin1Char('/');
    common::ConexionBD = db.shared();
    test::ScriptedDialogs dialogs;
    {
        Form_InfoNotas w;
        BloqueSelectores& b = *w.selectores;
        // The ASSERT leaves this lambda and not the test, so a text that is not found is reported
        // and the later steps still run.
        const auto elige = [](QComboBox* c, const QString& texto) {
            const int i = c->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            c->setCurrentIndex(i);
        };
        // cb_agno_Click is not called by hand here; the next line checks that the teaching types
        // are listed all the same.
        elige(b.cb_agno, QStringLiteral("2026"));
        ASSERT_GE(b.Cmb_Cod_ens->count(), 1);
        // The type is matched by part of its name. The loop does not stop at a match, so with
        // several the last one stays chosen.
        for (int i = 0; i < b.Cmb_Cod_ens->count(); ++i)
            if (b.Cmb_Cod_ens->itemText(i).contains(QStringLiteral("MEDIA")))
                b.Cmb_Cod_ens->setCurrentIndex(i);
        b.Cmb_Cod_ens_Click();
        elige(b.Cmb_Grado, QStringLiteral("1"));
        b.Cmb_Grado_Click();
        elige(b.Cmb_Let_Cur, QStringLiteral("B"));
        b.Cmb_Let_Cur_Click();
        elige(b.Cmd_Per, QStringLiteral("ANUAL"));
        // The period comes last, once the course is complete, and the matrix has to be built
        // before the report can be started from it.
        ASSERT_TRUE(w.Cmd_Per_Click());
        // Constanza's row of final grades: each subject's as its grades give it, the merged sciences
        // and her average.
        QStringList fila;
        // From column 1, as column 0 identifies the student. The headings are compared with the
        // figures, so the order of the subjects is fixed as well.
        for (int c = 1; c < w.MSFlexGrid1->cols(); ++c)
            fila << w.MSFlexGrid1->textMatrix(0, c) + QLatin1Char('=') + w.MSFlexGrid1->textMatrix(1, c);
        // 6,1 for the merged sciences differs from the 5,9 that the mean of 6,4, 5,5 and 5,8 would
        // give, so do not work it out from the neighbouring cells.
        EXPECT_EQ(fila.join(QStringLiteral(" | ")),
                  QStringLiteral("LENGUA CASTELLANA Y COMUNICACIÓN=5,6 | BIOLOGÍA=6,4 | QUÍMICA=5,5 | FÍSICA=5,8 | "
                                 "CIENCIAS NATURALES=6,1 | Prom.=5,9"));
        const QString capturas = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (!capturas.isEmpty()) {
            // A window that was not shown has no useful size yet; the hint is widened to at least
            // 1100 by 500 before it is drawn.
            w.resize(w.sizeHint().expandedTo(QSize(1100, 500)));
            w.grab().save(QDir(capturas).filePath(QStringLiteral("panorama_1B.png")));
        }
        PanoramaAPdf pdf(carpeta.path());
        // One course, to the screen: this pair of options leads to a single call of preview().
        w.OptOptUno->setChecked(true);
        w.OptDesPan->setChecked(true);
        w.BtnGenRep_Click();
        ASSERT_EQ(pdf.archivos.size(), 1);
        if (!capturas.isEmpty()) {
            // An existing file would make the copy fail, so the earlier one goes first.
            QFile::remove(QDir(capturas).filePath(QStringLiteral("panorama_1B.pdf")));
            QFile::copy(pdf.archivos.front(), QDir(capturas).filePath(QStringLiteral("panorama_1B.pdf")));
        }
        const QString texto = test::pdfText(pdf.archivos.front());
        EXPECT_TRUE(texto.contains(QStringLiteral("GALAZ"))) << texto.toStdString();
        // The same 6,4 as in the grid's biology column, which shows that the figure reached the
        // printed page.
        EXPECT_TRUE(texto.contains(QStringLiteral("6,4"))) << texto.toStdString();
    }
    dialogs.verify();
    // By now the block above has destroyed the window and the presenter, so neither outlives the
    // connection.
    common::ConexionBD.reset();
    s = anterior;
}

}  // namespace
}  // namespace kalmeo::reports
