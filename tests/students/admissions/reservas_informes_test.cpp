// The reservation reports' pure rules: course labels, the staged name, the formula values and the
// rows each state keeps.

#include "students/admissions/reservas_informes.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Checks the text that goes into the reservation reports, one pure function per test: labels for a
// course, a cleaned-up name, and the numbered formulas handed to the report. None of them needs a
// database, and the time is passed in, so the expected strings are fixed.
TEST(ReservasInformes, EtiquetasDeCurso)
{
    struct Caso {
        const char *codDes, *grado, *letra, *estadistica, *informe;
    };
    // For K and PK the type code replaces the grade: "K", "2", "A" gives "K A". Other types keep
    // the grade, and only the statistics label adds the type at the end. That label also begins
    // with a space, which is compared.
    const Caso casos[] = {
        {"K", "2", "A", " K A", "K A"},
        {"PK", "1", "B", " PK B", "PK B"},
        {"B", "8", "A", " 8 A - B", "8 A"},
        {"M", "3", "Todos", " 3 Todos - M", "3 Todos"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CursoEstadisticaReserva(c.codDes, c.grado, c.letra), QString::fromLatin1(c.estadistica));
        EXPECT_EQ(CursoInformeReserva(c.codDes, c.grado, c.letra), QString::fromLatin1(c.informe));
    }
}

TEST(ReservasInformes, NombreEscenificado)
{
    // Runs of spaces shrink to one and the comma is dropped, while accents and compound surnames
    // stay.
    EXPECT_EQ(NombreStagingReserva(QStringLiteral("PÉREZ  SOTO  ANA")), QStringLiteral("PÉREZ SOTO ANA"));
    EXPECT_EQ(NombreStagingReserva(QStringLiteral("DE LA FUENTE, ROJAS  SOTO  LUIS")), QStringLiteral("DE LA FUENTE ROJAS SOTO LUIS"));
}

TEST(ReservasInformes, FormulasConComillasYSinColegio)
{
    const QMap<int, QString> con = FormulasReserva({QStringLiteral("Colegio O'Higgins"), QStringLiteral("Av. 1"), QStringLiteral("Talca")},
                                                   QStringLiteral("Básica"), QStringLiteral("8 A"), QTime(9, 5, 7));
    // A quote inside the value is doubled, because the formula itself is delimited by single
    // quotes and would otherwise end early.
    EXPECT_EQ(con.value(0), QStringLiteral("NomCol = 'Colegio O''Higgins'"));
    EXPECT_EQ(con.value(2), QStringLiteral("ComunaCol = 'Talca'"));
    EXPECT_EQ(con.value(4), QStringLiteral("Curso = '8 A'"));
    EXPECT_EQ(con.value(5), QStringLiteral("Hora = '09:05:07'"));
    // Without school data, formulas 0 to 2 are absent from the map, not empty. The teaching type
    // is still sent as an empty text.
    const QMap<int, QString> sin = FormulasReserva({}, QString(), QString(), QTime(9, 5, 7));
    EXPECT_FALSE(sin.contains(0) || sin.contains(1) || sin.contains(2));
    EXPECT_EQ(sin.value(3), QStringLiteral("TipEns = ''"));
}

}  // namespace
}  // namespace kalmeo::students
