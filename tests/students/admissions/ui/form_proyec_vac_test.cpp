// Form_Proyec_Vac offscreen on the private server: the scenario handed by its opener, the merged
// headings, a calculation with the authorised maximum of Capac.dat, a level's courses edited (an
// empty number refused) and the report with the years and titles of the scenario.

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "students/admissions/ui/form_proyec_vac.h"
#include "testkit/capturas.h"
#include "testkit/celdas_unidas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Keeps the formulas and rows of each report the window starts.
class InformeProyeccion final : public platform::report::ReportControl::Presenter {
public:
    // The viewer passed in is destroyed unread. What the test checks comes from the shared
    // CrystalReport, which is read here while it still describes the report just started.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const auto& cr = common::CrystalReport();
        // Formulas 0 to 20 are appended in order, so after one preview the list index equals the
        // formula number. A second preview would add 21 more entries behind them, while textos is
        // simply replaced.
        for (int i = 0; i <= 20; ++i)
            formulas << cr.formula(i);
        textos = cr.build()->pageTexts(0);
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList formulas, textos;
};

class VentanaProyeccion : public ::testing::Test {
protected:
    VentanaProyeccion()
    {
        // The rows describe school year 2025 and its projection: S1 sits in kinder, S2 in first
        // grade of Básica, and N1 has no course yet but applies for 2026 to that same first grade.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('010', 'Kinder', '1', 2, 'K'), ('110', 'Básica', '2', 3, 'EB')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA')",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2025, '010', 1, 'a', 'M'),"
                 " (2025, '110', 1, 'A', 'M')",
                 "INSERT INTO postulantes (ci_alu, sex_alu, cod_ens, num_gra, matriculado_alu) VALUES"
                 " ('S1', '1', '010', 1, 0), ('S2', '2', '110', 1, 0), ('N1', '1', '110', 1, 1)",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES"
                 " ('S1', 2025, '010', 1, 'a', 'SI'), ('S2', 2025, '110', 1, 'A', 'SI')",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu) VALUES ('N1', 'M', 2026)",
             })
            db.connection().execute(QString::fromUtf8(sql));
        // The login state is shared by the whole process, so it is copied before the first change
        // and the destructor can put it back.
        guardado = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2025");
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = db.shared();
        common::CrystalReport().setConnectionSource([this] { return db.shared(); });
        common::CrystalReport().setPresenter(&informe);
        // Four numbers, one per line. The test expects "Básica" to pick up the third and fourth,
        // 40 and 41, as the authorised maximum of its two levels.
        QFile capac(QDir(common::CarpetaEspecial(common::CSIDL_WINDOWS)).filePath(QStringLiteral("Capac.dat")));
        if (capac.open(QIODevice::WriteOnly))
            capac.write("10\r\n12\r\n40\r\n41\r\n");
    }
    // The shared report object holds a raw pointer to the informe member, so it is cleared here,
    // before the members are destroyed. The global connection also gives up its share before db
    // goes away.
    ~VentanaProyeccion() override
    {
        common::CrystalReport().setPresenter(nullptr);
        common::ConexionBD.reset();
        common::loginState() = guardado;
    }

    // Members are destroyed in reverse order, so db, declared first, outlives the presenter and
    // the temporary folder.
    test::TestDatabase db;
    QTemporaryDir carpeta;
    common::LoginState guardado;
    InformeProyeccion informe;
};

