/*
 * Drives the scholarship application form from the choice of a student to the stored row, with a
 * fixed date and scripted answers to its dialogs. In the fixture's tests, ventana opens the form
 * on 2026, eligeAlumno picks a student by name and responde fills in the answers; the save button
 * then computes the scores, asks its questions and writes. TomaDeLista is the other way in,
 * loading a student and year handed over by the list. Expected messages are queued before the
 * action that raises them. The last test works on the demo data without the fixture, so it sets
 * and restores the shared connection and login state itself.
 */
#include "finance/scholarships/ui/form_fichabeca.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/scholarships/becas_fixture.h"
#include "finance/scholarships/ui/hacia_fichabeca.h"
#include "finance/scholarships/ui/ventanas_becas.h"
#include "menu/modos.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// Score tables of 2026 that give the worked example's points: head of household 100, work
// situation 80, income per member 60, housing 0.7 × 50 + 0.3 × 41, illness 0.5 × 30 + 0.5 × 25,
// siblings' study 40, average 33. Two namesakes, ROJAS SILVA PEDRO, the second with a course, a
// guardian and an unpaid April of 2025.
class FormFichaBecaTest : public test::CambioBecasTest {
protected:
    void SetUp() override
    {
        CambioBecasTest::SetUp();
        auto filas = [&](const char* tabla, const char* clave, const char* valores) {
            cn.execute(QStringLiteral("INSERT INTO %1 (agno, %2, puntaje) VALUES %3")
                           .arg(QLatin1String(tabla), QLatin1String(clave), QLatin1String(valores)));
        };
        // 'Abuelo' belongs to 2025 and must not be offered for 2026, whose list has two answers.
        filas("becas_jefehogar", "jefehogar", "(2026, 'Padre', 100), (2026, 'Madre', 90), (2025, 'Abuelo', 5)");
        filas("becas_situacionlaboral", "situacion", "(2026, 'Cesante', 80), (2026, 'Jubilado', 40)");
        filas("becas_vivienda", "vivienda", "(2026, 'Propia', 10), (2026, 'Arrendada', 50)");
        filas("becas_EnfermedadCatastrofica", "enfermedad", "(2026, 'Padre', 30), (2026, 'Madre', 10)");
        // Each table of averages or amounts from here on has one breakpoint, at 0, so the expected
        // points do not depend on the exact figures a test types.
        filas("becas_promedio", "promedio", "(2026, 0, 33)");
        filas("becas_ingreso_pc", "ingreso_pc", "(2026, 0, 60)");
        filas("becas_estudio_hermanos", "gasto", "(2026, 0, 40)");
        filas("becas_ad_monto", "monto", "(2026, 0, 41)");
        filas("becas_ad_porcentaje", "Porcentaje", "(2026, 0, 41)");
        filas("becas_ec_monto", "monto", "(2026, 0, 25)");
        filas("becas_ec_porcentaje", "Porcentaje", "(2026, 0, 25)");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('110', 'Basica')");
        // PABLO has the same surnames, so the search text "rojas silva ped" has to leave him out
        // and find exactly two students.
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('21000111-1', 'ROJAS', 'SILVA', 'PEDRO'), ('21000555-5', 'ROJAS', 'SILVA', 'PEDRO'), "
                   "('21000999-9', 'ROJAS', 'SILVA', 'PABLO')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES "
                   "('21000111-1', 2024, '110', 1, 'SI'), ('21000555-5', 2025, '110', 4, 'SI')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('9000111-2', 'ANA', 'PAZ', "
                   "'SOTO')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('21000555-5', '9000111-2', 2025)");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                   "('21000555-5', 2025, '110', 4, 'A', 'SI')");
        // March is paid in full and April has nothing paid. April alone is what makes
        // CuotasImpagas true and brings up the question about unpaid instalments.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_total, "
                   "monto_tot_cuota, monto_abono, estado_dtll) VALUES ('21000555-5', 2025, 3, 'esco', 'QRB001', "
                   "95000, 95000, 95000, 'clda'), ('21000555-5', 2025, 4, 'esco', 'QRB001', 95000, 95000, 0, 'impg')");
        // The second column averages (5.6 + 5.7 + 5.7) / 3 = 5.67, which the form shows as 5,6:
        // averages are cut to one decimal, not rounded.
        cn.execute("INSERT INTO promedios (ci_alu, agno, cod_asi, p1, p2, pg) VALUES "
                   "('21000555-5', 2025, 1, 6.0, 5.6, 5.6), ('21000555-5', 2025, 2, 6.0, 5.7, 5.7), "
                   "('21000555-5', 2025, 3, 6.0, 5.7, 5.7)");
        // The mode is state shared by the whole process, and some tests set it to "listaficha".
        // Setting it here gives each test the same start.
        menu::modos().ModoFormulario = QStringLiteral("fichapost");
    }

    // The window on 10 May 2026, its year list on 2026.
    std::unique_ptr<Form_fichabeca> ventana()
    {
        auto v = std::make_unique<Form_fichabeca>();
        // The date is replaced after construction, so the year list has to be filled again before
        // 2026 is looked up in it. The click handler is called directly to load that year's
        // answers without relying on the signals of setCurrentIndex.
        v->hoy = [] { return QDate(2026, 5, 10); };
        v->LlenaAgnos();
        v->Cmb_Agno->setCurrentIndex(v->Cmb_Agno->findText("2026"));
        v->cmb_agno_Click();
        v->show();
        return v;
    }
    // The second namesake, picked by name.
    static void eligeAlumno(Form_fichabeca& v)
    {
        v.Text1->setFocus();
        QTest::keyClicks(v.Text1, "rojas silva ped");
        // The list may appear some time after the typing, so this waits for it. QTRY_VERIFY and
        // ASSERT_EQ return from the function when they fail, which is why this helper has to
        // return void.
        QTRY_VERIFY(v.List1->isVisible());
        ASSERT_EQ(v.List1->count(), 2);
        EXPECT_EQ(v.List1->item(1)->text(), "ROJAS SILVA PEDRO");
        // Both items read the same, so only the run behind the chosen item can tell the namesakes
        // apart. The first item would give 21000111-1.
        v.List1_Click(v.List1->item(1));
    }
    static void responde(Form_fichabeca& v, const char* ingresos)
    {
        v.CmbTipobecas->setCurrentIndex(0);
        v.CmbTipobecas_Click();
        v.Combo1->setCurrentIndex(1);
        // The frames stay disabled until both the type and its sub-type are chosen, so this
        // follows the two lists and comes before the answers.
        v.HabilitaFicha();
        v.CmbJefehogar->setCurrentIndex(v.CmbJefehogar->findText("Padre"));
        v.CmbSitlaboral->setCurrentIndex(v.CmbSitlaboral->findText("Cesante"));
        v.CmbVivienda->setCurrentIndex(v.CmbVivienda->findText("Arrendada"));
        v.TxtIntegrantes->setText("4");
        v.TxtIngresos->setText(QString::fromLatin1(ingresos));
        v.TxtMontovivienda->setText("250.000");
        // Box 0 is the father's illness, stored in enfcatpad; box 1 is the mother's, stored in
        // enfcatmad.
        v.ChkEnfermedades[0]->setChecked(true);
        v.Txtgastoenfermedad->setText("100.000");
        v.Txtestudio->setText("500.000");
    }
    QString fila(const char* run)
    {
        // The expected texts follow this column order. An empty column leaves nothing between two
        // bars, while a NULL would drop its bar as well. The year comes first and is not filtered,
        // so the text shows when a row has moved from 2025 to 2026.
        return texto("SELECT CONCAT_WS('|', agno, asignada, becapostula, becapostula2, ptj_jefehogar, ptj_situacionlab, "
                     "ptj_anteco, ptj_ingresofam, ptj_antvivienda, ptj_enfcat, ptj_esthermano, ptj_promedio, puntaje, "
                     "ingresofamiliar, cantidadfamilia, montoarriendodiv, valorenfcat, valorestuherma, enfcatpad, "
                     "promediog) FROM becas_fichas WHERE ci_alumno = ?",
                     {QString::fromLatin1(run)});
    }
    // Counted apart from the rows, because a save may rewrite an existing row: the log gains an
    // entry while becas_fichas keeps its row count.
    qint64 creadas() { return numero("SELECT COUNT(*) FROM becas_log WHERE ACCION = 'CREAR FICHA'"); }
};

