/*
 * Exercises the month calendar editor and the writing of course calendars, checking both against
 * CAL_X_CUR for the day strings and hist_vitacora_asistencia for the audit rows. Some tests drive
 * a window opened with abreCalendario, choosing teaching type, level, letter and month in that
 * order; others hand a PeticionCalendario straight to GrabaCalendario with a callback for its
 * questions. Message boxes are answered from a script, which has to be queued before the call that
 * raises them. The data left by one step of a test is often the starting point of the next, so
 * steps can't be reordered freely.
 */
#include "attendance/ui/form_asistencia.h"

#include "attendance/calendario_cursos.h"
#include "attendance/registro_fixture.h"
#include "platform/ui/dialogs.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::Answer;
using kalmeo::test::RegistroTest;
using kalmeo::test::ScriptedDialogs;

namespace {

// Passed to GrabaCalendario as its way of asking. It forwards to the shared dialogs object, so the
// boxes of a direct call meet the same script as those raised by a window.
Answer pregunta(const kalmeo::platform::MessageRequest& r)
{
    return kalmeo::platform::dialogs().message(r);
}

class CalendarioCursosTest : public RegistroTest {
protected:
    // Sets the index and then runs the handler it was given, so a choice takes effect even when
    // the text was already current. A missing text fails the ASSERT, which leaves only this
    // helper: alElegir is skipped and the calling test goes on.
    template <typename F>
    void elige(QComboBox* lista, const QString& texto, F&& alElegir)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        alElegir();
    }

    // The editor with the course chosen and the month on show.
    void muestra(Form_asistencia& w, const QString& nivel, const QString& letra, const QString& mes)
    {
        w.abreCalendario();
        w.show();
        elige(w.cmbModalidad, "ENSEÑANZA BÁSICA", [&] { w.cmbModalidad_Click(); });
        elige(w.cmbNivel, nivel, [&] { w.cmbNivel_Click(); });
        // No letter handler is run here, so the button is enabled by hand; click() does nothing on
        // a disabled button.
        elige(w.cmbLetra, letra, [&] { w.cmdVer->setEnabled(true); });
        w.cmdVer->click();
        elige(w.cmbMuestraMes, mes, [&] { w.cmbMuestraMes_Click(); });
    }

    // Returns the stored day string, one character per day, with day d at index d - 1. The query
    // has no year in it, so a test must not store the same course and month for two years.
    QString diasDe(const QString& letra, const QString& mes = "MAR", int numGra = 3)
    {
        return c.scalar("SELECT DIAS FROM CAL_X_CUR WHERE COD_ENS = '110' AND NUM_GRA = ? AND LET_CUR = ? AND MES = ?",
                        {numGra, letra, mes})
            .toString();
    }

    QStringList auditoria()
    {
        QStringList filas;
        const auto rs = c.query("SELECT accion, accion_detalle FROM hist_vitacora_asistencia ORDER BY id");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas << rs.at(i, 0).toString() + " | " + rs.at(i, 1).toString();
        return filas;
    }

    // Builds a request for March 2026 with the default marks. existe is what the caller believes
    // about a stored calendar, not a lookup, so a test can make it disagree with the table.
    PeticionCalendario peticion(const QString& nivel, const QString& letra, bool existe = false,
                                const QString& ensenanza = "ENSEÑANZA BÁSICA")
    {
        return {ensenanza, nivel, letra, "Marzo", MarcasPorDefecto(3, 2026), existe};
    }
};

