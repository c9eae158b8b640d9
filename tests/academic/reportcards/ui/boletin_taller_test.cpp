/*
 * Checks, text by text and line by line, how the workshop-style report card is drawn.
 * PaginaGrabada swaps a recording surface in as the program's printer, the drawing functions paint
 * on it, and the tests then look up what was recorded by exact text or exact position. The helpers
 * cursoDe, asignatura and pagina build the input in memory, so no database takes part. Positions
 * follow from a grid: subject rows start at y 3000 and are 500 high, and grade column k sits at x
 * 3300 + 408 k. The drawing must happen while the recording object is alive.
 */
#include "academic/reportcards/ui/boletin_taller.h"
#include "platform/ui/printing/recording_surface.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

using platform::DrawOp;
using platform::RecordingSurface;

// A recording installed as the program's printer for one page.
class PaginaGrabada {
public:
    // sup is declared before anterior_, so the surface is fully built when its address goes to
    // setPrinter, whose result is the printer installed before. Swapping the two members would
    // hand over an unbuilt surface.
    explicit PaginaGrabada(double margen = 360) : sup(margen), anterior_(platform::setPrinter(&sup)) {}
    // Two recordings alive at once must end in reverse order of creation, which scoping gives
    // them; otherwise a destroyed surface would be installed again.
    ~PaginaGrabada() { platform::setPrinter(anterior_); }

    // Gathers the texts equal to t in the order they were drawn. The pointers lead into the
    // recording itself, so read them after drawing has ended and while this object lives.
    std::vector<const DrawOp*> textos(const QString& t) const
    {
        std::vector<const DrawOp*> r;
        for (const DrawOp& op : sup.operations())
            if (op.kind == DrawOp::Kind::Text && op.text == t)
                r.push_back(&op);
        return r;
    }
    // A null result means the text was not drawn; of several equal texts the first drawn wins.
    const DrawOp* texto(const QString& t) const
    {
        const auto r = textos(t);
        return r.empty() ? nullptr : r.front();
    }
    // The text drawn at (x, y), or nullptr.
    const DrawOp* en(double x, double y) const
    {
        // Coordinates are compared exactly, so a text shifted by one unit is not found. Only the
        // first text at a point is returned; a second one printed over it goes unseen.
        for (const DrawOp& op : sup.operations())
            if (op.kind == DrawOp::Kind::Text && op.x == x && op.y == y)
                return &op;
        return nullptr;
    }
    bool linea(double x1, double y1, double x2, double y2) const
    {
        // Both ends must match in the order drawn: the same line recorded from its other end does
        // not count.
        for (const DrawOp& op : sup.operations())
            if (op.kind == DrawOp::Kind::Line && op.x == x1 && op.y == y1 && op.x2 == x2 && op.y2 == y2)
                return true;
        return false;
    }

    // Public so that a test can measure text widths or walk the raw operations.
    RecordingSurface sup;

private:
    // Not owned; kept only to be reinstalled.
    platform::DrawingSurface* anterior_;
};

// Name, letter and period are fixed; family, teaching, grade and campus are what the tests vary.
// informeFinal keeps its default unless a test sets it.
CursoBoletin cursoDe(FamiliaBoletin familia, const char* ens = "110", const char* grado = "1",
                     const char* campus = "QRX001")
{
    CursoBoletin c;
    c.codEnsenanza = ens;
    c.grado = grado;
    c.letra = "A";
    c.nombreEnsenanza = "Enseñanza Básica";
    c.anno = 2026;
    c.annoActual = "2026";
    c.codPeriodo = "0";
    c.familia = familia;
    c.campus = campus;
    c.periodo = "PRIMER SEMESTRE";
    return c;
}

// An empty optional stands for a grade string or average the student does not have. nota packs two
// characters per grade column, so "6570" is 6,5 and 7,0.
AsignaturaBoletin asignatura(const char* sec, int asi, const char* nombre, std::optional<QString> nota,
                             std::optional<QString> promedio)
{
    AsignaturaBoletin a;
    a.codSec = sec;
    a.codAsi = asi;
    a.nombre = nombre;
    a.nota = nota;
    a.promedio = promedio;
    // Evaluation type 0 gets the same values as the plain fields and type 1 stays empty.
    a.notaEva = {nota, {}};
    a.promedioEva = {promedio, {}};
    return a;
}

