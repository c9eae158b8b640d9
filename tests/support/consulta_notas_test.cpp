// The grade, average and attendance arithmetic of the student enquiry, as tables of cases.

#include "support/consulta_notas.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

// Stored grades carry no separator: each two characters become one grade with a comma between
// them, joined by " - " to what the cell already holds. "6558" is read as 65 and 58.
TEST(ConsultaNotasTablas, CeldasDeNotasSeLeenDeADosCaracteresYSeAcumulan)
{
    EXPECT_EQ(AcumulaNota({}, "6558"), "6,5 - 5,8");
    EXPECT_EQ(AcumulaNota("6,5 - 5,8", "70"), "6,5 - 5,8 - 7,0");
    // Blanks are not skipped: a pair of them still gets its comma. In the last case the odd "7" is
    // left with nothing after it.
    EXPECT_EQ(AcumulaNota({}, "  "), " , ");
    EXPECT_EQ(AcumulaNota("6,5", ""), "");  // an empty string empties what earlier rows wrote
    EXPECT_EQ(AcumulaNota({}, "657"), "6,5 - 7,");
}

TEST(ConsultaNotasTablas, PromediosConComaYCeroDecimal)
{
    // A whole number gains ",0", a stored zero is shown as "0,0", and only a null gives an empty
    // text.
    const std::vector<std::pair<std::optional<QString>, QString>> casos{
        {QString("6.5"), "6,5"}, {QString("6.0"), "6,0"}, {QString("6"), "6,0"},
        {QString("0.0"), "0,0"}, {std::nullopt, ""}};
    for (const auto& [guardado, visto] : casos)
        EXPECT_EQ(FormatoPromedio(guardado), visto) << guardado.value_or("(null)").toStdString();
}

// The sum is in tenths of a grade: 65 + 58 = 123, over 2 is 61,5 tenths, or 6,15, cut to "6,1". An
// exact 6 is written without a decimal, while 6,05 keeps its "6,0".
TEST(ConsultaNotasTablas, PromedioGeneralSeCortaNoSeRedondea)
{
    EXPECT_EQ(PromedioGeneralTexto(65 + 58, 2), "6,1");  // 6,15
    EXPECT_EQ(PromedioGeneralTexto(60 + 61, 2), "6,0");  // 6,05
    EXPECT_EQ(PromedioGeneralTexto(60 + 60, 2), "6");
    EXPECT_EQ(PromedioGeneralTexto(55 + 64 + 60, 3), "5,9");  // 5,966…
}

// The second argument is the minimum width. The cases fit 100 per character after taking off six:
// 19 characters give 1300, no more than the minimum, and 20 give 1400.
TEST(ConsultaNotasTablas, AnchosDeColumnasDeNotas)
{
    EXPECT_EQ(AnchoColumnaNota(0, 1300), 1300);
    EXPECT_EQ(AnchoColumnaNota(19, 1300), 1300);
    EXPECT_EQ(AnchoColumnaNota(20, 1300), 1400);
    EXPECT_EQ(AnchoColumnaNota(30, 2400), 2400);
    // By the first measure 31 characters give 2500, over the minimum, and the two taken off leave
    // 2300; 30 give just 2400 and keep the minimum.
    EXPECT_EQ(AnchoColumnaNota(31, 2400), 2300);  // past 7 × 3 characters the width is taken two shorter
    EXPECT_EQ(AnchoColumnaNota(45, 2400), 3700);
}

TEST(ConsultaNotasTablas, GrillaCuentaCadaAsignaturaUnaVezYNoReligion)
{
    // LENGUAJE comes twice to show that a repeated assignment gets its own row but counts once.
    // The two spellings of religion show that only the one in capitals is left out of the general
    // average.
    const std::vector<AsignaturaCurso> asignaturas{{"01", 1, "LENGUAJE"}, {"01", 1, "LENGUAJE"},
                                                   {"02", 2, "MATEMATICA"}, {"03", 3, "RELIGION"},
                                                   {"04", 4, "Religion"}, {"05", 5, "ARTES"},
                                                   {"06", 6, "MUSICA"}};
    // The two middle averages are the same for all rows, so only the final one, pg, can change the
    // general average.
    auto fila = [](const char* sec, int asi, int per, int eva, const char* nota, const char* pg) {
        return FilaNotaLeida{sec, asi, per, eva, nota, QString("6.0"), QString("6.5"), QString(pg)};
    };
    // Rows of one subject that share per and eva add to the same cell; eva 0 and 1 of per 0 go to
    // cells 2 and 3. ARTES has a row but an average of 0.0, and is not among the three subjects
    // averaged.
    const std::vector<FilaNotaLeida> notas{fila("01", 1, 0, 0, "6558", "6.5"), fila("01", 1, 0, 1, "70", "6.5"),
                                           fila("01", 1, 1, 0, "60", "6.5"),   fila("02", 2, 2, 0, "58", "5.8"),
                                           fila("03", 3, 0, 0, "20", "2.0"),   fila("04", 4, 0, 0, "70", "7.0"),
                                           fila("05", 5, 0, 0, "", "0.0")};
    const GrillaNotas g = ArmaGrillaNotas("2019", asignaturas, notas, false);
    ASSERT_EQ(g.filas.size(), 7u);
    EXPECT_EQ(g.titulo, "Notas 2019");
    EXPECT_EQ(g.encabezados[2], "Aprendizaje 60%");
    const auto& lenguaje = g.filas[0].celdas;
    EXPECT_EQ(lenguaje[0], "1");
    EXPECT_EQ(lenguaje[2], "6,5 - 5,8");
    EXPECT_EQ(lenguaje[3], "7,0");
    EXPECT_EQ(lenguaje[5], "6,0");
    EXPECT_EQ(lenguaje[4], "6,0");
    EXPECT_EQ(lenguaje[8], "6,5");
    EXPECT_EQ(g.filas[1].celdas[2], "6,5 - 5,8");  // assigned twice: the same grades in both rows
    EXPECT_EQ(g.filas[3].celdas[8], "2,0");  // shown, not counted
    EXPECT_EQ(g.filas[6].celdas[8], "");     // no grade rows: number and name only
    // 6,5 (once) + 5,8 + 7,0 ("Religion" counts) = 19,3 / 3 = 6,433…
    EXPECT_EQ(g.promedioGeneral, "Promedio general del alumno 2019 : 6,4");
    EXPECT_EQ(g.anchos[2], 1300);
    EXPECT_EQ(g.anchos[3], 1100);
    // The name column follows the longest name, MATEMATICA with 10 characters, plus one.
    EXPECT_EQ(g.anchos[1], 100 * (10 + 1));

    const GrillaNotas completo = ArmaGrillaNotas("2019", asignaturas, notas, true);
    EXPECT_EQ(completo.encabezados[2], "Aprendizaje 100%");
    EXPECT_EQ(completo.encabezados[3], "Proceso 40%");
    EXPECT_EQ(completo.anchos[2], 2400);
    // A width of 0 hides the column, so the cells keep their positions in both layouts.
    EXPECT_EQ(completo.anchos[3], 0);
    EXPECT_EQ(completo.anchos[6], 0);
    EXPECT_EQ(completo.filas[0].celdas[3], "7,0");  // process grades still placed, only hidden

    // With religion alone nothing is counted, so the text is empty and there is no division by
    // zero.
    EXPECT_EQ(ArmaGrillaNotas("2019", {{"03", 3, "RELIGION"}}, notas, false).promedioGeneral, "");
}

