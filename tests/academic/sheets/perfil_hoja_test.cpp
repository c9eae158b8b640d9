/*
 * Pins down the rules of the sheets that need no database: how a remark is cut into print lines,
 * which template and formulas a print gets, which defaults apply, how a RUT is taken from a line
 * of text and how the entry age is counted. Many tests are tables of cases run through a loop,
 * with the expected results beside the inputs. Rows that differ in a single column show which
 * input decides, so keep such pairs together when a rule changes. The tests share no state and can
 * run in any order.
 */
#include "academic/sheets/perfil_hoja.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Words of `largo` letters between single blanks, `total` characters in all.
QString palabrasDe(int largo, int total)
{
    QString t;
    // The loop overshoots and left() trims, so the last word may be cut short. The letter moves on
    // with each word: for largo 9 a word and its blank take 10 characters, so at size 10 the next
    // word is made of b, and the 27th is made of a again. Neighbouring words thus differ, and a
    // lost or repeated one shows.
    while (t.size() < total)
        t += QString(largo, QLatin1Char('a' + (t.size() / (largo + 1)) % 26)) + QLatin1Char(' ');
    return t.left(total);
}

TEST(CortaObservacion, CutsAtTheBlanksTheTemplatesExpect)
{
    // 140 characters, the last blank at 135: cut there although it would fit in one line.
    const QString c140 = QString(134, 'x') + QLatin1Char(' ') + QStringLiteral("fines");
    // 300 characters with no blank from 129 to 145.
    const QString c300 = QString(300, 'y');
    // 400 characters without blanks.
    const QString c400 = QString(400, 'z');
    // largos holds the expected lengths of the first four lines, with 0 for a line that stays
    // empty.
    struct Caso {
        QString texto;
        std::array<int, 4> largos;
    };
    // A text of 128 characters stays whole. A longer one ends its line at a blank between 129 and
    // 145 if there is one, and flat at 145 if not: 400 letters give 145, 145 and 110.
    const Caso casos[] = {
        {QString(128, 'a'), {128, 0, 0, 0}},
        {c140, {135, 5, 0, 0}},
        {c300, {145, 145, 10, 0}},
        {c400, {145, 145, 110, 0}},
        {QString(), {0, 0, 0, 0}},
        {QStringLiteral("Tomás está muy contento"), {23, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        const auto l = CortaObservacion(c.texto);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(l[i].size(), c.largos[i]) << c.texto.left(20).toStdString() << " línea " << i + 1;
    }
    EXPECT_EQ(CortaObservacion(c140)[0], c140.left(135));
    EXPECT_EQ(CortaObservacion(c300)[1], c300.mid(145, 145));
    // 1000 characters of words: four lines of 129 to 145 (the first with its closing blank), the
    // blanks between them in no line, and no character lost or repeated up to the fourth's end.
    const QString mil = palabrasDe(9, 1000);
    // Four lines of at most 145 hold no more than 580 characters, so the check below compares the
    // start of the 1000 and not the whole text.
    const auto l = CortaObservacion(mil);
    QString unidas = l[0];
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(l[i].size(), 129) << i;
        EXPECT_LE(l[i].size(), 145) << i;
        if (i > 0)
            unidas += l[i] + QLatin1Char(' ');
    }
    EXPECT_TRUE(mil.startsWith(unidas.left(unidas.size() - 1)));
    EXPECT_TRUE(l[0].endsWith(QLatin1Char(' ')));
}

TEST(CortaObservacion, LineBreaksBecomeOneBlank)
{
    EXPECT_EQ(UneLineas(QStringLiteral("primera línea\r\nsegunda\r\ntercera")),
              QStringLiteral("primera línea segunda tercera"));
    // Only the CRLF pair counts as a line break; a lone CR or LF stays in the text.
    EXPECT_EQ(UneLineas(QStringLiteral("sola\rsuelta\n")), QStringLiteral("sola\rsuelta\n"));
}

TEST(PlantillasHoja, ChosenByTeachingTypeGradeCampusAndFont)
{
    // One row runs the same sheet through three prints, because their campus exceptions do not
    // match. For 310, QRC001 prints the course with the plain template and reprints with _mrq; for
    // 110, QRA001 prints the course with _tol and reprints with the plain one.
    struct Caso {
        const char* codEns;
        int grado;
        const char* campus;
        bool pequena;
        const char* curso;
        const char* reimpresion;
        const char* vistaCurso;  // the student window's course preview: no campus variants
    };
    // For 110 the template changes between grades 4 and 5. The font is an input of the course
    // print alone, and the campus can outrank it: with pequena set, QRD001 gets the _pequeño
    // template but QRG001 still gets _ardessa. Teaching type 010 has no template in these
    // functions.
    const Caso casos[] = {
        {"110", 4, "QRB001", false, "informe_desaper110", "informe_desaper110", "informe_desaper110"},
        {"110", 5, "QRB001", false, "informe_desaper1108", "informe_desaper1108", "informe_desaper1108"},
        {"110", 6, "QRD001", true, "informe_desaper1108_pequeño", "informe_desaper1108", "informe_desaper1108"},
        {"110", 6, "QRG001", true, "informe_desaper1108_ardessa", "informe_desaper1108_ardessa", "informe_desaper1108"},
        {"110", 2, "QRA001", false, "informe_desaper110_tol", "informe_desaper110", "informe_desaper110"},
        {"310", 3, "QRD001", false, "informe_desaper310_mrq", "informe_desaper310_mrq", "informe_desaper310"},
        {"310", 3, "QRC001", false, "informe_desaper310", "informe_desaper310_mrq", "informe_desaper310"},
        {"310", 3, "QRG001", false, "informe_desaper310_ardessa", "informe_desaper310_ardessa", "informe_desaper310"},
        {"010", 1, "QRB001", false, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codEns) + " " + std::to_string(c.grado) + " " + c.campus);
        EXPECT_EQ(PlantillaCursoDesarrollo(c.codEns, c.grado, c.campus, c.pequena), QString::fromUtf8(c.curso));
        EXPECT_EQ(PlantillaReimpresion(c.codEns, c.grado, c.campus), QString::fromUtf8(c.reimpresion));
        EXPECT_EQ(PlantillaVistaCurso(c.codEns, c.grado), QString::fromUtf8(c.vistaCurso));
    }
    EXPECT_EQ(PlantillaJuntos("110", 4), "personlidad11014");
    EXPECT_EQ(PlantillaJuntos("110", 5), "personlidad11058");
    EXPECT_EQ(PlantillaHojaAlumno("310", 1), "informe_desaper310");
    // The number is read from the text before the sign; a text without digits, such as B, gives 0
    // and not an error.
    EXPECT_EQ(NumeroGrado("4º"), 4);
    EXPECT_EQ(NumeroGrado("B"), 0);

    struct Pre {
        const char* campus;
        const char* fuente;
        const char* plantilla;
    };
    // The two QRD001 rows differ only in the font and get different templates, so both inputs have
    // to reach the function.
    const Pre pre[] = {{"QRA001", "Grande", "informe_pre_basica_tol_22_folio"},
                       {"QRK001", "Pequeño", "informe_pre_basica_qna"},
                       {"QRB001", "Normal", "informe_pre_basica_sub_222"},
                       {"QRD001", "Pequeño", "informe_prebasica_folio_mrq"},
                       {"QRD001", "Grande", "informe_pre_basica_grande_mrq"}};
    for (const Pre& p : pre)
        EXPECT_EQ(PlantillaPreescolar(p.campus, QString::fromUtf8(p.fuente)), QString::fromUtf8(p.plantilla)) << p.campus;
}

