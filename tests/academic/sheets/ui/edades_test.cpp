// The list of students by birth-date range: its selection formula, and the template printed to PDF
// from the program's report control.

#include "academic/sheets/edades.h"
#include "academic/sheets/ui/lanza_informe.h"
#include "evaluaciones_ui_fixture.h"
#include "testkit/pdf_text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Each course becomes its own parenthesised group, and the groups are joined by "or" inside an
// outer pair. Without that pair the date and year conditions would bind to the last course only.
// Dates are compared as year-month-day text, whose alphabetical order is also date order; the year
// stays an unquoted number.
TEST(FormulaEdades, DosCursosLasFechasYElAgnoComoTextoExacto)
{
    EXPECT_EQ(FormulaEdades({{"1", "A"}, {"2", "B"}}, "110", QDate(2019, 1, 1), QDate(2019, 12, 31), 2026),
              "(({alu_x_cur.num_gra} = '1' and {alu_x_cur.let_cur} = 'A' and {alu_x_cur.cod_ens} = '110') or "
              "({alu_x_cur.num_gra} = '2' and {alu_x_cur.let_cur} = 'B' and {alu_x_cur.cod_ens} = '110')) and "
              "({postulantes.FEC_NACALU} >= '2019-01-01' and {postulantes.FEC_NACALU} <= '2019-12-31') and "
              "({alu_x_cur.agno} = 2026)");
    // Each incomplete case breaks a single condition: dates in order, at least one course, a
    // teaching type. Equal dates are a valid range of one day.
    const struct {
        const char* codEns;
        int cursos;
        QDate desde, hasta;
        bool completas;
    } casos[] = {
        {"110", 1, QDate(2019, 5, 5), QDate(2019, 5, 5), true},   // one day
        {"110", 1, QDate(2019, 5, 5), QDate(2019, 5, 4), false},  // the second a day earlier
        {"110", 0, QDate(2019, 1, 1), QDate(2019, 12, 31), false},
        {"", 1, QDate(2019, 1, 1), QDate(2019, 12, 31), false},
    };
    // The vector repeats the same course c.cursos times, so 0 gives the empty selection.
    for (const auto& c : casos)
        EXPECT_EQ(OpcionesEdadesCompletas(c.codEns, std::vector<CursoEdades>(c.cursos, {"1", "A"}), c.desde, c.hasta),
                  c.completas);
}

class EdadesPdfTest : public EvaluacionesUiTest {
protected:
    EdadesPdfTest() : EvaluacionesUiTest(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRADOR")) {}
};

TEST_F(EdadesPdfTest, LaNominaListaLosNacidosEnElRangoDeLosCursosElegidosConLaCabeceraComoDato)
{
    platform::Connection& s = db.connection();
    // With the table emptied first, the heading can only come from the school inserted next, whose
    // doubled quotes are stored as single apostrophes.
    s.execute("DELETE FROM establecimientos");
    s.execute("INSERT INTO establecimientos (nom_est, dir_est, localidad_est) VALUES "
              "('COLEGIO O''HIGGINS', 'AV. ''EL'' SOL 12', 'MAIPÚ')");
    // The birth dates test both sides of the range: 2018-12-31 falls one day before it, while
    // 2019-12-31 is its last day and still counts. The shared surname leaves the first names to
    // tell the students apart in the PDF text.
    s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES "
              "('90000001-1', 'ZAPATA', 'UNO', 'DENTRO', '2019-03-04'), ('90000002-2', 'ZAPATA', 'DOS', 'FUERA', '2018-12-31'), "
              "('90000003-3', 'ZAPATA', 'TRES', 'OTROCURSO', '2019-06-01'), ('90000004-4', 'ZAPATA', 'CUATRO', 'RETIRADA', '2019-12-31')");
    // OTROCURSO has a birth date within the range but sits in 7 Y, so only the course condition
    // can leave that student out.
    s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
              "('90000001-1', 2026, '110', 7, 'Z', 'SI'), ('90000002-2', 2026, '110', 7, 'Z', 'SI'), "
              "('90000003-3', 2026, '110', 7, 'Y', 'SI'), ('90000004-4', 2026, '110', 7, 'Z', 'NO')");

    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("edades"));
    LanzaInforme(PedidoEdades({{"7", "Z"}}, "110", QDate(2019, 1, 1), QDate(2019, 12, 31), 2026,
                              QDateTime(QDate(2026, 5, 1), QTime(10, 30)), *db.shared()));
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("COLEGIO O'HIGGINS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("AV. 'EL' SOL 12"));
    EXPECT_TRUE(texto.contains("NÓMINA DE ALUMNOS POR RANGO DE EDADES"));
    EXPECT_TRUE(texto.contains("DENTRO"));
    EXPECT_TRUE(texto.contains("RETIRADA"));  // a student who left the course is listed too
    EXPECT_FALSE(texto.contains("FUERA"));
    EXPECT_FALSE(texto.contains("OTROCURSO"));
    // DENTRO and RETIRADA make the two; the total must follow the same selection as the printed
    // lines.
    EXPECT_TRUE(texto.contains("Total de alumnos: 2"));
}

}  // namespace
}  // namespace kalmeo::academic
