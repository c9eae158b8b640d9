/*
 * Tests the window that reviews a month's attendance course by course and marks days as finished
 * or with errors. The fixture stores three calendars and three students before opening the window,
 * so each test starts from the same March 2026. Choices follow a fixed path, mode, month, day in
 * the daily mode, then teaching type, shift, grade and letter, and each one feeds the lists after
 * it. Results are read from the lists and the grid, and the arrows are judged by the DIAS string
 * they leave in CAL_X_CUR.
 */
#include "attendance/ui/form_asist_sub.h"

#include "attendance/registro_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::FlexGrid;
using kalmeo::test::RegistroTest;
using kalmeo::test::ScriptedDialogs;

namespace {

QStringList textos(const QListWidget& lista)
{
    QStringList t;
    for (int i = 0; i < lista.count(); ++i)
        t << lista.item(i)->text();
    return t;
}

class RevisionTest : public RegistroTest {
protected:
    // The rows go in before abre(), because the month list offers the months that have calendars.
    // The base class is complete when this body runs, so c can already be used.
    RevisionTest()
    {
        // March 2026: 3º A finished on the 5th, 3º B with errors on the 5th, 4º A open; the 7th a
        // Saturday without classes anywhere.
        calendario("110", 3, "A", "MAR", dias(3, 2026, {{5, '2'}}));
        calendario("110", 3, "B", "MAR", dias(3, 2026, {{5, '4'}}));
        calendario("110", 4, "A", "MAR", dias(3, 2026));
        alumno({"20000001-1", "ZAPATA", 1});
        alumno({"20000002-2", "ALVAREZ", 2});
        Alumno retirado{"20000003-3", "BRAVO", 3};
        retirado.fecRetiro = "2026-03-10";
        retirado.activoMat = retirado.activoCurso = "NO";
        alumno(retirado);
        // Position i of the string is day i + 1: marks on days 3 and 6 here, on day 3 in lower
        // case for the next student, and on days 2 and 3 for the withdrawn one.
        asistencia("20000001-1", "  X  X");
        asistencia("20000002-2", "  x   ");
        asistencia("20000003-3", " XX");
        w.abre();
        w.show();
    }

    void asistencia(const QString& run, const QString& asis)
    {
        c.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                  "agno) VALUES (?, 'SI', '110', 3, 'A', 'MAR', ?, '2026-02-20', 2026)",
                  {run, asis});
    }

    // Month, teaching type, shift "Todos", grade and letter.
    void eligeCurso(const QString& grado, const QString& letra)
    {
        w.cmbListaModal->setCurrentIndex(0);
        w.cmbListaModal_Click();
        w.Option1[2]->click();
        const auto g = w.lstGrado->findItems(grado, Qt::MatchExactly);
        ASSERT_EQ(g.size(), 1);
        w.lstGrado->setCurrentItem(g.front());
        w.lstGrado_Click();
        const auto l = w.lstLetra->findItems(letra, Qt::MatchExactly);
        ASSERT_EQ(l.size(), 1) << textos(*w.lstLetra).join(',').toStdString();
        w.lstLetra->setCurrentItem(l.front());
        w.lstLetra_Click();
    }

    void eligeMes()
    {
        w.cmbListaMeses->setCurrentIndex(w.cmbListaMeses->findText("Marzo"));
        w.cmbListaMeses_Click();
    }

    // The entries are the days in order, so day d is entry d - 1 and Día 05 is entry 4.
    void eligeDia(int dia)
    {
        w.cmbSelVision->setCurrentIndex(dia - 1);
        w.cmbSelVision_Click();
    }

    QString diasDe(int numGra, const QString& letra)
    {
        return c.scalar("SELECT DIAS FROM CAL_X_CUR WHERE NUM_GRA = ? AND LET_CUR = ?", {numGra, letra}).toString();
    }

