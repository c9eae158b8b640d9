/*
 * Exercises the grade grid in memory, with no database: which column is what, how the averages
 * come out, what each key does, and what a campus code such as QRC001 changes. A DisenoNotas built
 * from periods and evaluation types fixes the meaning of every column number, a GrillaNotas holds
 * the cells laid out that way, TeclasNotas edits them key by key, and a ContextoPromedios carries
 * the rounding and the double-weight columns into the averages. Cells set directly with ponTexto
 * are followed by a Recalcula where a test wants fresh averages. The column numbers in the tests
 * are literal, so they hold only for the layout of their fixture: 36 columns with twelve slots a
 * period, 42 with fifteen.
 */
#include "academic/grades/carga_notas.h"
#include "academic/grades/grilla_notas.h"
#include "academic/grades/politica_notas.h"
#include "academic/grades/teclas_notas.h"

#include <map>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The set-up the campuses were built for: two periods, one evaluation type of twelve grades at 100 %.
DisenoNotas disenoEjemplo(bool primerPeriodoCerrado = false)
{
    // Left open unless asked otherwise, and numbered from 1, while the grid's own calls take
    // period and evaluation as positions from 0.
    std::vector<PeriodoNotas> periodos(2);
    periodos[0].numPer = 1;
    periodos[0].desPer = "PRIMER SEMESTRE";
    periodos[0].cerrado = primerPeriodoCerrado;
    periodos[1].numPer = 2;
    periodos[1].desPer = "SEGUNDO SEMESTRE";
    std::vector<EvaluacionNotas> evaluaciones(1);
    evaluaciones[0].codEva = 1;
    evaluaciones[0].desEva = "PROMEDIO";
    evaluaciones[0].porcentaje = 100;
    evaluaciones[0].notas = 12;
    return DisenoNotas(periodos, evaluaciones);
}

TEST(DisenoNotas, TheColumnsOfTheTwelveGradeSetUp)
{
    // Each period is preceded by a spacer and takes fifteen columns here: twelve slots, X, P and
    // its own X P1 or X P2. That puts the periods at 2-16 and 18-32, and with the names in 0 and
    // the closing XP, NE and XF the count is 1 + 2 * 16 + 3 = 36.
    const DisenoNotas d = disenoEjemplo();
    ASSERT_EQ(d.columnas(), 36);
    EXPECT_EQ(d.columna(0).encabezado, "ALUMNOS");
    EXPECT_EQ(d.columna(2).encabezado, "PRO 100 %");
    EXPECT_EQ(d.columna(13).tipo, TipoColumna::Ranura);
    EXPECT_EQ(d.columna(14).encabezado, "X");
    EXPECT_EQ(d.columna(15).encabezado, "P");
    EXPECT_EQ(d.columna(16).encabezado, "X P1");
    EXPECT_EQ(d.columna(17).tipo, TipoColumna::Espaciador);
    EXPECT_EQ(d.columna(18).tipo, TipoColumna::Ranura);
    EXPECT_EQ(d.columna(32).encabezado, "X P2");
    EXPECT_EQ(d.columna(33).encabezado, "XP");
    EXPECT_EQ(d.columna(34).encabezado, "NE");
    EXPECT_EQ(d.columna(35).encabezado, "XF");
    EXPECT_EQ(d.columnaPeriodo(0), 16);
    EXPECT_EQ(d.columnaPeriodo(1), 32);
    EXPECT_EQ(d.primeraRanura(1, 0), 18);

    // The period and evaluation positions expected for a column, or none where the column belongs
    // to no evaluation block.
    struct Caso {
        int columna;
        std::optional<std::pair<int, int>> pe;
    };
    // A block reaches past its slots: P in 15 still answers period 0, evaluation 0. The names, the
    // spacers, the period averages in 16 and 32 and the closing columns answer nothing.
    const Caso casos[] = {{0, {}},  {1, {}},        {2, {{0, 0}}},  {13, {{0, 0}}}, {15, {{0, 0}}}, {16, {}},
                          {17, {}}, {18, {{1, 0}}}, {31, {{1, 0}}}, {32, {}},       {33, {}},       {35, {}}};
    for (const Caso& c : casos) {
        // Presence is asserted before the pair is read, so a wrong none ends the test instead of
        // dereferencing an empty optional.
        const auto pe = d.PeEv(c.columna);
        ASSERT_EQ(pe.has_value(), c.pe.has_value()) << c.columna;
        if (pe) {
            EXPECT_EQ(std::make_pair(pe->periodo, pe->evaluacion), *c.pe) << c.columna;
        }
    }
}

TEST(DisenoNotas, WithoutPeriodsOrTypes)
{
    // With no period there is no spacer either: XP follows the names directly, so the closing
    // columns stand at 1, 2 and 3.
    const DisenoNotas sinPeriodos({}, {EvaluacionNotas{1, "PRUEBA", 100, 4}});
    ASSERT_EQ(sinPeriodos.columnas(), 4);
    EXPECT_EQ(sinPeriodos.columna(1).encabezado, "XP");
    EXPECT_EQ(sinPeriodos.columna(2).encabezado, "NE");
    EXPECT_EQ(sinPeriodos.columna(3).encabezado, "XF");
    EXPECT_EQ(sinPeriodos.PeriodosAbiertos(), "");

    // Without types a period shrinks to its average alone, behind its spacer: 1 + 2 * 2 + 3 = 8
    // columns. The open periods are told as one digit each, in order, 1 for open and 0 for closed,
    // hence "10" with the second one closed.
    std::vector<PeriodoNotas> dos(2);
    dos[1].cerrado = true;
    const DisenoNotas sinTipos(dos, {});
    ASSERT_EQ(sinTipos.columnas(), 8);
    EXPECT_EQ(sinTipos.columna(2).encabezado, "X P1");
    EXPECT_EQ(sinTipos.columna(3).tipo, TipoColumna::Espaciador);
    EXPECT_EQ(sinTipos.columna(4).encabezado, "X P2");
    EXPECT_EQ(sinTipos.columna(5).encabezado, "XP");
    EXPECT_EQ(sinTipos.PeriodosAbiertos(), "10");
}

