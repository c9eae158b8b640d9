// The performance windows offscreen on the private server: both modes of Form_EstadUTP as they open
// and reset, the teacher comparison's moves, and the three reports as the engine reads them.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "menu/modos.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "reports/ui/form_estadutp.h"
#include "reports/ui/form_estadutp2.h"
#include "reports/ui/form_estpnivel.h"
#include "reports/ui/ventanas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// Takes the place of the viewer and the printer. Both routes end in toma, which reads the shared
// report control rather than the arguments, so a test sees the same data whichever destination was
// chosen.
class InformesUtp final : public platform::report::ReportControl::Presenter {
public:
    // The viewer is dropped on return, so no window appears.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { toma(); }
    void print(const platform::report::ReportDocument&, const QString&) override
    {
        toma();
        impresos++;
    }
    // This runs while the report is being presented. It has to read everything now, because the
    // windows may clear the control's formulas and delete their scratch file as soon as the call
    // returns.
    void toma()
    {
        const auto& cr = common::CrystalReport();
        titulos << cr.windowTitle();
        // Keeps what follows the last backslash: rpt\Rend_Prof.rpt becomes Rend_Prof.rpt. A name
        // without a backslash stays whole.
        plantillas << cr.reportFileName().section(QLatin1Char('\\'), -1);
        // Just the first page is kept, one text per line. A heading that wraps in the report is
        // split here too, so a search for the whole word would miss it.
        textos.push_back(cr.build()->pageTexts(0).join(QLatin1Char('\n')));
    }
    // The three lists grow together: the same index in each belongs to the same report.
    QStringList titulos, plantillas, textos;
    // Counts print alone, which is how a test tells a printed report from a previewed one.
    int impresos = 0;
};

// Four teachers share subject ('01', 5), with P1 in two courses and the others in one. P1's two
// courses have one student each, with averages 6.2 and 3.4, and the expected figures of the tests
// come from these two. Subject ('02', 5) has no teacher.
class VentanasUtp : public ::testing::Test {
protected:
    VentanasUtp()
    {
        // Each comma at the end of a line's last literal closes one statement; literals without a
        // comma between them join into one. The doubled quote in O''Higgins is SQL's escape, and
        // the report is later checked for the single one.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'Básica', '4', 2),"
                 " ('310', 'Media', '2', 3)",
                 "INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'Primer Semestre', '2026-07-10'),"
                 " (1, 'Segundo Semestre', NULL)",
                 "INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES ('1', 'Colegio O''Higgins', 'Av. Uno 1', 'Rancagua')",
                 "INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES ('P1', 'Alamos', 'Diaz', 'Ana'),"
                 " ('P2', 'Bravo', 'Soto', 'Beto'), ('P3', 'Cruz', 'Paz', 'Carla'), ('P4', 'Alarcon', 'Rey', 'Luis')",
                 "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES"
                 " ('110', 1, '01', 5, 'Matemática', 1), ('110', 2, '01', 5, 'Matemática', 1), ('310', 1, '02', 5, 'Álgebra', 1)",
                 "INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES"
                 " ('P1', '110', 1, 'A', 2026, '01', 5), ('P1', '110', 2, 'A', 2026, '01', 5), ('P2', '110', 1, 'B', 2026, '01', 5),"
                 " ('P3', '110', 2, 'B', 2026, '01', 5), ('P4', '110', 1, 'C', 2026, '01', 5)",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A'), (2026, '110', 2, 'A')",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES"
                 " ('S1', 2026, '110', 1, 'A', '2026-03-01', '1111-11-11', 'SI'), ('S2', 2026, '110', 2, 'A', '2026-03-01', '1111-11-11', 'SI')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat) VALUES ('S1', 2026, 'SI', '2026-03-01'),"
                 " ('S2', 2026, 'SI', '2026-03-01')",
                 "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, pg) VALUES"
                 " ('S1', 2026, '110', 1, 'A', '01', 5, 6.2, 6.2), ('S2', 2026, '110', 2, 'A', '01', 5, 3.4, 3.4)",
             })
            db.connection().execute(QString::fromUtf8(sql));
        // The whole state is saved and then a few fields are changed, so the rest of it stays as
        // it was during the test.
        guardado = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        // The path ends in a slash. The scratch file is looked for directly in this folder, which
        // is new for each test, so a file left by another test cannot be mistaken for this one's.
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        QDir(carpeta.path()).mkdir(QStringLiteral("rpt"));
        common::ConexionBD = db.shared();
        // The report control reads from the same test database as the windows, so printed and
        // displayed figures have one source.
        common::CrystalReport().setConnectionSource([this] { return db.shared(); });
        common::CrystalReport().setPresenter(&informes);
    }
    ~VentanasUtp() override
    {
        // The control is global and outlives the fixture, so it must let go of the presenter
        // before that member is destroyed.
        common::CrystalReport().setPresenter(nullptr);
        common::ConexionBD.reset();
        common::loginState() = guardado;
    }
    bool kalTemp() const { return QFile::exists(carpeta.path() + QStringLiteral("/KalTemp.mdb")); }

    test::TestDatabase db;
    QTemporaryDir carpeta;
    common::LoginState guardado;
    InformesUtp informes;
};

