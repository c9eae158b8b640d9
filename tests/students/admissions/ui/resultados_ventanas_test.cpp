// The results window in its three modes and the mass grid on the demo campus, driven from the main
// menu as the staff drive them: an applicant's result found and saved twice, a student withdrawn
// and reinstated, a level's subjects moved, added and deleted and its plan saved, and scores typed
// into the grid.

#include "menu/menu_tree.h"
#include "students/admision_ventanas.h"
#include "students/admissions/resultados_masivos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>

namespace kalmeo::students {
namespace {

using platform::Answer;

// Each test opens one window from the main menu, works its controls by object name as a user
// would, and then checks two things: what the window shows and what the tables hold. Messages are
// scripted: the expected dialogs are queued in order before the click or key that raises them, and
// verify() follows it. menu() and dobleClic() get a test to a loaded record, columna() reads back
// a grid column, and numero() and uno() read the database. The steps inside a test build on one
// another, so row numbers and counts depend on what earlier steps wrote.
class ResultadosVentanas : public test::AdmisionVentanas {
protected:
    ResultadosVentanas()
    {
        common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
    }
    // Only "proc_11" opens Form_Res_Pos2; the other entries used here share Form_Res_Pos, so the
    // object name does not tell the modes apart and the tests check the window title as well.
    // Callers test the result for null before using it.
    QWidget* menu(const char* item)
    {
        main.menuAction(QString::fromLatin1(item))->trigger();
        procesa();
        return ventana(item == QLatin1String("proc_11") ? "Form_Res_Pos2" : "Form_Res_Pos");
    }
    static void dobleClic(platform::FlexGrid* g, int fila, int columna = 0)
    {
        // Grid coordinates count the fixed rows and columns, the model's do not: with one header
        // row, fila 2 is model row 1. A columna below fixedCols() would give an invalid index and
        // no cell to click.
        const QModelIndex i = g->model()->index(fila - g->fixedRows(), columna - g->fixedCols());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        procesa();
    }
    // Reads the data rows only, top to bottom, so comparing the list checks the number of rows and
    // their order at once. Entry 0 is the first row under the header.
    static QStringList columna(platform::FlexGrid* g, int col)
    {
        QStringList l;
        for (int f = g->fixedRows(); f < g->rows(); ++f)
            l << g->textMatrix(f, col);
        return l;
    }
    // toInt() gives 0 for text that is not a number, so this suits COUNT queries, which yield a
    // row even when nothing matches.
    int numero(const char* sql) { return uno(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(ResultadosVentanas, AnApplicantsResultIsFoundSavedTwiceAndRefusedOnceGone)
{
    QWidget* r = menu("proc_10");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Resultados de postulaciones");
    auto* lista = control<platform::FlexGrid>(r, "Grd_res_pos");
    teclea(r, "txt_nom_alu", QStringLiteral("quez"));
    procesa();
    // Typed in lower case, the fragment is turned to capitals and finds both applicants. TOMÁS is
    // second in the list, hence grid row 2 in the double clicks below.
    EXPECT_EQ(texto(r, "txt_nom_alu"), "QUEZ");
    ASSERT_EQ(columna(lista, 3), QStringList({"ISIDORA", "TOMÁS"}));
    // Saving stays disabled until a double click loads an applicant.
    EXPECT_FALSE(control(r, "Btn_Ace_res_pos")->isEnabled());

    // TOMÁS has no result yet: his first score and situation are two changes in his log.
    dobleClic(lista, 2);
    // The search box now holds the full name of the applicant loaded. Once the result is saved it
    // must be empty and writable again, or no further search could be made.
    EXPECT_EQ(texto(r, "txt_nom_alu"), "QUEZADA ROJAS TOMÁS");
    EXPECT_EQ(texto(r, "Txt_rut_alu_res_pos"), "26100001");
    EXPECT_EQ(texto(r, "txt_curso_res_pos"), "3º ENSEÑANZA BÁSICA");
    EXPECT_EQ(texto(r, "txt_fecha_eval"), "12-01-2026");
    EXPECT_TRUE(control(r, "Btn_Ace_res_pos")->isEnabled());
    teclea(r, "Txt_res_eval", QStringLiteral("62"));
    elige(r, "Combo_sit_fin_alu", QStringLiteral("A - Aceptado"));
    dialogs->expectMessageExact(QStringLiteral("Se ha asignado nota de exámen a alumno"));
    pulsa(r, "Btn_Ace_res_pos");
    dialogs->verify();
    // CONCAT is NULL if either part is NULL, so "62A" proves that score and situation were both
    // written. The score is stored as the whole number 62.
    EXPECT_EQ(uno("SELECT CONCAT(viii_res_eval, viii_sit_fin_alu) FROM postulaciones WHERE ci_alu = '26100001-6'"), "62A");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = '26100001-6'"), 2);
    // Two applicants and the header row make 3.
    EXPECT_EQ(lista->rows(), 3) << "the list keeps its rows";
    EXPECT_TRUE(texto(r, "txt_nom_alu").isEmpty());
    EXPECT_FALSE(control<QLineEdit>(r, "txt_nom_alu")->isReadOnly());

    // The same values again: an audit row, no log row.
    dobleClic(lista, 2);
    EXPECT_EQ(texto(r, "Txt_res_eval"), "62");
    dialogs->expectMessageExact(QStringLiteral("Se ha asignado nota de exámen a alumno"));
    pulsa(r, "Btn_Ace_res_pos");
    dialogs->verify();
    // One audit row for each of the two saves. The log's two rows both come from the first save,
    // one for the score and one for the situation.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'RES_POS' AND DES_OPE LIKE '%26100001-6%'"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = '26100001-6'"), 2);

    // Another workstation removes the application while it is on screen.
    dobleClic(lista, 2);
    // The delete has to come after the double click, so that the window still holds an application
    // the table no longer has.
    db.openAnother()->execute("DELETE FROM postulaciones WHERE ci_alu = '26100001-6'");
    dialogs->expectMessageExact(QStringLiteral("El registro ya no existe. Búsquelo de nuevo."));
    pulsa(r, "Btn_Ace_res_pos");
    dialogs->verify();
    // The refused save leaves no audit row: the count is still that of the two earlier saves.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'RES_POS'"), 2);

    // "Cancelar" closes it.
    pulsa(r, "Btn_Can_Res_Pos");
    EXPECT_EQ(ventana("Form_Res_Pos"), nullptr);
}

TEST_F(ResultadosVentanas, AStudentIsWithdrawnAndReinstated)
{
    // Occupied and free places of the level MATEO studies in, read as one "occupied/free" text so
    // that a single comparison covers both figures.
    const auto vacantes = [this] {
        return uno("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel WHERE cod_ens = '110' AND num_gra = 6 "
                   "AND cod_jor = '1' AND agno = 2026");
    };
    const QString antes = vacantes();
    const int ocupadas = antes.section('/', 0, 0).toInt(), libres = antes.section('/', 1).toInt();
    QWidget* r = menu("retirar");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Retiros de Alumnos");
    auto* lista = control<platform::FlexGrid>(r, "grd_retiro");
    teclea(r, "Txt_nom_alu_ret", QStringLiteral("RIQ"));
    procesa();
    ASSERT_EQ(columna(lista, 3), QStringList({"JOSEFA", "MATEO"}));
    dobleClic(lista, 2);
    EXPECT_EQ(texto(r, "txt_cur_ret"), "6-A ENSEÑANZA BÁSICA");
    EXPECT_EQ(texto(r, "Txt_jor_alu_ret"), "JORNADA COMPLETA");
    auto* fecha = control<QDateEdit>(r, "dtp_fec_ret");
    // The picker limits the withdrawal to these dates. The 10th of May set below lies inside them;
    // QDateEdit would not keep a date outside its range.
    EXPECT_EQ(fecha->minimumDate(), QDate(2026, 3, 2));
    EXPECT_EQ(fecha->maximumDate(), QDate(2026, 12, 31));
    fecha->setDate(QDate(2026, 5, 10));
    // Another click in the list changes nothing of the student loaded.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
    teclea(r, "txt_causa_ret", QStringLiteral("cambio de ciudad"));
    // The order matters: first the withdrawal is confirmed, then the remark is offered. Yes to the
    // second is what opens Form_observacion_retiro.
    dialogs->expectMessage(QStringLiteral("Nombre Alumno : RIQUELME VERA MATEO"), Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("¿Desea agregar la observación del retiro?"), Answer::Yes);
    pulsa(r, "Btn_ace_ret");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', activo_alu, fec_retiro, obs_retiro) FROM matriculas WHERE ci_alu = '26200001-K'"),
              "NO|2026-05-10|CAMBIO DE CIUDAD");
    // DISTINCT collapses the student's attendance rows, so a plain "NO" means that none of them is
    // still marked "SI".
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT ACTIVO_ALU) FROM asistencia WHERE ci_alu = '26200001-K'"), "NO");
    // One place passes from occupied to free; the two figures keep their sum.
    EXPECT_EQ(vacantes(), QStringLiteral("%1/%2").arg(ocupadas - 1).arg(libres + 1));
    QWidget* obs = ventana("Form_observacion_retiro");
    ASSERT_NE(obs, nullptr);
    EXPECT_EQ(texto(obs, "txt_NombreCompleto"), "RIQUELME VERA MATEO");
    EXPECT_EQ(texto(obs, "txt_RutBusqueda"), "26200001-K");
    EXPECT_EQ(ventana("Form_Res_Pos"), nullptr) << "the observation takes over";

    // Among the withdrawn, with AMANDA of April; the annulment puts MATEO back.
    r = menu("retirar");
    // The window had closed in favour of the observation, so it was opened afresh above. This
    // option turns to the withdrawn students, who are listed in a grid of their own,
    // grd_retirados.
    control<QRadioButton>(r, "Opt_retiro_1")->click();
    procesa();
    auto* retirados = control<platform::FlexGrid>(r, "grd_retirados");
    teclea(r, "Txt_nom_alu_ret", QStringLiteral("R"));
    procesa();
    ASSERT_EQ(columna(retirados, 3), QStringList({"AMANDA", "MATEO"}));
    dobleClic(retirados, 2);
    EXPECT_EQ(control<QDateEdit>(r, "dtp_fec_ret")->date(), QDate(2026, 5, 10));
    EXPECT_EQ(texto(r, "txt_causa_ret"), "CAMBIO DE CIUDAD");
    dialogs->expectMessage(QStringLiteral("Retirado el día   : 10-05-2026"), Answer::Yes);
    pulsa(r, "btn_anular_retiro");
    dialogs->verify();
    // The annulment writes 1111-11-11 as the withdrawal date instead of NULL, which CONCAT_WS
    // would have skipped, leaving just "SI".
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', activo_alu, fec_retiro) FROM matriculas WHERE ci_alu = '26200001-K'"),
              "SI|1111-11-11");
    // Attendance keeps the "NO" the withdrawal gave it: the annulment gives back the enrolment and
    // the place, not these rows.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT ACTIVO_ALU) FROM asistencia WHERE ci_alu = '26200001-K'"), "NO");
    EXPECT_EQ(vacantes(), antes);
}

// The desk loads MATEO of 6º A; while it types the cause another desk moves him to 6º B. "Sí" then
// tells where he is now, after the rollback, withdraws nothing and leaves the frame to search again.
TEST_F(ResultadosVentanas, AWithdrawalOfAStudentMovedMeanwhileIsRefusedAndTheFrameSearchesAgain)
{
    QWidget* r = menu("retirar");
    ASSERT_NE(r, nullptr);
    auto* lista = control<platform::FlexGrid>(r, "grd_retiro");
    teclea(r, "Txt_nom_alu_ret", QStringLiteral("RIQ"));
    procesa();
    ASSERT_EQ(columna(lista, 3), QStringList({"JOSEFA", "MATEO"}));
    dobleClic(lista, 2);
    control<QDateEdit>(r, "dtp_fec_ret")->setDate(QDate(2026, 5, 10));
    teclea(r, "txt_causa_ret", QStringLiteral("cambio de ciudad"));

    // The move is made on a second connection after the student is loaded and before the button is
    // pressed, so the window still believes he is in 6º A.
    auto otro = db.openAnother();
    // The destination is a course with letter Z, copied from 6º A with the same grade and cod_jor,
    // so that only the letter differs when the withdrawal compares courses.
    otro->execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) SELECT agno, cod_ens, num_gra, 'Z', cod_jor "
                  "FROM cursos WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 6 AND let_cur = 'A'");
    otro->execute("UPDATE alu_x_cur SET let_cur = 'Z' WHERE ci_alu = '26200001-K' AND agno = 2026 AND activo_alu = 'SI'");