// Two students on a given layout, each with "EX" in the NE column. Row 0 is not a student: the
// first one added is row 1.
class GrillaTest : public ::testing::Test {
protected:
    // Derived fixtures pass another layout through this parameter; the default is the twelve-slot
    // one. The "EX" matters to any test that reads the final grade, which comes out empty when
    // that column is empty.
    explicit GrillaTest(DisenoNotas d = disenoEjemplo()) : grilla(std::move(d)), teclas(grilla, ctx)
    {
        grilla.agregaFila({"12345678-9", "PÉREZ", "SOTO", "ANA"});
        grilla.agregaFila({"11111111-1", "ROJAS", "VERA", "LUIS"});
        for (int f = 1; f < grilla.filas(); ++f)
            grilla.ponTexto(f, grilla.diseno().columnaNE(), "EX");
    }

    // Writes a cell as finished text and recomputes the averages from it, without passing through
    // the key rules. Tests that need a half-typed cell, or several cells before one computation,
    // call ponTexto themselves.
    void escribe(int col, const QString& texto, int fila = 1)
    {
        grilla.ponTexto(fila, col, texto);
        grilla.Recalcula(ctx, col, fila);
    }

    // The order of these three counts: members are built as declared, and teclas is constructed
    // from the other two.
    ContextoPromedios ctx;
    GrillaNotas grilla;
    TeclasNotas teclas;
};

TEST_F(GrillaTest, AveragesOfARow)
{
    // 5,0 and 5,9 average 5,45, which the default rounding cuts to 5,4. The only evaluation weighs
    // 100 %, so P repeats it as 5,40, and with the second semester still empty the same 5,4 runs
    // through to the general average and the final grade.
    escribe(2, "5,0");
    escribe(3, "5,9");
    EXPECT_EQ(grilla.texto(1, 14), "5,4");
    EXPECT_EQ(grilla.texto(1, 15), "5,40");
    EXPECT_EQ(grilla.texto(1, 16), "5,4");
    EXPECT_EQ(grilla.texto(1, 33), "5,4");
    EXPECT_EQ(grilla.texto(1, 35), "5,4");
    EXPECT_EQ(grilla.colorTexto(1, 14), kColorAzul);

    // Again an average ending in five hundredths, 3,45, cut to 3,4; below 4,0 it is shown in red.
    escribe(18, "3,0");
    escribe(19, "3,9");
    EXPECT_EQ(grilla.texto(1, 32), "3,4");
    EXPECT_EQ(grilla.colorTexto(1, 32), kColorRojo);
    EXPECT_EQ(grilla.texto(1, 33), "4,4");  // 5,4 and 3,4 under the new rule

    // Pending marks count for nothing; a block of marks only has empty averages.
    escribe(18, " P");
    escribe(19, " P");
    EXPECT_EQ(grilla.texto(1, 30), "");
    EXPECT_EQ(grilla.colorFondo(1, 30), kColorBlanco);
    EXPECT_EQ(grilla.texto(1, 32), "");
    EXPECT_EQ(grilla.texto(1, 33), "5,4");
    // The other row is untouched.
    EXPECT_EQ(grilla.texto(2, 14), "");

    // The new rounding shows only after a recomputation; the same 5,45 now comes out as 5,5.
    ctx.redondeo = Redondeo::MasCuatroCentesimas;
    grilla.Recalcula(ctx, 2, 1);
    EXPECT_EQ(grilla.texto(1, 14), "5,5");
}

TEST_F(GrillaTest, TheCoefficientTwoGradeCountsTwice)
{
    // One list for each period: column 12 counts double in the first and 28 in the second, both
    // the eleventh slot of their block.
    ctx.columnasCoeficiente = {{12}, {28}};
    for (int c = 2; c <= 11; ++c)
        grilla.ponTexto(1, c, "6,0");
    // Ten grades of 6,0 and a 3,0 taken twice: (60 + 6) / 12 = 5,5. Counted once it would be 63 /
    // 11, cut to 5,7, so the two readings can't be confused.
    escribe(12, "3,0");
    EXPECT_EQ(grilla.texto(1, 14), "5,5");
    // Without a grade there, nothing more counts.
    escribe(12, "");
    EXPECT_EQ(grilla.texto(1, 14), "6,0");
}

TEST_F(GrillaTest, TheFinalGradeFollowsTheExamColumn)
{
    escribe(2, "6,0");
    EXPECT_EQ(grilla.texto(1, 35), "6,0");
    // Emptying the NE column withdraws the final grade although the averages it rests on are still
    // there. CalcPromFin is called directly, so only that last step is under test.
    grilla.ponTexto(1, 34, "");
    grilla.CalcPromFin(ctx, 34, 1);
    EXPECT_EQ(grilla.texto(1, 35), "");
    EXPECT_FALSE(grilla.notaFinal(1));
}

// --- Keys -----------------------------------------------------------------------------------------------

struct CasoTecla {
    // One line of typing in column 2 of the first student, checked at two moments: after the last
    // key and after the cell is left.
    const char* nombre;
    QString inicial;
    QString teclas;    // typed in order; "\b" Backspace, "\x1b" Esc
    // Still the raw digits, without a comma: typing 6 and 5 leaves "65" here, and "6,5" only
    // appears in alSalir.
    QString tecleado;  // the cell right after the keys
    QString alSalir;   // the cell after leaving it
    // Whether at least one of the keys raised the range message, not which one.
    bool aviso = false;
    // Left out, the colour is not checked.
    std::optional<quint32> color = {};
};