    ScriptedDialogs dialogos;
    // Declared after dialogos, so the window is built after the scripted boxes and destroyed
    // before them.
    Form_asist_sub w;
};

TEST_F(RevisionTest, OpensInTheDailyModeWithTheMonthsOfTheYear)
{
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_TRUE(w.optModoVer[2]->isChecked());
    EXPECT_EQ(w.cmbSelVision->count(), 31);
    EXPECT_EQ(w.cmbSelVision->itemText(4), "Día 05");
    EXPECT_EQ(w.cmbListaMeses->count(), 1);
    EXPECT_FALSE(w.cmbListaModal->isEnabled());
    EXPECT_FALSE(w.Option1[0]->isEnabled());
    EXPECT_EQ(w.GrillaAlumnos->cols(), 35);
}

TEST_F(RevisionTest, TheMonthListsTheAbsentAndTheNumbersOfTheMonth)
{
    w.optModoVer[0]->click();
    eligeMes();
    EXPECT_TRUE(w.cmbListaModal->isEnabled());
    EXPECT_EQ(w.cmbListaModal->itemText(0), "110 - ENSEÑANZA BÁSICA");
    EXPECT_EQ(w.cmbListaModal->count(), 1);
    eligeCurso("3", "A");
    // List3 takes the courses with a day coded 2 and List4 those with a 4; 4º A has neither code
    // and appears in neither list.
    EXPECT_EQ(textos(*w.List3), (QStringList{"110 - 3º A"}));
    EXPECT_EQ(textos(*w.List4), (QStringList{"110 - 3º B"}));
    const FlexGrid& g = *w.GrillaAlumnos;
    // Row 0 is the heading, rows 1 and 2 the students, and rows 5 to 7 the totals after a gap of
    // two. Day d is in column 2 + d, and column 34 holds the month's figures.
    ASSERT_EQ(g.rows(), 1 + 2 + 2 + 3) << "two absent students: BRAVO and ZAPATA; a lower-case x is no absence";
    EXPECT_EQ(g.textMatrix(1, 2), "BRAVO SOTO ANA MARÍA");
    EXPECT_EQ(g.textMatrix(2, 0), "2");
    EXPECT_EQ(g.textMatrix(2, 2 + 3), "X");
    EXPECT_EQ(g.textMatrix(5, 2), "Presentes");
    EXPECT_EQ(g.textMatrix(5, 34), "1");
    EXPECT_EQ(g.textMatrix(6, 34), "2");
    EXPECT_EQ(g.textMatrix(7, 2), "Matrícula");
    EXPECT_EQ(g.textMatrix(7, 34), "3") << "withdrawn this month: counted in the monthly mode";
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 3);

    // The weekly mode offers no week: it lists nobody rather than every student as absent.
    const ListaAusentes semana = ListaDeAusentes({"110", "3", "A"}, "Marzo", ModoRevision::Semana, 0, 2026, c);
    EXPECT_EQ(semana.ausentes(), 0);
    EXPECT_EQ(semana.matricula, 3);
    w.optModoVer[1]->click();
    eligeMes();
    EXPECT_FALSE(w.cmbListaModal->isEnabled());

    // In the monthly mode the arrows write nothing.
    w.optModoVer[0]->click();
    eligeMes();
    eligeCurso("3", "A");
    const QString antes = diasDe(3, "A");
    w.cmdTermina[1]->click();
    EXPECT_EQ(diasDe(3, "A"), antes);
}

