/*
 * Checks the yearly attendance totals of a course, first as plain functions on cell text and then
 * through the window that fills and saves them. Choosing a teaching type, a level and a letter
 * loads the grid, either built from the enrolled students and the ideal in Text2 or read back from
 * asistencia_temp when the course already has totals. Keys sent to a cell recompute its row, and
 * the first button writes the grid to the table. The window tests share one database, one script
 * of expected dialogs and one form, so each dialog must be scripted before the call that raises
 * it.
 */
#include "attendance/ui/form_asistencia.h"

#include "attendance/registro_fixture.h"
#include "attendance/totales_asistencia.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::Answer;
using kalmeo::platform::FlexGrid;
using kalmeo::test::RegistroTest;
using kalmeo::test::ScriptedDialogs;

namespace {

// Attendance is the ideal less the absences, held at zero, and the percentage drops its fraction:
// 173 of 180 is 96.1 and gives 96, 39 of 40 is 97.5 and gives 97. With 200 absences out of 180 the
// difference would be -20, and both figures come out as 0.
TEST(Totales, TheRowIsRecomputedFromIdealAndAbsences)
{
    struct Caso {
        const char* ideal;
        const char* inasistencia;
        const char* asistencia;
        const char* porcentaje;
    };
    const Caso casos[] = {
        {"180", "18", "162", "90"}, {"180", "7", "173", "96"}, {"40", "1", "39", "97"},
        {"180", "200", "0", "0"},   {"180", "180", "0", "0"},  {"180", "0", "180", "100"},
    };
    for (const Caso& k : casos) {
        const auto r = RecalculaFila(k.ideal, k.inasistencia);
        ASSERT_TRUE(r.has_value()) << k.ideal << "/" << k.inasistencia;
        EXPECT_EQ(r->asistencia, k.asistencia) << k.ideal << "/" << k.inasistencia;
        EXPECT_EQ(r->porcentaje, k.porcentaje) << k.ideal << "/" << k.inasistencia;
    }
    // An empty operand or a zero ideal yields no result instead of a row of zeros; the zero would
    // otherwise be the divisor of the percentage.
    EXPECT_FALSE(RecalculaFila("", "3"));
    EXPECT_FALSE(RecalculaFila("180", ""));
    EXPECT_FALSE(RecalculaFila("0", "3"));
}

// Each case is one key on one cell text: a digit is appended, or takes the place of a lone zero,
// QChar(8) drops the last character, and other keys change nothing. A fifth digit is ignored, so
// "1234" stays, and blanks around the cell's text don't count: " 0 " with 4 becomes "4".
TEST(Totales, DigitsReplaceAZeroAndStopAtFour)
{
    struct Caso {
        const char* celda;
        QChar tecla;
        const char* queda;
    };
    const Caso casos[] = {
        {"0", u'7', "7"},    {"7", u'3', "73"},   {"0", u'0', "0"},     {"12", u'5', "125"},
        {"125", QChar(8), "12"}, {"", QChar(8), ""}, {"12", u'a', "12"}, {"1234", u'5', "1234"},
        {" 0 ", u'4', "4"},  {"", u'9', "9"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TeclaTotal(k.celda, k.tecla), k.queda) << k.celda;
}

// The function returns a value when it objects, so an empty result means accepted. Empty text
// passes here because a missing ideal is asked for when the course loads.
TEST(Totales, TheIdealIsEmptyOrAPositiveWholeNumber)
{
    for (const char* bueno : {"", "1", "180", " 180 ", "9999"})
        EXPECT_FALSE(ValidaIdeal(bueno).has_value()) << bueno;
    // "12345" fails on length, since 9999 is the largest ideal accepted, and the last entry is
    // written in full-width digits, which don't count as a number.
    for (const char* malo : {"0", "-3", "abc", "18.5", "12345", "１８"})
        EXPECT_TRUE(ValidaIdeal(malo).has_value()) << malo;
}

class TotalesTest : public RegistroTest {
protected:
    TotalesTest()
    {
        // Three students of 2026 and one of 2025. ALVAREZ has an earlier enrolment date than the
        // others, which puts her first in the grid, and BRAVO is inactive in both enrolment and
        // course. The form already exists at this point, as members are constructed before this
        // body runs; abreTotales comes after the students are stored.
        alumno({"20000001-1", "ZAPATA", 1});
        alumno({"20000002-2", "ALVAREZ", 2, "2026-02-10"});
        Alumno retirado{"20000003-3", "BRAVO", 3};
        retirado.activoMat = retirado.activoCurso = "NO";
        retirado.fecRetiro = "2026-05-01";
        alumno(retirado);
        Alumno otroAnno{"20000004-4", "CASTRO", 4};
        otroAnno.agno = 2025;
        alumno(otroAnno);
        w.abreTotales();
        w.show();
    }

    // Selects an entry by its exact text and then runs the handler by hand, so the handler reads
    // the new selection. A failed assertion here leaves only this helper, and the calling test
    // goes on.
    template <typename F>
    void elige(QComboBox* lista, const QString& texto, F&& alElegir)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        alElegir();
    }

    // Follows the order of the lists, since the type fills the levels and the level fills the
    // letters. The last step loads the grid, so the caller sets Text2 or scripts the question
    // about the ideal beforehand.
    void curso(const QString& letra = "A")
    {
        elige(w.cmbTipoEtot, "110 - ENSEÑANZA BÁSICA", [&] { w.cmbTipoEtot_Click(); });
        elige(w.cmbNiveltot, "3", [&] { w.cmbNiveltot_Click(); });
        elige(w.cmbLetratot, letra, [&] { w.cmbLetratot_Click(); });
    }

    // Leaves out column 2, the name, so positions in the result shift: mid(1, 4) is columns 3 to
    // 6, that is ideal, absences, attendance and percentage.
    QStringList fila(int r)
    {
        QStringList valores;
        for (int col = 1; col <= 8; ++col)
            if (col != 2)
                valores << w.msfGTotal->textMatrix(r, col);
        return valores;
    }

    // The key handler works on the grid's current cell, so row and column are set before the first
    // key.
    void teclas(int r, int col, const QString& texto)
    {
        w.msfGTotal->setRow(r);
        w.msfGTotal->setCol(col);
        for (QChar ch : texto)
            w.msfGTotal_KeyPress(ch);
    }

    ScriptedDialogs dialogos;
    Form_asistencia w{ModoRegistro::Asistencia};
};

TEST_F(TotalesTest, ANewCourseIsBuiltFromItsStudentsAndTheIdeal)
{
    EXPECT_EQ(w.windowTitle(), "Registrar Atrasos");
    EXPECT_TRUE(w.fraTotalAsistencia->isVisible());
    EXPECT_FALSE(w.fraAsiAlum->isVisible());
    EXPECT_FALSE(w.cmdTotAsis[0]->isEnabled());
    EXPECT_EQ(w.cmdTotAsis[0]->text(), "&Aceptar");
    EXPECT_EQ(w.cmbTipoEtot->itemText(0), "996 - PRE-KINDER") << "by the teaching types' order";
    EXPECT_FALSE(w.cmbNiveltot->isEnabled());

    elige(w.cmbTipoEtot, "110 - ENSEÑANZA BÁSICA", [&] { w.cmbTipoEtot_Click(); });
    elige(w.cmbNiveltot, "3", [&] { w.cmbNiveltot_Click(); });
    QStringList letras;
    for (int i = 0; i < w.cmbLetratot->count(); ++i)
        letras << w.cmbLetratot->itemText(i);
    // Sorted so that the check covers which letters are offered and not their order in the list.
    letras.sort();
    EXPECT_EQ(letras, (QStringList{"A", "B", "C"})) << "letters of any year, each once";

    dialogos.expectMessage("Falta ingresar el ideal de asistencia para el año", Answer::No);
    elige(w.cmbLetratot, "A", [&] { w.cmbLetratot_Click(); });
    EXPECT_TRUE(w.msfGTotal->isHidden()) << "declining loads nothing";

    dialogos.expectMessage("Falta ingresar el ideal", Answer::Yes).expectInput(QString("180"));
    // The letter is still selected after the refusal, so running its handler again is enough to
    // repeat the question.
    w.cmbLetratot_Click();
    dialogos.verify();
    EXPECT_EQ(dialogos.inputs().back().preset, "1");
    EXPECT_EQ(w.Text2->text(), "180");
    EXPECT_FALSE(w.TotalesExisten);
    ASSERT_EQ(w.msfGTotal->rows(), 4) << "the students of 2026 only";
    EXPECT_EQ(w.msfGTotal->textMatrix(0, 3), "Ideal");
    EXPECT_EQ(w.msfGTotal->textMatrix(1, 2), "ANA MARÍA ALVAREZ SOTO") << "by enrolment date";
    EXPECT_EQ(fila(1), (QStringList{"20000002-2", "180", "0", "180", "100", "SI", "10/02/2026"}));
    // A withdrawn student gets an ideal of 0 instead of the course's 180, and a percentage of 0
    // with it.
    EXPECT_EQ(fila(2), (QStringList{"20000003-3", "0", "0", "0", "0", "NO", "20/02/2026"})) << "withdrawn";
    EXPECT_EQ(fila(3), (QStringList{"20000001-1", "180", "0", "180", "100", "SI", "20/02/2026"}));
    EXPECT_TRUE(w.cmdTotAsis[0]->isEnabled());

    // The cell goes from "0" to "1" to "18", and the row follows: 180 - 18 = 162, which is 90
    // percent.
    teclas(1, 4, "18");
    EXPECT_EQ(fila(1).mid(1, 4), (QStringList{"180", "18", "162", "90"}));
    // The digits are appended to the computed "90", and typing in this column doesn't recompute
    // the row.
    teclas(1, 6, "95");
    EXPECT_EQ(w.msfGTotal->textMatrix(1, 6), "9095") << "a typed percentage stays as typed";
    w.msfGTotal->setTextMatrix(1, 6, "95");
    teclas(3, 7, "1");
    EXPECT_EQ(w.msfGTotal->textMatrix(3, 7), "SI") << "the hidden columns take no keys";

    w.cmdTotAsis[0]->click();
    EXPECT_TRUE(w.msfGTotal->isHidden());
    EXPECT_EQ(w.cmbLetratot->currentText(), "");
    // Ordered by RUN, so index 1 is ALVAREZ. Her 95 shows that the save takes the percentage from
    // the cell, where recomputing it would give 90.
    auto rs = c.query("SELECT CI_ALU, ACTIVO_ALU, FEC_MAT, ASI_I, ASI_R, ASI_P FROM asistencia_temp ORDER BY CI_ALU");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(1, 0).toString(), "20000002-2");
    EXPECT_EQ(rs.at(1, 2).toString(), "2026-02-10");
    EXPECT_EQ(rs.at(1, 3).toInt(), 18);
    EXPECT_EQ(rs.at(1, 4).toInt(), 162);
    EXPECT_EQ(rs.at(1, 5).toInt(), 95);
    EXPECT_EQ(rs.at(2, 1).toString(), "NO");