// Shown by its name in the test lists (not as the bytes of the object).
void PrintTo(const CasoTecla& c, std::ostream* os)
{
    *os << c.nombre;
}

class TeclasTest : public GrillaTest, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(TeclasTest, TypingAndLeavingACell)
{
    // The starting text is placed without recomputing or leaving the cell, so a case may begin
    // from a finished "6,5" or from a half-typed "65".
    const CasoTecla& c = GetParam();
    grilla.ponTexto(1, 2, c.inicial);
    bool aviso = false;
    for (QChar k : c.teclas) {
        const ResultadoTecla r = teclas.Tecla(k.unicode(), 1, 2, ReglasTeclas{"QRT001", 1, false});
        aviso = aviso || r.aviso.has_value();
        if (r.aviso) {
            EXPECT_EQ(r.aviso->text, "La nota ingresada no es válida. El valor a debe estar entre 1.0 y 7.0");
        }
    }
    EXPECT_EQ(grilla.texto(1, 2), c.tecleado);
    EXPECT_EQ(aviso, c.aviso);
    // Compared before the cell is left: the colour must already be right while the digits are
    // being typed.
    if (c.color) {
        EXPECT_EQ(grilla.colorTexto(1, 2), *c.color);
    }
    teclas.SaleDeCelda(1, 2);
    EXPECT_EQ(grilla.texto(1, 2), c.alSalir);
}

// Leaving the cell completes what was typed: "7" becomes 7,0, "10" becomes 1,0 and the third digit
// of "650" is dropped. Red ends below 4,0, so 35 is red and 40 blue. A separator typed by hand is
// ignored, and a finished grade or a mark takes no further digit until Backspace or Esc makes
// room. The literal "\x1b" "75" is written in two pieces because a hexadecimal escape would
// otherwise swallow the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclasTest,
    ::testing::Values(
        CasoTecla{"cero_primero", "", "0", "", ""}, CasoTecla{"uno", "", "1", "1", "1,0", false, kColorRojo},
        CasoTecla{"siete", "", "7", "7", "7,0", false, kColorAzul}, CasoTecla{"ocho", "", "8", "", "", true},
        CasoTecla{"nueve", "", "9", "", "", true}, CasoTecla{"diez", "", "10", "10", "1,0"},
        CasoTecla{"setenta", "", "70", "70", "7,0"},
        // A grade out of range is refused whole: the cell goes back to what it held before it was
        // typed, never to a grade made of its first digit.
        CasoTecla{"setenta_y_uno", "", "71", "", "", true}, CasoTecla{"siete_coma_cinco_tecleado", "", "7,5", "", "", true},
        CasoTecla{"fuera_de_rango_sobre_nota", "6,5", "\x1b" "75", "6,5", "6,5", true},
        CasoTecla{"coma_y_punto", "", "6,.5", "65", "6,5"},
        CasoTecla{"tres_digitos", "", "650", "650", "6,5", false, kColorAzul},
        CasoTecla{"nota_cargada_llena", "6,5", "8", "6,5", "6,5"},
        CasoTecla{"corrige_decima", "6,5", "\b8", "6,8", "6,8"},
        CasoTecla{"siete_coma_cinco", "7,0", "\b5", "7,0", "7,0", true},
        CasoTecla{"marca", "", "p", " P", " P", false, kColorRojo},
        CasoTecla{"marca_sobre_nota", "6,5", "P", "6,5", "6,5"}, CasoTecla{"digito_sobre_marca", " P", "5", " P", " P"},
        CasoTecla{"retroceso_a_uno", "65", "\b", "6", "6,0"}, CasoTecla{"retroceso_vacia", "6", "\b", "", ""},
        CasoTecla{"escape", "6,5", "\x1b", "", ""}, CasoTecla{"tres_rojo", "", "3", "3", "3,0", false, kColorRojo},
        CasoTecla{"cuatro_azul", "", "4", "4", "4,0", false, kColorAzul},
        CasoTecla{"treinta_y_cinco", "", "35", "35", "3,5", false, kColorRojo},
        CasoTecla{"cuarenta", "", "40", "40", "4,0", false, kColorAzul},
        CasoTecla{"mayusculas_y_enter", "", "FC\r", "", ""}),
    [](const ::testing::TestParamInfo<CasoTecla>& info) { return std::string(info.param.nombre); });

TEST_F(GrillaTest, BackspaceRecomputesOnlyWhenTheCellEmpties)
{
    escribe(2, "6,5");
    // Puts the cell back to its typing form while the average stays 6,5. The first Backspace
    // leaves "6", which would average 6,0 if it were computed; the unchanged 6,5 shows it was not.
    // The second one empties the cell and the average goes with it.
    grilla.ponTexto(1, 2, "65");
    teclas.Tecla(kTeclaRetroceso, 1, 2, {});
    EXPECT_EQ(grilla.texto(1, 14), "6,5");
    teclas.Tecla(kTeclaRetroceso, 1, 2, {});
    EXPECT_EQ(grilla.texto(1, 14), "");
}

