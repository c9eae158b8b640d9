// The ranking, siblings and register frames of Form_EstadPost offscreen on the private server: two
// courses give two ranking reports, the siblings grid prints only its students, and the register
// reports with the template of its situation; the ranking's years start at the campus's setting.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "students/admissions/ui/frames_estadpost.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// The title, template and page texts of each report the frames start.
class InformesFrames final : public platform::report::ReportControl::Presenter {
public:
    // The shared report object is read during the call, because a run over several courses reuses
    // it and the next report replaces these values. The three lists stay parallel, one entry per
    // report.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const auto& cr = common::CrystalReport();
        titulos << cr.windowTitle();
        // The template path uses backslashes, so the file name is cut after the last one instead
        // of through the path functions of the platform.
        plantillas << cr.reportFileName().section(QLatin1Char('\\'), -1);
        textos.push_back(cr.build()->pageTexts(0));
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList titulos, plantillas;
    std::vector<QStringList> textos;
};

class FramesEstadPost : public ::testing::Test {
protected:
    FramesEstadPost()
    {
        // K1 and K3 share the guardian R1 and K2 has R2, which makes two families. K1 and K2 have
        // averages in different courses and opposite results, A and R, as applicants for 2024, so
        // each report can be checked for whom it leaves out.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('110', 'Básica', '2', 3, 'EB')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA')",
                 "INSERT INTO periodos (num_per, des_per) VALUES (1, 'Primer Semestre'), (2, 'Segundo Semestre')",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2025, '110', 1, 'A', 'M'),"
                 " (2025, '110', 1, 'B', 'M')",
                 "INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu, sex_alu, cod_ens, num_gra, fec_nacalu) VALUES"
                 " ('K1', 'Alba', 'Ana', '2', '110', 1, '2018-01-01'), ('K2', 'Bravo', 'Bo', '1', '110', 1, '2018-02-02'),"
                 " ('K3', 'Cruz', 'Cy', '1', '110', 1, '2019-03-03')",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES"
                 " ('K1', 2025, '110', 1, 'A', 'SI'), ('K2', 2025, '110', 1, 'B', 'SI'), ('K3', 2025, '110', 1, 'A', 'SI')",
                 "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_asi, p1, nf, pg) VALUES"
                 " ('K1', 2025, '110', 1, 'A', 1, 6.0, 6.0, 6.0), ('K2', 2025, '110', 1, 'B', 1, 5.0, 5.0, 5.0)",
                 "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('K1', 'R1', 2025), ('K3', 'R1', 2025),"
                 " ('K2', 'R2', 2025)",
                 "INSERT INTO apoderados (rut_apo, ape1_apo, noms_apo) VALUES ('R1', 'Alba', 'Luz'), ('R2', 'Bravo', 'Rita')",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, vii_hor_eval, anno_pos_alu, viii_sit_fin_alu) VALUES"
                 " ('K1', 'M', '2024-03-04 09:00:00', 2024, 'A'), ('K2', 'M', '2024-03-04 09:00:00', 2024, 'R')",
             })
            db.connection().execute(QString::fromUtf8(sql));
        // Saved before the changes below, since the login state is global and the destructor has
        // to restore it.
        guardado = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2025");
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = db.shared();
        common::CrystalReport().setConnectionSource([this] { return db.shared(); });
        common::CrystalReport().setPresenter(&informes);
        QDir(carpeta.path()).mkdir(QStringLiteral("rpt"));  // the program folder's report folder
    }
    // The report object and the global connection outlive the fixture, so the pointer to informes
    // and the share of db are withdrawn before the members are destroyed.
    ~FramesEstadPost() override
    {
        common::CrystalReport().setPresenter(nullptr);
        common::ConexionBD.reset();
        common::loginState() = guardado;
    }
    test::TestDatabase db;
    QTemporaryDir carpeta;
    common::LoginState guardado;
    InformesFrames informes;
};