// The page keeps the addresses of a and c, not copies, so both must outlive the drawing calls made
// with it.
PaginaTaller pagina(const AlumnoBoletin& a, const CursoBoletin& c, int tipoEva = 0)
{
    PaginaTaller p;
    p.alumno = &a;
    p.curso = &c;
    p.tipoEva = tipoEva;
    return p;
}

// Follows the vertical flow of one card through four passes: subjects only, curricular workshops
// added, a free-choice workshop instead, and no subjects at all.
TEST(BoletinTaller, RowsBandAndWorkshopsFollowEachOther)
{
    AlumnoBoletin a;
    a.rut = "11111111-1";
    for (int i = 1; i <= 10; ++i)
        a.asignaturas.push_back(asignatura("1", i, "ASIGNATURA", QStringLiteral("60"), QStringLiteral("6.0")));
    const CursoBoletin c = cursoDe(FamiliaBoletin::Taller);
    {
        PaginaGrabada g;
        // The body returns where it ended: ten rows of 500 from 3000 give 8000. The band's text
        // lies 250 below that, and the workshop sections count from there too.
        EXPECT_EQ(Imprimenotasalumnopant_tall(pagina(a, c)), 8000);
        const auto nombres = g.textos("ASIGNATURA");
        ASSERT_EQ(nombres.size(), 10u);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(nombres[i]->y, 3000 + 500 * i + 80);
        // The attendance label and the average label are drawn as a single string, so the 134
        // blanks between them are part of the match.
        EXPECT_NE(g.texto(QStringLiteral("Porcentaje de Asistencia:") + QString(134, ' ') +
                          "PROMEDIO FINAL DEL PERIODO"),
                  nullptr);
        EXPECT_EQ(g.texto("Porcentaje de Asistencia:" + QString(134, ' ') + "PROMEDIO FINAL DEL PERIODO")->y, 8250);
        EXPECT_TRUE(g.linea(3250 + 408 * 18, 8100, 3250 + 408 * 18, 8500));
        ASSERT_NE(g.en(10950, 8250), nullptr);
        EXPECT_EQ(g.en(10950, 8250)->text, "6,0");
    }
    // The last field is the average times ten: 65 gives a letter and 5 a blank. The grades
    // "6500502" split into 65, 00, 50 and a lone 2 without a partner.
    a.talleresCurriculares = {{1, 3, "CORO", QStringLiteral("6500502"), 65}, {1, 4, "ORFEON", {}, 5}};
    {
        PaginaGrabada g;
        // With workshops the result is the top of the last workshop row: 8000 + 1000 for the first
        // and 500 more for the second.
        EXPECT_EQ(Imprimenotasalumnopant_tall(pagina(a, c)), 9500);
        EXPECT_EQ(g.texto("T A L L E R E S    C U R R I C U L A R E S")->y, 8650);
        EXPECT_EQ(g.texto("CORO")->y, 9200);
        EXPECT_EQ(g.texto("ORFEON")->y, 9700);
        EXPECT_TRUE(g.linea(3650, 9000, 3650, 10000));
        EXPECT_TRUE(g.linea(10600, 9000, 10600, 10000));
        // 65, 00 and 50 of a curricular workshop: 6,5, an empty column, 5,0; the cell past the
        // twelfth would print too (there is none here); the average's letter, a blank for 0,5.
        EXPECT_EQ(g.en(3300 + 408, 9200)->text, "6,5");
        EXPECT_EQ(g.en(3300 + 816, 9200), nullptr);
        EXPECT_EQ(g.en(3300 + 1224, 9200)->text, "5,0");
        EXPECT_EQ(g.en(10950, 9200)->text, "MB");
        EXPECT_EQ(g.en(10950, 9700)->text, " ");
    }
    // The free-choice section prints the zero cell; cells run past the twelfth.
    a.talleresCurriculares.clear();
    // Six characters, twenty sixes and "39" make 28, that is fourteen pairs, so 39 lands in column
    // 14 at x 3300 + 408 * 14 = 9012.
    a.talleresLibres = {{2, 9, "TEATRO", QStringLiteral("650050") + QString(20, '6') + "39", 39}};
    {
        PaginaGrabada g;
        EXPECT_EQ(Imprimenotasalumnopant_tall(pagina(a, c)), 9000);
        EXPECT_EQ(g.texto("T A L L E R E S    L I B R E    ELECCIÓN")->y, 8650);
        EXPECT_EQ(g.en(3300 + 816, 9200)->text, "0,0");
        EXPECT_EQ(g.en(3300 + 408 * 14, 9200)->text, "3,9");
        // 39 is below 4,0, so the cell prints bold, and so does the workshop's letter, unlike the
        // average of a subject.
        EXPECT_TRUE(g.en(3300 + 408 * 14, 9200)->bold);
        EXPECT_EQ(g.en(10950, 9200)->text, "I");
        EXPECT_TRUE(g.en(10950, 9200)->bold);
    }
    // No subjects: the workshops start below the table's head and the body returns their last row.
    a.asignaturas.clear();
    {
        PaginaGrabada g;
        // Without subjects the count starts one row higher, at 2500: the title lies at 2500 + 650
        // and the workshop row at 2500 + 1000 = 3500, the value returned. The average band is left
        // out.
        EXPECT_EQ(Imprimenotasalumnopant_tall(pagina(a, c)), 3500);
        EXPECT_EQ(g.texto("T A L L E R E S    L I B R E    ELECCIÓN")->y, 3150);
        EXPECT_EQ(g.texto("PROMEDIO FINAL DEL PERIODO"), nullptr);
    }
}

