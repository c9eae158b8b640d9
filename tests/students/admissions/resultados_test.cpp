// The result rules that need no database: the checks of "Aceptar" on both scales, the short course
// of the log texts, and the cells of the mass grid key by key.

#include "students/admissions/proceso.h"
#include "students/admissions/resultados.h"
#include "students/admissions/resultados_masivos.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// A missing situation is reported before the score is looked at: 99 with no situation gets the
// situation message, not the one on the maximum. Then an empty or too high score is refused, and a
// score that contradicts A or R is put as a question.
TEST(ResultadoPostulante, AceptarChecksTheScoreAgainstTheCampusScaleInOrder)
{
    enum Fin { Guarda, Pregunta, Rechazo };
    // The QRB rows run to 70 with a pass mark of 40, the QRA rows to 100 with 60, and the QRK row
    // asks against 60 too. The mark itself passes: 40 with A is saved, 40 with R asks. The low
    // scores 10 with P and 0 with F are saved without a question.
    struct Caso {
        const char* campus;
        const char* nota;
        const char* situacion;
        Fin fin;
        const char* texto;  // the message's start, when there is one
    } casos[] = {
        {"QRB001", "70", "A", Guarda, ""},
        {"QRB001", "71", "A", Rechazo, "Error en nota de evaluación, valor máximo permitido 70"},
        {"QRB001", "99", "P", Rechazo, "Error en nota de evaluación, valor máximo permitido 70"},
        {"QRB001", "39", "A", Pregunta, "Advertencia, la nota de evaluación es inferior a 40\r\r  ¿Desea Aceptar alumno?"},
        {"QRB001", "40", "A", Guarda, ""},
        {"QRB001", "40", "R", Pregunta, "Advertencia, la nota de evaluación es superior a 40\r\r  ¿Desea Reprobar alumno?"},
        {"QRB001", "39", "R", Guarda, ""},
        {"QRA001", "100", "A", Guarda, ""},
        {"QRA001", "101", "A", Rechazo, "Error en nota de evaluación, valor máximo permitido 100"},
        {"QRK001", "59", "A", Pregunta, "Advertencia, la nota de evaluación es inferior a 60"},
        {"QRA001", "60", "A", Guarda, ""},
        {"QRA001", "60", "R", Pregunta, "Advertencia, la nota de evaluación es superior a 60"},
        {"QRA001", "59", "R", Guarda, ""},
        {"QRB001", "10", "P", Guarda, ""},
        {"QRB001", "0", "F", Guarda, ""},
        {"QRB001", " 4 5", "A", Guarda, ""},  // blanks are ignored
        {"QRB001", "", "P", Rechazo, "Ingrese Calificación"},
        {"QRB001", "  ", "F", Rechazo, "Ingrese Calificación"},
        {"QRB001", "", "", Rechazo, "Debe seleccionar Estado final alumno"},
        {"QRB001", "99", "", Rechazo, "Debe seleccionar Estado final alumno"},
    };
    for (const Caso& c : casos) {
        const RevisionResultado r = RevisaResultado(QString::fromUtf8(c.nota), QString::fromUtf8(c.situacion),
                                                    escalaResultado(QString::fromLatin1(c.campus)));
        const QString caso = QStringLiteral("%1 %2 %3").arg(c.campus, c.nota, c.situacion);
        EXPECT_EQ(r.rechazo.has_value(), c.fin == Rechazo) << caso.toStdString();
        EXPECT_EQ(r.pregunta.has_value(), c.fin == Pregunta) << caso.toStdString();
        const auto& m = r.rechazo ? r.rechazo : r.pregunta;
        if (m) {
            EXPECT_TRUE(m->text.startsWith(QString::fromUtf8(c.texto))) << m->text.toStdString();
            if (c.fin == Pregunta)
                EXPECT_EQ(m->buttons, platform::Buttons::YesNo);
        }
    }
}