TEST_F(FramesEstadPost, TwoCoursesGiveTwoRankingReports)
{
    test::ScriptedDialogs cajas;
    Frame_ranking w;
    // With no setting in cfg the list of years starts at 2005, and the year of the login state is
    // the one selected.
    EXPECT_EQ(w.cb_agno->itemText(0), QStringLiteral("2005"));
    EXPECT_EQ(w.cb_agno->currentText(), QStringLiteral("2025"));
    // The two periods of the table take positions 0 and 1, and the yearly option is added after
    // them.
    EXPECT_EQ(w.cmb_per_rank->itemText(2), QStringLiteral("ANUAL"));
    w.cmd_mod_rank->setCurrentText(QStringLiteral("Básica"));
    w.cmd_mod_rank_Click();
    // The course list is filled by the level handler, so it has to run before the box that ticks
    // every course; ticking first would find nothing to select.
    ASSERT_EQ(w.lst_cursos_rank->count(), 2);
    w.chk_todos_rank->click();
    w.cmb_per_rank->setCurrentIndex(0);
    w.btn_gen_rep_rank_Click();
    // One preview per ticked course, in list order, so index 0 is course A and index 1 course B.
    ASSERT_EQ(informes.titulos.size(), 2);
    // The two blanks come from the missing second surname: the name is joined as first surname,
    // second surname and given name, and the middle part is empty.
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Alba  Ana")));
    // The stored 6.0 is printed with two decimals and a decimal comma.
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("6,00")));
    EXPECT_FALSE(informes.textos[0].contains(QStringLiteral("Bravo  Bo")));  // course A's own report
    EXPECT_TRUE(informes.textos[1].contains(QStringLiteral("Bravo  Bo")));
    EXPECT_EQ(informes.plantillas.value(0), QStringLiteral("SelRanking.rpt"));

    w.opt_destino_rank[1]->click();
    // Destination and kind are separate groups of radio buttons; if they shared one, choosing a
    // destination would clear the kind.
    EXPECT_TRUE(w.Opt_Tinf_Rank[0]->isChecked());  // a destination leaves the kind chosen
    w.Opt_Tinf_Rank[2]->click();  // a kind without a report empties the courses
    EXPECT_EQ(w.lst_cursos_rank->count(), 0);
    cajas.expectMessageExact(QStringLiteral("Faltan opciones por seleccionar"));
    // With the course list emptied, the button must answer with the message and start no report.
    w.btn_gen_rep_rank_Click();
}

TEST_F(FramesEstadPost, TheRankingYearsStartAtTheCampusSetting)
{
    // Inserted before the frame is built, because the years are listed at construction. The range
    // then runs from 2019 to the current school year, both included.
    db.connection().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('PrimerAnnoEstadisticas', '2019')"));
    Frame_ranking w;
    EXPECT_EQ(w.cb_agno->itemText(0), QStringLiteral("2019"));
    EXPECT_EQ(w.cb_agno->itemText(w.cb_agno->count() - 1), QStringLiteral("2025"));
}

TEST_F(FramesEstadPost, TheSiblingsGridPrintsOnlyItsStudents)
{
    test::ScriptedDialogs cajas;
    Frame_HMayores w;
    EXPECT_FALSE(w.btn_impri_HM->isEnabled());
    w.cmb_mod_cob->setCurrentText(QStringLiteral("Básica"));
    w.cmb_mod_cob_Click();
    w.chk_todos_cob->click();
    // Needs the level and the ticked courses first; it fills the grid and, with rows to show,
    // enables printing.
    w.Btn_Generar_Listado_Click();
    EXPECT_EQ(w.Grd_Apod_Cob->rows(), 12);  // the header, two families and nine blank rows
    // Family R1 has two pupils, K1 born in 2018 and K3 born in 2019. Its row shows the elder, Ana,
    // with her course in the column before.
    EXPECT_EQ(w.Grd_Apod_Cob->textMatrix(1, 2), QStringLiteral("Alba  Ana"));
    EXPECT_EQ(w.Grd_Apod_Cob->textMatrix(1, 1), QStringLiteral("1ºA EB"));
    // The bar ran over the rows listed and ends full.
    EXPECT_EQ(w.Prgbar_Cob->maximum(), 2);
    EXPECT_EQ(w.Prgbar_Cob->value(), 2);
    EXPECT_EQ(w.Prgbar_Cob->text(), QStringLiteral("100% Terminado"));
    ASSERT_TRUE(w.btn_impri_HM->isEnabled());
    w.btn_impri_HM_Click();
    ASSERT_EQ(informes.textos.size(), 1u);
    EXPECT_EQ(informes.plantillas.value(0), QStringLiteral("hmnosmay.rpt"));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("Alba  Luz")));
    // The second family's guardian is on the same page, so one report covers the whole grid,
    // unlike the ranking with its report per course.
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("R2")));
}