TEST(PlantillasHoja, PreSchoolFormulasByCampus)
{
    using F = std::vector<std::pair<int, QString>>;
    // Each pair is a slot and its text, and the comparison covers their order too: slot 10, where
    // there is one, comes between 1 and 2. The title takes the period in capitals, and PRE KINDER
    // or KINDER from the teaching type, 996 or 010.
    EXPECT_EQ(FormulasPreescolar("QRB001", "996", "Primer Semestre", 2024, "A", "Brisal"),
              (F{{1, "establo = 'Brisal'"}, {2, "titulo1 = 'INFORME PRIMER SEMESTRE PRE KINDER 2024'"}}));
    EXPECT_EQ(FormulasPreescolar("QRK001", "010", "Segundo Semestre", 2026, "A", "Q"),
              (F{{1, "establo = 'Q'"}, {10, "rector = 'Firma Rectora'"}, {2, "titulo1 = 'INFORME SEGUNDO SEMESTRE KINDER 2026'"}}));
    // QRG001 has a fixed title with neither period nor year. Finding it at position 1 also shows
    // that no slot 10 was put before it.
    EXPECT_EQ(FormulasPreescolar("QRG001", "010", "Primer Semestre", 2026, "A", "G")[1].second,
              "titulo1 =  'INFORME AL HOGAR'");
    EXPECT_EQ(FormulasPreescolar("QRD001", "010", "Primer Semestre", 2026, "B", "D").back(),
              (std::pair<int, QString>{11, "letra = 'B'"}));
    // Both names begin with ARDESSA but only one is shortened, so this is not a general removal of
    // the prefix.
    EXPECT_EQ(NombreCampusImpreso("ARDESSA TOLVENA"), "Tolvena");
    EXPECT_EQ(NombreCampusImpreso("ARDESSA BRISAL"), "ARDESSA BRISAL");
}

