/*
 * Tests the lateness register: opening it, loading a course's month into the grid, marking cells,
 * saving, and leaving with unsaved marks. A month is loaded by choosing month, teaching type,
 * level and letter and then pressing Command7; from there the register works on that loaded month,
 * whatever the lists say later. Guardado tells whether marks are pending, and decides with the
 * loaded month whether a list change or a close asks to save. Tests type through real key events,
 * answer the boxes from a script, and check the atrasos table and its audit rows.
 */
#include "attendance/ui/form_asistencia.h"

#include "attendance/registro_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::Answer;
using kalmeo::platform::FlexGrid;
using kalmeo::test::RegistroTest;
using kalmeo::test::ScriptedDialogs;

namespace {

QStringList elementosDe(const QComboBox& combo)
{
    QStringList lista;
    for (int i = 0; i < combo.count(); ++i)
        lista << combo.itemText(i);
    return lista;
}

// The text of a cell marked present, used both as the key to type and as the value expected in the
// grid.
const QString kPuntoVentana = QString(kPresente);

QStringList comboItems(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

class FormAsistenciaTest : public RegistroTest {
protected:
    // Stored before a test opens its window, so March and April are the months offered for 2026.
    // 3º A has the 19th off and the 3rd coded 2 in March, which leaves 21 school days out of 22
    // weekdays.
    FormAsistenciaTest()
    {
        calendario("110", 3, "A", "MAR", dias(3, 2026, {{19, '0'}, {3, '2'}}));
        calendario("110", 3, "B", "MAR", dias(3, 2026));
        calendario("110", 3, "A", "ABR", dias(4, 2026));
    }

    // Picks an entry of a list as a user would, and runs its choice.
    template <typename F>
    void elige(QComboBox* lista, const QString& texto, F&& alElegir)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString() << " in " << comboItems(*lista).join(',').toStdString();
        // Choosing the entry that is already current emits no index change in Qt, so the handler
        // is run explicitly and the choice takes effect either way.
        lista->setCurrentIndex(i);
        alElegir();
    }

    // Each handler prepares the list after it, so the four choices must keep this order, and
    // Command7 is enabled only once they are made. A failed ASSERT leaves only the helper it is
    // in, so the calling test goes on with no month loaded.
    void carga(Form_asistencia& w, const QString& mes = "Marzo", const QString& letra = "A")
    {
        elige(w.cmbListaMeses, mes, [&] { w.cmbListaMeses_Click(); });
        elige(w.cmbListaModal, "110 ENSEÑANZA BÁSICA", [&] { w.cmbListaModal_Click(); });
        elige(w.cmbListaNiveles, "3", [&] { w.cmbListaNiveles_Click(); });
        elige(w.cmbListaLetras, letra, [&] { w.cmbListaLetras_Click(); });
        ASSERT_TRUE(w.Command7->isEnabled());
        w.Command7->click();
    }

    // A key on a cell of the register, through the grid as the user types it.
    void tecla(Form_asistencia& w, int fila, int columna, const QString& texto)
    {
        // Row 2 is the first student and column 6 + d is day d. The event carries key code 0 and a
        // text, so the grid has to go by the text; sendEvent delivers it before returning.
        w.grAlumnos->setRow(fila);
        w.grAlumnos->setCol(columna);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.grAlumnos, &press);
    }

    std::unique_ptr<Form_asistencia> abre()
    {
        auto w = std::make_unique<Form_asistencia>(ModoRegistro::Atrasos);
        w->abreRegistro();
        w->show();
        return w;
    }

    int registros() { return c.scalar("SELECT COUNT(*) FROM atrasos").toInt(); }
};