TEST_F(FramesEstadPost, TheRegisterReportsWithItsSituationsTemplate)
{
    test::ScriptedDialogs cajas;
    frame_postulantes w;
    EXPECT_EQ(w.cmb_jor_reg->itemText(w.cmb_jor_reg->count() - 1), QStringLiteral("Todas"));
    w.cmb_mod_reg->setCurrentText(QStringLiteral("Básica"));
    w.cmb_mod_reg_Click();
    // The levels come from num_gra_max, which is 2 here, although there are courses in first grade
    // alone.
    ASSERT_EQ(w.lst_niveles_reg->count(), 2);
    cajas.expectMessageExact(QStringLiteral("Faltan opciones por seleccionar"));
    // Just the level type has been picked at this point, so the report is refused and the later
    // count of one report stays exact.
    w.btn_gen_reporte_Click();
    w.cmb_anho_reg->setCurrentText(QStringLiteral("2024"));
    // The year handler fills the list of exam dates, so it has to run before the first date is
    // selected below.
    w.cmb_anho_reg_Click();
    w.chk_todos_niveles_reg->click();
    w.cmb_jor_reg->setCurrentText(QStringLiteral("Todas"));
    w.cmb_fechaexa_reg->setCurrentIndex(0);
    // Situation 0 is the approved one: it sets the heading of the report and keeps K1, whose
    // result is A, while K2 with R is left out.
    w.Opt_tipopostulante[0]->click();
    EXPECT_TRUE(w.opt_tipobusqueda_reg[0]->isChecked());  // a situation leaves the search chosen
    w.btn_gen_reporte_Click();
    ASSERT_EQ(informes.textos.size(), 1u);
    EXPECT_EQ(informes.plantillas.value(0), QStringLiteral("postulantes.rpt"));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("REGISTRO DE POSTULANTES APROBADOS PERIODO ESCOLAR 2024")));
    EXPECT_TRUE(informes.textos[0].contains(QStringLiteral("K1")));
    EXPECT_FALSE(informes.textos[0].contains(QStringLiteral("K2")));
}