TEST_F(FormFichaBecaTest, ThePickByNameCarriesTheRunAndShowsTheYearBefore)
{
    auto v = ventana();
    EXPECT_EQ(v->windowTitle(), "Ingreso de Postulacion a Beca");
    EXPECT_EQ(v->Cmb_Agno->itemText(0), "2027");
    EXPECT_EQ(v->Cmb_Agno->itemText(v->Cmb_Agno->count() - 1), "2005");
    EXPECT_FALSE(v->BtnCalcular->isEnabled());
    EXPECT_EQ(v->CmbJefehogar->count(), 2) << "the answers of 2026";
    eligeAlumno(*v);
    EXPECT_EQ(v->Text2->text(), "21000555-5") << "the namesake picked, not the first one";
    EXPECT_TRUE(v->Text1->isReadOnly());
    EXPECT_TRUE(v->List1->isHidden());
    EXPECT_EQ(QStringList({v->txt_nivel_alu->text(), v->txt_letra_alu->text(), v->txt_mod_alu->text(),
                           v->txt_apo_alu->text(), v->txt_estado_alu->text()}),
              QStringList({"4", "A", "Basica", "ANA PAZ SOTO", "ACTIVO"}));
    // The averages are those of 2025, the year before the application: 6.0 three times, and 5.67
    // cut to 5,6.
    EXPECT_EQ(QStringList({v->GrdNotas->textMatrix(1, 0), v->GrdNotas->textMatrix(1, 1), v->GrdNotas->textMatrix(1, 2)}),
              QStringList({"6,0", "5,6", "5,6"}));
    // A heading row plus one row for each month up to the form's current month, May. That puts
    // February in row 1 and April in row 3.
    ASSERT_EQ(v->GrillaDtll->rows(), 5) << "February to May";
    EXPECT_EQ(v->GrillaDtll->textMatrix(3, 1), "Abril");
    EXPECT_EQ(v->GrillaDtll->textMatrix(3, 4), "PENDIENTE");
    EXPECT_TRUE(v->CuotasImpagas);

    // "Socioeconómica" without its sub-type leaves every data frame off, the student's included.
    v->CmbTipobecas->setCurrentIndex(0);
    v->CmbTipobecas_Click();
    EXPECT_FALSE(v->Combo1->isHidden());
    EXPECT_FALSE(v->FrmAlumno->isEnabled());
    EXPECT_FALSE(v->FrmVivienda->isEnabled());
    v->Combo1->setCurrentIndex(0);
    v->HabilitaFicha();
    EXPECT_TRUE(v->FrmAlumno->isEnabled());
    EXPECT_TRUE(v->BtnCalcular->isEnabled());

    // "Cambiar Alumno" frees the boxes; in January the fee grid keeps one empty row.
    v->btn_Cancelar_Click();
    EXPECT_FALSE(v->Text1->isReadOnly());
    EXPECT_EQ(v->Text2->text(), "");
    // The form asks hoy again on each load, so changing it now is enough for the next hand-over.
    // The two rows expected in January are the heading and the empty one.
    v->hoy = [] { return QDate(2026, 1, 20); };
    v->TomaDeLista("21000555-5", "ROJAS SILVA PEDRO", 2026);
    EXPECT_EQ(v->GrillaDtll->rows(), 2);
    EXPECT_EQ(v->GrillaDtll->textMatrix(1, 1), "");
    EXPECT_FALSE(v->CuotasImpagas);
}