TEST_F(FormAsistenciaTest, OpeningPreparesTheListsAndAFullCourseFillsTheGrid)
{
    // The numbers run from 300000-1 to 300034-1, padded to two digits, and the students fill rows
    // 2 to 36.
    for (int i = 0; i < 35; ++i)
        alumno({QStringLiteral("3000%1-1").arg(i, 2, 10, QLatin1Char('0')), "ROJAS", i + 1});
    ScriptedDialogs dialogos;
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Registar atrasos");
    EXPECT_TRUE(w->fraAsiAlum->isVisible());
    EXPECT_EQ(comboItems(*w->cmbListaMeses), (QStringList{"Marzo", "Abril"}));
    EXPECT_EQ(w->cmb_agno->itemText(0), "2005");
    EXPECT_EQ(w->cmb_agno->currentText(), "2026");
    EXPECT_TRUE(w->optFormaGrilla[0]->isChecked());
    EXPECT_EQ(w->gridCalend->textMatrix(0, 1), "Lun");
    EXPECT_FALSE(w->Command2->isVisible());
    EXPECT_FALSE(w->cmdFull->isVisible());
    EXPECT_FALSE(w->fraEscogeModal->isVisible());
    EXPECT_FALSE(w->fraTotalAsistencia->isVisible());
    EXPECT_FALSE(w->Command7->isEnabled());

    elige(w->cmbListaMeses, "Marzo", [&] { w->cmbListaMeses_Click(); });
    EXPECT_EQ(comboItems(*w->cmbListaModal), (QStringList{"110 ENSEÑANZA BÁSICA"}));
    EXPECT_EQ(w->gridCalend->textMatrix(1, 7), "1") << "March 2026 begins on a Sunday";
    elige(w->cmbListaModal, "110 ENSEÑANZA BÁSICA", [&] { w->cmbListaModal_Click(); });
    elige(w->cmbListaNiveles, "3", [&] { w->cmbListaNiveles_Click(); });
    EXPECT_EQ(comboItems(*w->cmbListaLetras), (QStringList{"A", "B"}));
    elige(w->cmbListaLetras, "A", [&] { w->cmbListaLetras_Click(); });
    // The small calendar shows the course's day codes: the 3rd (a Tuesday, row 2) finished.
    EXPECT_TRUE(w->gridCalend->cellFontBold(2, 2));
    // Row 1 of the small calendar holds only Sunday the 1st, so Tuesday the 3rd is row 2, column
    // 2, and Thursday the 19th is row 4, column 4.
    EXPECT_EQ(w->gridCalend->cellBackColor(2, 2), QColor(224, 224, 224));
    EXPECT_FALSE(w->gridCalend->cellFontBold(4, 4)) << "the 19th is a holiday";
    w->Command7->click();

    FlexGrid& g = *w->grAlumnos;
    // Two headings, 35 students, a blank row and three totals make 41 rows. The 43 columns are 7
    // fixed ones, the 31 days in columns 7 to 37, and five more after them.
    ASSERT_EQ(g.rows(), 41);
    EXPECT_EQ(g.cols(), 43);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 7);
    EXPECT_EQ(g.rowHeight(0), 0);
    // The hidden row 0 keeps the course's day codes, each above its day's column.
    EXPECT_EQ(g.textMatrix(0, 6 + 3), "2");
    EXPECT_EQ(g.textMatrix(1, 7), "01");
    EXPECT_EQ(g.textMatrix(1, 37), "31");
    EXPECT_EQ(g.textMatrix(1, 39), "Ideal");
    EXPECT_EQ(g.textMatrix(2, 1), "01 ROJAS SOTO ANA MARÍA");
    EXPECT_EQ(g.textMatrix(36, 0), "300034-1");
    EXPECT_EQ(g.textMatrix(37, 1), "");
    EXPECT_EQ(g.textMatrix(38, 1), "Asistencias");
    EXPECT_EQ(g.textMatrix(39, 1), "Inasistencias");
    EXPECT_EQ(g.textMatrix(40, 1), "Matrícula");
    EXPECT_EQ(g.textMatrix(38, 6 + 2), "35");
    EXPECT_EQ(g.textMatrix(40, 6 + 1), "") << "a Sunday has no totals";
    // The 22 weekdays less the 19th; the 3rd still counts although it is finished.
    EXPECT_EQ(g.textMatrix(2, 39), "21");
    EXPECT_EQ(g.textMatrix(2, 3), "20/02/2026");
    EXPECT_EQ(g.textMatrix(2, 4), "11/11/1111");
    EXPECT_EQ(g.colWidth(1), 4000);
    EXPECT_EQ(g.colWidth(0), 1);
    EXPECT_EQ(g.colWidth(38), 350);
    EXPECT_EQ(g.colWidth(40), 800);
    EXPECT_EQ(g.cellBackColor(2, 6 + 19), QColor(192, 192, 255));
    EXPECT_EQ(g.model()->headerData(0, Qt::Vertical).toString(), "01 ROJAS SOTO ANA MARÍA")
        << "the hidden columns add nothing to the row heading";
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "01") << "row 0 is hidden";
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(w->lblCursoMes->text(), "Modalidad: 110   Nivel: 3   Letra: A");
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->optFormaGrilla[1]->isEnabled());
    EXPECT_FALSE(w->fraLeyendo->isVisible());
    EXPECT_FALSE(w->mesEnPantalla()->cambiado());

    w->optFormaGrilla[1]->click();
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);
    w->optFormaGrilla[2]->click();
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectItems);
}