TEST_F(GrillaTest, KeysOnlyReachOpenGradeSlotsOfTheWorkingYear)
{
    // The names, the averages X, P, X P1 and XP, then NE and XF: no column here is a grade slot,
    // and a digit must neither be accepted nor land in the cell.
    for (int col : {0, 14, 15, 16, 33, 34, 35}) {
        const ResultadoTecla r = teclas.Tecla('5', 1, col, {});
        EXPECT_FALSE(r.aceptada) << col;
        EXPECT_NE(grilla.texto(1, col), "5") << col;
    }
    // The third field of the rules marks a year that is not the working one; with it set, even an
    // ordinary open slot refuses the key.
    EXPECT_FALSE(teclas.Tecla('5', 1, 2, ReglasTeclas{"QRT001", 1, true}).aceptada);
    EXPECT_EQ(grilla.texto(1, 2), "");

    // The first semester locked by the campus setting.
    ResultadoTecla r = teclas.Tecla('5', 1, 2, ReglasTeclas{"QRB001", 0, false});
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, "No se pueden modificar notas del primer semestre");
    // The same rules still let the second semester through, and with the setting at 1 the first
    // one opens again: the lock needs both the campus setting and a column of the first period.
    EXPECT_TRUE(teclas.Tecla('5', 1, 18, ReglasTeclas{"QRB001", 0, false}).aceptada);
    EXPECT_TRUE(teclas.Tecla('5', 1, 3, ReglasTeclas{"QRB001", 1, false}).aceptada);
    // Columns the campus keeps out of reach.
    EXPECT_FALSE(teclas.Tecla('5', 1, 16, ReglasTeclas{"QRC001", 1, false}).aceptada);
}

class PeriodoCerradoTest : public GrillaTest {
protected:
    // Same columns as the base fixture, so column 5 is a slot of the closed first period and 20
    // one of the open second.
    PeriodoCerradoTest() : GrillaTest(disenoEjemplo(true)) {}
};

TEST_F(PeriodoCerradoTest, AClosedPeriodRefusesItsSlots)
{
    // Unlike a key on an average, this refusal is explained to the user, and the focus is asked
    // back to the grid.
    const ResultadoTecla r = teclas.Tecla('5', 1, 5, {});
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text,
              "El Período está cerrado. Solo el departamento de UTP puede modificar las calificaciones.");
    EXPECT_TRUE(r.enfocaGrilla);
    EXPECT_EQ(grilla.texto(1, 5), "");
    EXPECT_TRUE(teclas.Tecla('5', 1, 20, {}).aceptada);
}

// A period no evaluation type gives a slot to says why a key in it does nothing, named as the period
// list names it; where another period has slots, or the column is a period's average beside slots,
// the key is refused silently as before.
TEST(TeclasSinEvaluaciones, APeriodWithoutEvaluationsSaysWhy)
{
    std::vector<PeriodoNotas> periodos(2);
    periodos[0].numPer = 1;
    periodos[0].desPer = "PRIMER SEMESTRE";
    periodos[1].numPer = 2;
    // Closed and without a description: its case below must still get the message about missing
    // evaluations, not the one about a closed period, and must name it by its number, "El Período
    // 2".
    periodos[1].cerrado = true;
    struct Caso {
        // The types decide what a column is. With none, 2 and 4 are the period averages; with one
        // type of no slots, X and P come first and 4 is X P1; with two slots, 4 is X and 6 is X
        // P1.
        std::vector<EvaluacionNotas> evaluaciones;
        int col;
        const char* aviso;  // nullptr: no word
    } casos[] = {
        {{}, 2, "El Período PRIMER SEMESTRE no tiene evaluaciones definidas: no hay notas que ingresar en él."},
        {{}, 4, "El Período 2 no tiene evaluaciones definidas: no hay notas que ingresar en él."},
        {{EvaluacionNotas{1, "PRUEBA", 100, 0}}, 4,
         "El Período PRIMER SEMESTRE no tiene evaluaciones definidas: no hay notas que ingresar en él."},
        {{}, 3, nullptr},  // the spacer between the periods
        {{}, 5, nullptr},  // "XP"
        {{EvaluacionNotas{1, "PRUEBA", 100, 2}}, 4, nullptr},  // "X" of a period with slots
        {{EvaluacionNotas{1, "PRUEBA", 100, 2}}, 6, nullptr},  // "X P1"
    };
    for (const Caso& c : casos) {
        ContextoPromedios ctx;
        GrillaNotas grilla(DisenoNotas(periodos, c.evaluaciones));
        grilla.agregaFila({"12345678-9", "PÉREZ", "SOTO", "ANA"});
        TeclasNotas teclas(grilla, ctx);
        // Compared with what was there rather than with an empty text, so the check holds for a
        // column that already shows something.
        const QString antes = grilla.texto(1, c.col);
        const ResultadoTecla r = teclas.Tecla('5', 1, c.col, {});
        EXPECT_FALSE(r.aceptada) << c.col;
        EXPECT_EQ(grilla.texto(1, c.col), antes) << c.col;
        if (c.aviso) {
            ASSERT_TRUE(r.aviso) << c.col;
            EXPECT_EQ(r.aviso->text, QString::fromUtf8(c.aviso)) << c.col;
            EXPECT_TRUE(r.enfocaGrilla);
        } else {
            EXPECT_FALSE(r.aviso) << c.col;
        }
    }
}

