/*
 * Pins down the register rules by calling plain functions with literal values, so no test depends
 * on another or on their order. A day cell is resolved in two steps, standing first and text
 * second; the other tests cover packing a month of cells into one string, counting marks, month
 * and course labels, and who counts as enrolled. Most rules sit in tables whose rows carry a
 * description that is printed when a row fails.
 */
#include "attendance/registro_mes.h"
#include "attendance/registros.h"
#include "attendance/revision_asistencia.h"
#include "common/cursos.h"
#include "common/fechas.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;

namespace {

// The present mark as a QString, so expectations can join and compare it. Taking it from kPresente
// keeps the tests valid whatever character that is.
const QString kPuntoRegistros = QString(kPresente);

// March 2026 has 31 days, so every day number in the first table gives a valid date.
QDate d(int dia) { return QDate(2026, 3, dia); }

// Standing and text of one day cell: the day code, the student's dates and the stored mark.
TEST(Registros, StandingOfADayFollowsCodeDatesAndStoredMark)
{
    // Both start dates fall before March and both end dates are none, so the copies below differ
    // only in the dates their cases are about.
    const FechasAlumno normal{QDate(2026, 2, 20), QDate(2026, 2, 20), FechaNinguna(), FechaNinguna()};
    FechasAlumno tardio = normal;
    tardio.ingresoCurso = d(15);
    FechasAlumno matriculaTardia = normal;
    matriculaTardia.matricula = d(12);
    FechasAlumno retirado = normal;
    retirado.retiro = d(10);
    FechasAlumno cambiado = normal;
    cambiado.cambio = d(20);
    FechasAlumno ambos = normal;  // moved on the 10th, withdrawn on the 20th
    ambos.cambio = d(10);
    ambos.retiro = d(20);
    FechasAlumno nulas{QDate(), QDate(), QDate(), QDate()};  // null dates read as none

    struct Caso {
        const char* que;
        QChar codigo;
        int dia;
        FechasAlumno fechas;
        QString guardado;
        QString texto;
        Situacion situacion;
    };
    // Limits are inclusive on the date itself: entering on the 15th makes the 14th NoIngresado and
    // the 15th Vigente, while withdrawing on the 10th leaves the 9th its mark and turns the 10th
    // into R. The day code is decided before the dates, so code 0 gives empty text even after a
    // withdrawal. With both end dates set, the 15th stays Vigente although the move was on the
    // 10th, because the withdrawal on the 20th is still ahead. A day before entry shows one space,
    // a day without classes an empty string.
    const Caso casos[] = {
        {"no classes drops a stored mark", u'0', 5, normal, "A", "", Situacion::SinClases},
        {"a blank code is no school day", u' ', 5, normal, "", "", Situacion::SinClases},
        {"a letter code is no school day", u'x', 5, normal, "", "", Situacion::SinClases},
        {"open day, nothing stored", u'1', 5, normal, "", kPuntoRegistros, Situacion::Vigente},
        {"open day keeps the mark", u'1', 5, normal, "A", "A", Situacion::Vigente},
        {"X stays in a lateness cell", u'1', 5, normal, "X", "X", Situacion::Vigente},
        {"finished day counts as school day", u'2', 5, normal, "", kPuntoRegistros, Situacion::Vigente},
        {"day with errors counts as school day", u'4', 5, normal, "A", "A", Situacion::Vigente},
        {"other digits count like 2 and 4", u'7', 5, normal, "", kPuntoRegistros, Situacion::Vigente},
        {"before entering the course", u'1', 14, tardio, "A", " ", Situacion::NoIngresado},
        {"the day of entering", u'1', 15, tardio, "", kPuntoRegistros, Situacion::Vigente},
        {"before the enrolment", u'1', 11, matriculaTardia, kPuntoRegistros, " ", Situacion::NoIngresado},
        {"day before withdrawal", u'1', 9, retirado, "A", "A", Situacion::Vigente},
        {"day of withdrawal", u'1', 10, retirado, kPuntoRegistros, "R", Situacion::Retirado},
        {"after withdrawal", u'2', 15, retirado, kPuntoRegistros, "R", Situacion::Retirado},
        {"moved from the 20th", u'1', 20, cambiado, "A", "Cc", Situacion::Cambiado},
        {"before the move", u'1', 19, cambiado, "", kPuntoRegistros, Situacion::Vigente},
        {"withdrawal tested before the move", u'1', 15, ambos, "A", "A", Situacion::Vigente},
        {"withdrawn after moving", u'1', 20, ambos, "", "R", Situacion::Retirado},
        {"null dates behave as none", u'1', 31, nulas, "", kPuntoRegistros, Situacion::Vigente},
        {"no classes wins over withdrawal", u'0', 15, retirado, "R", "", Situacion::SinClases},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The standing comes from code and dates alone. The stored mark enters only in the second
        // call, which keeps it for Vigente and replaces it otherwise.
        const Situacion s = SituacionDia(c.codigo, d(c.dia), c.fechas);
        EXPECT_EQ(s, c.situacion);
        EXPECT_EQ(TextoSegunSituacion(s, c.guardado), c.texto);
    }
}

TEST(Registros, AsisIsThirtyTwoCharactersAndReadsBackItsMarks)
{
    // Index 0 is day 1, and index 31 is the spacer after day 31. Cells left unset are null strings
    // and must still take one character each, or later days would shift.
    std::array<QString, 32> celdas;
    celdas[0] = kPuntoRegistros;
    celdas[1] = "A";
    celdas[2] = "Cc";
    celdas[3] = "  ";
    celdas[4] = "R";
    celdas[29] = "X";
    const QString asis = ConstruyeAsis(celdas);
    // Stops the test on a wrong length, since at(29) below needs the string to reach that index.
    ASSERT_EQ(asis.size(), 32);
    EXPECT_EQ(asis.left(6), kPuntoRegistros + "AC R ");
    EXPECT_EQ(asis.at(29), u'X');
    EXPECT_EQ(asis.mid(30), "  ") << "day 31 of a 30-day month and the spacer stay blank";

    // Reading is not an exact inverse: the string holds one character per day, so both c and C
    // expand to the two-letter Cc.
    const std::array<QString, 31> leidas = LeeAsis(kPuntoRegistros + "AcC");
    EXPECT_EQ(leidas[0], kPuntoRegistros);
    EXPECT_EQ(leidas[1], "A");
    EXPECT_EQ(leidas[2], "Cc");
    EXPECT_EQ(leidas[3], "Cc");
    EXPECT_EQ(leidas[4], "") << "a short ASIS has no mark past its end";
}

TEST(Registros, CountsTakeOnlyThePresentMarkAndTheModesOwnMark)
{
    // 18 present marks and two A are mixed with cells that must not count in lateness mode,
    // including a blank, an empty cell and a number.
    QStringList celdas;
    for (int i = 0; i < 18; ++i)
        celdas << kPuntoRegistros;
    celdas << "A" << "A" << "R" << "Cc" << " " << "X" << "" << "12";
    const Cuentas atrasos = CuentaMarcas(celdas, MarcaAusencia(ModoRegistro::Atrasos));
    EXPECT_EQ(atrasos.presentes, 18);
    EXPECT_EQ(atrasos.ausencias, 2);
    EXPECT_EQ(atrasos.ideal(), 20) << "an X left in a lateness register counts as neither";
    // The same cells give 18 + 2 = 20 in lateness mode and 18 + 1 = 19 here, so only the mark
    // passed in changes the result.
    const Cuentas asistencia = CuentaMarcas(celdas, MarcaAusencia(ModoRegistro::Asistencia));
    EXPECT_EQ(asistencia.ausencias, 1);
    EXPECT_EQ(asistencia.ideal(), 19);
}

TEST(Registros, MonthNamesAndCodesKeepEachRule)
{
    EXPECT_EQ(CodigoMes("Septiembre"), "SEP");
    EXPECT_EQ(kalmeo::common::NumeroMes("Mar"), 3);
    // Zero means no match. NumeroMes accepts the short form, so the two lookups can't be swapped.
    EXPECT_EQ(NumeroMesCompleto("Mar"), 0) << "the overview wants the whole name";
    for (const char* nombre : {"MARZO", "marzo", "Marzo"})
        EXPECT_EQ(NumeroMesCompleto(nombre), 3) << nombre;
    EXPECT_EQ(NumeroMesCompleto("Septiembre"), 9);
    EXPECT_EQ(MesCompleto("SEP"), "Septiembre");
    EXPECT_EQ(MesCompleto("sep"), "") << "codes compare exactly";
    EXPECT_EQ(ItemDia(5), "Día 05");
    // Reads back the zero-padded label; an empty label gives 0, which is no day of a month.
    EXPECT_EQ(DiaDeItem("Día 05"), 5);
    EXPECT_EQ(DiaDeItem(""), 0);
}

TEST(Registros, CourseTextAndItems)
{
    EXPECT_EQ(kalmeo::common::TextoCurso("3", "A", "110"), "3º A EB");
    EXPECT_EQ(kalmeo::common::TextoCurso("1", "A", "996"), "1º A PK");
    EXPECT_EQ(kalmeo::common::TextoCurso("1", "B", "010"), "1º B K");
    EXPECT_EQ(kalmeo::common::TextoCurso("2", "C", "310"), "2º C EM");
    // A code without a suffix still leaves the space after the letter.
    EXPECT_EQ(kalmeo::common::TextoCurso("1", "A", "111"), "1º A ");
    // The item text carries code, grade and letter, enough to rebuild it exactly, but no suffix.
    const CursoRevision c = CursoDeItem("110 - 1º A");
    EXPECT_EQ(c.codEns, "110");
    EXPECT_EQ(c.numGra, "1");
    EXPECT_EQ(c.letCur, "A");
    EXPECT_EQ(ItemCurso(c), "110 - 1º A");
}

// "Matrícula" of the overview: who counts on day d (0: the month) of month m.
TEST(Registros, EnrolmentCountOfTheOverview)
{
    const QDate nada;
    const QDate marzo1(2026, 3, 1);
    struct Caso {
        const char* que;
        QDate fecMat, fecCam, fecRetiro;
        int dia;
        bool cuenta;
    };
    // Every row is asked about April. Here the day of withdrawal still counts, unlike in the day
    // cells above, where it already reads R: leaving on the 10th counts on day 10, not on day 11.
    // The enrolment month matters only once there is an end date, so enrolling in June without one
    // counts, while enrolling in May and leaving in July doesn't. In the last row 3, 4 and 5 are
    // in order, so it counts despite the different years.
    const Caso casos[] = {
        {"neither withdrawn nor moved", marzo1, nada, nada, 11, true},
        {"enrolled after the month, not withdrawn", QDate(2026, 6, 1), FechaNinguna(), FechaNinguna(), 0, true},
        {"withdrawn on the 10th, day 10", marzo1, nada, QDate(2026, 4, 10), 10, true},
        {"withdrawn on the 10th, day 11", marzo1, nada, QDate(2026, 4, 10), 11, false},
        {"withdrawn this month, monthly", marzo1, nada, QDate(2026, 4, 10), 0, true},
        {"withdrawn an earlier month", marzo1, nada, QDate(2026, 3, 20), 0, false},
        {"withdrawn a later month", marzo1, nada, QDate(2026, 7, 1), 20, true},
        {"withdrawn later but enrolled after the month", QDate(2026, 5, 2), nada, QDate(2026, 7, 1), 0, false},
        {"moved on the 10th counts as withdrawn, day 10", marzo1, QDate(2026, 4, 10), FechaNinguna(), 10, true},
        {"moved on the 10th, day 11", marzo1, QDate(2026, 4, 10), FechaNinguna(), 11, false},
        {"moved an earlier month", marzo1, QDate(2026, 2, 10), FechaNinguna(), 0, false},
        {"months compare without years", QDate(2025, 3, 1), nada, QDate(2027, 5, 1), 0, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CuentaEnMatricula({c.fecMat, c.fecCam, c.fecRetiro}, 4, c.dia), c.cuenta) << c.que;
}

}  // namespace