TEST_F(FormAsistenciaTest, MarkingThroughTheGridWithItsRefusals)
{
    alumno({"20000001-1", "ZAPATA", 1});
    // This student joins the course on the 12th, which is what the refusals for the 10th and 11th
    // rest on. The row is 3, behind ZAPATA, because the list number orders the students and not
    // the name.
    alumno({"20000002-2", "ALVAREZ", 2, "2026-02-20", "2026-03-12"});
    ScriptedDialogs dialogos;
    auto w = abre();
    carga(*w);
    FlexGrid& g = *w->grAlumnos;
    EXPECT_TRUE(w->Guardado);

    tecla(*w, 2, 6 + 2, " ");
    EXPECT_EQ(g.textMatrix(2, 8), "A");
    EXPECT_EQ(g.cellBackColor(2, 8), QColor(255, 192, 192));
    EXPECT_FALSE(w->Guardado);
    // One late day out of 21: columns 39 to 41 read 21, 1 and 20.
    EXPECT_EQ(g.textMatrix(2, 40), "1");
    EXPECT_EQ(g.textMatrix(2, 41), "20");
    EXPECT_EQ(g.textMatrix(5 + 2, 8), "1") << "the day's Inasistencias";
    tecla(*w, 2, 6 + 5, "x");
    EXPECT_EQ(g.textMatrix(2, 11), "A") << "X sets the lateness mark";
    tecla(*w, 2, 6 + 6, "a");
    EXPECT_EQ(g.textMatrix(2, 12), kPuntoVentana) << "A is no key of the register";
    tecla(*w, 2, 6 + 5, kPuntoVentana);
    EXPECT_EQ(g.textMatrix(2, 11), kPuntoVentana);

    dialogos.expectMessage("Este día no esta disponible para modificaciones");
    // Day 3 has code 2 in the calendar, so it counts as closed; day 19 has code 0 and gets the
    // message about no classes instead.
    tecla(*w, 2, 6 + 3, " ");
    EXPECT_EQ(dialogos.messages().back().title, "Dia Cerrado");
    dialogos.expectMessageExact("El curso no tiene clases el 19 de Marzo de 2026");
    tecla(*w, 2, 6 + 19, "x");
    dialogos.expectMessage("no esta vigente el día seleccionado", Answer::Yes)
        .expectMessage("Fecha Inc Curso : 12/03/2026");
    tecla(*w, 3, 6 + 11, " ");
    dialogos.expectMessage("no esta vigente el día seleccionado", Answer::No);
    // The grid's model leaves out the 2 fixed rows and 7 fixed columns, so cell (3, 16) is index
    // (1, 9). A click on the cell raises the same question as a key.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      g.visualRect(g.model()->index(3 - 2, 6 + 10 - 7)).center());
    EXPECT_EQ(g.textMatrix(3, 6 + 10), " ");
    dialogos.verify();

    // Keys outside the days, on the blank row or the totals do nothing.
    for (auto [fila, columna] : {std::pair{4, 10}, std::pair{5, 10}, std::pair{2, 39}}) {
        const QString antes = g.textMatrix(fila, columna);
        tecla(*w, fila, columna, " ");
        EXPECT_EQ(g.textMatrix(fila, columna), antes);
    }
}