TEST_F(GrillaTest, ClearingARowOrAColumnOfASemester)
{
    // The key itself clears nothing: it returns a question, and BorraFila or BorraColumna does the
    // work when called afterwards.
    EXPECT_EQ(teclas.Tecla('f', 1, 5, {}).pregunta, PreguntaTecla::BorrarFila);
    EXPECT_EQ(teclas.Tecla('c', 1, 5, {}).pregunta, PreguntaTecla::BorrarColumna);

    // The values follow the column number, so a shifted cell can be told from its neighbour:
    // columns 2 to 13 hold 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1 and 2.
    for (int f = 1; f <= 2; ++f)
        for (int c = 2; c <= 13; ++c)
            escribe(c, QString::number(c % 6 + 1) + ",0", f);
    // A mark in the path of the shift, set with its colour by hand, to see that both travel
    // together into column 5.
    grilla.ponTexto(1, 6, " P");
    grilla.ponColorTexto(1, 6, kColorRojo);

    // "c" in column 5: columns 6 to 11 close up to the left, 11 empties, in every row.
    teclas.BorraColumna(5);
    for (int f = 1; f <= 2; ++f) {
        EXPECT_EQ(grilla.texto(f, 11), "") << f;
        EXPECT_EQ(grilla.texto(f, 10), "6,0") << f;  // was column 11's 6,0
        EXPECT_EQ(grilla.texto(f, 12), "1,0") << f;
    }
    EXPECT_EQ(grilla.texto(1, 5), " P");
    EXPECT_EQ(grilla.colorTexto(1, 5), kColorRojo);  // a moved mark stays red
    EXPECT_EQ(grilla.texto(2, 5), "1,0");
    EXPECT_EQ(grilla.colorTexto(2, 5), kColorRojo);
    EXPECT_EQ(grilla.texto(2, 9), "5,0");
    EXPECT_EQ(grilla.colorTexto(2, 9), kColorAzul);

    // "c" in column 12 empties that column alone.
    teclas.BorraColumna(12);
    EXPECT_EQ(grilla.texto(1, 12), "");
    EXPECT_EQ(grilla.texto(2, 12), "");
    EXPECT_EQ(grilla.texto(2, 13), "2,0");

    // "f" in column 12 empties nothing but recomputes; in column 3 it empties up to column 11.
    grilla.ponTexto(1, 14, "");
    teclas.BorraFila(1, 12);
    EXPECT_EQ(grilla.texto(1, 13), "2,0");
    EXPECT_FALSE(grilla.texto(1, 14).isEmpty());
    // Columns 12 and 13 lie outside the stretch that is cleared. Column 12 was emptied above, so
    // the 2,0 in 13 is the only grade left and becomes the average.
    teclas.BorraFila(1, 3);
    for (int c = 2; c <= 11; ++c)
        EXPECT_EQ(grilla.texto(1, c), "") << c;
    EXPECT_EQ(grilla.texto(1, 13), "2,0");
    EXPECT_EQ(grilla.texto(1, 14), "2,0");
    EXPECT_EQ(grilla.texto(2, 2), "3,0");
}

TEST_F(GrillaTest, EditedBlocksAreTracked)
{
    // Sets the point from which edits count, so what the fixture wrote while filling the rows is
    // not taken for an edit.
    grilla.marcaGuardada();
    EXPECT_FALSE(grilla.filaEditada(1));
    // Column 20 belongs to the second period, position 1, and its only evaluation, position 0. The
    // edit is tracked for that block and its row, not for the row's other block nor for the other
    // student.
    teclas.Tecla('5', 2, 20, {});
    EXPECT_TRUE(grilla.bloqueEditado(2, 1, 0));
    EXPECT_FALSE(grilla.bloqueEditado(2, 0, 0));
    EXPECT_FALSE(grilla.filaEditada(1));
    EXPECT_TRUE(grilla.filaEditada(2));
}

TEST(CargaNotas, StoredStringsAreShownSlotBySlot)
{
    GrillaNotas grilla(disenoEjemplo());
    grilla.agregaFila({"12345678-9", "PÉREZ", "SOTO", "ANA"});
    NotasGuardadas g;
    // Two characters a slot: "65", blank, "70", " P", "05", "39", "x5", blank. A pair that is no
    // grade, such as "05" or "x5", shows as empty, and the string may end early: the last four
    // slots have no characters and stay empty. The key holds positions, so 0, 0 is the block whose
    // numPer and codEva are both 1.
    g.notas[{"12345678-9", 0, 0}] = "65  70 P0539x5  ";
    // All blanks is a block without grades: its X stays empty and the final grade rests on the
    // first semester alone.
    g.notas[{"12345678-9", 1, 0}] = "                        ";
    CargaNotas(grilla, g, ContextoPromedios{});
    const QStringList esperado = {"6,5", "", "7,0", " P", "", "3,9", "", "", "", "", "", ""};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(grilla.texto(1, 2 + k), esperado[k]) << k;
    EXPECT_EQ(grilla.colorTexto(1, 5), kColorRojo);
    EXPECT_EQ(grilla.colorTexto(1, 7), kColorRojo);
    EXPECT_EQ(grilla.texto(1, 14), "5,8");  // (6,5 + 7,0 + 3,9) / 3 cut
    EXPECT_EQ(grilla.texto(1, 34), "EX");
    EXPECT_EQ(grilla.texto(1, 35), "5,8");
    EXPECT_EQ(grilla.texto(1, 30), "");
    // Loading fills cells and computes averages without counting as an edit.
    EXPECT_FALSE(grilla.filaEditada(1));
    // The list number is padded to two digits and grows beyond them when needed. The names are
    // joined with single spaces, so an empty last one leaves a space at the end.
    EXPECT_EQ(EtiquetaAlumno({"12345678-9", "PÉREZ", "SOTO", "ANA"}, 7), "12345678-9 | 07 | PÉREZ SOTO ANA");
    EXPECT_EQ(EtiquetaAlumno({"12345678-9", "PÉREZ", "SOTO", ""}, 100), "12345678-9 | 100 | PÉREZ SOTO ");
}