// Each case draws a card with one subject, whose cells lie at y 3280, and compares its columns one
// by one.
TEST(BoletinTaller, GradeCellsOfASubjectRow)
{
    struct Caso {
        const char* sec;
        int asi;
        QString nota;
        std::vector<const char*> celdas;  // columns 1…: the text, or nullptr for nothing drawn
    };
    // A blank pair draws a blank, while "xy" draws nothing yet keeps its column, so the 5,0 after
    // it stays in column 3. A string that opens with the pending mark draws no cells, save for
    // subject 11/6. The 28 fives make fourteen pairs, of which columns 13 and 14 stay empty.
    const Caso casos[] = {
            {"1", 1, "6570  45 P38", {"6,5", "7,0", " ", "4,5", " P", "3,8"}},
            {"1", 1, " P6570", {nullptr, nullptr, nullptr}},
            {"11", 6, " P6570", {" P", "6,5", "7,0"}},
            {"1", 1, QString(28, '5'), {"5,5", "5,5", "5,5", "5,5", "5,5", "5,5", "5,5", "5,5", "5,5", "5,5", "5,5",
                                       "5,5", nullptr, nullptr}},
            {"1", 1, "65xy50", {"6,5", nullptr, "5,0"}},
    };
    const CursoBoletin c = cursoDe(FamiliaBoletin::Taller);
    for (const Caso& caso : casos) {
        AlumnoBoletin a;
        a.asignaturas = {asignatura(caso.sec, caso.asi, "MATEMÁTICA", caso.nota, {})};
        PaginaGrabada g;
        Imprimenotasalumnopant_tall(pagina(a, c));
        for (std::size_t k = 1; k <= caso.celdas.size(); ++k) {
            const DrawOp* op = g.en(3300 + 408 * static_cast<double>(k), 3280);
            if (!caso.celdas[k - 1]) {
                EXPECT_EQ(op, nullptr) << caso.nota.toStdString() << " " << k;
                continue;
            }
            ASSERT_NE(op, nullptr) << caso.nota.toStdString() << " " << k;
            EXPECT_EQ(op->text, QString::fromUtf8(caso.celdas[k - 1]));
            // Of the values in the table only 3,8 lies below 4,0, so it alone may be bold.
            EXPECT_EQ(op->bold, op->text == "3,8") << k;
        }
    }
}