// Checks that the mode set in the menu decides which frame a new window shows. The fixture does
// not restore these modes, so a test that depends on one sets it first.
TEST_F(VentanasUtp, TheMenusModesOpenTheirFramesAndTheComparisonIsRegistered)
{
    test::ScriptedDialogs cajas;
    test::RegistroVentanas registro;
    registraVentanas(registro);
    // The mode has to be in place before crea, since the window is built there.
    menu::modos().ModoRendimiento = QStringLiteral("rendimientocurso");
    auto cursos = registro.crea(QStringLiteral("Form_EstadUTP"));
    auto* c = qobject_cast<Form_EstadUTP*>(cursos.get());
    ASSERT_NE(c, nullptr);
    // The window is not shown, and isVisible would then be false for both frames. isHidden tells
    // whether the frame itself was hidden.
    EXPECT_FALSE(c->Frame_Rendcurso->isHidden());
    EXPECT_TRUE(c->Frame_Rendimientoprofes->isHidden());
    menu::modos().ModoRendimiento = QStringLiteral("rendimientoprof");
    auto profesor = registro.crea(QStringLiteral("Form_EstadUTP"));
    auto* p = qobject_cast<Form_EstadUTP*>(profesor.get());
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Frame_Rendimientoprofes->isHidden());
    EXPECT_TRUE(p->Frame_Rendcurso->isHidden());
    menu::modos().ModoComparativo = QStringLiteral("Comp");
    // The window lives until the end of this statement; the check needs just its type, as the cast
    // gives null for another class.
    EXPECT_NE(qobject_cast<Form_EstadUTP2*>(registro.crea(QStringLiteral("Form_EstadUTP2")).get()), nullptr);
    EXPECT_NE(qobject_cast<Form_Comparativo*>(registro.crea(QStringLiteral("Form_Comparativo")).get()), nullptr);
}