// "Guardar Ficha": the scores, the unpaid-instalments question and the confirmation; No writes
// nothing, Yes rewrites the student's row of another year for 2026 with the share taken back.
TEST_F(FormFichaBecaTest, TheSaveAsksBothQuestionsAndWritesOnceConfirmed)
{
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula) VALUES "
               "('21000555-5', 2025, 100, 'Libre Disponibilidad')");
    auto v = ventana();
    eligeAlumno(*v);
    responde(*v, "1.200.000");

    // The questions must come in this order: the unpaid instalments first, then the confirmation
    // to save.
    dialogos.expectMessageExact(kPreguntaImpagas, Answer::Yes);
    dialogos.expectMessageExact(kPreguntaGuardar, Answer::No);
    v->BtnCalcular->click();
    dialogos.verify();
    // The scores are shown even though the save was declined. Housing is 0.7 × 50 + 0.3 × 41 = 35
    // + 12.3 = 47.3, and illness is 0.5 × 30 + 0.5 × 25 = 27.5.
    EXPECT_EQ(v->TxtPnttotal->text(), "57,1");
    // Without the 33 of the average, the scores add up to 100 + 80 + 60 + 47.3 + 27.5 + 40 =
    // 354.8, and the box shows 354.
    EXPECT_EQ(v->TxtPnttotal1->text(), "354");
    EXPECT_EQ(v->TxtPntvivienda->text(), "47,3");
    EXPECT_EQ(v->TxtPntEnfermedad->text(), "27,5");
    EXPECT_EQ(fila("21000555-5"), "2025|100|Libre Disponibilidad||0|0|0|0|0.0000|0.0000|0|0|0.0000|0|0|0|0|0|0|");
    EXPECT_EQ(creadas(), 0);

    // No to the first question ends the save: the confirmation is not expected here, and the log
    // stays empty.
    dialogos.expectMessageExact(kPreguntaImpagas, Answer::No);
    v->BtnCalcular->click();
    dialogos.verify();
    EXPECT_EQ(creadas(), 0);

    dialogos.expectMessageExact(kPreguntaImpagas, Answer::Yes);
    dialogos.expectMessageExact(kPreguntaGuardar, Answer::Yes);
    dialogos.expectMessageExact(kFichaGuardada);
    v->BtnCalcular->click();
    dialogos.verify();
    // The amounts typed with thousands points are stored as plain numbers, and the 100 granted for
    // 2025 becomes 0.
    EXPECT_EQ(fila("21000555-5"), "2026|0|Socioeconómica|Socioeconomica|100|80|80|60|47.3000|27.5000|40|33|57.1000|"
                                  "1200000|4|250000|100000|500000|1|5,6");
    EXPECT_EQ(creadas(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM becas_fichas"), 1);
}

// A score that cannot be computed (an income of 0 beside a rent) is named, nothing is asked and
// nothing saved; text that is no number is refused naming its box before any score.
TEST_F(FormFichaBecaTest, AScoreThatCannotBeComputedOrATextThatIsNoNumberSavesNothing)
{
    auto v = ventana();
    dialogos.expectMessageExact("Seleccione Alumno");
    // The button is disabled until the data frames are enabled, so the test enables it by hand to
    // reach the check for a missing student.
    v->BtnCalcular->setEnabled(true);
    v->BtnCalcular->click();
    dialogos.verify();

    eligeAlumno(*v);
    responde(*v, "0");
    // With the illness expense at 0, the rent is the amount that fails against an income of 0, and
    // the message names the housing box.
    v->Txtgastoenfermedad->setText("0");
    dialogos.expectMessage("Monto Vivienda");
    v->BtnCalcular->click();
    dialogos.verify();
    EXPECT_EQ(v->TxtPnttotal->text(), "");

    // The point separates thousands and the comma starts decimals. An income with decimals is
    // refused, although 1.200.000 is accepted.
    v->TxtIngresos->setText("1.200,50");
    dialogos.expectMessage("Ingresos de la familia");
    v->BtnCalcular->click();
    dialogos.verify();
    v->TxtIngresos->setText("1.200.000");
    v->TxtIntegrantes->setText("0");
    dialogos.expectMessage("integrantes");
    v->BtnCalcular->click();
    dialogos.verify();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM becas_fichas"), 0);
    EXPECT_EQ(creadas(), 0);
}

// The list's hand-over loads the application of its year: a granted half scholarship is told,
// the cut type stays as the type list's text.
TEST_F(FormFichaBecaTest, TheListsHandOverLoadsTheStoredApplication)
{
    // The type is stored cut to 20 characters, and the average of 5,9 differs on purpose from the
    // 5,6 that the 2025 marks give.
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula, jefehogar, vivienda, situacionlab, "
               "ptj_antvivienda, puntaje, ingresofamiliar, cantidadfamilia, promediog, enfcatmad) VALUES "
               "('21000555-5', 2026, 50, 'Socioeconómica Vulne', 'Madre', 'Propia', 'Jubilado', 47.3, 57.1, 900000, 3, "
               "'5,9', 1)");
    menu::modos().ModoFormulario = QStringLiteral("listaficha");
    auto v = ventana();
    v->TomaDeLista("21000555-5", "ROJAS SILVA PEDRO", 2026);
    EXPECT_EQ(menu::modos().ModoFormulario, "fichapost");
    EXPECT_FALSE(v->lbbeca->isHidden());
    EXPECT_EQ(v->lbbeca->text(), "Este alumno esta becado con un 50%");
    EXPECT_EQ(v->CmbTipobecas->currentText(), "Socioeconómica Vulne");
    // The cut text stays visible in the list but matches no type, so code that needs the type gets
    // Ninguno.
    EXPECT_EQ(TipoFichaDeTexto(v->CmbTipobecas->currentText()), TipoFicha::Ninguno);
    EXPECT_EQ(v->CmbJefehogar->currentText(), "Madre");
    EXPECT_EQ(v->TxtIngresos->text(), "900.000");
    EXPECT_EQ(v->TxtPntvivienda->text(), "47,3");
    // Loading shows the stored average. Only the button below replaces it with the one computed
    // from the current marks.
    EXPECT_EQ(v->GrdNotas->textMatrix(1, 2), "5,9");
    EXPECT_TRUE(v->ChkEnfermedades[1]->isChecked());
    EXPECT_FALSE(v->btnactualizanotas->isHidden());
    v->btnactualizanotas->click();
    EXPECT_EQ(v->GrdNotas->textMatrix(1, 2), "5,6") << "the averages as they stand";
}