TEST_F(CalendarioCursosTest, TheMonthIsLaidOutInDayBoxesFromTheStoredCalendarOrMondayToFriday)
{
    struct Caso {
        const char* que;
        const char* anno;
        const char* mes;
        // Box indexes, counted from 0 for a Monday. primera is the weekday of the 1st and ultima
        // is primera plus the days of the month less one: March 2026 starts on a Sunday, so 6 and
        // 6 + 31 - 1 = 36.
        int primera, ultima, marcados;
    };
    const Caso casos[] = {
        {"April 2024, the 1st a Monday", "2024", "Abril", 0, 29, 22},
        {"March 2026, the 1st a Sunday", "2026", "Marzo", 6, 36, 22},
        {"February 2024, 29 days from a Thursday", "2024", "Febrero", 3, 31, 21},
    };
    ScriptedDialogs dialogos;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        kalmeo::common::loginState().AnnoActual = k.anno;
        Form_asistencia w(ModoRegistro::Atrasos);
        muestra(w, "<Todos>", "<Todos>", k.mes);
        int marcados = 0;
        for (int i = 0; i < 42; ++i) {
            const bool visible = !w.Check1[i]->isHidden();
            EXPECT_EQ(visible, i >= k.primera && i <= k.ultima) << i;
            marcados += visible && w.Check1[i]->isChecked();
        }
        EXPECT_EQ(w.Check1[k.primera]->text(), "1");
        EXPECT_EQ(marcados, k.marcados);
        EXPECT_EQ(w.Text1->text(), QString::number(k.marcados));
        EXPECT_FALSE(w.CalendarioExiste);
        EXPECT_EQ(w.MesCalendario->text(), k.mes);
        EXPECT_TRUE(w.Command3[0]->isEnabled());
    }

    // A stored DIAS shorter than the month: its days as stored, the rest Monday to Friday; a "2"
    // or "4" shows as a school day.
    kalmeo::common::loginState().AnnoActual = "2026";
    // Seven stored days for a month of 31. Day 2 counts through its 4, days 1 and 3 to 7 are 0,
    // and days 8 to 31 add 17 weekdays, hence the 18 expected in Text1.
    calendario("110", 3, "A", "MAR", "0400000");
    Form_asistencia w(ModoRegistro::Atrasos);
    muestra(w, "3", "A", "Marzo");
    EXPECT_TRUE(w.CalendarioExiste);
    EXPECT_TRUE(w.Check1[6 + 1]->isChecked()) << "day 2 holds a 4";
    EXPECT_FALSE(w.Check1[6 + 2]->isChecked()) << "day 3 holds a 0";
    EXPECT_TRUE(w.Check1[6 + 8]->isChecked()) << "day 9, a Monday past the stored days";
    EXPECT_EQ(w.Text1->text(), "18");
    w.Check1[6 + 13]->click();  // Saturday the 14th
    EXPECT_EQ(w.Text1->text(), "19");
    EXPECT_FALSE(w.Guardado);
}

TEST_F(CalendarioCursosTest, TheRunIsChosenByTheTextsInAnyCaseButNotAfterABlank)
{
    EXPECT_EQ(CorridaDe("<todos>", "A"), Corrida::Ensenanza);
    EXPECT_EQ(CorridaDe("<TODOS>", "<Todos>"), Corrida::Ensenanza);
    EXPECT_EQ(CorridaDe("3", "<todos>"), Corrida::Grado);
    EXPECT_EQ(CorridaDe(" <Todos>", "A"), Corrida::UnCurso);
    EXPECT_EQ(CorridaDe("3", " <Todos>"), Corrida::UnCurso);
    EXPECT_EQ(CorridaDe("3", "A"), Corrida::UnCurso);
}

TEST_F(CalendarioCursosTest, OneCourseIsWrittenWithoutQuestionsAndItsAuditRow)
{
    ScriptedDialogs dialogos;
    calendario("110", 3, "A", "MAR", QString(31, u'1'));
    {
        Form_asistencia w(ModoRegistro::Atrasos);
        muestra(w, "3", "A", "Marzo");
        w.Check1[6 + 18]->click();  // the 19th off
        w.Command3[0]->click();
        EXPECT_FALSE(w.isVisible()) << "accepting closes the window";
    }
    // Starts from the Monday to Friday pattern with the 19th off, then turns the nine weekend days
    // back on, which leaves 30 ones and a single 0 at index 18.
    QString esperado = dias(3, 2026, {{19, '0'}});
    esperado[0] = u'1';  // a stored Sunday stays a school day until unticked
    for (int d : {7, 8, 14, 15, 21, 22, 28, 29})
        esperado[d - 1] = u'1';
    EXPECT_EQ(diasDe("A"), esperado);

    GrabaCalendario(peticion("3", "B"), c, pregunta);
    EXPECT_EQ(diasDe("B"), "0111110011111001111100111110011") << "March 2026 from Monday to Friday";
    GrabaCalendario(peticion("1", "A", false, "PLAY GROUP"), c, pregunta);
    // PLAY GROUP contributes no abbreviation, so its text has two blanks where the others have EB.
    // The first row is worded as a change because the window had found a stored calendar.
    EXPECT_EQ(auditoria(), (QStringList{
                               "Modificación de feriados | Se ha modificado los dias inhabiles al curso 3º A EB para el año 2026",
                               "Ingreso de calendario | Se ha generado el calendario al curso 3º B EB para el año 2026",
                               "Ingreso de calendario | Se ha generado el calendario al curso 1º A  para el año 2026",
                           }));
    EXPECT_EQ(c.scalar("SELECT rut_usu FROM hist_vitacora_asistencia LIMIT 1").toString(), "11111111-1");
}