// The first subject varies with the case. The second keeps its 6.0, so that there is something to
// average whether or not the first one counts.
TEST(BoletinTaller, AverageCellReligionOrientationAndExemptions)
{
    struct Caso {
        int asi;
        const char* promedio;
        bool eximido;
        bool final;
        FamiliaBoletin familia;
        const char* texto;  // nullptr: nothing
        bool cuenta;        // enters the final average
    };
    using F = FamiliaBoletin;
    // Subject 13 prints a letter instead of its number, and nothing when the report is not final;
    // 0.5 prints nothing for it but EX for subject 22. An exemption overrides the stored value,
    // and 0.0 in an ordinary subject stays unprinted. Celdra puts two blanks before a letter and
    // one before Ex., where Formativa puts none.
    const Caso casos[] = {
            {13, "5.5", false, true, F::Taller, "B", false},   {13, "5.5", false, false, F::Taller, nullptr, false},
            {13, "0.5", false, true, F::Taller, nullptr, false}, {22, "0.5", false, true, F::Taller, "EX", false},
            {13, "5.5", true, true, F::Taller, "Ex.", false},  {1, "5.5", true, true, F::Taller, "Ex.", false},
            {1, "0.0", false, true, F::Taller, nullptr, false},  {1, "3.5", false, true, F::Taller, "3,5", true},
            {13, "5.5", false, true, F::Celdra, "  B", false}, {22, "0.5", false, true, F::Celdra, "  EX", false},
            {1, "5.5", true, true, F::Celdra, " Ex.", false},  {1, "5.5", true, true, F::Formativa, "Ex.", false},
    };
    for (const Caso& caso : casos) {
        CursoBoletin c = cursoDe(caso.familia);
        c.informeFinal = caso.final;
        AlumnoBoletin a;
        a.rut = "11111111-1";
        a.asignaturas = {asignatura("1", caso.asi, "X", {}, QString::fromLatin1(caso.promedio)),
                         asignatura("2", 2, "Y", {}, QStringLiteral("6.0"))};
        // Religion is marked exempt twice, in the set of subjects and in its own flag; another
        // subject goes only in the set.
        if (caso.eximido) {
            a.eximidas.insert(caso.asi);
            a.eximidoReligion = caso.asi == 13;
        }
        PaginaGrabada g;
        Imprimenotasalumnopant_tall(pagina(a, c));
        const DrawOp* op = g.en(10950, 3280);
        if (!caso.texto) {
            EXPECT_EQ(op, nullptr) << caso.asi << caso.promedio;
        } else {
            ASSERT_NE(op, nullptr) << caso.asi << caso.promedio;
            EXPECT_EQ(op->text, caso.texto);
            EXPECT_FALSE(op->bold);  // the average column is never bold
            EXPECT_EQ(op->fontSize, 6);  // no grade cells were drawn
        }
        // The final average: 6,0 alone, or with the counted subject.
        const DrawOp* final = g.en(10950, 4250);
        if (!caso.final) {
            EXPECT_EQ(final, nullptr);
            continue;
        }
        ASSERT_NE(final, nullptr);
        const QString prefijo = caso.familia == F::Celdra ? "  " : "";
        // (3,5 + 6,0) / 2 = 4,75 is cut, not rounded, to 4,7. Letters, exemptions and 0.0 stay out
        // of the mean and leave 6,0 alone.
        EXPECT_EQ(final->text, prefijo + (caso.cuenta ? "4,7" : "6,0")) << caso.asi << caso.promedio;
    }
}