// Follows one teacher search from the opening state through an incomplete choice, a refused period
// and a valid one to the printed report and the reset.
TEST_F(VentanasUtp, TeacherModeOpensOnTheSubjectSearchAndComputesOnAPeriod)
{
    test::ScriptedDialogs cajas;
    Form_EstadUTP w(QStringLiteral("rendimientoprof"));
    // The window opens on the clock's year, so the expected value is computed. The fixture's data
    // is of 2026, which is why that year is set before searching.
    EXPECT_EQ(w.cb_agno->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w.cb_agno->itemText(0), QStringLiteral("2004"));
    EXPECT_TRUE(w.Opt_profeasig[1]->isChecked());
    EXPECT_TRUE(w.Opt_destino[1]->isChecked());
    EXPECT_EQ(common::CrystalReport().destination(), 0);
    EXPECT_FALSE(w.Btn_Gen_Reporte->isEnabled());
    // The three rows of subsectores give two entries: mathematics of grades 1 and 2 is one
    // subject, while algebra has the same cod_asi under another cod_sec.
    ASSERT_EQ(w.cmb_asig_exist->count(), 2);  // ('01', 5) and ('02', 5)
    EXPECT_EQ(w.Grd_rendimiento->textMatrix(15, 0), QStringLiteral("Total alumnos nota deficiente"));

    w.cb_agno->setCurrentText(QStringLiteral("2026"));
    w.cmb_asig_exist->setCurrentIndex(0);
    w.cmb_asig_exist_Click();
    // Five assignments give four teachers, because P1 holds two of them and is listed once.
    ASSERT_EQ(w.cmb_profes_asig->count(), 4);
    // A period before the teacher: the choices are incomplete.
    w.cmb_Periodo_subsec->addItem(QStringLiteral("Primer Semestre"));
    w.cmb_Periodo_subsec->setCurrentIndex(0);
    cajas.expectMessageExact(QStringLiteral("Faltan campos importantes por seleccionar"));
    // One handler serves both searches and is told which list was used: this one for the search by
    // subject, cmb_Periodo_Prof for the search by teacher.
    w.cmb_Periodo_Click(w.cmb_Periodo_subsec);
    cajas.verify();

    w.cmb_profes_asig->setCurrentIndex(0);  // Alamos Diaz Ana
    w.cmb_profes_asig_Click();
    // Two periods plus the yearly entry. The item added by hand above is gone, or there would be
    // four.
    ASSERT_EQ(w.cmb_Periodo_subsec->count(), 3);
    EXPECT_EQ(w.cmb_Periodo_subsec->itemText(2), QStringLiteral("ANUAL"));
    // The second period has no end date: refused, naming it.
    w.cmb_Periodo_subsec->setCurrentIndex(1);
    cajas.expectMessage(QStringLiteral("Segundo Semestre"));
    w.cmb_Periodo_Click(w.cmb_Periodo_subsec);
    cajas.verify();
    EXPECT_FALSE(w.Btn_Gen_Reporte->isEnabled());

    w.cmb_Periodo_subsec->setCurrentIndex(0);
    w.cmb_Periodo_Click(w.cmb_Periodo_subsec);
    EXPECT_EQ(w.NumPeriodo, QStringLiteral("0"));
    EXPECT_TRUE(w.Btn_Gen_Reporte->isEnabled());
    // The empty grid has 4 columns, as the end of this test shows, and P1's two courses bring it
    // to 6.
    EXPECT_EQ(w.Grd_rendimiento->cols(), 6);
    EXPECT_EQ(w.Grd_rendimiento->textMatrix(1, 1), QStringLiteral("1ºA"));
    EXPECT_EQ(w.Grd_rendimiento->textMatrix(3, 2), QStringLiteral("3,4"));
    EXPECT_EQ(w.Grd_rendimiento->cellForeColor(3, 2), QColor(255, 0, 0));
    // The column after the courses averages them: (6,2 + 3,4) / 2 = 4,8, written with a decimal
    // comma.
    EXPECT_EQ(w.Grd_rendimiento->textMatrix(3, 3), QStringLiteral("4,8"));

    // Printing goes where "Impresora" set it, and the scratch file goes once the report has read it.
    w.Opt_destino[0]->click();
    w.Btn_Gen_Reporte_Click();
    ASSERT_EQ(informes.plantillas, QStringList({"Rend_Prof.rpt"}));
    // The template list would also be filled by a preview; this count shows that the printer route
    // was taken.
    EXPECT_EQ(informes.impresos, 1);
    EXPECT_EQ(informes.titulos[0], QStringLiteral("RENDIMIENTO POR PROFESOR Primer Semestre AÑO 2026"));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Colegio O'Higgins")));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Alamos Diaz Ana")));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Total alumnos nota deficiente")));
    EXPECT_FALSE(kalTemp());
    // The control is shared by all the report windows, so a formula left behind could reach the
    // next report.
    EXPECT_TRUE(common::CrystalReport().formula(0).isEmpty());

    // Choosing a year resets the search.
    w.cb_agno->setCurrentIndex(0);
    w.Btn_Limpiar_Click();
    EXPECT_FALSE(w.Btn_Gen_Reporte->isEnabled());
    EXPECT_EQ(w.cmb_profes_asig->count(), 0);
    // Back to the width without courses, so no column of the last teacher stays in view.
    EXPECT_EQ(w.Grd_rendimiento->cols(), 4);
}