// Each double click of the list hands its student and year over, in the one form open; back from
// the list, the form loads again what its boxes hold.
TEST_F(FormFichaBecaTest, TheListHandsEachApplicationToTheOneFormOpen)
{
    // The two students have the same name, so the run and the different incomes are what show
    // whose application was loaded.
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula, ingresofamiliar) VALUES "
               "('21000555-5', 2026, 100, 'Socioeconómica', 700000), ('21000111-1', 2026, 0, 'Socioeconómica', 300000)");
    // topLevelWidgets also returns hidden windows, so only visible forms are counted as open.
    const auto abiertas = [] {
        std::vector<Form_fichabeca*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form_fichabeca*>(w); f && f->isVisible())
                r.push_back(f);
        return r;
    };
    menu::modos().ModoFormulario = QStringLiteral("listaficha");
    AbreFichaDesdeLista("21000555-5", "ROJAS SILVA PEDRO", 2026, nullptr);
    ASSERT_EQ(abiertas().size(), 1u);
    Form_fichabeca* f = abiertas().front();
    EXPECT_EQ(f->Text2->text(), "21000555-5");
    EXPECT_EQ(f->TxtIngresos->text(), "700.000");
    EXPECT_EQ(menu::modos().ModoFormulario, "fichapost");
    // The checks below go through the pointer taken after the first hand-over, so they also prove
    // that the same form object was loaded again and not replaced.
    AbreFichaDesdeLista("21000111-1", "ROJAS SILVA PEDRO", 2026, nullptr);
    ASSERT_EQ(abiertas().size(), 1u);
    EXPECT_EQ(f->Text2->text(), "21000111-1");
    EXPECT_EQ(f->TxtIngresos->text(), "300.000");

    // The list became active (its mode "listaficha"), the application changed meanwhile.
    cn.execute("UPDATE becas_fichas SET ingresofamiliar = 350000 WHERE ci_alumno = '21000111-1'");
    menu::modos().ModoFormulario = QStringLiteral("listaficha");
    f->activateWindow();
    QTRY_VERIFY(f->isActiveWindow());
    // The form may already have been active, in which case activateWindow causes no event, so one
    // is sent by hand. Qt sends ActivationChange for gaining and for losing activation alike,
    // hence the wait above until the window is really active.
    QEvent activa(QEvent::ActivationChange);
    QApplication::sendEvent(f, &activa);
    EXPECT_EQ(f->TxtIngresos->text(), "350.000");
    EXPECT_EQ(menu::modos().ModoFormulario, "fichapost");
    // A form left visible would be counted by abiertas and could receive the next hand-over.
    f->close();
}