// Subjects 4/7 and 4/8 are components of 11/6 where campus and grade combine them. A component is
// then indented from 100 to 500 and loses its own average, and the group enters the final average
// as one value.
TEST(BoletinTaller, CombinedSubjectPoolsItsComponents)
{
    struct Caso {
        const char* campus;
        const char* grado;
        bool combinada;
    };
    const Caso casos[] = {{"QRX001", "1", true}, {"QRX001", "2", false}, {"QRH001", "2", true}};
    for (const Caso& caso : casos) {
        const CursoBoletin c = cursoDe(FamiliaBoletin::Taller, "310", caso.grado, caso.campus);
        AlumnoBoletin a;
        a.asignaturas = {asignatura("4", 7, "QUÍMICA", QStringLiteral("60"), QStringLiteral("6.0")),
                         asignatura("4", 8, "FÍSICA", QStringLiteral("5060"), QStringLiteral("5.5")),
                         asignatura("11", 6, "CIENCIAS", QStringLiteral("  "), {}),
                         asignatura("1", 1, "LENGUAJE", QStringLiteral("50"), QStringLiteral("5.0"))};
        PaginaGrabada g;
        Imprimenotasalumnopant_tall(pagina(a, c));
        const DrawOp* quimica = g.texto("QUÍMICA");
        ASSERT_NE(quimica, nullptr);
        EXPECT_EQ(quimica->x, caso.combinada ? 500 : 100) << caso.campus << caso.grado;
        const DrawOp* media = g.en(10950, 4280);  // the combined row, third
        const DrawOp* final = g.en(10950, 5250);
        ASSERT_NE(final, nullptr);
        if (caso.combinada) {
            ASSERT_NE(media, nullptr);
            EXPECT_EQ(media->text, "5,7");  // 6,0 5,0 6,0 + 0,04 cut
            EXPECT_EQ(g.en(10950, 3280), nullptr);  // components print no average
            // (5,0 + 5,7) / 2 = 5,35; QRH001 adds 0,05.
            EXPECT_EQ(final->text, QString(caso.campus) == "QRH001" ? "5,4" : "5,3");
        } else {
            EXPECT_EQ(media, nullptr);
            EXPECT_EQ(g.en(10950, 3280)->text, "6,0");
            // Not combined, CIENCIAS has no average and drops out: (6,0 + 5,5 + 5,0) / 3 = 5,5.
            EXPECT_EQ(final->text, "5,5");  // 6,0 5,5 5,0
        }
    }
    // The combined subject first in order: nothing pooled yet, no mean.
    const CursoBoletin c = cursoDe(FamiliaBoletin::Taller, "310", "1");
    AlumnoBoletin a;
    // Pooling follows the drawing order: a row can use only what the rows above it gave, so
    // components must come before the combined subject.
    a.asignaturas = {asignatura("11", 6, "CIENCIAS", QStringLiteral("  "), {}),
                     asignatura("4", 7, "QUÍMICA", QStringLiteral("60"), QStringLiteral("6.0"))};
    PaginaGrabada g;
    Imprimenotasalumnopant_tall(pagina(a, c));
    EXPECT_EQ(g.en(10950, 3280), nullptr);
}

// The combined row's average cell shows the mean of its components alone, not its own average
// under it.
TEST(BoletinTaller, TheCombinedRowsCellHoldsOneValue)
{
    const CursoBoletin c = cursoDe(FamiliaBoletin::Taller, "310", "1");
    AlumnoBoletin a;
    // The combined row has a stored 6.1 so that it differs from the pooled mean, (6,0 + 5,0 + 6,0)
    // / 3 + 0,04 = 5,70.
    a.asignaturas = {asignatura("4", 7, "QUÍMICA", QStringLiteral("60"), QStringLiteral("6.0")),
                     asignatura("4", 8, "FÍSICA", QStringLiteral("5060"), QStringLiteral("5.5")),
                     asignatura("11", 6, "CIENCIAS NATURALES", QStringLiteral("  "), QStringLiteral("6.1"))};
    PaginaGrabada g;
    Imprimenotasalumnopant_tall(pagina(a, c));
    QStringList celda;
    // Takes every text at the cell, since en stops at the first and would miss a second value
    // printed on top.
    for (const DrawOp& op : g.sup.operations())
        if (op.kind == DrawOp::Kind::Text && op.x == 10950 && op.y == 4280)
            celda << op.text;
    EXPECT_EQ(celda, QStringList{"5,7"});
}

