/*
 * Pins the wording and number rules behind the final grade records: grades and concepts in words,
 * the sentence of the final situation, attendance after an excuse, and what differs by campus. The
 * first three tests run tables of input and expected text through free functions, and the last
 * reads flags from the rules a campus code yields. No fixture or shared state is involved, so each
 * row stands alone.
 */
#include "students/records/reglas_acta.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

TEST(PalabrasActa, GradesAndConceptsInWordsByBothVariants)
{
    // Two expected columns because the variants differ: "mb", "EX" and "ex" have words in
    // EnPalabras but give only ", " in NotasEnPalabras. A lone "4" serves as both whole and
    // decimal digit, hence "Cuatro, Cuatro".
    struct Caso {
        QString entrada;
        QString actas;        // EnPalabras
        QString certificado;  // NotasEnPalabras
    };
    const Caso casos[] = {
        {"6,5", "Seis, Cinco", "Seis, Cinco"},
        {"7.0", "Siete, Cero", "Siete, Cero"},
        {"4", "Cuatro, Cuatro", "Cuatro, Cuatro"},
        {"", ", ", ", "},
        {"8,0", ", Cero", ", Cero"},
        {"MB", "Muy Bueno", "Muy Bueno"},
        {"mb", "Muy Bueno", ", "},
        {" MB", ", ", ", "},
        {"EX", "Eximidos", ", "},
        {"ex", "Eximidos", ", "},
        {"I", "Insuficiente", "Insuficiente"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(EnPalabras(c.entrada), c.actas) << c.entrada.toStdString();
        EXPECT_EQ(NotasEnPalabras(c.entrada), c.certificado) << c.entrada.toStdString();
    }
}

TEST(PalabrasActa, TheSentenceOfTheFinalSituation)
{
    const QString basica = QStringLiteral("Enseñanza Básica");
    const QString media = QStringLiteral("Enseñanza Media");
    struct Caso {
        QString sit, grado, codEns, desc, frase;
    };
    // Promotion names the next grade, so "3" under 110 gives Cuarto, while "R" names the grade
    // itself. Grade 8 of 110 moves on to Media and grade 4 of 310 earns the licence. The double
    // spaces belong to the expected text.
    const Caso casos[] = {
        {"P", "3", "110", basica, "Es Promovido (a) a Cuarto Año de  Enseñanza Básica"},
        {"P", "8", "110", basica, "Es Promovido (a) a Primer Año de  Educacion Media"},
        {"P", "4", "310", media, "Obtiene  Licencia de Enseñanza Media Humanístico-Científica"},
        {"P", "8", "310", media, "Es Promovido (a) a  Enseñanza Media"},
        {"R", "5", "310", media, "Reprueba el Quinto Año de  Enseñanza Media"},
        {"Y", "5", "110", basica, "  Enseñanza Básica"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SitFinEnPalabras(c.sit, c.grado, c.codEns, c.desc), c.frase);
}

TEST(PalabrasActa, AttendanceAfterAnExcuseForEachUse)
{
    const ExcusaAsistencia decreto{"Decreto 12 letra C", "75 %"};
    const ExcusaAsistencia medica{" ", ""};
    struct Caso {
        QString porAsi;
        std::optional<ExcusaAsistencia> excusa;
        UsoExcusa uso;
        QString asistencia;
    };
    // With 80 stored, the decree's "75 %" replaces it, the blank excuse lifts it to 85, and no
    // excuse leaves it alone. A stored 85 is not lowered by the decree, and a stored 0 becomes 100
    // only for ImpresionActa. Decimals are cut, not rounded: "78,5%" gives 78.
    const Caso casos[] = {
        {"80", decreto, UsoExcusa::Certificado, "75"},
        {"80", medica, UsoExcusa::Certificado, "85"},
        {"80", std::nullopt, UsoExcusa::Certificado, "80"},
        {"85", decreto, UsoExcusa::Certificado, "85"},
        {"0", std::nullopt, UsoExcusa::ImpresionActa, "100"},
        {"0", std::nullopt, UsoExcusa::Construccion, "0"},
        {"84.9000", medica, UsoExcusa::Construccion, "85"},
        // The percentages as the justification of absences stores them.
        {"70", ExcusaAsistencia{"Decreto 511", "78,5%"}, UsoExcusa::Construccion, "78"},
        {"70", ExcusaAsistencia{"Decreto 511", "8,5%"}, UsoExcusa::Certificado, "8"},
        {"70", ExcusaAsistencia{"Decreto 511", "100%"}, UsoExcusa::ImpresionActa, "100"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AsistenciaConExcusa(c.porAsi, c.excusa, c.uso), c.asistencia) << c.porAsi.toStdString();
    // A percentage with no number in it throws instead of falling back to the stored attendance.
    EXPECT_THROW(AsistenciaConExcusa("50", ExcusaAsistencia{"Decreto 1", "ab"}, UsoExcusa::Construccion),
                 std::runtime_error);
    // Trailing zeros go and the decimal point turns into a comma; when no decimals remain, the
    // separator goes too.
    EXPECT_EQ(DecimalSinCeros("92.5000"), "92,5");
    EXPECT_EQ(DecimalSinCeros("85.0000"), "85");
    EXPECT_EQ(DecimalSinCeros("78"), "78");
}

TEST(PalabrasActa, CampusRules)
{
    for (const char* c : {"QRA001", "QRK001", "QRD001", "QRC001"})
        EXPECT_TRUE(ReglasCampusDeActa(c).cienciasSeparadas) << c;
    EXPECT_FALSE(ReglasCampusDeActa("QRB001").cienciasSeparadas);
    EXPECT_TRUE(ReglasCampusDeActa("QRD001").firmaSubdirectora);
    EXPECT_FALSE(ReglasCampusDeActa("QRA001").firmaSubdirectora);
}

}  // namespace
}  // namespace kalmeo::students