// RedondeoPar divides its first argument by the second, and an exact half goes to the even
// neighbour: 62,5 to 62 but 63,5 to 64, with the same rule below zero. -6,75 is no half and goes
// to the nearest, -7.
TEST(ConsultaNotasTablas, PorcentajesDeAsistenciaRedondeanAlPar)
{
    EXPECT_EQ(RedondeoPar(625, 10), 62);
    EXPECT_EQ(RedondeoPar(635, 10), 64);
    EXPECT_EQ(RedondeoPar(-675, 100), -7);  // more days attended than of class: a negative absence
    EXPECT_EQ(RedondeoPar(-625, 10), -62);
    EXPECT_EQ(RedondeoPar(-635, 10), -64);
    // The arguments are class days, days attended and days absent: 27 of 20 gives 135 and -7 of 20
    // gives -35, neither held within 0 to 100.
    const TotalesAsistencia mas = CalculaTotalesAsistencia(20, 27, -7);
    EXPECT_EQ(mas.porcAsistencia, 135);
    EXPECT_EQ(mas.porcInasistencia, -35);
    const TotalesAsistencia t = CalculaTotalesAsistencia(160, 150, 10);
    EXPECT_EQ(t.porcAsistencia, 94);   // 93,75
    EXPECT_EQ(t.porcInasistencia, 6);  // 6,25
    // Without class days both percentages are 0, as there is nothing to divide by.
    const TotalesAsistencia cero = CalculaTotalesAsistencia(0, 0, 0);
    EXPECT_EQ(cero.porcAsistencia, 0);
    EXPECT_EQ(cero.porcInasistencia, 0);
}

TEST(ConsultaNotasTablas, EdadPorAnnoDelReloj)
{
    EXPECT_EQ(EdadEnAnno(QDate(2010, 12, 31), 2020), "10");  // month and day are not compared
    // An invalid date, as when no birth date is known, gives an empty text and not an age counted
    // from year 0.
    EXPECT_EQ(EdadEnAnno(QDate(), 2020), "");
}

// The finance history reads the log's texts as Spanish is written, and a refund by its reason's
// name; what it does not know stays as it was written.
TEST(ConsultaNotasTablas, LasAccionesDelHistorialSeLeenComoSeEscriben)
{
    // Only reason 2 has a name here, so "glosa 2" is replaced by it in quotes while "glosa 9"
    // keeps its number.
    const QMap<QString, QString> glosas{{QStringLiteral("2"), QStringLiteral("Retiro del alumno")}};
    // The last two cases guard against replacing too much: the "a" of "Casa a orillas" must not
    // become "ha" as the one in "Se a impreso" does.
    const struct {
        const char* escrita;
        const char* leida;
    } casos[] = {
        {"Se a AGREGADO AL LIBRO la boleta con folio 1, con monto 60000 para los meses de Marzo hasta Abril",
         "Se ha agregado al libro la boleta con folio 1, con monto 60000 para los meses de Marzo hasta Abril"},
        {"Se a impreso la boleta con folio 1", "Se ha impreso la boleta con folio 1"},
        {"El usuario NOOOO AGREGO al libro la boleta con folio 1", "El usuario no agregó al libro la boleta con folio 1"},
        {"Boleta Nº 87001 de QRB001 por 120000, glosa 2, fecha 2026-12-02",
         "Boleta Nº 87001 de QRB001 por 120000, glosa \"Retiro del alumno\", fecha 2026-12-02"},
        {"Boleta Nº 87001 de QRB001 por 120000, glosa 9, fecha 2026-12-02",
         "Boleta Nº 87001 de QRB001 por 120000, glosa 9, fecha 2026-12-02"},
        {"Pago de mensualidad de marzo", "Pago de mensualidad de marzo"},
        {"Casa a orillas del mar", "Casa a orillas del mar"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AccionLegible(QString::fromUtf8(c.escrita), glosas), QString::fromUtf8(c.leida)) << c.escrita;
}

}  // namespace
}  // namespace kalmeo::support