TEST_F(RevisionTest, TheDayListsCoursesByTheirMarksAndTheArrowsMarkOnlySchoolDays)
{
    eligeMes();
    EXPECT_FALSE(w.cmbListaModal->isEnabled()) << "the day comes first";
    dialogos.expectMessageExact("El dia seleccionado no tiene cursos con asistencia");
    eligeDia(7);
    dialogos.verify();
    EXPECT_FALSE(w.cmbListaModal->isEnabled());

    eligeDia(11);
    EXPECT_TRUE(w.cmbListaModal->isEnabled());
    // Day d is column 2 + d. The daily mode gives the chosen day its width and shrinks the 10th
    // beside it to 0.
    EXPECT_EQ(w.GrillaAlumnos->colWidth(2 + 11), 350);
    EXPECT_EQ(w.GrillaAlumnos->colWidth(2 + 10), 0);
    eligeCurso("3", "A");
    const FlexGrid& g = *w.GrillaAlumnos;
    EXPECT_EQ(g.rows(), 1 + 0 + 2 + 3);
    EXPECT_EQ(g.textMatrix(3, 2 + 11), "2") << "Presentes";
    EXPECT_EQ(g.textMatrix(5, 2 + 11), "2") << "Matrícula: withdrawn on the 10th, not counted on the 11th";
    EXPECT_EQ(g.textMatrix(5, 34), "");

    // On the 5th 3º A is finished: it leaves the letters; 3º B, with errors, stays.
    eligeDia(5);
    w.cmbListaModal->setCurrentIndex(0);
    w.cmbListaModal_Click();
    EXPECT_EQ(textos(*w.List3), (QStringList{"110 - 3º A"}));
    EXPECT_EQ(textos(*w.List4), (QStringList{"110 - 3º B"}));
    w.Option1[0]->click();  // morning: grades 3 and 4 (3º B is an afternoon course)
    w.lstGrado->setCurrentRow(0);
    w.lstGrado_Click();
    EXPECT_TRUE(textos(*w.lstLetra).isEmpty()) << "3º A finished, 3º B in the afternoon";
    w.Option1[2]->click();
    w.lstGrado->setCurrentRow(0);
    w.lstGrado_Click();
    EXPECT_EQ(textos(*w.lstLetra), (QStringList{"B"}));

    // Taking 3º A back opens its 5th again.
    w.List3->setCurrentRow(0);
    // This arrow works on the course selected in List3, not on the grade and letter, and turns its
    // code from 2 back to 1. Index 4 is day 5.
    w.cmdTermina[2]->click();
    EXPECT_EQ(diasDe(3, "A").at(4), u'1');
    EXPECT_TRUE(textos(*w.List3).isEmpty());

    // Marking 4º A finished on the 5th; on a Saturday it is refused.
    w.lstGrado->setCurrentRow(1);
    w.lstGrado_Click();
    w.lstLetra->setCurrentRow(0);
    // The course comes from the selected grade and letter, here the second grade, 4, and its only
    // letter. Just the character of the chosen day may change in DIAS.
    w.cmdTermina[0]->click();
    EXPECT_EQ(diasDe(4, "A").at(4), u'2');
    EXPECT_EQ(diasDe(4, "A").at(5), u'1') << "the other days stay";
    EXPECT_EQ(textos(*w.List3), (QStringList{"110 - 4º A"}));

    eligeDia(6);
    w.cmbListaModal->setCurrentIndex(0);
    w.cmbListaModal_Click();
    w.Option1[2]->click();
    w.lstGrado->setCurrentRow(1);
    w.lstGrado_Click();
    w.lstLetra->setCurrentRow(0);
    // The 6th is a Friday with classes while the lists are filled; the row is then changed behind
    // the window. LEFT keeps days 1 to 5 and SUBSTRING the days from 7 on, so only day 6 turns to
    // 0 and the length stays. The refusal therefore rests on the stored string at the moment of
    // the click, not on the lists.
    c.execute("UPDATE CAL_X_CUR SET DIAS = CONCAT(LEFT(DIAS, 5), '0', SUBSTRING(DIAS, 7)) WHERE NUM_GRA = 4");
    dialogos.expectMessage("no tiene clases el día 6");
    w.cmdTermina[1]->click();
    dialogos.verify();
    EXPECT_EQ(diasDe(4, "A").at(5), u'0');
}

}  // namespace