    // The course now has totals: the stored list, whatever the ideal says.
    w.Text2->setText("200");
    elige(w.cmbLetratot, "A", [&] { w.cmbLetratot_Click(); });
    EXPECT_TRUE(w.TotalesExisten);
    EXPECT_EQ(fila(1).mid(1, 4), (QStringList{"180", "18", "162", "95"}));
    EXPECT_EQ(fila(3).mid(1, 4), (QStringList{"180", "0", "180", "100"})) << "ZAPATA: stored as built";
}

TEST_F(TotalesTest, TheSaveKeepsTheKeyAndTheChoiceOfTheLoad)
{
    // With the ideal already in place the load asks nothing, so no dialog is scripted.
    w.Text2->setText("100");
    curso();
    ASSERT_FALSE(w.TotalesExisten);
    // Meanwhile another workstation stores the same course; and a letter is typed in the list.
    auto otra = db.openAnother();
    // This row appears after the load found no totals, so the save has to replace its 50s and not
    // add a second row for the same key.
    otra->execute("INSERT INTO asistencia_temp (CI_ALU, COD_ENS, NUM_GRA, LET_CUR, ASI_I, ASI_R, ASI_P) "
                  "VALUES ('20000001-1', '110', 3, 'A', 50, 50, 50)");
    w.cmbLetratot->setEditText("B");
    // ZAPATA is in row 3; 4 absences out of 100 leave 96, and 96 percent.
    teclas(3, 4, "4");
    w.cmdTotAsis[0]->click();
    auto rs = c.query("SELECT LET_CUR, ASI_I, ASI_R, ASI_P FROM asistencia_temp WHERE CI_ALU = '20000001-1'");
    ASSERT_EQ(rs.recordCount(), 1) << "one row per student and course";
    EXPECT_EQ(rs.field(0).toString(), "A");
    EXPECT_EQ(rs.field(1).toInt(), 4);
    EXPECT_EQ(rs.field(2).toInt(), 96);
    EXPECT_EQ(rs.field(3).toInt(), 96);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia_temp WHERE LET_CUR = 'B'").toInt(), 0);
}