TEST_F(FormFichaBecaTest, TheWindowOpensOnlyForWhoReachesItsMenuItem)
{
    test::RegistroVentanas registro;
    registraVentanasBecas(registro);
    ASSERT_TRUE(registro.fabricas.contains("Form_fichabeca"));
    // The fixture's login may open the form. The same factory is called again below without the
    // finance access and privileges, and must then give a message and no window.
    EXPECT_NE(qobject_cast<Form_fichabeca*>(registro.crea("Form_fichabeca").get()), nullptr);
    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    s.PrivilegiosUsuario.clear();
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("Form_fichabeca"), nullptr);
    dialogos.verify();
}

// A value pasted longer than its box is refused whole, naming the field; the box keeps its text.
TEST_F(FormFichaBecaTest, APasteLongerThanItsBoxIsRefused)
{
    auto v = ventana();
    struct Pegado {
        QLineEdit* caja;
        QString texto;
        const char* campo;
    };
    // A text put in beforehand gives the check something to lose: a cleared box would otherwise
    // look like a kept one.
    v->TxtIngresos->setText("1.000");
    for (const Pegado& p : {Pegado{v->TxtIngresos, QString(20, '9'), "Ingresos de la familia"},
                            Pegado{v->TxtIntegrantes, QString(10, '1'), "integrantes"},
                            Pegado{v->Text2, QString(16, '1'), "Run"}}) {
        SCOPED_TRACE(p.campo);
        const QString antes = p.caja->text();
        QGuiApplication::clipboard()->setText(p.texto);
        dialogos.expectMessage(p.campo);
        p.caja->setFocus();
        // The paste goes through the keyboard shortcut, as a user's would. A plain QLineEdit with
        // a maximum length cuts pasted text to fit, so the unchanged text is what shows that the
        // whole value was refused.
        QTest::keyClick(p.caja, Qt::Key_V, Qt::ControlModifier);
        dialogos.verify();
        EXPECT_EQ(p.caja->text(), antes);
    }
}

}  // namespace