TEST(RiesgoSocial, EachLineGivesItsRut)
{
    // A slash becomes a dash, a small k a capital, and whatever follows a blank is dropped, as is
    // a closing CR. The number is padded to eight digits, so 1234567-k ends as 01234567-K. An
    // empty line gives an empty RUT.
    const std::pair<const char*, const char*> casos[] = {
        {"12345678-9", "12345678-9"}, {"12345678/K", "12345678-K"}, {"12345678-9 JUAN PEREZ", "12345678-9"},
        {"1234567-8", "01234567-8"},  {"", ""},                    {"1234567-k\r", "01234567-K"},
    };
    for (const auto& [linea, rut] : casos)
        EXPECT_EQ(RutDeLineaRiesgo(QString::fromUtf8(linea)), QString::fromUtf8(rut)) << linea;
}

TEST(DefectosHoja, DoubleClickAndGrabarDefaults)
{
    // In the development profile these cases differ by teaching type, 110 against 310; in the
    // preschool profile they differ by campus, QRK001 against QRB001.
    EXPECT_EQ(DefectoDobleClic(PerfilDesarrollo(), "QRB001", "110"), "Logrado");
    EXPECT_EQ(DefectoDobleClic(PerfilDesarrollo(), "QRB001", "310"), "Altamente Desarrollado");
    EXPECT_EQ(DefectoDobleClic(PerfilPreescolar(), "QRK001", "010"), "Excelente Desarrollo");
    EXPECT_EQ(DefectoDobleClic(PerfilPreescolar(), "QRB001", "010"), "Logrado");
    // Loading follows its own campus rule, apart from the double click: for the same teaching type
    // QRH001 starts with Logrado and QRA001 with nothing.
    EXPECT_EQ(DefectoAlCargar(PerfilPreescolar(), "QRH001", "996"), "Logrado");
    EXPECT_EQ(DefectoAlCargar(PerfilPreescolar(), "QRA001", "996"), "");
    EXPECT_EQ(CodigoPorDefecto(PerfilDesarrollo(), "310"), "AD");
    EXPECT_EQ(CodigoPorDefecto(PerfilPreescolar(), "010"), "");
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

TEST(PlantillasHoja, EarlierGenerationsTemplateAndSlotsByProfileCampusAndFont)
{
    using F = std::vector<std::pair<int, QString>>;
    struct Caso {
        // The table keeps addresses, so the profile functions must return references to objects
        // that outlive the call.
        const PerfilHoja* perfil;
        const char* campus;
        const char* fuente;
        const char* plantilla;
        const char* rector;  // slot 10; empty: not set
        const char* titulo;
    };
    const char* personalidad = "titulo1 = 'INFORME DE PERSONALIDAD'";
    const char* hogar = "titulo1 =  'INFORME AL HOGAR'";  // two blanks, as the templates expect
    // The font decides only in some combinations. For QRB001 the small font changes the template
    // under PerfilPreEval but not under PerfilPreEval2, and QRA001 under PerfilPreEval has its own
    // template even with the small font. QRA001 also gets a different signature text under
    // PerfilPreEval2.
    const Caso casos[] = {
        {&PerfilPreEval(), "QRA001", "Pequeño", "informe_pre_basica_tol", "Firma Rector", personalidad},
        {&PerfilPreEval(), "QRK001", "Normal", "informe_pre_basica_qna", "Firma Rectora", personalidad},
        {&PerfilPreEval(), "QRG001", "Pequeño", "informe_pre_basica_ard", "", hogar},
        {&PerfilPreEval(), "QRB001", "Normal", "informe_pre_basica_sub", "", personalidad},
        {&PerfilPreEval(), "QRB001", "Pequeño", "informe_prebasica_folio", "", personalidad},
        {&PerfilPreSemestre(), "QRK001", "Pequeño", "informe_pre_basica_qna", "Firma Rectora", personalidad},
        {&PerfilPreSemestre(), "QRH001", "Pequeño", "informe_prebasica_folio", "", personalidad},
        {&PerfilPreSemestre(), "QRA001", "Normal", "informe_pre_basica_tol", "Firma Rector", personalidad},
        {&PerfilPreEval2(), "QRA001", "Normal", "informe_pre_basica_tol_2", "Coordinación Académica", personalidad},
        {&PerfilPreEval2(), "QRK001", "Normal", "informe_pre_basica_qna", "Firma Rectora", personalidad},
        {&PerfilPreEval2(), "QRG001", "Normal", "informe_pre_basica_ard", "", hogar},
        {&PerfilPreEval2(), "QRB001", "Pequeño", "informe_pre_basica_sub", "", personalidad},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.perfil->ventana.toStdString() + " " + c.campus + " " + c.fuente);
        EXPECT_EQ(PlantillaPreEvalAnterior(*c.perfil, c.campus, QString::fromUtf8(c.fuente)), c.plantilla);
        F esperadas{{1, "establo = 'Brisal'"}};
        // Without a signature the slot is left out altogether, not sent with empty text, so the
        // expected list has two entries instead of three.
        if (*c.rector)
            esperadas.emplace_back(10, QStringLiteral("rector = '") + QString::fromUtf8(c.rector) + QLatin1Char('\''));
        esperadas.emplace_back(2, QString::fromUtf8(c.titulo));
        EXPECT_EQ(FormulasPreEvalAnterior(*c.perfil, c.campus, "Brisal"), esperadas);
    }
}