TEST_F(FormAsistenciaTest, SavingWritesTheMonthAsLoadedAndResetsTheRegister)
{
    alumno({"20000001-1", "ZAPATA", 1});
    ScriptedDialogs dialogos;
    auto w = abre();
    carga(*w);
    tecla(*w, 2, 6 + 2, " ");
    // A letter typed after the load does not move the save to another course.
    w->cmbListaLetras->setEditText("B");
    dialogos.expectMessageExact("Los datos fueron grabados satisfactoriamente");
    w->Command4->click();
    dialogos.verify();
    EXPECT_EQ(c.scalar("SELECT LET_CUR FROM atrasos").toString(), "A");
    EXPECT_EQ(registros(), 1);
    EXPECT_EQ(w->grAlumnos->rows(), 2);
    EXPECT_EQ(w->cmbListaLetras->currentText(), "");
    EXPECT_FALSE(w->Command7->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Guardado);
    EXPECT_EQ(w->lblCursoMes->text(), "");

    // Right after the save nothing differs from what is stored: closing asks nothing.
    EXPECT_TRUE(w->close());
    // A single audit row shows that the close did not save a second time.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_atrasos").toInt(), 1);
}

TEST_F(FormAsistenciaTest, LeavingAMonthWithUnsavedMarksOffersToSaveIt)
{
    alumno({"20000001-1", "ZAPATA", 1});
    ScriptedDialogs dialogos;
    auto w = abre();
    carga(*w);
    tecla(*w, 2, 6 + 2, " ");
    dialogos.expectMessage("La informacion se modifico y no se ha guardado", Answer::No);
    // March is already the current entry, yet running its handler counts as leaving the loaded
    // month. No drops the marks and empties the register.
    elige(w->cmbListaMeses, "Marzo", [&] { w->cmbListaMeses_Click(); });
    EXPECT_EQ(registros(), 0);
    EXPECT_EQ(w->grAlumnos->rows(), 2);
    EXPECT_FALSE(w->mesEnPantalla().has_value());

    carga(*w);
    tecla(*w, 2, 6 + 2, " ");
    dialogos.expectMessage("La informacion se modifico y no se ha guardado", Answer::Yes);
    elige(w->cmbListaModal, "110 ENSEÑANZA BÁSICA", [&] { w->cmbListaModal_Click(); });
    EXPECT_EQ(registros(), 1);
    EXPECT_EQ(c.scalar("SELECT SUBSTRING(ASIS, 2, 1) FROM atrasos").toString(), "A");
    EXPECT_EQ(w->grAlumnos->rows(), 2);
    EXPECT_TRUE(w->Guardado);

    // Choosing another year keeps the month on display; leaving it still offers to save its marks.
    calendario("110", 3, "A", "MAR", dias(3, 2025), 2025);
    carga(*w);
    tecla(*w, 2, 6 + 5, " ");
    // No box is expected here, as the loaded month stays on display. The question comes with the
    // next month choice, and Yes then writes the mark of day 5 into the student's record.
    w->cmb_agno_Click("2025");
    dialogos.expectMessage("La informacion se modifico y no se ha guardado", Answer::Yes);
    elige(w->cmbListaMeses, "Marzo", [&] { w->cmbListaMeses_Click(); });
    dialogos.verify();
    EXPECT_EQ(c.scalar("SELECT SUBSTRING(ASIS, 5, 1) FROM atrasos").toString(), "A");
    w->cmb_agno_Click("2026");

    // The list change emptied the register: closing has nothing to ask about.
    EXPECT_TRUE(w->close());
    dialogos.verify();
    // Two Yes answers, two audit rows: neither the No above nor the close added one.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_atrasos").toInt(), 2);
}

