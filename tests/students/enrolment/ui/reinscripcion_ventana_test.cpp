#include "students/enrolment/ui/form_matr_alu_act_prox_agno.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/grid.h"
#include "students/comunes_prueba.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// A 2025 campus whose student RIOS (2nd basic, guardian of 2025) can be re-enrolled for 2026: the
// 3rd grade's fee schedule exists.
class ReinsVentanaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        previa_ = common::ConexionBD;
        auto& s = common::loginState();
        s.AnnoActual = QStringLiteral("2025");
        s.UsuarioActual = QStringLiteral("SECRE1");
        s.NombreUsuario = QStringLiteral("Secretaria Rojas");
        s.CargoUsuario = QStringLiteral("#ADM#");
        common::ConexionBD = db.openAnother();
        s.ServidorBD = db.account().server;
        comunes_ = test::CreaComunesPrueba();
        auto& cn = db.connection();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'ENSEÑANZA BASICA', 2, 'EB')");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2025-03-01', '2025'), "
                   "('PerEscFin', '2026-12-15', '2026')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d, matricula) VALUES "
                   "('QRB001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000, 150000)");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES "
                   "('11222333-9', 'N', 'GOMEZ', 'PEREZ', 'GLORIA', '987654321', 'gloria@correo.cl')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES "
                   "('21111111-1', 'RIOS', 'VERA', 'IGNACIO', '2017-05-01')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat) "
                   "VALUES ('21111111-1', 2025, '110', 2, '1', 'SI', '2025-01-10')");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES "
                   "('21111111-1', 2025, '110', 2, 'A', '2025-01-10', 'SI')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('21111111-1', '11222333-9', 'MADRE', 2025)");
    }
    void TearDown() override
    {
        common::ConexionBD = previa_;
        common::loginState() = previo_;
    }
    qint64 matriculas2026()
    {
        return db.connection().scalar("SELECT COUNT(*) FROM matriculas WHERE anno_mat = 2026").toLongLong();
    }
    // RIOS found by RUN and listed, his row selected.
    void buscaYElige(Form_Matr_Alu_Act_Prox_Agno& w)
    {
        w.Text2->setText("2111");
        ASSERT_EQ(w.List2->count(), 1);
        EXPECT_FALSE(w.List2->isHidden());
        w.List2->setCurrentRow(0);
        w.List2_DblClick();
        EXPECT_EQ(w.Text1->text(), "RIOS VERA IGNACIO");
        ASSERT_TRUE(w.Btn_Ver_Alumno->isEnabled());
        w.Btn_Ver_Alumno_Click();
        w.Grid1->setRow(1);
        w.Grid1_SelChange();
    }

    test::TestDatabase db;
    std::unique_ptr<test::TestDatabase> comunes_;

private:
    common::LoginState previo_;
    common::ConnectionPtr previa_;
};

