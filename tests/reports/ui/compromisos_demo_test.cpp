// The demo campus and its database of the year before (as scripts/run makes them): a commitment
// sheet for one student and for a course, a teacher's commitment, and the level-test grid with its
// three reports, each rendered as the report engine renders it.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "menu/modos.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "reports/ui/form_comprom_apo.h"
#include "reports/ui/form_comprom_docu.h"
#include "reports/ui/form_estpnivel.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// Stands in for the screen and the printer: preview and print both end in toma, which builds the
// shared report again and keeps its template name and first-page text. The two lists grow
// together, so the same index in both refers to one report.
class HojasDemo final : public platform::report::ReportControl::Presenter {
public:
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { toma(); }
    void print(const platform::report::ReportDocument&, const QString&) override { toma(); }
    void toma()
    {
        const auto& cr = common::CrystalReport();
        // Keeps what follows the last backslash, so the expectations don't depend on the temporary
        // folder.
        plantillas << cr.reportFileName().section(QLatin1Char('\\'), -1);
        textos.push_back(cr.build()->pageTexts(0).join(QLatin1Char('\n')));
    }
    QStringList plantillas, textos;
};

class CompromisosDemo : public ::testing::Test {
protected:
    // Sets up global state that the windows share: login data, both connections, the report
    // control and the INI file. It must be complete before a test creates a window.
    CompromisosDemo() : anterior({}, QStringLiteral("kt_cdemo2025"))
    {
        actual.loadDemoData();
        anterior.loadDemoData(true);
        // A copy, taken before the assignments below, so that the destructor can put the earlier
        // login state back.
        guardado = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = actual.shared();
        common::ConexionAnnoAnterior = anterior.openAnother();
        common::CrystalReport().setConnectionSource([this] { return actual.shared(); });
        common::CrystalReport().setPresenter(&hojas);
        const QString ini = platform::systemFilePath(QStringLiteral("KALMEO.INI"));
        platform::writeProfileString(ini, QStringLiteral("Servidor"), QStringLiteral("IP"), actual.account().server);
        // This is the name given to the previous year's database, kt_cdemo2025, without its year.
        platform::writeProfileString(ini, QStringLiteral("Servidor"), QStringLiteral("Base de Datos"), QStringLiteral("kt_cdemo"));
    }
    // The body runs before the members are destroyed, so the report control lets go of hojas, and
    // the global connections are released, while hojas and both databases still exist.
    ~CompromisosDemo() override
    {
        common::CrystalReport().setPresenter(nullptr);
        common::ConexionBD.reset();
        common::ConexionAnnoAnterior.reset();
        common::loginState() = guardado;
    }

    test::TestDatabase actual;
    test::TestDatabase anterior;
    QTemporaryDir carpeta;
    common::LoginState guardado;
    HojasDemo hojas;
};