TEST(ResultadoPostulante, TheShortCourseNamesTheFourKnownTeachingTypes)
{
    // The grade and its sign are kept as written, º or °, and the name after them is replaced by
    // its short form. An unknown type leaves the grade and the space, as in "4º ".
    const struct {
        const char* curso;
        const char* corto;
    } casos[] = {
        {"1º Educación General Básica", "1º EB"},
        {"3° Educación Media H/C niños y jóvenes", "3° EM"},
        {"2º Educación Parvularia", "2º K"},
        {"1º Otros Tipos (Pre Kinder)", "1º PK"},
        {"4º Educación Técnico Profesional", "4º "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CursoCortoPostulacion(QString::fromUtf8(c.curso)), QString::fromUtf8(c.corto)) << c.curso;
}

// --- The mass grid ------------------------------------------------------------------------------

TEST(GrillaMasiva, StoredScoresShowAsGradesAndAHundredPointScoreLocksItsRow)
{
    EXPECT_EQ(MuestraNota(std::nullopt).texto, "");
    EXPECT_EQ(MuestraNota(45).texto, "4,5");
    EXPECT_EQ(MuestraNota(45).color, ColorNota::Azul);
    EXPECT_EQ(MuestraNota(39).color, ColorNota::Rojo);
    // A single digit has no decimal to split off, so it is shown without a comma; ConfirmaNota
    // turns such a cell into "7,0".
    EXPECT_EQ(MuestraNota(7).texto, "7");
    // 70 is the highest grade that can be typed and stays editable; 100 needs three digits and
    // locks.
    EXPECT_FALSE(MuestraNota(70).bloqueada);
    const CeldaNota cien = MuestraNota(100);
    EXPECT_EQ(cien.texto, "100");  // not "1,0", which would be stored back as 10
    EXPECT_TRUE(cien.bloqueada);
}

TEST(GrillaMasiva, TypedDigitsFollowWhatTheScoreCellHolds)
{
    // Grades run from 1,0 to 7,0, so a first digit is 1 to 7, and after a 7 only 0 fits: "7" and 0
    // give "70", "7" and 1 nothing. A cell with a comma holds a finished grade, and a digit there
    // starts a new one under the first-digit rule: "4,5" and 5 give "5".
    const struct {
        const char* celda;
        char tecla;
        const char* nueva;  // nullptr: the key is not taken
    } casos[] = {
        {"", '1', "1"},    {"", '7', "7"},    {"", '0', nullptr}, {"", '8', nullptr}, {"", 'A', nullptr},
        {"4", '5', "45"},  {"1", '0', "10"},  {"6", '9', "69"},   {"7", '0', "70"},   {"7", '1', nullptr},
        {"8", '0', nullptr}, {"45", '1', nullptr},  // a third digit is refused
        {"4,5", '5', "5"}, {"4,5", '8', nullptr}, {"4,5", '0', nullptr},
    };
    for (const auto& c : casos) {
        const auto r = TeclaNota(QString::fromLatin1(c.celda), QLatin1Char(c.tecla));
        if (c.nueva)
            EXPECT_EQ(r, std::optional<QString>(QString::fromLatin1(c.nueva))) << c.celda << " + " << c.tecla;
        else
            EXPECT_FALSE(r.has_value()) << c.celda << " + " << c.tecla;
    }
}

TEST(GrillaMasiva, DeletingKeysEmptyTheSituationAndStoreTheRow)
{
    // Backspace in the score takes the comma with the last digit, "4,5" to "4", and drops the
    // situation. In the situation cell either key empties both cells, but only when there is a
    // situation to delete: "3,0" without one stays.
    const struct {
        const char* nota;
        const char* situacion;
        bool enSituacion;
        int tecla;
        bool cambia;
        const char* notaDespues;
        const char* situacionDespues;
    } casos[] = {
        {"4,5", "A", false, Qt::Key_Delete, true, "", ""},
        {"4,5", "A", false, Qt::Key_Backspace, true, "4", ""},
        {"4", "", false, Qt::Key_Backspace, true, "", ""},
        {"45", "", false, Qt::Key_Backspace, true, "4", ""},
        {"", "F", false, Qt::Key_Delete, false, "", "F"},  // an empty score cell changes nothing
        {"4,5", "A", true, Qt::Key_Backspace, true, "", ""},
        {"3,0", "R", true, Qt::Key_Delete, true, "", ""},
        {"3,0", "", true, Qt::Key_Delete, false, "3,0", ""},
        {"4,5", "A", false, Qt::Key_A, false, "4,5", "A"},
    };
    for (const auto& c : casos) {
        const auto r = TeclaBorrado({QString::fromLatin1(c.nota), QString::fromLatin1(c.situacion)}, c.enSituacion, c.tecla);
        ASSERT_EQ(r.has_value(), c.cambia) << c.nota << " " << c.situacion;
        if (r) {
            EXPECT_EQ(r->nota, QString::fromLatin1(c.notaDespues)) << c.nota;
            EXPECT_EQ(r->situacion, QString::fromLatin1(c.situacionDespues)) << c.nota;
        }
    }
}

TEST(GrillaMasiva, SituationKeysNeedAScoreAndAskAgainstThePassMark)
{
    // F goes with an empty score, A and P with a filled one; "4,5" with F and "" with P are
    // ignored. The mark 4,0 counts as passed, so R asks there, while R at 3,9 does not. Lower case
    // is taken and returned as a capital.
    const struct {
        const char* nota;
        char tecla;
        const char* letra;  // nullptr: ignored
        bool pregunta;
    } casos[] = {
        {"4,5", 'A', "A", false}, {"3,9", 'A', "A", true}, {"4,0", 'R', "R", true}, {"3,9", 'r', "R", false},
        {"4,5", 'a', "A", false}, {"4,5", 'P', "P", false}, {"4,5", 'F', nullptr, false}, {"4,5", 'X', nullptr, false},
        {"", 'F', "F", false},    {"", 'A', nullptr, false}, {"", 'P', nullptr, false},
    };
    for (const auto& c : casos) {
        const TeclaSituacionResultado r = TeclaSituacion(QString::fromLatin1(c.nota), QLatin1Char(c.tecla));
        if (c.letra)
            EXPECT_EQ(r.letra, std::optional<QString>(QString::fromLatin1(c.letra))) << c.nota << " " << c.tecla;
        else
            EXPECT_FALSE(r.letra.has_value()) << c.nota << " " << c.tecla;
        // The letter comes back together with the question, so a caller has to get the answer
        // before it uses the letter.
        EXPECT_EQ(r.pregunta.has_value(), c.pregunta) << c.nota << " " << c.tecla;
    }
    EXPECT_EQ(TeclaSituacion("3,9", QLatin1Char('A')).pregunta->text,
              "El resultado de la evaluación es menor a 4,0.\n¿Desea aceptar a alumno?");
    EXPECT_EQ(TeclaSituacion("5,0", QLatin1Char('R')).pregunta->text,
              "El resultado de la evaluación es mayor a 4,0.\n¿Desea reprobar al alumno?");
}

TEST(GrillaMasiva, LeavingAScoreConfirmsItWithItsSituation)
{
    // A lone digit is a whole grade, "4" to "4,0", and two digits get the comma, "39" to "3,9".
    // Situation and colour follow from the grade: 3,9 gives R and red, 4,0 gives A and blue. Text
    // with a comma counts as confirmed, so leaving it again does not replace a situation chosen
    // since.
    const struct {
        const char* celda;
        const char* texto;  // nullptr: nothing confirmed
        const char* situacion;
        ColorNota color;
    } casos[] = {
        {"7", "7,0", "A", ColorNota::Azul},  // a typed or stored "7"
        {"4", "4,0", "A", ColorNota::Azul},  {"45", "4,5", "A", ColorNota::Azul}, {"39", "3,9", "R", ColorNota::Rojo},
        {"70", "7,0", "A", ColorNota::Azul}, {"1", "1,0", "R", ColorNota::Rojo},  {"", nullptr, "", ColorNota::Ninguno},
        {"4,5", nullptr, "", ColorNota::Ninguno}, {"100", nullptr, "", ColorNota::Ninguno},
    };
    for (const auto& c : casos) {
        const auto r = ConfirmaNota(QString::fromLatin1(c.celda));
        ASSERT_EQ(r.has_value(), c.texto != nullptr) << c.celda;
        if (r) {
            EXPECT_EQ(r->nota, QString::fromLatin1(c.texto));
            EXPECT_EQ(r->situacion, QString::fromLatin1(c.situacion));
            EXPECT_EQ(r->color, c.color) << c.celda;
        }
    }
    // Only a score cell of a data row left for columns 6 to 8, while editing is allowed.
    EXPECT_TRUE(ConfirmaAlSalir(true, 1, 7, 2, 7));
    // The arguments are the editing flag, the row and column left, then the row and column
    // entered. Column 7 is the score, and entering row 0 does not confirm.
    EXPECT_TRUE(ConfirmaAlSalir(true, 3, 7, 3, 8));
    EXPECT_TRUE(ConfirmaAlSalir(true, 3, 7, 3, 6));
    EXPECT_FALSE(ConfirmaAlSalir(true, 3, 7, 3, 5));
    EXPECT_FALSE(ConfirmaAlSalir(true, 3, 7, 0, 7));
    EXPECT_FALSE(ConfirmaAlSalir(true, 3, 8, 4, 8));
    EXPECT_FALSE(ConfirmaAlSalir(false, 1, 7, 2, 7));
}

TEST(GrillaMasiva, AStoreTakesTheTwoDigitsAndKeepsAStoredSingleCharacter)
{
    // The comma makes no difference, so a confirmed "4,5" and a typed "45" both store 45.
    EXPECT_EQ(NotaDeCelda("4,5").nota, std::optional<int>(45));
    EXPECT_EQ(NotaDeCelda("45").nota, std::optional<int>(45));
    EXPECT_FALSE(NotaDeCelda("").nota.has_value());
    // An empty cell clears the stored score, while "4" is an unfinished entry whose conserva flag
    // tells the store to leave it. Without the flag a half-typed digit would be taken for a
    // cleared score.
    EXPECT_FALSE(NotaDeCelda("").conserva);
    EXPECT_TRUE(NotaDeCelda("4").conserva);
}

}  // namespace
}  // namespace kalmeo::students