TEST_F(ReinsVentanaTest, OpensInTheStudentModeAndListsAStudentFoundByRun)
{
    Form_Matr_Alu_Act_Prox_Agno w;
    EXPECT_TRUE(w.Option1[2]->isChecked());
    EXPECT_FALSE(w.Frame4->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_FALSE(w.Btn_Ver_Alumno->isEnabled());
    EXPECT_EQ(w.Combo2->currentText(), "2025");
    EXPECT_EQ(w.IC_Agno->itemText(0), "2005");
    EXPECT_EQ(w.IC_Filtro->currentText(), "Todos");
    EXPECT_EQ(w.IC_Ensenanza->currentData().toString(), "110");
    EXPECT_FALSE(w.Frame8->isEnabled());
    EXPECT_TRUE(w.Frame_contado->isHidden());

    buscaYElige(w);
    EXPECT_EQ(w.Frame3->title(), "SELECCIONE UN ALUMNO PARA CONTINUAR");
    ASSERT_EQ(w.Grid1->rows(), 3);  // headings, RIOS, the empty row
    EXPECT_EQ(w.Grid1->textMatrix(1, 2), "21111111-1");
    EXPECT_EQ(w.Grid1->textMatrix(1, 7), "2º EB A");
    EXPECT_EQ(w.Grid1->textMatrix(1, 11), "11222333-9");
    EXPECT_TRUE(w.Grid1->textMatrix(2, 0).isEmpty());
    EXPECT_EQ(w.Text5->text(), "RIOS VERA IGNACIO");
    EXPECT_TRUE(w.Frame8->isEnabled());
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_FALSE(w.Option3[0]->isEnabled());  // "No Paga" goes only with a full scholarship

    // The empty last row disables the panel; "Limpiar" empties the grid.
    w.Grid1->setRow(2);
    w.Grid1_SelChange();
    EXPECT_FALSE(w.Btn_Guardar_Cambios->isEnabled());
    w.Command2_Click();
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_TRUE(w.Text2->text().isEmpty());
}

TEST_F(ReinsVentanaTest, SavesTheNextYearEnrolmentThenRemovesItAfterAskingFirst)
{
    Form_Matr_Alu_Act_Prox_Agno w;
    buscaYElige(w);
    w.Check_confirma->setChecked(true);
    w.Check_confirma_Click();
    EXPECT_TRUE(w.Check_Mat->isChecked());
    EXPECT_EQ(w.DTP_Fec_Mat->minimumDate(), QDate(2025, 3, 1));
    w.Option3[1]->setChecked(true);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Informacion del alumno guardada");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 1);

    // Reselected: confirmed, so "Beca" and "Forma de Pago" are locked, "Matricular" open for #ADM#.
    w.Grid1_SelChange();
    EXPECT_TRUE(w.Check_confirma->isChecked());
    EXPECT_FALSE(w.Frame9->isEnabled());
    EXPECT_FALSE(w.Frame10->isEnabled());
    EXPECT_TRUE(w.Frame11->isEnabled());
    EXPECT_TRUE(w.Option3[1]->isChecked());

    w.Check_confirma->setChecked(false);
    w.Check_confirma_Click();
    {
        test::ScriptedDialogs d;
        d.expectMessage("eliminará la matrícula", platform::Answer::Cancel);
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 1);
    EXPECT_TRUE(w.Check_confirma->isChecked());  // the panel read again

    w.Check_confirma->setChecked(false);
    w.Check_confirma_Click();
    {
        test::ScriptedDialogs d;
        d.expectMessage("eliminará la matrícula", platform::Answer::Ok);
        d.expectMessageExact("Matricula del alumno eliminada");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 0);
    EXPECT_EQ(w.Grid1->rows(), 2);  // cleared as by "Limpiar"
}

TEST_F(ReinsVentanaTest, TheCourseFillTitlesTheGridAndAUserOfAnotherRoleLoadsNothing)
{
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    Form_Matr_Alu_Act_Prox_Agno w;
    w.Option1[0]->setChecked(true);
    w.Option1_Click(0);
    EXPECT_FALSE(w.Frame1->isHidden());
    w.Btn_Ver_Lista_Click();
    EXPECT_EQ(w.Frame3->title(), "AÑO 2025, ENSEÑANZA BASICA Nivel:2");
    ASSERT_EQ(w.Grid1->rows(), 3);
    EXPECT_EQ(w.Grid1->textMatrix(1, 1), "RIOS VERA IGNACIO");
    w.Grid1->setRow(1);
    w.Grid1_SelChange();
    EXPECT_TRUE(w.Text5->text().isEmpty());
    EXPECT_FALSE(w.Frame8->isEnabled());
}

// The course frame is the shared picker: the letter switch loads the letters at once, a grade without
// class lists turns it off for good, and a year without enrolments lists nothing.
TEST_F(ReinsVentanaTest, TheCourseFramesLetterSwitchNarrowsTheFillAndAYearWithoutEnrolmentsListsNothing)
{
    db.connection().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat) "
                            "VALUES ('21111111-1', 2025, '110', 3, '1', 'NO', '2025-01-11')");
    Form_Matr_Alu_Act_Prox_Agno w;
    w.Option1[0]->setChecked(true);
    w.Option1_Click(0);
    EXPECT_FALSE(w.Check_Letra->isChecked());
    EXPECT_FALSE(w.IC_Letra->isEnabled());
    EXPECT_EQ(w.IC_Agno->currentText(), "2025");
    EXPECT_EQ(w.IC_Nivel->currentText(), "2");

    w.Check_Letra->click();
    EXPECT_TRUE(w.IC_Letra->isEnabled());
    EXPECT_EQ(w.IC_Letra->currentText(), "A");
    w.Btn_Ver_Lista_Click();
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/reinscripcion_curso.png");
    EXPECT_EQ(w.Frame3->title(), "AÑO 2025, ENSEÑANZA BASICA Nivel:2 LETRA: A");
    ASSERT_EQ(w.Grid1->rows(), 3);
    EXPECT_EQ(w.Grid1->textMatrix(1, 2), "21111111-1");

    // The 3rd grade has no class list: the switch goes off and will not come back on.
    w.IC_Nivel->setCurrentIndex(1);
    w.Frame1->IC_Nivel_Click(1);
    EXPECT_FALSE(w.Check_Letra->isChecked());
    EXPECT_FALSE(w.IC_Letra->isEnabled());
    w.Check_Letra->click();
    EXPECT_FALSE(w.Check_Letra->isChecked());
    w.Btn_Ver_Lista_Click();
    EXPECT_EQ(w.Frame3->title(), "AÑO 2025, ENSEÑANZA BASICA Nivel:3");
    EXPECT_EQ(w.Grid1->rows(), 2);

    w.IC_Agno->setCurrentIndex(0);
    w.Frame1->IC_Agno_Click(0);  // 2005
    EXPECT_FALSE(w.IC_Ensenanza->isEnabled());
    EXPECT_FALSE(w.IC_Nivel->isEnabled());
    w.Btn_Ver_Lista_Click();
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_TRUE(w.Frame6->isEnabled());
}