TEST_F(CalendarioCursosTest, SeveralCoursesAskFirstThenWriteWhatWasAnswered)
{
    const QString viejo = QString(31, u'1');
    calendario("110", 3, "A", "MAR", viejo);
    ScriptedDialogs dialogos;

    // A grade: No keeps 3º A; 3º B, without a calendar, gets one without a question.
    dialogos.expectMessageExact("El calendario de 3 A para el mes de Marzo ya existe \r\n"
                                "¿Desea sobre escribirlo con esta nueva informacion?",
                                Answer::No);
    GrabaCalendario(peticion("3", "<Todos>"), c, pregunta);
    dialogos.verify();
    EXPECT_EQ(dialogos.messages().front().title, "Calendario duplicado");
    EXPECT_EQ(diasDe("A"), viejo);
    EXPECT_EQ(diasDe("B"), dias(3, 2026));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR WHERE NUM_GRA = 4").toInt(), 0) << "only grade 3";

    // Yes, then Yes: replaced.
    dialogos.expectMessage("El calendario de 3 A", Answer::Yes)
        .expectMessageExact("Si cambia el calendario de un curso se recontará la asistencia de este curso en el mes: "
                            "los días que dejen de tener clases perderán sus marcas",
                            Answer::Yes)
        .expectMessage("El calendario de 3 B", Answer::Yes)
        .expectMessage("Si cambia el calendario", Answer::No);
    // Both courses have calendars by now. 3º A gets Yes twice and is replaced; 3º B gets Yes and
    // then No at the recount warning, so it stays and leaves no audit row.
    GrabaCalendario(peticion("3", "<todos>"), c, pregunta);
    dialogos.verify();
    EXPECT_EQ(diasDe("A"), dias(3, 2026));
    EXPECT_EQ(auditoria(), (QStringList{
                               "Creación de calendario | Se ha definido el calendario al curso 3º B EB para el año 2026",
                               "Modificación de feriados | Se han modificado los dias inhabiles al curso 3º A EB para el año 2026",
                           }));

    // A whole teaching type: 3º A now exists and is asked first; Cancel stops before 3º B and 4º A.
    c.execute("DELETE FROM CAL_X_CUR WHERE LET_CUR = 'A'");
    // With the A rows deleted, 3º A has no calendar: this run writes it unasked and the first box
    // is the one of 3º B. Emptying the audit table makes the later count speak for this run alone.
    c.execute("DELETE FROM hist_vitacora_asistencia");
    dialogos.expectMessage("El calendario de 3 B", Answer::Cancel);
    GrabaCalendario(peticion("<TODOS>", "A"), c, pregunta);
    dialogos.verify();
    EXPECT_EQ(diasDe("A"), dias(3, 2026)) << "3º A came before the Cancel";
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR WHERE NUM_GRA = 4").toInt(), 0);
    // Cancel stops the run without undoing it: the calendar of 3º A and its audit row remain.
    EXPECT_EQ(auditoria().size(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR WHERE agno <> 2026").toInt(), 0)
        << "the 2025 course of grade 3 is not touched";
}

TEST_F(CalendarioCursosTest, FailuresAreToldAfterTheRollbackAndADuplicateIsPassedOver)
{
    ScriptedDialogs dialogos;
    // Another workstation made the calendar meanwhile: it stays, silently.
    calendario("110", 3, "A", "MAR", "X");
    // existe is false although the row is there, so the write meets a duplicate. The stored X must
    // survive, and an audit row is written all the same.
    GrabaCalendario(peticion("3", "A", false), c, pregunta);
    EXPECT_EQ(diasDe("A"), "X");
    EXPECT_EQ(auditoria().size(), 1);

    // Any other failure asks Retry or Cancel after the rollback; Cancel writes nothing, its audit row
    // neither (the calendar, its records and the row are one transaction).
    c.execute("CREATE TRIGGER cal_falla BEFORE INSERT ON CAL_X_CUR FOR EACH ROW "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    // Retry runs the same write again and meets the trigger once more, which is why one call uses
    // up two answers.
    dialogos.expectMessage("Ocurrio un error: ", Answer::Retry).expectMessage("Ocurrio un error: ", Answer::Cancel);
    GrabaCalendario(peticion("3", "B", false), c, pregunta);
    dialogos.verify();
    ASSERT_EQ(dialogos.messages().size(), 2u);
    const auto falla = dialogos.messages().back();
    EXPECT_EQ(falla.title, "Falla de Grabacion");
    EXPECT_EQ(falla.buttons, kalmeo::platform::Buttons::RetryCancel);
    EXPECT_TRUE(falla.text.startsWith("Ocurrio un error: 1644\r\nDescripcion :")) << falla.text.toStdString();
    EXPECT_TRUE(falla.text.endsWith("disco lleno"));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR").toInt(), 1);
    EXPECT_EQ(auditoria().size(), 1) << "no audit row of a calendar not written";
    c.execute("DROP TRIGGER cal_falla");

    // A grade the server will not take as a number is no calendar either, whatever the driver says.
    dialogos.expectMessage("El servidor no grabó el calendario", Answer::Cancel);
    GrabaCalendario(peticion("3x", "B", false), c, pregunta);
    dialogos.verify();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR").toInt(), 1);

    // Several courses: a failing row undoes the whole run before the box.
    c.execute("DELETE FROM CAL_X_CUR");
    c.execute("DELETE FROM hist_vitacora_asistencia");
    // The trigger fails only for grade 4, after the two grade 3 courses have been inserted. A
    // count of 0 afterwards therefore shows that their rows were rolled back too.
    c.execute("CREATE TRIGGER cal_falla BEFORE INSERT ON CAL_X_CUR FOR EACH ROW "
              "BEGIN IF NEW.NUM_GRA = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; END IF; END");
    dialogos.expectMessage("disco lleno", Answer::Retry).expectMessage("disco lleno", Answer::Cancel);
    GrabaCalendario(peticion("<Todos>", "<Todos>"), c, pregunta);
    dialogos.verify();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR").toInt(), 0);
    EXPECT_EQ(auditoria().size(), 0);
    EXPECT_EQ(c.transactionDepth(), 0);

    c.execute("DROP TRIGGER cal_falla");
    GrabaCalendario(peticion("<Todos>", "<Todos>"), c, pregunta);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR").toInt(), 3);
    EXPECT_EQ(auditoria().size(), 3);
}

TEST_F(CalendarioCursosTest, TheEditorsListsAndItsCancel)
{
    ScriptedDialogs dialogos;
    Form_asistencia w(ModoRegistro::Atrasos);
    w.abreCalendario();
    w.show();
    EXPECT_TRUE(w.fraEscogeModal->isVisible());
    EXPECT_FALSE(w.fraAsiAlum->isVisible());
    EXPECT_FALSE(w.fraCalendario->isVisible());
    QStringList tipos;
    for (int i = 0; i < w.cmbModalidad->count(); ++i)
        tipos << w.cmbModalidad->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"PRE-KINDER", "ENSEÑANZA BÁSICA", "ENSEÑANZA MEDIA", "PLAY GROUP"}));
    elige(w.cmbModalidad, "ENSEÑANZA BÁSICA", [&] { w.cmbModalidad_Click(); });
    EXPECT_EQ(w.cmbNivel->count(), 9);
    EXPECT_EQ(w.cmbNivel->currentText(), "<Todos>");
    EXPECT_EQ(w.cmbLetra->count(), 1);
    elige(w.cmbNivel, "3", [&] { w.cmbNivel_Click(); });
    EXPECT_EQ(w.cmbLetra->count(), 3) << "A and B of 2026, then <Todos>";
    // setEditText changes the text without choosing an entry. The letter list is switched off by
    // the text alone, while its refill needs cmbNivel_Click.
    w.cmbNivel->setEditText("<Todos>");
    EXPECT_FALSE(w.cmbLetra->isEnabled());
    EXPECT_EQ(w.cmbLetra->count(), 3) << "typing does not refill the letters";
    w.cmdVer->setEnabled(true);
    w.cmdVer->click();
    EXPECT_TRUE(w.fraCalendario->isVisible());
    EXPECT_FALSE(w.Command3[0]->isEnabled());
    EXPECT_EQ(w.cmbMuestraMes->count(), 12);
    w.Command3[1]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CAL_X_CUR").toInt(), 0);
}

}  // namespace