// A long subject or workshop name stays in the name column, clear of the first grade column, and
// inside its row.
TEST(BoletinTaller, LongNamesStayInTheirColumn)
{
    const QString largo = QStringLiteral("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES");
    const QString masLargo = QStringLiteral("TALLER DE EXPRESIÓN ARTÍSTICA, MUSICAL Y CORPORAL DE LA COMUNIDAD");
    const CursoBoletin c = cursoDe(FamiliaBoletin::Taller, "310", "1");
    AlumnoBoletin a;
    a.asignaturas = {asignatura("1", 1, "LENGUAJE", QStringLiteral("60"), QStringLiteral("6.0")),
                     asignatura("3", 3, qPrintable(largo), QStringLiteral("60"), QStringLiteral("6.0")),
                     asignatura("4", 7, qPrintable(masLargo), QStringLiteral("60"), QStringLiteral("6.0"))};
    a.talleresCurriculares = {{1, 3, masLargo, QStringLiteral("65"), 65}};
    PaginaGrabada g;
    Imprimenotasalumnopant_tall(pagina(a, c));
    // Subject rows from 3000, 500 high, then the attendance band, the section title and the workshop.
    const std::pair<QString, QRectF> filas[] = {{largo, QRectF(100, 3500, 3550, 500)},
                                                {masLargo, QRectF(500, 4000, 3150, 500)},
                                                {masLargo, QRectF(100, 5500, 3550, 500)}};
    int vistas = 0;
    for (const auto& [nombre, fila] : filas) {
        QStringList partes;
        for (const DrawOp& op : g.sup.operations()) {
            // QRectF::contains accepts the edges, so a text starting at 3650 itself has to be
            // ruled out apart.
            if (op.kind != DrawOp::Kind::Text || !fila.contains(QPointF(op.x, op.y)) || op.x >= 3650)
                continue;
            partes << op.text;
            EXPECT_TRUE(fila.contains(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2))))
                    << op.text.toStdString() << " ends at " << op.x2 << ", " << op.y2;
        }
        // Joining the pieces with one blank must give back the whole name: nothing is cut off and
        // the breaks fall between words.
        EXPECT_EQ(partes.join(QLatin1Char(' ')), nombre) << fila.y();
        ++vistas;
    }
    EXPECT_EQ(vistas, 3);
    EXPECT_EQ(g.texto("LENGUAJE")->fontSize, 8);
}

