#include "academic/grades/ui/form_consulta_notas.h"

#include "academic/grades/consulta_notas.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

TEST(ConsultaNotas, TheSemesterTextShowsTheSlotsAsStored)
{
    const QString vacias = QStringLiteral("     - ").repeated(10);
    EXPECT_EQ(TextoSemestre("6570"), "65 - 70 - " + vacias);
    EXPECT_EQ(TextoSemestre("65  70"), "65 -      - 70 - " + QStringLiteral("     - ").repeated(9));
    EXPECT_EQ(TextoSemestre(" P"), " P - " + QStringLiteral("     - ").repeated(11));
}

class FormConsultaNotasTest : public ::testing::Test {
protected:
    FormConsultaNotasTest()
    {
        // The grade demo alone: the other areas' demo students share its courses.
        db.loadDemoData({"common", "catalogs", "academic"});
        common::ConexionBD = db.shared();
        common::loginState() = common::LoginState{};
        common::loginState().CargoUsuario = "#UTP#";
    }
    ~FormConsultaNotasTest() override { common::ConexionBD.reset(); }

    static void elige(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogos;
};

TEST_F(FormConsultaNotasTest, BothSemestersOfTheStudentsWithGradesInEach)
{
    Form_Consulta_Notas v;
    elige(v.IC_Agno, "2026");
    ASSERT_EQ(v.IC_Ensenanza->count(), 1);  // pre-kinder and kinder never appear
    EXPECT_EQ(v.IC_Ensenanza->currentText(), "ENSEÑANZA BÁSICA");
    EXPECT_EQ(v.IC_Ensenanza->currentData().toString(), "K110");
    EXPECT_EQ(v.IC_Nivel->currentText(), "1");
    EXPECT_EQ(v.IC_Letra->currentText(), "A");
    EXPECT_EQ(v.cb_Asignatura->currentText(), "MATEMÁTICA");
    EXPECT_EQ(v.cb_evaluaciones->currentText(), "APRENDIZAJE");

    v.Btn_Ver_Lista->click();
    const platform::FlexGrid& g = *v.msflex_notas;
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(0, 0), "Nº");
    EXPECT_EQ(g.textMatrix(0, 1), "R.U.T.");
    EXPECT_EQ(g.textMatrix(0, 2), "NOMBRE");
    EXPECT_EQ(g.textMatrix(0, 3), "PRIMER SEMESTRE");
    EXPECT_EQ(g.textMatrix(0, 4), "SEGUNDO SEMESTRE");
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(1, 1), "23456781-0");
    EXPECT_EQ(g.textMatrix(1, 2), "ARAYA MUÑOZ SOFÍA BELÉN");
    EXPECT_EQ(g.textMatrix(1, 3), "65 - 68 - 70 - 62 - 69 - 67 - " + QStringLiteral("     - ").repeated(6));
    EXPECT_EQ(g.textMatrix(1, 4), "64 - 69 - " + QStringLiteral("     - ").repeated(10));
    EXPECT_EQ(g.textMatrix(2, 4), "41 -  P - " + QStringLiteral("     - ").repeated(10));
    EXPECT_EQ(g.textMatrix(4, 2), "FERNÁNDEZ GÓMEZ BENJAMÍN");

    // The second type is read by its place among the types, as grade entry stores it: no student
    // has it in both semesters.
    elige(v.cb_evaluaciones, "PRUEBA GLOBAL");
    v.Btn_Ver_Lista->click();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.textMatrix(1, 1), "");
}

TEST_F(FormConsultaNotasTest, TheRolesItsShortcutLeavesOutAreRefused)
{
    for (const char* rol : {"#PRO#", "#ENF#", "#PJE#"}) {
        common::loginState().CargoUsuario = rol;
        dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(Form_Consulta_Notas::Abre(), nullptr) << rol;
    }
    common::loginState().CargoUsuario = "#ADM#";
    std::unique_ptr<Form_Consulta_Notas> v(Form_Consulta_Notas::Abre());
    EXPECT_NE(v, nullptr);
}

}  // namespace
}  // namespace kalmeo::academic