TEST_F(VentanaProyeccion, TheScenarioItsHeadingsAndACalculationEditedAndPrinted)
{
    test::ScriptedDialogs cajas;
    Form_Proyec_Vac w;
    // The same window is handed scenario 3 and then scenario 1. The second call has to replace the
    // texts of the first, and the year in the title is AnnoActual plus one.
    w.prellena({3});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Proyección de vacantes año 2026 (Matriculados antiguos + Matriculados nuevos)"));
    EXPECT_EQ(w.Frame_proyec->title(), QStringLiteral("Vacantes Finales"));
    w.prellena({1});
    EXPECT_EQ(w.Grd_proyec->textMatrix(0, 2), QStringLiteral("MATRICULA ACTUAL"));
    // One heading over H, M and Total of each group, and over the two columns of next year's
    // courses; the second heading row keeps a cell per column.
    EXPECT_EQ(test::CeldasUnidas(*w.Grd_proyec, 0), "1 1 3 0 0 3 0 0 3 0 0 2 0 1 1");
    // Each string has 15 numbers, one per grid column: the width of a merged cell at its first
    // column and 0 for the columns it covers. In row 0, 1+1+3+3+3+2+1+1 makes 15.
    EXPECT_EQ(test::CeldasUnidas(*w.Grd_proyec, 1), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_FALSE(w.btn_gen_rep->isEnabled());

    // The expected message is queued before the click, because the handler raises its box while it
    // runs. No level, shift or class size has been chosen yet.
    cajas.expectMessageExact(QStringLiteral("Faltan opciones necesarias "));
    w.btn_calc_proy_Click();
    w.cmb_mod_proy->setCurrentText(QStringLiteral("Básica"));
    w.cmb_mod_proy_Click();
    EXPECT_EQ(w.txt_autoriz[0]->text(), QStringLiteral("40"));
    EXPECT_EQ(w.txt_autoriz[1]->text(), QStringLiteral("41"));
    w.cmb_jor_proy->setCurrentText(QStringLiteral("MAÑANA"));
    // 46 is the first value above the allowed range, so this checks the upper bound. The level and
    // shift are already set, which leaves the class size as the sole reason for refusal.
    w.txt_alu_cur->setText(QStringLiteral("46"));
    cajas.expectMessageExact(QStringLiteral("Rango de alumnos por cursos [1 a 45]"));
    w.btn_calc_proy_Click();
    w.txt_alu_cur->setText(QStringLiteral("30"));
    w.btn_calc_proy_Click();
    // Level 1: KºA's boy and the boy applicant; level 2: 1ºA EB's girl.
    EXPECT_EQ(w.txt_actuales[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(w.txt_actuales[1]->text(), QStringLiteral("1"));
    // The state is the authorised maximum less the projected pupils: 40 - 2 = 38 for the first
    // level and 41 - 1 = 40 for the second.
    EXPECT_EQ(w.txt_estado[0]->text(), QStringLiteral("38"));
    EXPECT_EQ(w.txt_estado[1]->text(), QStringLiteral("40"));
    EXPECT_TRUE(w.btn_gen_rep->isEnabled());
    EXPECT_EQ(w.Grd_proyec->textMatrix(2, 1), QStringLiteral("KºA"));
    // Every cell of the first level's row is shown with its own value, none under another.
    EXPECT_EQ(test::CeldasUnidas(*w.Grd_proyec, 2), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    // The model leaves out the two heading rows and the two leading columns, so model row 0 is
    // grid row 2 and model column c is grid column c + 2.
    for (int c = 0; c < w.Grd_proyec->model()->columnCount(); ++c)
        EXPECT_EQ(w.Grd_proyec->columnSpan(0, c), 1) << "grid column " << c + 2;
    // Column 4 is the Total of the first group, S1 alone. Column 5 is the boys' column of the next
    // group, where the applicant N1 is counted.
    EXPECT_EQ(w.Grd_proyec->textMatrix(2, 4), QStringLiteral("1"));
    EXPECT_EQ(w.Grd_proyec->textMatrix(2, 5), QStringLiteral("1"));
    EXPECT_EQ(test::CeldasUnidas(*w.Grd_proyec, 0), "1 1 3 0 0 3 0 0 3 0 0 2 0 1 1") << "after the calculation";
    test::GuardaCaptura(w, "proyeccion_vacantes");

    w.Grd_proyec_Click(3, 12);  // a subtotal row: nothing opens
    EXPECT_TRUE(w.frame_ncursos->isHidden());
    w.Grd_proyec_Click(2, 12);
    EXPECT_FALSE(w.frame_ncursos->isHidden());
    EXPECT_FALSE(w.frame_criterios->isEnabled());
    // The refused empty number leaves the panel open, so the same edit can be completed below
    // without clicking the cell again.
    w.txt_ncursos->clear();
    cajas.expectMessage(QStringLiteral("cantidad de cursos"));
    w.btn_acep_cursos_Click();
    w.txt_alu_cur->setText(QStringLiteral("45"));  // retyped after the calculation: not used
    w.txt_ncursos->setText(QStringLiteral("2"));
    w.btn_acep_cursos_Click();
    EXPECT_TRUE(w.frame_ncursos->isHidden());
    EXPECT_EQ(w.Grd_proyec->textMatrix(2, 12), QStringLiteral("2  Editado"));
    // Two courses at the calculated size of 30 give 60; with the retyped 45 this cell would read
    // 90.
    EXPECT_EQ(w.Grd_proyec->textMatrix(2, 13), QStringLiteral("60"));
    // The last row adds up the levels: 60 from the edited one and 30 from the other.
    EXPECT_EQ(w.Grd_proyec->textMatrix(w.Grd_proyec->rows() - 1, 13), QStringLiteral("90"));

    w.btn_gen_rep_Click();
    // An exact 21 proves that one report was started, and the assertion stops the test before the
    // indexing below could run past the list.
    ASSERT_EQ(informe.formulas.size(), 21);
    EXPECT_EQ(informe.formulas[6], QStringLiteral("AnhoAct = '2025'"));
    EXPECT_EQ(informe.formulas[7], QStringLiteral("AnhoProx = '2026'"));
    EXPECT_EQ(informe.formulas[17], QStringLiteral("Encab4 = 'CURSOS 2026'"));
    EXPECT_EQ(informe.formulas[18], QStringLiteral("TipoInforme = 'Vacantes Proyectadas'"));
    EXPECT_TRUE(informe.textos.contains(QStringLiteral("2  Editado")));
    EXPECT_FALSE(QFile::exists(QDir(carpeta.path()).filePath(QStringLiteral("KalTemp.mdb"))));
}

}  // namespace
}  // namespace kalmeo::students