// Covers the search by surname: the list follows the typed text, and a picked teacher fixes the
// name and brings the subjects and courses.
TEST_F(VentanasUtp, TheTeacherSearchListsSurnamesAndLocksThePickedName)
{
    test::ScriptedDialogs cajas;
    Form_EstadUTP w(QStringLiteral("rendimientoprof"));
    w.Opt_profeasig[0]->click();
    EXPECT_EQ(w.BuscaProfesor, QStringLiteral("1"));
    // setText emits textChanged, so the list fills without a handler being called by hand. Of the
    // four teachers, Alamos and Alarcon begin with these letters.
    w.txt_nom_asi_prof->setText(QStringLiteral("Ala"));
    ASSERT_EQ(w.lst_nom_asi_prof->count(), 2);
    EXPECT_EQ(w.lst_nom_asi_prof->item(0)->text(), QStringLiteral("Alamos Diaz Ana"));
    EXPECT_EQ(w.lst_nom_asi_prof->item(1)->text(), QStringLiteral("Alarcon Rey Luis"));
    // A typed wildcard matches only itself.
    w.txt_nom_asi_prof->setText(QStringLiteral("%a"));
    EXPECT_EQ(w.lst_nom_asi_prof->count(), 0);
    // The text is typed again to refill the list that the wildcard left empty. The year is set
    // before the name is picked, since the assignments are all of 2026.
    w.txt_nom_asi_prof->setText(QStringLiteral("Ala"));
    w.cb_agno->setCurrentText(QStringLiteral("2026"));
    w.lst_nom_asi_prof->setCurrentRow(0);
    w.lst_nom_asi_prof_DblClick();
    EXPECT_TRUE(w.txt_nom_asi_prof->isReadOnly());
    EXPECT_EQ(w.NomProfesor, QStringLiteral("Alamos Diaz Ana"));
    // P1's two assignments are of the same subject, so there is one entry here, and choosing it
    // collects both courses in ArrCursos.
    ASSERT_EQ(w.cmb_asig_impart->count(), 1);
    w.cmb_asig_impart->setCurrentIndex(0);
    w.cmb_asig_impart_Click();
    EXPECT_EQ(w.ArrCursos.size(), 2u);
    // A typed year that is no year stops before any query.
    w.cb_agno->setCurrentText(QStringLiteral("20x6"));
    w.cmb_Periodo_Prof->setCurrentIndex(2);
    cajas.expectMessage(QStringLiteral("20x6"));
    // The handler has to check the year as text, because the year box accepts typing and can hold
    // something that is not a number.
    w.cmb_Periodo_Click(w.cmb_Periodo_Prof);
}

