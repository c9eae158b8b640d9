// The four-year averages window offscreen: its lists, the prompt and a year that is no year refused
// with the grid left as it was, a period loaded, and the grid's workbook written and read back.

#include "reports/ui/form_promedios_cuartos_medios.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/textos_combo.h"
#include "testkit/xlsx_lectura.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace kalmeo::reports {
namespace {

// A 4° A of 2026 of two students, one of whom was in 3° A the year before, and a 4° B.
class FormPromediosCuartosTest : public ::testing::Test {
protected:
    // The averages of a student differ by period in 2026: 5.8, 6.0 and 5.9 for the first one. A
    // figure in the grid thus tells which column it was read from.
    FormPromediosCuartosTest()
    {
        auto& s = common::loginState();
        // Copied before the reset below, and put back by the destructor, so that tests run later
        // in the process find the state as it was.
        anterior_ = s;
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("ADMIN");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        auto& c = db.connection();
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')");
        // Primary is there to be left out of the list, and des_ens_abrev supplies the "MHC" that
        // ends the course names in the grid.
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, des_ens_abrev) VALUES "
                  "('110', 'Educación Básica', '8', 1, 'EB'), ('310', 'Educación Media H/C niños y jóvenes', '4', 2, 'MHC')");
        // The courses of 2026 alone get a row here. The 3° A of 2025 is known just from the
        // enrolment and the average below, and the grid must still show it.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '310', 4, 'A'), (2026, '310', 4, 'B')");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('10000001-1', 'Pérez', 'Soto', 'Ana'), ('10000002-2', 'O''Higgins', 'Rojas', 'Luis')");
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                  "('10000001-1', 2026, '310', 4, 'A', 'SI'), ('10000002-2', 2026, '310', 4, 'A', 'SI'), "
                  "('10000001-1', 2025, '310', 3, 'A', 'SI')");
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf) VALUES "
                  "('10000001-1', 2026, '310', 4, 'A', '0001', 1, 5.8, 6.0, 5.9), "
                  "('10000002-2', 2026, '310', 4, 'A', '0001', 1, 4.0, 4.2, 4.1), "
                  "('10000001-1', 2025, '310', 3, 'A', '0001', 1, 6.5, 6.5, 6.5)");
    }
    ~FormPromediosCuartosTest() override
    {
        // The connection is released while db, a member, is still alive: members are destroyed
        // after this body.
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    // The 4° A of 2026 chosen, as a user would.
    void eligeCurso(Form_promedios_cuartos_medios& v)
    {
        BloqueSelectores& s = *v.selectores;
        s.cb_agno->setCurrentText(QStringLiteral("2026"));
        s.cb_agno_Click();
        // Index 0 is enough for the type and the grade because their lists hold one entry, as the
        // first test checks; the letter has two, so it is looked up by its text.
        s.Cmb_Cod_ens->setCurrentIndex(0);
        s.Cmb_Cod_ens_Click();
        s.Cmb_Grado->setCurrentIndex(0);
        s.Cmb_Grado_Click();
        s.Cmb_Let_Cur->setCurrentIndex(s.Cmb_Let_Cur->findText(QStringLiteral("A")));
        s.Cmb_Let_Cur_Click();
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;

private:
    common::LoginState anterior_;
};

TEST_F(FormPromediosCuartosTest, ListsRefusalsLoadAndWorkbook)
{
    Form_promedios_cuartos_medios v;
    BloqueSelectores& s = *v.selectores;
    // Only secondary, from grade 4 up to the type's last.
    EXPECT_EQ(test::TextosCombo(s.Cmb_Cod_ens), QStringList({"Educación Media H/C niños y jóvenes"}));
    eligeCurso(v);
    EXPECT_EQ(test::TextosCombo(s.Cmb_Grado), QStringList({"4"}));
    EXPECT_EQ(test::TextosCombo(s.Cmb_Let_Cur), QStringList({"A", "B"}));
    EXPECT_EQ(test::TextosCombo(s.Cmd_Per), QStringList({"Seleccione Período", "PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}));

    // The prompt loads nothing.
    const int filasAntes = v.MSFlexGrid1->rows();
    dialogs.expectMessageExact(QStringLiteral("Debe seleccionar un Período"));
    v.BtnGenRep->click();
    EXPECT_EQ(v.MSFlexGrid1->rows(), filasAntes);
    // Fewer than three rows beforehand makes the count of 3 after the load proof that the rows
    // came from it.
    EXPECT_LT(filasAntes, 3);

    s.Cmd_Per->setCurrentIndex(s.Cmd_Per->findText(QStringLiteral("PRIMER SEMESTRE")));
    v.BtnGenRep->click();
    // The headings and two students. An ASSERT, since rows 1 and 2 are read next.
    ASSERT_EQ(v.MSFlexGrid1->rows(), 3);
    // Column 0 numbers the rows.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 1), QStringLiteral("10000001-1"));
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 4), QStringLiteral("4° A MHC"));
    // Column 4 is the course of the chosen year and column 7 that of the year before, so this cell
    // comes from the enrolment of 2025.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 7), QStringLiteral("3° A MHC"));
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 1), QStringLiteral("10000002-2"));

    // A typed year that is no year: a message, the grid as it was.
    s.cb_agno->lineEdit()->setText(QStringLiteral("20x6"));
    dialogs.expectMessage(QStringLiteral("no es válido"));
    // No editingFinished is emitted in this test, so the message is expected from the button
    // itself. The earlier rows must survive the refusal.
    v.BtnGenRep->click();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 1), QStringLiteral("10000002-2"));

    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    v.Command2->click();
    // Taken out at once: the hook refers to a local list, and the assertion after it can end the
    // test.
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    QFile::remove(abiertos[0]);
    ASSERT_TRUE(celdas.count({1, 1}) && celdas.count({3, 2}));
    // The numbering column is not exported, so sheet and grid columns have the same number while
    // rows move down by one: grid cell (1, 4) is sheet cell {2, 4}. Headings are written in bold.
    EXPECT_EQ(celdas.at({1, 1}).valor, QStringLiteral("RUT_ALU"));
    EXPECT_TRUE(celdas.at({1, 1}).negrita);
    EXPECT_EQ(celdas.at({2, 1}).valor, QStringLiteral("10000001-1"));
    EXPECT_EQ(celdas.at({2, 4}).valor, QStringLiteral("4° A MHC"));
    // The name is put together with the given name first, unlike the surname-first columns it was
    // inserted from. The doubled quote in the SQL is one apostrophe here.
    EXPECT_EQ(celdas.at({3, 2}).valor, QStringLiteral("Luis O'Higgins Rojas"));
    dialogs.verify();
}

// The workbook reads the grid's text with the program's separators, where "." groups thousands: an
// average shown as the server gives it ("5.8") was written as 58.
TEST_F(FormPromediosCuartosTest, TheWorkbookKeepsTheDecimalOfAnAverage)
{
    Form_promedios_cuartos_medios v;
    eligeCurso(v);
    // The first semester of the first student is 5.8, a value whose decimal would be lost if the
    // point were read as a thousands separator.
    v.selectores->Cmd_Per->setCurrentIndex(v.selectores->Cmd_Per->findText(QStringLiteral("PRIMER SEMESTRE")));
    v.BtnGenRep->click();
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    v.Command2->click();
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    QFile::remove(abiertos[0]);
    // The grid must already hold the comma, since the export works from this text.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 5), QStringLiteral("5,8"));
    ASSERT_TRUE(celdas.count({2, 5}));
    // Both checks are needed: the type shows that a number was written and not text, and the value
    // that it is 5.8.
    EXPECT_EQ(celdas.at({2, 5}).tipo, QStringLiteral("n"));
    EXPECT_EQ(celdas.at({2, 5}).valor.toDouble(), 5.8);
}

}  // namespace
}  // namespace kalmeo::reports
