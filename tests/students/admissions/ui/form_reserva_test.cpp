// "Reserva de Matrículas" offscreen on a small campus: a course loaded, the panel opened on a
// student and his state saved, and the panel refused past the deadline.

#include "students/admissions/ui/form_reserva.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

using platform::Answer;

class FormReservaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        previa_ = common::ConexionBD;
        common::ConexionBD = db.shared();
        auto& s = common::loginState();
        s.AnnoActual = "2026";
        s.UsuarioActual = "SECRE";
        s.CargoUsuario = "#ADM#";
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                   "('110', 'Básica', '8', 2), ('010', 'Parvularia', '2', 1)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 8, 'A'), (2026, '110', 8, 'B')");
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', DATE_FORMAT(CURRENT_DATE, '%Y-%m-%d'), '2026')");
        for (const auto& [ci, apellido, letra] : {std::tuple{"A1", "ALVAREZ", "A"}, std::tuple{"A2", "BRAVO", "B"}}) {
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'M', 'N')",
                       {ci, apellido});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                       "VALUES (?, 2026, '110', 8, 'SI', '2026-01-10')",
                       {ci});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                       "VALUES (?, 2026, '110', 8, ?, 'SI', '2026-01-10', '1111-11-11')",
                       {ci, letra});
        }
        w = std::make_unique<Form_Reserva>();
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        common::ConexionBD = previa_;
        common::loginState() = previo_;
    }
    void cargaOctavo(int letra)
    {
        w->Cmb_Cod_ens->setCurrentIndex(w->Cmb_Cod_ens->findText("Básica"));
        w->Cmb_Cod_ens_Click();
        w->Cmb_Grado->setCurrentIndex(7);
        w->Cmb_Grado_Click();
        w->Cmb_Let_Cur->setCurrentIndex(letra);
        w->Cmb_Let_Cur_Click();
    }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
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
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 0), "A2");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 3), "N");

    w->AbrePanel(2);
    ASSERT_TRUE(w->Frame5->isVisibleTo(w.get()));
    EXPECT_EQ(w->Text3->text(), "A2");
    EXPECT_EQ(w->ImageCombo1->currentText(), "No Confirmado");
    EXPECT_FALSE(w->Frame1->isEnabled());
    w->ImageCombo1->setCurrentIndex(1);
    w->Text1->setText("vuelve");
    dialogos.expectMessageExact("Los datos han sido grabados satisfactoriamente");
    w->Command3_Click();
    dialogos.verify();
    EXPECT_FALSE(w->Frame5->isVisibleTo(w.get()));
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 3), "S");
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', m.reserva, m.obs_res, h.cod_ens_reserva, h.num_gra_reserva) FROM matriculas m "
                        "JOIN hist_reservas h ON h.run_alu = m.ci_alu WHERE m.ci_alu = 'A2'")
                  .toString(),
              "1|vuelve|310|1");
}

TEST_F(FormReservaTest, PasadoElPlazoElPanelNoAbre)
{
    test::ScriptedDialogs dialogos;
    cn.execute("UPDATE cfg SET valor = '2000-01-01' WHERE param = 'GEN_RES_MAT_READY'");
    cargaOctavo(1);  // "A"
    EXPECT_EQ(w->lbl_Num_Alu->text(), "Alumnos en el curso :1");
    dialogos.expectMessageExact("No se pueden realizar reservas, el plazo termino el 2000-01-01");
    w->AbrePanel(1);
    dialogos.verify();
    EXPECT_FALSE(w->Frame5->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Frame1->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