TEST(PoliticaNotas, CampusColumns)
{
    // The same course a year apart, and a higher grade of the later year, to show that year and
    // grade each change the answer.
    const SeleccionNotas basica2014{"110", 3, 2014, "0011", 1};
    const SeleccionNotas basica2013{"110", 3, 2013, "0011", 1};
    const SeleccionNotas septimo{"110", 7, 2014, "0011", 1};
    // The last argument is the first slot of the period asked about, 2 or 18 in this layout. The
    // answer is a column of the grid: 29 is the twelfth slot of the second period, while 28 and 12
    // are the eleventh of theirs.
    EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRK001"), basica2014, 18), std::vector<int>{29});
    EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRK001"), basica2013, 18), std::vector<int>{});
    EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRA001"), SeleccionNotas{"110", 5, 2020, "", 0}, 18), std::vector<int>{});
    EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRT001"), septimo, 18), std::vector<int>{28});
    EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRT001"), septimo, 2), std::vector<int>{12});

    const MarcasAsignatura qrk = MarcasDeAsignatura(PoliticaDe("QRK001"), basica2014);
    EXPECT_EQ(qrk.columnasMarcadas, (std::vector<int>{12, 29}));
    // The width entry checked is the last of the list: column 31, the second period's P, goes down
    // to zero for this course, whereas the seventh grade ends on an entry of 450.
    EXPECT_EQ(qrk.anchos.back().columna, 31);
    EXPECT_EQ(qrk.anchos.back().twips, 0);
    const MarcasAsignatura qrk7 = MarcasDeAsignatura(PoliticaDe("QRK001"), septimo);
    EXPECT_EQ(qrk7.columnasMarcadas, std::vector<int>{12});
    EXPECT_EQ(qrk7.anchos.back().twips, 450);
    EXPECT_EQ(MarcasDeAsignatura(PoliticaDe("QRB001"), septimo).columnasMarcadas, (std::vector<int>{12, 28}));

    // The empty fallback turns a missing refusal into a failed comparison instead of an exception.
    EXPECT_EQ(RechazoGrabacion(PoliticaDe("QRC001"), SeleccionNotas{"310", 2, 2026, "0011", 7}).value_or(""),
              "No se pueden guardar notas en esta asignatura, debe ingresarlas en Ciencias Naturales");
    EXPECT_EQ(RechazoGrabacion(PoliticaDe("QRF001"), SeleccionNotas{"310", 2, 2026, "0011", 6}).value_or(""),
              "No se pueden guardar notas en esta asignatura");
    // Same campus and subject as the refusal above, only the grade differs: the answer depends on
    // the course as well as on the subject.
    EXPECT_FALSE(RechazoGrabacion(PoliticaDe("QRF001"), SeleccionNotas{"310", 1, 2026, "0011", 6}));
}

TEST(PosicionesExamen, TheExamTintOfQra001)
{
    std::vector<PeriodoNotas> periodos(2);
    // Type, description, weight and slots. With four and two slots a period is eleven columns
    // wide, 2 to 12, and the second starts after the spacer in 13.
    std::vector<EvaluacionNotas> tipos = {{1, "PROCESO", 70, 4}, {2, "APRENDIZAJE", 30, 2}};
    GrillaNotas grilla(DisenoNotas(periodos, tipos));
    LlenaAlumnos(grilla, {{"12345678-9", "A", "B", "C"}}, PoliticaDe("QRA001"), false);
    // PROCESO: slots 2-5, X 6; APRENDIZAJE: 8-9, X 10; second period from 14.
    EXPECT_EQ(PosicionesExamen(grilla.diseno()), (std::vector<int>{4, 8, 16, 20}));
    // Each position listed is the next-to-last slot of a block. The tint checked falls on the last
    // slot of the first type, 5 and 17, and not on 9, the last of the second.
    EXPECT_EQ(grilla.colorFondo(1, 5), kColorAmarilloClaro);
    EXPECT_EQ(grilla.colorFondo(1, 17), kColorAmarilloClaro);
    EXPECT_NE(grilla.colorFondo(1, 9), kColorAmarilloClaro);

    // Filling the same grid again under another campus must also take the earlier tint away.
    LlenaAlumnos(grilla, {{"12345678-9", "A", "B", "C"}}, PoliticaDe("QRT001"), false);
    EXPECT_NE(grilla.colorFondo(1, 5), kColorAmarilloClaro);
}

// --- The campus that grades twice: fifteen slots a period ----------------------------------------------

std::vector<PeriodoNotas> dosSemestres()
{
    std::vector<PeriodoNotas> periodos(2);
    periodos[0].desPer = "PRIMER SEMESTRE";
    periodos[1].desPer = "SEGUNDO SEMESTRE";
    return periodos;
}

// Slots 2-16 (exam 14, plain average 15, 60 % part 16), X 17, P 18, X P1 19, spacer 20, slots 21-35,
// X 36, P 37, X P2 38, XP 39, NE 40, XF 41.
DisenoNotas disenoQuince()
{
    return DisenoNotas(dosSemestres(), {EvaluacionNotas{1, "PROMEDIO", 100, 15}});
}