TEST(BoletinTaller, ExamColumnsOfTheQrc001Card)
{
    const CursoBoletin c = cursoDe(FamiliaBoletin::Celdra, "110", "7", "QRC001");
    AlumnoBoletin a;
    AsignaturaBoletin as = asignatura("1", 1, "LENGUAJE", {}, {});
    // Two grades, twenty blanks and "6055" fill fourteen pairs: columns 1 and 2 hold 55 and 38,
    // and pairs 13 and 14 are the exam marks 60 and 55. The second element holds the values of the
    // formative page.
    as.notaEva = {QStringLiteral("5538") + QString(20, ' ') + "6055", QStringLiteral("70")};
    as.promedioEva = {QStringLiteral("3.0"), QStringLiteral("7.0")};
    AsignaturaBoletin religion = asignatura("13", 13, "RELIGIÓN", {}, {});
    religion.notaEva = {QStringLiteral("60") + QString(22, ' ') + "6055", {}};
    a.asignaturas = {as, religion};
    a.eximidoReligion = true;
    a.eximidas = {13};
    a.rut = "11111111-1";
    PaginaGrabada g;
    Imprimeencabezadopant_celdra(pagina(a, c, 0));
    EXPECT_NE(g.texto(" 12"), nullptr);
    EXPECT_EQ(g.texto(" 13"), nullptr);
    EXPECT_NE(g.texto("INFORME DE NOTAS SUMATIVA PRIMER SEMESTRE 2026"), nullptr);
    Imprimenotasalumnopant_celdra(pagina(a, c, 0));
    // 1,20 is a fifth of 6,0 and 4,40 is four fifths of 5,5, each printed to the right of its
    // mark. The average 3,0 is the one stored in promedioEva, not the sum of these parts.
    const std::pair<double, const char*> columnas[] = {
            {3708, "5,5"}, {4116, "3,8"}, {9346, "6,0"}, {10446, "1,20"}, {8746, "5,5"}, {9896, "4,40"}, {10950, "3,0"}};
    for (const auto& [x, texto] : columnas) {
        const DrawOp* op = g.en(x, 3280);
        ASSERT_NE(op, nullptr) << texto;
        EXPECT_EQ(op->text, texto);
        EXPECT_EQ(op->bold, x == 4116) << texto;  // only the grade cell below 4,0
    }
    // Religion exempt: its grade cells stay empty, its exam columns print.
    EXPECT_EQ(g.en(3708, 3780), nullptr);
    EXPECT_EQ(g.en(9346, 3780)->text, "6,0");
    // The formative page shows the other evaluation type.
    PaginaGrabada f;
    Imprimeencabezadopant_celdra(pagina(a, c, 1));
    Imprimenotasalumnopant_celdra(pagina(a, c, 1));
    EXPECT_NE(f.texto("INFORME DE NOTAS FORMATIVA PRIMER SEMESTRE 2026"), nullptr);
    EXPECT_EQ(f.en(3708, 3280)->text, "7,0");
    EXPECT_EQ(f.en(10950, 3280)->text, "7,0");
    // The formative string holds one pair, so there is no thirteenth to fill the exam column.
    EXPECT_EQ(f.en(9346, 3280), nullptr);
}

// Everything is placed relative to the position passed in: from 5000 the remarks come at +1050,
// the names at +2250 and the roles at +2400.
TEST(BoletinTaller, FooterBelowThePosition)
{
    PaginaGrabada g(170);  // letter paper less two margins of 170: a printable width of 11900
    ASSERT_EQ(g.sup.scaleWidth(), 11900);
    PieBoletin pie;
    pie.profesorJefe = "  ";  // no head teacher
    pie.director = "MARTA SOTO LARA";
    EXPECT_TRUE(imprimepiepant_tall(5000, pie));
    EXPECT_EQ(g.texto("OBSERVACIONES")->y, 6050);
    const DrawOp* jefe = g.texto("PROFESOR(A) JEFE");
    const DrawOp* director = g.texto("DIRECTOR(A)");
    EXPECT_EQ(jefe->y, 7400);
    EXPECT_EQ(director->y, 7400);
    const double anchoJefe = g.sup.textWidth("PROFESOR(A) JEFE");
    // The signatures are centred on a quarter and three quarters of the width, 2975 and 8925.
    // Adding half the text width to the left edge gives the centre to compare.
    EXPECT_DOUBLE_EQ(jefe->x + anchoJefe / 2, 2975);
    EXPECT_DOUBLE_EQ(director->x + g.sup.textWidth("DIRECTOR(A)") / 2, 8925);
    const DrawOp* nombre = g.texto("MARTA SOTO LARA");
    EXPECT_EQ(nombre->y, 7250);
    EXPECT_DOUBLE_EQ(nombre->x + g.sup.textWidth("MARTA SOTO LARA") / 2, 8925);
    EXPECT_TRUE(g.linea(200, 6500, 11500, 6500));
    EXPECT_TRUE(g.linea(g.sup.textWidth("OBSERVACIONES") + 300, 6200, 11500, 6200));
    // The rule above a name is as wide as the name, so a teacher of two blanks leaves a rule two
    // blanks wide.
    const double blancos = g.sup.textWidth("  ");
    EXPECT_TRUE(g.linea(2975 - blancos / 2, 7200, 2975 + blancos / 2, 7200));
    // A body that ends low: the footer passes the sheet and says so.
    EXPECT_FALSE(imprimepiepant_tall(13000, pie));
}

}  // namespace
}  // namespace kalmeo::academic