TEST_F(FramesEstadPost, EachFrameHoldsItsControlsByName)
{
    Frame_ranking ranking;
    Frame_HMayores hermanos;
    frame_postulantes registro;
    // Members of a control array are looked up by base name and index, as in Opt_Tinf_Rank_3, so
    // renaming an object breaks this table even when the C++ member keeps its name.
    const std::pair<QWidget*, std::vector<const char*>> casos[] = {
        {&ranking, {"cb_agno", "cmb_per_rank", "cmd_mod_rank", "lst_cursos_rank", "chk_todos_rank", "Opt_Tinf_Rank_3",
                    "cmb_desde_rank", "cmb_hasta_rank", "opt_destino_rank_1", "btn_gen_rep_rank", "btn_can_rank"}},
        {&hermanos, {"Frame_general", "cmb_mod_cob", "lst_cursosinf", "chk_todos_cob", "Fram_GrdHermanos", "Grd_Apod_Cob",
                     "Prgbar_Cob", "Frame_destino", "Btn_Generar_Listado", "btn_impri_HM", "btn_can_cob"}},
        {&registro, {"Frame_tipobusqueda_reg", "Frame_fechas_reg_0", "Frame_fechas_reg_1", "Frame_fechas_reg_2",
                     "cmb_fechaexa_reg", "chk_fecha_reg", "cmb_fechaexa1_reg", "cmb_fechaexa2_reg", "Dtp_fecha1_reg",
                     "Dtp_fecha2_reg", "chk_mostrarfono", "btn_gen_reporte", "Command1"}},
    };
    // findChild searches all descendants, so this proves that a control exists under its frame but
    // not in which group; the parent checks below cover that for a few of them.
    for (const auto& [marco, nombres] : casos)
        for (const char* n : nombres)
            EXPECT_NE(marco->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
    // The grid sits in its frame; each exam-date list in the date frame of its search.
    EXPECT_EQ(hermanos.Grd_Apod_Cob->parentWidget()->objectName(), QStringLiteral("Fram_GrdHermanos"));
    EXPECT_EQ(registro.cmb_fechaexa2_reg->parentWidget(), registro.Frame_fechas_reg[1]);
    EXPECT_EQ(registro.Dtp_fecha1_reg->parentWidget(), registro.Frame_fechas_reg[2]);
    EXPECT_EQ(ranking.cmb_desde_rank->count(), 0);
    // Each frame under its caption.
    const auto rotulo = [](QWidget& marco, const QString& texto) {
        // A caption has no name to look up, so the labels are compared by their exact text.
        for (const QLabel* l : marco.findChildren<QLabel*>())
            if (l->text() == texto)
                return true;
        return false;
    };
    EXPECT_TRUE(rotulo(registro, QStringLiteral("Registro de Postulantes")));
    EXPECT_TRUE(rotulo(hermanos, QStringLiteral("Listado de Hermanos Mayores por curso")));
}

TEST_F(FramesEstadPost, TheRegisterShowsTheDateFrameOfItsSearchOnceAYearIsPicked)
{
    frame_postulantes w;
    // Writes one digit per date frame, 1 for shown, so "010" means the second alone. Visibility is
    // asked relative to the window because the window itself is not shown in this test, and
    // isVisible would be false throughout.
    const auto muestra = [&] {
        QString s;
        for (QGroupBox* f : w.Frame_fechas_reg)
            s += f->isVisibleTo(&w) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_FALSE(w.Frame_tipobusqueda_reg->isEnabled());
    // The first date frame is already shown before a year is picked, but it is disabled like the
    // other two.
    EXPECT_EQ(muestra(), QStringLiteral("100"));
    for (QGroupBox* f : w.Frame_fechas_reg)
        EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_EQ(w.Frame_fechas_reg[1]->title(), QStringLiteral("Seleccione el Rango de fechas de exámenes"));

    w.cmb_mod_reg->setCurrentText(QStringLiteral("Básica"));
    w.cmb_mod_reg_Click();
    w.cmb_anho_reg->setCurrentText(QStringLiteral("2024"));
    w.cmb_anho_reg_Click();
    EXPECT_TRUE(w.Frame_tipobusqueda_reg->isEnabled());
    for (QGroupBox* f : w.Frame_fechas_reg)
        EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_GT(w.cmb_fechaexa_reg->count(), 0);
    // The order ends on search 0, so the single date is left and then returned to. That return is
    // what the last check needs, since the first search was already chosen at the start.
    for (auto [opcion, esperado] : {std::pair{1, "010"}, {2, "001"}, {0, "100"}}) {
        w.opt_tipobusqueda_reg[opcion]->click();
        EXPECT_EQ(muestra(), QString::fromLatin1(esperado)) << opcion;
    }
    EXPECT_GT(w.cmb_fechaexa_reg->count(), 0) << "back on the single date, its list is filled again";
}

}  // namespace
}  // namespace kalmeo::students