// The three blocks share hojas, so the report counts add up: 1 for the student, 3 for the course,
// 1 for the teacher and 3 for the level test, giving 1, 4, 5 and 8. A report added in one block
// shifts the later counts and indexes.
TEST_F(CompromisosDemo, SheetsForAStudentACourseAndATeacherAndTheLevelTestReports)
{
    test::ScriptedDialogs cajas;
    {
        Form_Comprom_Apo w;
        w.txt_nom_alu->setText(QStringLiteral("ARAYA"));
        const auto items = w.lst_nom_alu->findItems(QStringLiteral("23456781-0"), Qt::MatchStartsWith);
        ASSERT_FALSE(items.isEmpty());
        // The handler is called directly and receives no item, so the row has to be made current
        // first.
        w.lst_nom_alu->setCurrentItem(items.front());
        w.lst_nom_alu_DblClick();
        EXPECT_EQ(w.LblReligion->text(), QStringLiteral("MB"));
        EXPECT_EQ(w.Lblasistencia->text(), QStringLiteral("95"));
        w.BtnGenRep_Click();
        ASSERT_EQ(hojas.plantillas.size(), 1);
        EXPECT_EQ(hojas.plantillas[0], QStringLiteral("comprom_apo.rpt"));
        EXPECT_TRUE(hojas.textos[0].contains(QStringLiteral("ARAYA"))) << hojas.textos[0].toStdString();
        EXPECT_TRUE(hojas.textos[0].contains(QStringLiteral("6,5"))) << hojas.textos[0].toStdString();

        // setChecked does not emit clicked, so the click handler is called by hand. The same
        // pattern follows for modality and grade, each handled before the next box is set.
        w.OptOptCur->setChecked(true);
        w.OptOptCur_Click();
        w.CmbModalidad->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
        w.CmbModalidad_Click();
        w.Cmb_Grado->setCurrentText(QStringLiteral("1"));
        w.Cmb_Grado_Click();
        w.Cmb_Let_Cur->setCurrentText(QStringLiteral("A"));
        w.BtnGenRep->setEnabled(true);
        w.BtnGenRep_Click();
        // The three students of 1º A with grades of 2025: one sheet each, no message.
        EXPECT_EQ(hojas.plantillas.size(), 4);
    }
    {
        Form_Comprom_Docu w;
        w.txt_nom_asi_prof->setText(QStringLiteral("SOTO"));
        ASSERT_GT(w.lst_nom_asi_prof->count(), 0);
        w.lst_nom_asi_prof->setCurrentRow(0);
        w.lst_nom_asi_prof_DblClick();
        ASSERT_GT(w.cmb_asig_impart->count(), 0);
        w.cmb_asig_impart->setCurrentIndex(0);
        w.cmb_asig_impart_Click();
        w.cmb_Periodo_Prof->setCurrentIndex(w.cmb_Periodo_Prof->count() - 1);  // ANUAL
        w.cmb_Periodo_Prof_Click();
        // Teacher, subject and period have been chosen by now, and together they must be enough to
        // enable the button.
        ASSERT_TRUE(w.btn_gen_reporte->isEnabled());
        w.btn_gen_reporte_Click();
        ASSERT_EQ(hojas.plantillas.size(), 5);
        EXPECT_EQ(hojas.plantillas.back(), QStringLiteral("Comprom_Doc.rpt"));
        EXPECT_TRUE(hojas.textos.back().contains(QStringLiteral("1ºA"))) << hojas.textos.back().toStdString();
    }
    {
        // The mode is set before the window is constructed, and goes back to its defaults at the
        // end of the block because it is global.
        menu::modos().ModoRendimiento = QStringLiteral("rendimientocurso");
        Form_Estpnivel w;
        // The newest year first: the demo has next year's enrolments already.
        EXPECT_EQ(w.Combo_agno->currentText(), QStringLiteral("2027"));
        w.Combo_agno->setCurrentText(QStringLiteral("2026"));
        w.cmb_mod_rendcurso->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
        w.cmb_mod_rendcurso_Click();
        w.lst_niveles_rendcurso->item(0)->setSelected(true);
        w.cmb_per_rendcurso->setCurrentIndex(0);
        w.cmb_per_rendcurso_Click();
        ASSERT_EQ(w.NumSubsectores, 2);
        // The sum is 27.1 and the mean 5.42, shown with one decimal and a comma.
        EXPECT_EQ(w.grd_rendcurso->textMatrix(1, 3), QStringLiteral("5,4"));  // (6,2 + 4,8 + 5,5 + 3,9 + 6,7) / 5
        // The order here fixes the indexes checked below: Option1 gives report 5, Option3 report 6
        // and Option2 report 7.
        for (QRadioButton* opcion : {w.Option1, w.Option3, w.Option2}) {
            opcion->setChecked(true);
            w.Btn_gen_Rep_Rendcurso_Click();
        }
        ASSERT_EQ(hojas.plantillas.size(), 8);
        EXPECT_EQ(hojas.plantillas[5], QStringLiteral("estpnivel.rpt"));
        EXPECT_EQ(hojas.plantillas[6], QStringLiteral("informe_pdn_curso_graf.rpt"));
        EXPECT_EQ(hojas.plantillas[7], QStringLiteral("informe_pdn_subsec_graf.rpt"));
        menu::modos() = menu::Modos{};
    }
}

}  // namespace
}  // namespace kalmeo::reports