TEST(DisenoNotas, TheFormativeGridsOfFortyTwoColumns)
{
    // Types of ten and three grades.
    const DisenoNotas d(dosSemestres(), {EvaluacionNotas{1, "PRUEBA", 60, 10}, EvaluacionNotas{2, "TRABAJO", 40, 3}});
    // Ten and three slots give the same 42 columns as one type of fifteen: a second type brings an
    // X and a P of its own, 10 + 2 + 3 + 2 = 15 + 2. The period averages and closing columns
    // therefore coincide, but the block averages do not.
    ASSERT_EQ(d.columnas(), 42);
    EXPECT_EQ(d.periodos()[0].primeraColumna, 2);
    EXPECT_EQ(d.periodos()[1].primeraColumna, 21);
    EXPECT_EQ(d.evaluaciones()[0].primeraColumna, 2);
    EXPECT_EQ(d.evaluaciones()[1].primeraColumna, 14);
    EXPECT_EQ(d.columna(2).encabezado, "PRU 60 %");
    EXPECT_EQ(d.columna(11).encabezado, "PRU 60 %");
    EXPECT_EQ(d.columnaPeriodo(0), 19);
    EXPECT_EQ(d.columnaPeriodo(1), 38);
    EXPECT_EQ(d.columna(1).tipo, TipoColumna::Espaciador);
    EXPECT_EQ(d.columna(20).tipo, TipoColumna::Espaciador);
    EXPECT_EQ(d.columnaXP(), 39);
    EXPECT_EQ(d.columnaNE(), 40);
    EXPECT_EQ(d.columnaXF(), 41);

    const DisenoNotas q = disenoQuince();
    ASSERT_EQ(q.columnas(), 42);
    EXPECT_EQ(q.columnaX(0, 0), 17);
    EXPECT_EQ(q.columnaX(1, 0), 36);
    EXPECT_EQ(q.primeraRanura(1, 0), 21);
    EXPECT_EQ(PosicionesExamen(q), (std::vector<int>{15, 34}));  // tints 14/16 and 33/35

    // Three periods with the middle one closed: the digits keep the order of the periods.
    std::vector<PeriodoNotas> tres(3);
    tres[1].cerrado = true;
    EXPECT_EQ(DisenoNotas(tres, {EvaluacionNotas{1, "PROMEDIO", 100, 15}}).PeriodosAbiertos(), "101");
}

class GrillaQuinceTest : public GrillaTest {
protected:
    GrillaQuinceTest() : GrillaTest(disenoQuince())
    {
        // A basic-education third grade of 2026 whose subject has the coefficient-2 test.
        ctx = ContextoDe(PoliticaDe("QRC001"), SeleccionNotas{"110", 3, 2026, "0010", 1}, 1, ReglaGeneral::Nueva,
                         grilla.diseno());
    }
    // QRC001 in the working year with the first semester unlocked, so what is refused under these
    // rules is refused for its column.
    ReglasTeclas qrc{"QRC001", 1, false};
};

TEST_F(GrillaQuinceTest, TheMarkCutsOrBlendsTheExam)
{
    struct Caso {
        const char* nombre;
        std::map<int, QString> celdas;  // first-period cells besides 2 = 6,0 and 3 = 5,5
        QString x, p, lado2, lado1;     // X 17, P 18, plain average 15, 60 % part 16
    };
    // Without an exam, 5,75 is cut to 5,7. With 6,0 in 14 the plain average is 17,5 / 3, shown as
    // 5,8; 60 % of it is 3,5, and adding 40 % of the exam, 2,4, gives 5,9. An exam in 33, in the
    // other semester, leaves no 60 % part here but the 5,75 comes out as 5,8. Text such as "0,9"
    // or "EX" adds neither to the sum nor to the count.
    const Caso casos[] = {
        {"sin examen: 5.75 cortado", {}, "5,7", "5,70", "5,7", ""},
        {"examen 6,0 en 14", {{14, "6,0"}}, "5,9", "5,90", "5,8", "3,5"},
        {"examen solo en 33", {{33, "6,0"}}, "5,8", "5,80", "5,8", ""},
        {"0,9 y EX no cuentan", {{4, "0,9"}, {5, "EX"}}, "5,7", "5,70", "5,7", ""},
        // Columns 15 and 16 hold averages, never grades.
        {"lados no cuentan", {{16, "1,0"}}, "5,7", "5,70", "5,7", ""},
    };
    for (const Caso& c : casos) {
        // Every cell is emptied between cases, side cells included: a recomputation may leave an
        // old 15 or 16 standing, and it would pass into the next case.
        for (int col = 2; col < grilla.columnas(); ++col)
            grilla.ponTexto(1, col, "");
        grilla.ponTexto(1, 2, "6,0");
        grilla.ponTexto(1, 3, "5,5");
        for (const auto& [col, texto] : c.celdas)
            grilla.ponTexto(1, col, texto);
        grilla.Recalcula(ctx, 2, 1);
        EXPECT_EQ(grilla.texto(1, 17), c.x) << c.nombre;
        EXPECT_EQ(grilla.texto(1, 18), c.p) << c.nombre;
        EXPECT_EQ(grilla.texto(1, 15), c.lado2) << c.nombre;
        // Where the case itself wrote 16, that text must survive, since no exam means no new 60 %
        // part.
        EXPECT_EQ(grilla.texto(1, 16), c.celdas.count(16) ? c.celdas.at(16) : c.lado1) << c.nombre;
        EXPECT_EQ(grilla.texto(1, 19), c.x) << c.nombre;
    }

    // Deleting the exam leaves the 60 % part as it stood; deleting every grade leaves both side cells.
    grilla.ponTexto(1, 16, "");
    escribe(14, "6,0");
    EXPECT_EQ(grilla.texto(1, 16), "3,5");
    escribe(14, "");
    EXPECT_EQ(grilla.texto(1, 16), "3,5");
    // With one grade left the plain average still follows it, down to 5,5. Once the last grade
    // goes there is nothing to average: X empties and loses its tint, but 15 keeps that 5,5.
    escribe(2, "");
    EXPECT_EQ(grilla.texto(1, 15), "5,5");
    escribe(3, "");
    EXPECT_EQ(grilla.texto(1, 17), "");
    EXPECT_EQ(grilla.colorFondo(1, 17), kColorBlanco);
    EXPECT_EQ(grilla.texto(1, 15), "5,5");
}

