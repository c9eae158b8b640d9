/*
 * Drives the mass enrolment window through a refused code and then a full run. SetUp swaps the
 * global session, connection and access settings for test ones and TearDown puts them back, so the
 * window works on the same database that the test queries. The test scripts the dialogs in
 * advance, presses the button, and waits for the worker before it reads the label and the run log.
 */
#include "students/enrolment/ui/form_begin_proc_mat_mas.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// A campus of 2025 whose deadline is far ahead, with one student reserved for 2026 and no guardian
// link: the run goes through on its worker, lists him and logs itself.
class FormBeginProcMatMasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        previa_ = common::ConexionBD;
        common::loginState().AnnoActual = QStringLiteral("2025");
        common::loginState().UsuarioActual = QStringLiteral("SECRE1");
        common::ConexionBD = db.openAnother();
        // The settings hold the hash of the code, while the test types the plain text, so a run
        // starts when what is typed matches this hash.
        ajustes_.ClaveMatriculaMasiva = common::hashCodigoAcceso(QStringLiteral("Inicio-2026"));
        common::setAjustesAccesosParaPruebas(&ajustes_);
        auto& cn = db.connection();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', '2999-12-31', '2025')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, reserva) "
                   "VALUES ('SOLO', 2025, '110', 2, 'SI', '2025-01-10', 1)");
    }
    void TearDown() override
    {
        // The settings pointer refers to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed.
        common::setAjustesAccesosParaPruebas(nullptr);
        common::ConexionBD = previa_;
        common::loginState() = previo_;
    }
    qint64 corridas() { return db.connection().scalar("SELECT COUNT(*) FROM fnza_log_proceso_matricula_masiva").toLongLong(); }

    test::TestDatabase db;

private:
    common::LoginState previo_;
    common::ConnectionPtr previa_;
    common::AjustesAccesos ajustes_;
};

TEST_F(FormBeginProcMatMasTest, AWrongCodeRunsNothingAndARunReportsItsFailuresWhenDone)
{
    Form_Begin_Proc_Mat_Mas w;
    {
        test::ScriptedDialogs d;
        // An input box left without a value counts as a wrong code: the error is shown and no run
        // is logged.
        d.expectInput(std::nullopt);
        d.expectMessageExact("Clave Errónea");
        w.Command1_Click();
        ASSERT_EQ(d.inputs().size(), 1u);
        EXPECT_TRUE(d.inputs()[0].masked);
    }
    EXPECT_FALSE(w.enCurso());
    EXPECT_EQ(corridas(), 0);
    {
        test::ScriptedDialogs d;
        d.expectInput(QStringLiteral("Inicio-2026"));
        d.expectMessage("SOLO: No tiene apoderado en 2025");
        w.Command1_Click();
        // The click returns before the run is finished, so the locked button and the refused close
        // are checked ahead of esperaCorrida, with d still in place for the failure list.
        EXPECT_FALSE(w.Command1->isEnabled());
        QCloseEvent cierre;
        QCoreApplication::sendEvent(&w, &cierre);
        EXPECT_FALSE(cierre.isAccepted());
        w.esperaCorrida();
    }
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_EQ(w.Label2->text(), "Van 1 de 1 registros a procesar.\nVerificación de cambios criticos finalizada.");
    EXPECT_EQ(corridas(), 1);
}

}  // namespace
}  // namespace kalmeo::students