    dialogs->expectMessage(QStringLiteral("Nombre Alumno : RIQUELME VERA MATEO"), Answer::Yes);
    // Nothing was withdrawn, so no remark of the withdrawal is offered.
    dialogs->expectMessage(QStringLiteral("ya no está en el 6º A EB: otro usuario lo cambió al 6º Z EB mientras tanto"));
    pulsa(r, "Btn_ace_ret");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT activo_alu FROM matriculas WHERE ci_alu = '26200001-K' AND anno_mat = 2026"), "SI");
    EXPECT_EQ(uno("SELECT let_cur FROM alu_x_cur WHERE ci_alu = '26200001-K' AND agno = 2026 AND activo_alu = 'SI'"), "Z");
    EXPECT_TRUE(texto(r, "Txt_nom_alu_ret").isEmpty());
    EXPECT_TRUE(control<QWidget>(r, "Txt_nom_alu_ret")->isEnabled());
}

TEST_F(ResultadosVentanas, ALevelsSubjectsAreMovedAddedAndDeletedAndItsPlanSaved)
{
    QWidget* r = menu("man_tab_4");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Mantención de Sub Sectores");
    elige(r, "cmb_des_ens_subsec", QStringLiteral("110 - ENSEÑANZA BÁSICA"));
    elige(r, "cmb_num_gra_subsec", QStringLiteral("5"));
    auto* g = control<platform::FlexGrid>(r, "grSectores");
    EXPECT_EQ(columna(g, 0), QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(texto(r, "txtPlan_Est_0"), "DECRETO 2960");

    // "Bajar" on the second subject: it shows third, still selected.
    g->setRow(2);
    // setRow counts the header, so row 2 is the second subject. It changes places with the one
    // below: column 3 then reads 1, 4, 2, 5, and the selection follows the subject to row 3.
    pulsa(r, "cmdEdSectores_0");
    EXPECT_EQ(columna(g, 3), QStringList({"1", "4", "2", "5"}));
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM sectores_subsectores_log WHERE ACCION = 'Bajo curso en lista'"), 1);

    // "Nuevo": a subject at the end of the level.
    pulsa(r, "cmdEdSectores_3");
    EXPECT_FALSE(control(r, "Frame_Sectores")->isHidden());
    // While the subject's frame is open the plan cannot be saved.
    EXPECT_FALSE(control(r, "cmdPlanEst_0")->isEnabled());
    control<QLineEdit>(r, "txt_cod_sec")->setText(QStringLiteral("0050"));
    control<QLineEdit>(r, "txt_nom_sec")->setText(QStringLiteral("ARTES VISUALES"));
    control<QLineEdit>(r, "txt_cod_subsec")->setText(QStringLiteral("15"));
    // The subsector's name is still empty, so the first attempt is refused before any confirmation
    // is asked. The frame keeps what was typed, and filling in that one field is enough for the
    // second attempt.
    dialogs->expectMessageExact(QStringLiteral("Faltan campos esenciales"));
    pulsa(r, "cmdAceptaSectores");
    dialogs->verify();
    control<QLineEdit>(r, "txt_nom_subsec")->setText(QStringLiteral("MUSICA"));
    dialogs->expectMessageExact(QStringLiteral("Esta seguro que desea agregar el sector y subsector?"), Answer::Yes);
    pulsa(r, "cmdAceptaSectores");
    dialogs->verify();
    EXPECT_TRUE(control(r, "Frame_Sectores")->isHidden());
    // The new subject takes the number after the level's last: 5 gives 6.
    EXPECT_EQ(columna(g, 0).last(), "6");
    EXPECT_EQ(columna(g, 4).last(), "MUSICA");

    // "Eliminar" on it.
    g->setRow(5);
    dialogs->expectMessage(QStringLiteral("eliminara el subsector"), Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("SubSector eliminado"));
    pulsa(r, "cmdEdSectores_4");
    dialogs->verify();
    EXPECT_EQ(g->rows(), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM subsectores WHERE cod_ens = '110' AND num_gra = 5"), 4);

    // The plan: typed and saved; the frame is back as it opened.
    teclea(r, "txtPlan_Est_2", QStringLiteral("PLAN 439"));
    pulsa(r, "cmdPlanEst_0");
    EXPECT_EQ(uno("SELECT plan_est FROM plan_estudio WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 5"), "PLAN 439");
    // Saving clears the level and leaves the grid with its header alone. The next press of the
    // same button relies on this to find no level chosen.
    EXPECT_EQ(control<QComboBox>(r, "cmb_des_ens_subsec")->currentIndex(), -1);
    EXPECT_EQ(g->rows(), 1);
    // Without a level, "&Aceptar" says what is missing and writes nothing.
    dialogs->expectMessage(QStringLiteral("tipo de enseñanza"));
    pulsa(r, "cmdPlanEst_0");
    dialogs->verify();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM plan_estudio WHERE cod_ens = ''"), 0);
    pulsa(r, "cmdPlanEst_1");
    EXPECT_EQ(ventana("Form_Res_Pos"), nullptr);
}

TEST_F(ResultadosVentanas, TheGridStoresWhatIsTypedAndLeavesAHundredPointScoreAlone)
{
    QWidget* r = menu("proc_11");
    ASSERT_NE(r, nullptr);
    elige(r, "cmb_anho_reg", QStringLiteral("2026"));
    elige(r, "cmb_mod_reg", QStringLiteral("ENSEÑANZA BÁSICA"));
    auto* niveles = control<QListWidget>(r, "lst_niveles_reg");
    ASSERT_EQ(niveles->count(), 8);
    // List items count from 0, so items 2 and 3 are the third and fourth grades, the same ones the
    // query at the end asks for with num_gra IN (3, 4).
    niveles->item(2)->setSelected(true);
    niveles->item(3)->setSelected(true);
    elige(r, "cmb_jor_reg", QStringLiteral("JORNADA COMPLETA"));
    control<QRadioButton>(r, "Opt_tipopostulante_4")->click();
    pulsa(r, "btn_carga_grilla");
    auto* g = control<platform::FlexGrid>(r, "Grd_res_pos");
    ASSERT_EQ(columna(g, 3), QStringList({"ISIDORA", "TOMÁS", "EMILIA", "AGUSTÍN", "FLORENCIA", "BENJAMÍN"}));
    // A score is shown with one decimal, so a stored 62 reads "6,2", but 100 is shown whole. An
    // applicant without a score has an empty cell, distinct from "0".
    EXPECT_EQ(columna(g, 7), QStringList({"5,5", "", "100", "0", "4,5", "3,2"}));

    // Clicks the cell and then sends the characters one by one to the grid itself. Enter is not
    // included: a caller that needs it to confirm sends it afterwards.
    const auto teclas = [&](int fila, int col, const QString& texto) {
        pulsaCelda(g, fila, col);
        for (const QChar c : texto)
            QTest::keyClick(g, c.toLatin1());
        procesa();
    };
    // TOMÁS: "6", "2" and Enter confirm 6,2 as accepted.
    teclas(2, 7, QStringLiteral("62"));
    QTest::keyClick(g, Qt::Key_Return);
    procesa();
    EXPECT_EQ(g->textMatrix(2, 7), "6,2");
    // The situation was not typed: confirming 6,2 filled it in.
    EXPECT_EQ(g->textMatrix(2, 8), "A");
    // BENJAMÍN: an "A" over 3,2 asks; No leaves it.
    dialogs->expectMessage(QStringLiteral("menor a 4,0"), Answer::No);
    // The question is raised by the key itself, without Enter, so it must be expected before
    // typing. After No the cell keeps its "R".
    teclas(6, 8, QStringLiteral("a"));
    dialogs->verify();
    EXPECT_EQ(g->textMatrix(6, 8), "R");
    // EMILIA's 100 takes no key.
    teclas(3, 7, QStringLiteral("5"));
    teclas(3, 8, QStringLiteral("P"));
    EXPECT_EQ(g->textMatrix(3, 7), "100");

    // The grid's columns are what the database holds.
    const platform::RecordSet rs = cn().query(
        "SELECT q.viii_res_eval, COALESCE(q.viii_sit_fin_alu, '') FROM postulaciones q JOIN postulantes p "
        "ON p.ci_alu = q.ci_alu WHERE p.num_gra IN (3, 4) AND q.anno_pos_alu = 2026 AND p.cod_ens = '110' "
        "AND q.cod_jor = '1' AND p.matriculado_alu <> 1 "
        "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, q.vii_hor_eval");
    // The query repeats the grid's selection and order, so record f - 1 is grid row f. The count
    // is asserted first because the loop reads six records by position.
    ASSERT_EQ(rs.recordCount(), 6);
    for (int f = 1; f <= 6; ++f) {
        // A NULL score goes in as nullopt and not as 0, since the grid shows the two differently.
        // The expected text comes from MuestraNota, so stored numbers and shown scores are
        // compared in the same form.
        EXPECT_EQ(g->textMatrix(f, 7), MuestraNota(rs.at(f - 1, 0).isNull() ? std::nullopt
                                                                              : std::optional<int>(rs.at(f - 1, 0).toInt()))
                                           .texto)
            << f;
        EXPECT_EQ(g->textMatrix(f, 8), rs.at(f - 1, 1).toString()) << f;
    }
    EXPECT_EQ(uno("SELECT viii_res_eval FROM postulaciones WHERE ci_alu = '26100006-7'"), "100");
}

}  // namespace
}  // namespace kalmeo::students