TEST_F(GrillaQuinceTest, TheDoubleGradesAreTwelveAndThirtyOne)
{
    // Both are the eleventh slot of their period, counted from 2 and from 21.
    EXPECT_EQ(ctx.columnasCoeficiente, (std::vector<std::vector<int>>{{12}, {31}}));
    escribe(21, "6,0");
    escribe(22, "6,0");
    escribe(31, "3,0");
    EXPECT_EQ(grilla.texto(1, 36), "4,5");  // 6 + 6 + 3 + 3 over four
    // Up to sixth grade of basic education, from the setting's year.
    struct Caso {
        SeleccionNotas s;
        std::vector<int> segundo;
    };
    // The sixth value, where given, moves the first year that counts: 2013 has no double grade by
    // default but gets one with 2012. Seventh grade and the "310" course have none in the second
    // semester.
    const Caso casos[] = {{{"110", 6, 2014, "", 0}, {31}},
                          {{"110", 7, 2026, "", 0}, {}},
                          {{"110", 3, 2013, "", 0}, {}},
                          {{"110", 3, 2013, "", 0, 2012}, {31}},
                          {{"310", 3, 2026, "", 0}, {}}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRC001"), c.s, 21), c.segundo) << c.s.numGra << " " << c.s.anno;
        // The second semester of this campus starts at 21, so a period starting at 18 gets no
        // double column. The first semester keeps its 12 in every case listed, even where the
        // second has none.
        EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRC001"), c.s, 18), std::vector<int>{});
        EXPECT_EQ(ColumnasCoeficiente(PoliticaDe("QRC001"), c.s, 2), std::vector<int>{12});
    }
    // The marked columns don't follow the weights: seventh grade has no double grade in 31, yet
    // the column is marked.
    EXPECT_EQ(MarcasDeAsignatura(PoliticaDe("QRC001"), casos[1].s).columnasMarcadas, (std::vector<int>{12, 31}));
}

TEST_F(GrillaQuinceTest, RowsAndColumnsOfTheSecondSemesterClearInItsBlock)
{
    // Only some slots are filled, 25 to 27 and 29 staying empty, so the shift has to carry gaps as
    // well as grades. Columns 21 to 24 hold 4, 5, 6 and 1; 28 holds 5, and 30 to 33 hold 1, 2, 3
    // and 4.
    for (int f = 1; f <= 2; ++f)
        for (int col : {2, 3, 21, 22, 23, 24, 28, 30, 31, 32, 33})
            escribe(col, QString::number(col % 6 + 1) + ",0", f);
    const QString xp1 = grilla.texto(1, 19);
    // An empty average would make the later comparison with it prove nothing.
    ASSERT_FALSE(xp1.isEmpty());

    struct Caso {
        const char* nombre;
        int tecla;
        int col;
        std::map<int, QString> fila1;  // cells of row 1 afterwards
    };
    // The cases run one after another on the same grid, so each starts from what the previous one
    // left. That is why 30 still shows 2,0 in the third: it came from 31 in the first.
    const Caso casos[] = {
        // "c" in 22: 23 to 31 close up, 31 empties, 32 stays.
        {"c 22", 'c', 22, {{22, "6,0"}, {23, "1,0"}, {27, "5,0"}, {29, "1,0"}, {30, "2,0"}, {31, ""}, {32, "3,0"}}},
        {"c 32", 'c', 32, {{32, ""}, {33, "4,0"}}},
        {"c 31", 'c', 31, {{31, ""}, {30, "2,0"}}},
        // "f" in 25 empties 21 to 31 of row 1, never the first period nor X P1.
        {"f 25", 'f', 25, {{21, ""}, {31, ""}, {33, "4,0"}, {2, "3,0"}, {19, xp1}}},
    };
    for (const Caso& c : casos) {
        const ResultadoTecla r = teclas.Tecla(c.tecla, 1, c.col, qrc);
        // The question is required first, then the matching clearing is called, the order a window
        // would follow after a yes.
        ASSERT_NE(r.pregunta, PreguntaTecla::Ninguna) << c.nombre;
        if (c.tecla == 'c')
            teclas.BorraColumna(c.col);
        else
            teclas.BorraFila(1, c.col);
        for (const auto& [col, texto] : c.fila1)
            EXPECT_EQ(grilla.texto(1, col), texto) << c.nombre << " columna " << col;
    }
    EXPECT_EQ(grilla.texto(2, 21), "4,0");  // "f" touched row 1 only
    EXPECT_EQ(grilla.texto(2, 31), "");     // "c" 31 in every row
}

TEST_F(GrillaQuinceTest, KeysRefusedByYearAndColumn)
{
    struct Caso {
        const char* nombre;
        int col;
        ReglasTeclas reglas;
    };
    // The first case is an ordinary slot refused for its year alone. 15, 16, 34 and 35 lie among
    // the fifteen slots of the layout but hold the plain average and the 60 % part, so they take
    // no key; none of these refusals carries a message.
    const Caso casos[] = {{"año anterior", 21, {"QRC001", 1, true}},
                          {"promedio 15", 15, qrc},
                          {"60 % 16", 16, qrc},
                          {"promedio 34", 34, qrc},
                          {"60 % 35", 35, qrc},
                          {"X", 17, qrc},
                          {"NE", 40, qrc}};
    for (const Caso& c : casos) {
        const QString antes = grilla.texto(1, c.col);
        const ResultadoTecla r = teclas.Tecla('5', 1, c.col, c.reglas);
        EXPECT_FALSE(r.aceptada) << c.nombre;
        EXPECT_FALSE(r.aviso) << c.nombre;
        EXPECT_EQ(grilla.texto(1, c.col), antes) << c.nombre;
    }
    EXPECT_TRUE(teclas.Tecla('5', 1, 14, qrc).aceptada);  // the exam slot takes grades
}

}  // namespace
}  // namespace kalmeo::academic