// Goes through course mode: the empty opening, a period refused for lack of levels, a full
// calculation with its two reports, and the ways in which a result is withdrawn.
TEST_F(VentanasUtp, CourseModeOpensEmptyAndResets)
{
    test::ScriptedDialogs cajas;
    Form_EstadUTP w(QStringLiteral("rendimientocurso"));
    // A fixed 2026, the fixture's working year; teacher mode is checked against the clock instead.
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("2026"));
    EXPECT_FALSE(w.chk_todos_niveles_rendcurso->isEnabled());
    EXPECT_EQ(w.lst_niveles_rendcurso->count(), 0);
    EXPECT_EQ(w.grd_rendcurso->cols(), 14);
    EXPECT_EQ(w.grd_rendcurso->textMatrix(0, 13), QStringLiteral(" Deficientes"));
    EXPECT_FALSE(w.Btn_gen_Rep_Rendcurso->isEnabled());

    w.cmb_mod_rendcurso->setCurrentIndex(0);
    w.cmb_mod_rendcurso_Click();
    // Four levels, from the num_gra_max of Básica; Media would give two.
    ASSERT_EQ(w.lst_niveles_rendcurso->count(), 4);
    EXPECT_TRUE(w.chk_todos_niveles_rendcurso->isEnabled());
    w.cmb_per_rendcurso->setCurrentIndex(0);
    cajas.expectMessageExact(QStringLiteral("Faltan opciones importantes por seleccionar"));
    w.cmb_per_rendcurso_Click();
    cajas.verify();

    // click runs the box's own signal, which ticks the levels. The period is empty after it, so it
    // has to be chosen again before anything is computed.
    w.chk_todos_niveles_rendcurso->click();
    EXPECT_EQ(w.lst_niveles_rendcurso->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(w.cmb_per_rendcurso->currentIndex(), -1);
    w.cmb_per_rendcurso->setCurrentIndex(0);
    w.cmb_per_rendcurso_Click();
    EXPECT_TRUE(w.Btn_gen_Rep_Rendcurso->isEnabled());
    // Mathematics is taught in both grades and counts once. Algebra belongs to the other teaching
    // type and is left out.
    EXPECT_EQ(w.NumAsignaturas, 1);
    EXPECT_EQ(w.grd_rendcurso->textMatrix(1, 1), QStringLiteral("1 A"));
    EXPECT_EQ(w.grd_rendcurso->textMatrix(0, 3), QStringLiteral("Matemática"));

    // Both course templates, the scratch file kept.
    w.Btn_gen_Rep_Rendcurso_Click();
    // One press starts both reports in this order, so index 0 below is the first template and
    // index 1 the second.
    ASSERT_EQ(informes.plantillas, QStringList({"Rend_Curso.rpt", "Rend_Curso2.rpt"}));
    EXPECT_EQ(informes.titulos[1], QStringLiteral("ESTADÍSTICAS DE RENDIMIENTO Primer Semestre PERÍODO ESCOLAR 2026"));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Matemáti")));  // the heading wraps in its column
    EXPECT_TRUE(informes.textos[1].contains(QStringLiteral("Total colegio")));
    EXPECT_TRUE(kalTemp());

    // Another year while a period is shown computes again at once: no course in 2025.
    w.Combo1->setCurrentText(QStringLiteral("2025"));
    w.Combo1_Click();
    // With no courses the total moves up to row 1, right under the headings, so nothing of 2026
    // remains in the grid.
    EXPECT_EQ(w.grd_rendcurso->textMatrix(1, 0), QStringLiteral("Total colegio"));
    w.Combo1->setCurrentText(QStringLiteral("2026"));

    // A new level selection empties the period; "Limpiar" keeps the year and "Todos los niveles".
    w.lst_niveles_rendcurso->item(0)->setCheckState(Qt::Unchecked);
    // Unticking an item emits the list's own change signal. The period is emptied so that the grid
    // cannot be printed for levels it was not computed with.
    EXPECT_EQ(w.cmb_per_rendcurso->currentIndex(), -1);
    EXPECT_FALSE(w.Btn_gen_Rep_Rendcurso->isEnabled());
    w.Btn_limpiar_Rendcurso_Click();
    EXPECT_EQ(w.cmb_mod_rendcurso->currentIndex(), -1);
    EXPECT_EQ(w.lst_niveles_rendcurso->count(), 0);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("2026"));
    EXPECT_TRUE(w.chk_todos_niveles_rendcurso->isChecked());
    EXPECT_EQ(w.grd_rendcurso->cols(), 14);
}