namespace {

// The demo campus's applications as the office finds them in the form: the granted one told, its
// unpaid April asked about before a new save, the vulnerable one stored cut, pre-kinder fees under
// the campus's pre-kinder code.
TEST(DemoFichaBecaTest, TheDemoApplicationsLoadInTheForm)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("common"), QStringLiteral("catalogs"), QStringLiteral("finanzas_becas")});
    // The form is given no connection of its own here, so the shared one must be set before it is
    // built.
    common::ConexionBD = db.shared();
    const common::LoginState previo = common::loginState();
    common::loginState().AnnoActual = QStringLiteral("2026");
    {
        // The block destroys the form, and then the dialogs, before the shared connection is reset
        // below.
        test::ScriptedDialogs dialogos;
        Form_fichabeca v;
        v.hoy = [] { return QDate(2026, 5, 4); };
        v.LlenaAgnos();
        // No year is picked here: in May 2026 the list starts at 2027, and its answers are loaded
        // straight away.
        EXPECT_EQ(v.CmbJefehogar->count(), 4) << "the answers of 2027";
        v.TomaDeLista("27700011-3", "ALVARADO PINO CATALINA", 2027);
        EXPECT_EQ(v.lbbeca->text(), "Este alumno esta becado con un 100%");
        EXPECT_EQ(v.txt_mod_alu->text() + " " + v.txt_nivel_alu->text() + v.txt_letra_alu->text(),
                  cn.scalar("SELECT CONCAT(des_ens, ' 7D') FROM codigos_ensenanza WHERE cod_ens = '110'").toString());
        EXPECT_EQ(v.txt_apo_alu->text(), "JUAN PABLO ALVARADO SOTO");
        EXPECT_TRUE(v.CuotasImpagas);
        v.btnactualizanotas->click();
        // (6.2 + 5.8 + 6.5) / 3 = 6.17, shown as 6,1. The third column is an average of its own,
        // not derived from this one.
        EXPECT_EQ(v.GrdNotas->textMatrix(1, 0), "6,1") << "6,2, 5,8 and 6,5 cut";
        EXPECT_EQ(v.GrdNotas->textMatrix(1, 2), "6,3");
        test::GuardaCaptura(v, "ficha_beca_demo");

        v.TomaDeLista("27700033-4", "CÁCERES MUÑOZ SOFÍA", 2027);
        EXPECT_EQ(v.CmbTipobecas->currentText(), "Socioeconómica Vulne");
        EXPECT_TRUE(v.lbbeca->isHidden());
        // The student loaded before had unpaid instalments, so this also shows that the flag is
        // worked out again on each load.
        EXPECT_FALSE(v.CuotasImpagas);
    }
    EXPECT_EQ(finance::LlenaGrillaDtll("27700055-5", 2027, "Pre Kinder", QDate(2026, 3, 9), cn).colegio.right(3),
              "NQX");
    // The LEFT JOIN keeps applications whose student has no row in postulantes, and the demo data
    // holds exactly one of them.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas_fichas b LEFT JOIN postulantes p ON p.ci_alu = b.ci_alumno "
                        "WHERE b.agno = 2027 AND p.ci_alu IS NULL")
                  .toInt(),
              1);
    // The checks above are all EXPECTs, which let the test go on after a mismatch. An ASSERT would
    // return early and leave the connection and the login state changed for later tests.
    common::ConexionBD.reset();
    common::loginState() = previo;
}

}  // namespace