// A guardian without mobile or e-mail: each is asked before anything is written and kept at once, so
// a bad e-mail stops the save with the mobile already stored.
TEST_F(ReinsVentanaTest, TheGuardiansMissingContactIsAskedAndKeptAlone)
{
    db.connection().execute("UPDATE apoderados SET cel_apo = '', email = ''");
    Form_Matr_Alu_Act_Prox_Agno w;
    buscaYElige(w);
    w.Check_confirma->setChecked(true);
    w.Check_confirma_Click();
    w.Option3[1]->setChecked(true);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Alumno no puede ser matriculado si no se ha ingresado el celular");
        d.expectInput(QStringLiteral("+56 9 8765 4321"));
        d.expectMessageExact("Alumno no puede ser matriculado si no se ha ingresado el email");
        d.expectInput(QStringLiteral("gloria"));
        d.expectMessageExact("Email ingresado no es valido");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(cel_apo, '|', email) FROM apoderados").toString(), "56987654321|");
    EXPECT_EQ(matriculas2026(), 0);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Alumno no puede ser matriculado si no se ha ingresado el email");
        d.expectInput(QStringLiteral("gloria@correo.cl"));
        d.expectMessageExact("Informacion del alumno guardada");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 1);
}

}  // namespace
}  // namespace kalmeo::students

namespace kalmeo::students {
namespace {

// The campus variant: the same finding and grid, a panel of value, payment types and discounts.
TEST_F(ReinsVentanaTest, TheCampusVariantOffersTheValueRefusesConflictingDiscountsAndSaves)
{
    auto& cn = db.connection();
    cn.execute("UPDATE fnza_descuento SET arancel_base_UF = 3.25");
    cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad, conflicto) VALUES "
               "(1, 'Ex alumno', 10, 0, 'A'), (2, 'Hijo de funcionario', 10, 0, 'A'), (3, 'Pronto pago', 5, 0, 'B')");
    Form_Matr_Alu_Act_Prox_Agno w(nullptr, VarianteReinscripcion::Campus);
    EXPECT_EQ(w.objectName(), "Form_Matr_Alu_Act_Prox_Agno_tol");
    EXPECT_TRUE(w.Frame9->isHidden());
    EXPECT_EQ(w.Check_Mat->text(), "Considerar Para Matricula");
    ASSERT_EQ(w.lst_descuentos_nombre->count(), 3);
    EXPECT_EQ(w.lst_descuentos_nombre->item(2)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(w.cmb_tp_mensualidad->itemText(0), "Cuponera");
    EXPECT_EQ(w.cbx_forma_pago->itemText(0), "Cheques");
    EXPECT_FALSE(w.frm_Descuentos->isEnabled());

    buscaYElige(w);
    EXPECT_TRUE(w.frm_Descuentos->isEnabled());
    ASSERT_EQ(w.cb_valor_matricula->count(), 1);
    EXPECT_EQ(w.cb_valor_matricula->itemText(0), "307000");  // the row's year 2025 enrols for 2026
    EXPECT_TRUE(w.cb_valor_matricula->currentText().isEmpty());

    w.lst_descuentos_nombre->item(0)->setCheckState(Qt::Checked);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Existe descompatibilidad entre los descuentos seleccionador. Vuelva a intentar");
        w.lst_descuentos_nombre->item(1)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(w.lst_descuentos_nombre->item(1)->checkState(), Qt::Unchecked);
    w.lst_descuentos_nombre->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.lst_descuentos_nombre->item(0)->checkState(), Qt::Checked);

    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe ingresar forma de pago para la Matricula");
        w.Btn_Guardar_Cambios_Click();
    }
    w.Check_confirma->setChecked(true);
    w.Check_confirma_Click();
    w.cbx_forma_pago->setCurrentText("Efectivo");
    w.cmb_tp_mensualidad->setCurrentText("Cheques");
    w.cb_valor_matricula->setCurrentText("307000");
    {
        // The monthly fees by cheque without the guardian's cheques: nothing is written.
        test::ScriptedDialogs d;
        d.expectMessageExact("La matricula NO se puede realizar, los cheques deben ser ingresados al sistema");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 0);

    w.cmb_tp_mensualidad->setCurrentText("Cuponera");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("El alumno ha sido matriculado exitosamente");
        w.Btn_Guardar_Cambios_Click();
    }
    EXPECT_EQ(matriculas2026(), 1);
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS(':', monto_total, monto_exen_desc) FROM fnza_detalle_mensualidad "
                        "WHERE agno = 2026 AND concepto = 'ct00'")
                  .toString(),
              "307000:44515");  // 10 % then 5 % of what is left

    // Another selection starts from nothing; a change of mode locks the panel without loading it.
    w.Grid1_SelChange();
    EXPECT_TRUE(w.cbx_forma_pago->currentText().isEmpty());
    EXPECT_EQ(w.lst_descuentos_nombre->item(0)->checkState(), Qt::Unchecked);
    w.Option1[1]->setChecked(true);
    w.Option1_Click(1);
    EXPECT_FALSE(w.frm_Descuentos->isEnabled());
    EXPECT_FALSE(w.Btn_Guardar_Cambios->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