// Follows the level-test window from its opening conditions to its three reports. The window is
// refused in teacher mode, and two of the reports need a row in evaluaciones.
TEST_F(VentanasUtp, TheLevelTestWindowLoadsOnACompleteChoiceAndResets)
{
    test::ScriptedDialogs cajas;
    test::RegistroVentanas registro;
    registraVentanas(registro);
    // The fixture leaves pn unset. It is set on the three subjects before the window opens, and
    // the window later counts one for Básica.
    db.connection().execute(QStringLiteral("UPDATE subsectores SET pn = 1"));
    // An enrolment of an earlier year, so that opening on 2026 shows a choice between two years.
    db.connection().execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur) VALUES ('V', 2024, '110', 1, 'A')"));
    menu::modos().ModoRendimiento = QStringLiteral("rendimientoprof");
    // The registry passes on the refusal as a null pointer, so a caller has to check what it gets.
    EXPECT_EQ(registro.crea(QStringLiteral("Form_Estpnivel")), nullptr);
    menu::modos().ModoRendimiento = QStringLiteral("rendimientocurso");
    auto ventana = registro.crea(QStringLiteral("Form_Estpnivel"));
    auto* w = qobject_cast<Form_Estpnivel*>(ventana.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Combo_agno->currentText(), QStringLiteral("2026"));  // the newest year first
    EXPECT_EQ(w->cmb_per_rendcurso->itemText(w->cmb_per_rendcurso->count() - 1), QStringLiteral("ANUAL"));
    EXPECT_FALSE(w->Option_PIB->isEnabled());
    EXPECT_FALSE(w->Btn_gen_Rep_Rendcurso->isEnabled());

    // A period before a teaching type and levels does nothing.
    w->cmb_per_rendcurso->setCurrentIndex(0);
    w->cmb_per_rendcurso_Click();
    EXPECT_FALSE(w->Btn_gen_Rep_Rendcurso->isEnabled());

    w->cmb_mod_rendcurso->setCurrentText(QStringLiteral("Básica"));
    w->cmb_mod_rendcurso_Click();
    ASSERT_EQ(w->lst_niveles_rendcurso->count(), 4);
    w->chk_todos_niveles_rendcurso->setChecked(true);
    // setChecked does not emit clicked, so the handler is called here; the course mode test uses
    // click and needs no such call.
    w->chk_todos_niveles_rendcurso_Click();
    EXPECT_EQ(w->cmb_per_rendcurso->currentIndex(), -1);
    w->cmb_per_rendcurso->setCurrentIndex(0);
    w->cmb_per_rendcurso_Click();
    EXPECT_TRUE(w->Btn_gen_Rep_Rendcurso->isEnabled());
    EXPECT_EQ(w->NumSubsectores, 1);
    EXPECT_EQ(w->grd_rendcurso->textMatrix(1, 1), QStringLiteral("1 A"));
    EXPECT_EQ(w->grd_rendcurso->textMatrix(w->grd_rendcurso->rows() - 1, 0), QStringLiteral("Total colegio"));

    // "Prom. Generales" prints the grid; the chart reports refuse without the learning evaluation.
    w->Btn_gen_Rep_Rendcurso_Click();
    // Stops the test if no report was started, since back() on an empty list is not allowed.
    ASSERT_EQ(informes.plantillas.size(), 1);
    EXPECT_EQ(informes.plantillas.back(), QStringLiteral("estpnivel.rpt"));
    EXPECT_TRUE(informes.textos.back().contains(QStringLiteral("Total colegio")));
    EXPECT_FALSE(kalTemp());
    w->Option3->setChecked(true);
    cajas.expectMessage("APRENDIZAJE");
    w->Btn_gen_Rep_Rendcurso_Click();
    cajas.verify();
    // Still one report: the refusal comes before the control is started.
    EXPECT_EQ(informes.plantillas.size(), 1);
    db.connection().execute(QStringLiteral("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'APRENDIZAJE', 60, 12)"));
    // The same window now prints without being reopened, so the evaluation is looked up at each
    // press and not kept from the opening.
    w->Btn_gen_Rep_Rendcurso_Click();
    ASSERT_EQ(informes.plantillas.size(), 2);
    EXPECT_EQ(informes.plantillas.back(), QStringLiteral("informe_pdn_curso_graf.rpt"));
    EXPECT_EQ(informes.titulos.back(), QStringLiteral("Pruebas de  Nivel - Subsetores"));
    // A selection left in the shared control would filter the next report as well.
    EXPECT_TRUE(common::CrystalReport().selectionFormula().isEmpty());
    w->Option2->setChecked(true);
    w->Btn_gen_Rep_Rendcurso_Click();
    ASSERT_EQ(informes.plantillas.size(), 3);
    EXPECT_EQ(informes.plantillas.back(), QStringLiteral("informe_pdn_subsec_graf.rpt"));

    // A new level choice needs the period again; "Limpiar" empties the choice and the grid.
    w->lst_niveles_rendcurso->item(1)->setSelected(false);
    // Levels count by their selection here, not by a tick as in Form_EstadUTP. Deselecting one is
    // enough to withdraw the period and the button.
    EXPECT_FALSE(w->Btn_gen_Rep_Rendcurso->isEnabled());
    EXPECT_EQ(w->cmb_per_rendcurso->currentIndex(), -1);
    w->Btn_limpiar_Rendcurso_Click();
    EXPECT_EQ(w->lst_niveles_rendcurso->count(), 0);
    EXPECT_EQ(w->cmb_mod_rendcurso->currentIndex(), -1);
    EXPECT_EQ(w->grd_rendcurso->rows(), 2);
    EXPECT_TRUE(w->chk_todos_niveles_rendcurso->isChecked());
    EXPECT_EQ(w->Combo_agno->currentText(), QStringLiteral("2026"));
}