// Another workstation corrects ZAPATA's RUN after the grid was loaded: the save writes the others
// and names him, where it stored his totals under the RUN that no longer exists.
TEST_F(TotalesTest, AStudentWhoseRunWasCorrectedSinceTheLoadIsLeftOutAndNamed)
{
    w.Text2->setText("100");
    curso();
    ASSERT_FALSE(w.TotalesExisten);
    auto otra = db.openAnother();
    // The RUN changes in all three tables, so the one held by the grid no longer matches a student
    // in any of them.
    for (const char* tabla : {"postulantes", "alu_x_cur", "matriculas"})
        otra->execute(QStringLiteral("UPDATE %1 SET ci_alu = '20000009-9' WHERE ci_alu = '20000001-1'").arg(tabla));
    dialogos.expectMessage("ZAPATA", Answer::Ok);
    w.cmdTotAsis[0]->click();
    // ZAPATA has no row under either RUN, while the other two are stored.
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(CI_ALU ORDER BY CI_ALU) FROM asistencia_temp").toString(),
              "20000002-2,20000003-3");
    dialogos.verify();
    ASSERT_FALSE(dialogos.messages().empty());
    const QString aviso = dialogos.messages().back().text;
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("corrigió su RUN"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("Los totales de los demás alumnos se grabaron."))) << aviso.toStdString();
}

TEST_F(TotalesTest, AnIdealThatIsNoPositiveNumberIsRefusedAndACancelledOneIsOne)
{
    // Three dialogs in the order they appear: the question, the input and the refusal of what was
    // typed.
    dialogos.expectMessage("Falta ingresar el ideal", Answer::Yes).expectInput(QString("cero"))
        .expectMessage("debe ser un número entero mayor que cero");
    curso();
    dialogos.verify();
    EXPECT_TRUE(w.msfGTotal->isHidden());

    w.Text2->clear();
    // An input of nullopt is a cancelled box, which counts as an ideal of 1; with no absences the
    // row is then at 100 percent.
    dialogos.expectMessage("Falta ingresar el ideal", Answer::Yes).expectInput(std::nullopt);
    w.cmbLetratot_Click();
    dialogos.verify();
    EXPECT_EQ(w.msfGTotal->textMatrix(1, 3), "1");
    EXPECT_EQ(w.msfGTotal->textMatrix(1, 6), "100");

    // "&Cancelar" closes without writing; no month was loaded, so nothing is asked.
    w.cmdTotAsis[1]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia_temp").toInt(), 0);
}

}  // namespace