TEST(PerfilesHoja, CampusRulesOfTheEarlierGenerations)
{
    struct Caso {
        const PerfilHoja* perfil;
        const char* campus;
        const char* codEns;
        const char* alCargar;
        const char* dobleClic;
        bool fuentes;
    };
    // The first two rows differ only in teaching type: 996 gets a default on loading and 020 does
    // not, while the double click gives Logrado in both. The font choice depends on profile and
    // campus together: QRB001 shows it under PerfilPreEval and not under PerfilPreEval2.
    const Caso casos[] = {
        {&PerfilPreEval(), "QRB001", "996", "Logrado", "Logrado", true},
        {&PerfilPreEval(), "QRB001", "020", "", "Logrado", true},
        {&PerfilPreEval(), "QRA001", "010", "", "Excelente Desarrollo", false},
        {&PerfilPreSemestre(), "QRK001", "010", "", "Excelente Desarrollo", false},
        {&PerfilPreSemestre(), "QRG001", "010", "Logrado", "Logrado", false},
        {&PerfilPreSemestre(), "QRH001", "010", "Logrado", "Logrado", true},
        {&PerfilPreEval2(), "QRA001", "996", "", "Excelente Desarrollo", false},
        {&PerfilPreEval2(), "QRB001", "996", "Logrado", "Logrado", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.perfil->ventana.toStdString() + " " + c.campus + " " + c.codEns);
        EXPECT_EQ(DefectoAlCargar(*c.perfil, c.campus, c.codEns), QString::fromUtf8(c.alCargar));
        EXPECT_EQ(DefectoDobleClic(*c.perfil, c.campus, c.codEns), QString::fromUtf8(c.dobleClic));
        EXPECT_EQ(MuestraFuentes(*c.perfil, c.campus), c.fuentes);
    }
    EXPECT_EQ(PerfilPreSemestre().periodoInicial, "Segundo Semestre");
    EXPECT_EQ(PerfilPreEval2().periodoInicial, "Primer Semestre");
    // Looking a profile up by window name must give the one that carries that same name, so the
    // ventana texts serve as keys and have to stay distinct.
    for (const char* v : {"Form_pre_eval_evaluacion", "Form_pre_eval_evaluacion_Semestre", "Form_pre_2_eval_evaluacion"})
        EXPECT_EQ(PerfilDeVentana(v)->ventana, v);
}

TEST(EdadIngreso, CompletedYearsOnTheStartOfTheSchoolYear)
{
    struct Caso {
        QDate nacimiento;
        QDate referencia;
        int edad;
    };
    // The year counts once month and day of birth have been reached. Someone born on 29 February
    // is still 4 on 28 February 2013 and turns 5 on 1 March, as that year has no 29th.
    const Caso casos[] = {
        {{2008, 4, 15}, {2013, 3, 1}, 4},
        {{2008, 3, 1}, {2013, 3, 1}, 5},   // the birthday itself counts as completed
        {{2008, 2, 29}, {2013, 2, 28}, 4},
        {{2008, 2, 29}, {2013, 3, 1}, 5},
        {{2008, 12, 31}, {2013, 1, 1}, 4},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EdadIngreso(c.nacimiento, c.referencia), c.edad) << c.nacimiento.toString(Qt::ISODate).toStdString();
}

TEST(CortaObservacion, AnAccentedLetterCountsAsOneCharacter)
{
    // 135 accented letters, a blank at 136, more text: the cut keeps the blank on line 1.
    const QString texto = QString(135, QChar(0x00E1)) + QStringLiteral(" ñandú");
    const auto l = CortaObservacion(texto);
    EXPECT_EQ(l[0], QString(135, QChar(0x00E1)) + QLatin1Char(' '));
    EXPECT_EQ(l[1], QStringLiteral("ñandú"));
}

}  // namespace
}  // namespace kalmeo::academic