// Moves teachers between the two grids, opens the table, and checks that the table and its
// comparison window can each be closed without the other.
TEST_F(VentanasUtp, TheComparisonMovesTeachersAndPrintsAfterItsWindowClosed)
{
    test::ScriptedDialogs cajas;
    menu::modos().ModoComparativo = QStringLiteral("Comp");
    // Abre hands over the window through a base pointer. The test owns it from here and can
    // destroy it midway, as it does below.
    std::unique_ptr<Form_EstadUTP2> w(static_cast<Form_EstadUTP2*>(Form_EstadUTP2::Abre({})));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->cmb_per_Compprofe->count(), 3);
    w->cmb_asig_Compprofe->setCurrentIndex(0);
    w->cmb_asig_Compprofe_Click();
    // Subject ('01', 5) exists in Básica alone, in grades 1 and 2, hence one type and two levels.
    ASSERT_EQ(w->cmb_mod_Compprofe->count(), 1);
    w->cmb_mod_Compprofe->setCurrentIndex(0);
    w->cmb_mod_Compprofe_Click();
    ASSERT_EQ(w->lst_niveles_Compprofe->count(), 2);
    w->chk_todos_niveles_rendcurso->click();
    ASSERT_EQ(w->txt_cont_prof_disp->text(), QStringLiteral("4"));
    // The name is the first surname and the given names, without the second surname that
    // Form_EstadUTP shows. The next column joins the grades taught: P1 has 1 A and 2 A, so 1-2.
    EXPECT_EQ(w->Grd_profesdisp->textMatrix(1, 0), QStringLiteral("Alamos Ana"));
    EXPECT_EQ(w->Grd_profesdisp->textMatrix(1, 1), QStringLiteral("1-2"));

    // A block of three, the first into the empty row, arrives in reverse order.
    w->Grd_profesdisp->setRow(2);
    // Rows 2 to 4 are Alarcon, Bravo and Cruz, as row 1 is Alamos. They arrive as Cruz, Bravo,
    // Alarcon, which makes 4 rows with the heading.
    w->Grd_profesdisp->setRowSel(4);
    w->Btn_agregaprofe_Click();
    EXPECT_EQ(w->txt_cont_prof_disp->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txt_cont_prof_comp->text(), QStringLiteral("3"));
    ASSERT_EQ(w->Grd_profescomp->rows(), 4);
    EXPECT_EQ(w->Grd_profescomp->textMatrix(1, 0), QStringLiteral("Cruz Carla"));
    EXPECT_EQ(w->Grd_profescomp->textMatrix(3, 0), QStringLiteral("Alarcon Luis"));
    // Removing the last one lists it again.
    w->Grd_profescomp->setRow(3);
    w->Btn_Quitaprofe_Click();
    // The hidden list of chosen teachers has to shrink along with the grid, or the removed one
    // would still be compared.
    EXPECT_EQ(w->lst_rut_seleccionados->count(), 2);
    EXPECT_EQ(w->txt_cont_prof_disp->text(), QStringLiteral("2"));

    w->Opt_Estilo[1]->click();
    w->cmb_per_Compprofe->setCurrentIndex(0);
    w->cmb_per_Compprofe_Click();
    // The table can be deleted while this pointer is held; QPointer then turns null instead of
    // dangling.
    QPointer<Form_Comparativo> tabla = w->comparativo();
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->windowTitle(), QStringLiteral("Tabla comparativo docente Individual"));
    EXPECT_EQ(tabla->lbl_periodo->text(), QStringLiteral("Primer Semestre 2026"));
    // The table keeps the order of the chosen grid, so Cruz comes first, and in this style her
    // total follows her own row.
    EXPECT_EQ(tabla->Grd_compprofe->textMatrix(1, 0), QStringLiteral("Cruz Carla"));
    EXPECT_EQ(tabla->Grd_compprofe->textMatrix(2, 0), QStringLiteral("Totales por profesor"));

    // "Cerrar" empties the comparison window's period and closes the table; a period loads a new one.
    tabla->btn_can_Compprofe_Click();
    // The deletion is deferred to the event loop, and none is running here. Without this call the
    // pointer would still be set on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tabla);
    EXPECT_EQ(w->cmb_per_Compprofe->currentIndex(), -1);
    w->cmb_per_Compprofe->setCurrentIndex(0);
    w->cmb_per_Compprofe_Click();
    // The old table is gone, so the pointer is fetched again from the comparison window.
    tabla = w->comparativo();
    EXPECT_EQ(tabla->Grd_compprofe->textMatrix(1, 0), QStringLiteral("Cruz Carla"));

    // The comparison window closes; the table still prints what it was loaded with.
    w.reset();
    // w no longer exists, so everything the report needs, the period and year included, has to be
    // held by the table itself.
    tabla->btn_gen_reporte_Compprofe_Click();
    ASSERT_EQ(informes.plantillas, QStringList({"comparativa_Prof.rpt"}));
    EXPECT_EQ(informes.titulos[0], QStringLiteral("TABLA DE ANALISIS COMPARATIVO DOCENTE  AÑO 2026"));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Primer Semestre")));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Cruz Carla")));
    EXPECT_FALSE(kalTemp());
    tabla->btn_can_Compprofe_Click();
}

// An unknown mode gives null without a message; a user who is not an administrator gives null with
// one. The valid mode is set before the second case, so the role alone explains that refusal.
TEST_F(VentanasUtp, TheComparisonChecksAccessAndItsMode)
{
    test::ScriptedDialogs cajas;
    menu::modos().ModoComparativo = QStringLiteral("otro");
    EXPECT_EQ(Form_EstadUTP2::Abre({}), nullptr);
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    menu::modos().ModoComparativo = QStringLiteral("Comp");
    cajas.expectMessage(QStringLiteral("administradores"));
    EXPECT_EQ(Form_EstadUTP2::Abre({}), nullptr);
}

}  // namespace
}  // namespace kalmeo::reports