TEST_F(FormAsistenciaTest, ClosingWithYesSavesAndAFailedSaveKeepsTheMarks)
{
    alumno({"20000001-1", "ZAPATA", 1});
    ScriptedDialogs dialogos;
    auto w = abre();
    carga(*w);
    tecla(*w, 2, 6 + 2, " ");
    // While the trigger exists, a save fails at its insert. Closing with Yes then shows two boxes,
    // the question and the error, and close() returns false so that the marks are not lost.
    c.execute("CREATE TRIGGER atrasos_falla BEFORE INSERT ON atrasos FOR EACH ROW "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    dialogos.expectMessage("disco lleno");
    w->Command4->click();
    EXPECT_EQ(w->grAlumnos->textMatrix(2, 8), "A") << "the marks stay for another try";
    EXPECT_FALSE(w->Guardado);
    dialogos.expectMessage("¿Desea guardar antes de salir?", Answer::Yes).expectMessage("disco lleno");
    EXPECT_FALSE(w->close()) << "the window stays with its marks";
    EXPECT_EQ(registros(), 0);

    c.execute("DROP TRIGGER atrasos_falla");
    dialogos.expectMessage("¿Desea guardar antes de salir?", Answer::Yes)
        .expectMessageExact("Los datos fueron grabados satisfactoriamente");
    EXPECT_TRUE(w->close());
    dialogos.verify();
    EXPECT_EQ(registros(), 1);
}

TEST_F(FormAsistenciaTest, AnotherYearCanBeViewedButNotMarkedOrSaved)
{
    calendario("110", 3, "A", "MAR", dias(3, 2025), 2025);
    Alumno viejo{"20000001-1", "ZAPATA", 1, "2025-02-20", "2025-02-20"};
    viejo.agno = 2025;
    alumno(viejo);
    ScriptedDialogs dialogos;
    auto w = abre();
    w->cmb_agno_Click("2025");
    EXPECT_EQ(w->AgnoRegistro, 2025);
    EXPECT_EQ(comboItems(*w->cmbListaMeses), (QStringList{"Marzo"}));
    carga(*w);
    ASSERT_EQ(w->grAlumnos->rows(), 7);
    const QString antes = w->grAlumnos->textMatrix(2, 8);
    // No box is scripted for these keys: in a year other than the working one they are dropped
    // before a check that would open one.
    tecla(*w, 2, 8, " ");
    tecla(*w, 2, 6 + 1, " ");  // a Sunday: no message either
    EXPECT_EQ(w->grAlumnos->textMatrix(2, 8), antes);
    w->Command4->click();
    EXPECT_EQ(registros(), 0);
    // The arrangement puts the working year back in the year list without choosing it.
    w->resize(w->width() + 10, w->height());
    // The text of the year list and the year in use can differ, so AgnoRegistro and not the combo
    // tells which year the register is on. Code that read the combo here would take 2025 data for
    // 2026.
    EXPECT_EQ(w->cmb_agno->currentText(), "2026");
    EXPECT_EQ(w->AgnoRegistro, 2025);
    // Another year's month is never written: closing asks nothing.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(registros(), 0);
}

// The register opens on a month with its days and its teaching types ready to pick: this month when
// it has calendars, the first month listed otherwise. Changing the year does the same.
TEST_F(FormAsistenciaTest, TheRegisterOpensOnAMonthWithItsDaysAndItsCourses)
{
    alumno({"20000001-1", "ZAPATA", 1});
    ScriptedDialogs dialogos;
    // The expected month depends on the day the test runs: April only during April 2026. In March
    // 2026 it is the current month, and on other dates the first one listed.
    const QDate hoy = QDate::currentDate();
    const QString esperado = hoy.year() == 2026 && hoy.month() == 4 ? QStringLiteral("Abril") : QStringLiteral("Marzo");
    auto w = abre();
    EXPECT_EQ(w->cmbListaMeses->currentText(), esperado);
    const QString primerDia = esperado == "Marzo" ? w->gridCalend->textMatrix(1, 7) : w->gridCalend->textMatrix(1, 3);
    EXPECT_EQ(primerDia, "1") << "March 2026 begins on a Sunday, April on a Wednesday";
    EXPECT_TRUE(w->cmbListaModal->isEnabled());
    EXPECT_EQ(elementosDe(*w->cmbListaModal), (QStringList{"110 ENSEÑANZA BÁSICA"}));
    // Saves a picture only when the variable is set, taking its value as the folder; no check
    // depends on it.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/registro_atrasos.png");
    elige(w->cmbListaModal, "110 ENSEÑANZA BÁSICA", [&] { w->cmbListaModal_Click(); });
    elige(w->cmbListaNiveles, "3", [&] { w->cmbListaNiveles_Click(); });
    elige(w->cmbListaLetras, "A", [&] { w->cmbListaLetras_Click(); });
    EXPECT_TRUE(w->Command7->isEnabled());

    // A month just loaded, and left as it is, asks nothing on closing.
    w->Command7->click();
    EXPECT_TRUE(w->mesEnPantalla().has_value());
    EXPECT_TRUE(w->close());
    dialogos.verify();

    // May is the only month stored for 2025, so it is the first listed and the change of year
    // chooses it.
    calendario("110", 3, "C", "MAY", dias(5, 2025), 2025);
    auto otro = abre();
    otro->cmb_agno_Click("2025");
    EXPECT_EQ(otro->cmbListaMeses->currentText(), "Mayo");
    EXPECT_TRUE(otro->cmbListaModal->isEnabled());
    EXPECT_EQ(otro->gridCalend->textMatrix(1, 4), "1") << "May 2025 begins on a Thursday";
}

TEST_F(FormAsistenciaTest, AnEmptyMonthListMakesGuardarClose)
{
    ScriptedDialogs dialogos;
    auto w = abre();
    w->cmbListaMeses->setEditText("");
    // The button is off while no month is loaded, so it is enabled by hand to reach the branch for
    // an empty month text.
    w->Command4->setEnabled(true);
    w->Command4->click();
    EXPECT_FALSE(w->isVisible()) << "no month loaded since start-up: no question";
}

// Every weekday's heading of the month calendar shows whole, Sunday's too, inside the grid.
TEST_F(FormAsistenciaTest, TheCalendarHeadingsShowWholeSundayToo)
{
    ScriptedDialogs dialogos;
    auto w = abre();
    elige(w->cmbListaMeses, "Marzo", [&] { w->cmbListaMeses_Click(); });
    // Pending resize and layout events are handled first, as the section widths measured below can
    // depend on them.
    QCoreApplication::processEvents();
    kalmeo::test::GuardaCaptura(*w, "atrasos_calendario");
    // The heading row is the grid's header; its day columns follow the one fixed column.
    const QHeaderView* cabecera = w->gridCalend->horizontalHeader();
    // A heading needs the width of its text plus the style's margin on both sides.
    const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    // Here c is the weekday column and hides the fixture's database member of that name. Column c
    // is section c - 1, since the fixed column is not among the header's sections.
    for (int c = 1; c <= 7; ++c) {
        const QString dia = w->gridCalend->textMatrix(0, c);
        EXPECT_GE(cabecera->sectionSize(c - 1), cabecera->fontMetrics().horizontalAdvance(dia) + margen)
            << dia.toStdString();
        // The right edge has to lie within the viewport, otherwise the last day would be cut off
        // or need scrolling.
        EXPECT_LE(cabecera->sectionViewportPosition(c - 1) + cabecera->sectionSize(c - 1), cabecera->viewport()->width())
            << dia.toStdString();
    }
}

}  // namespace
