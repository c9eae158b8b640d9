// The places a room gives a course, and a course's name in the log.
#include "catalogs/man_tab_cursos.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::catalogs;

namespace {

TEST(CursosPlazas, PlacesAreTheCapacityCappedAt45AndNeverBelowThePupils)
{
    struct Case {
        qint64 capacidad, inicial, alumnos;
        bool rechazada, limitada;
        qint64 ini, act;
    };
    const Case cases[] = {
        {50, 0, 0, false, true, 45, 45},    // new course in a big room
        {30, 0, 0, false, false, 30, 30},   // new course: the room's capacity
        {35, 40, 40, true, false, 0, 0},    // existing course moved to a room too small
        {50, 45, 47, false, true, 45, -2},  // 47 pupils in a room of 50: the limit still applies
        {40, 38, 40, false, false, 40, 0},  // exactly the pupils
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacidad << "/" << c.inicial << "/" << c.alumnos);
        const Plazas p = calculaPlazas(c.capacidad, c.inicial, c.alumnos);
        EXPECT_EQ(p.rechazada, c.rechazada);
        EXPECT_EQ(p.limitada, c.limitada);
        if (!c.rechazada) {
            EXPECT_EQ(p.inicial, c.ini);
            EXPECT_EQ(p.actual, c.act);
        }
    }
    EXPECT_EQ(nombreCurso("1", "A", "111"), "1º A ");
    EXPECT_EQ(nombreCurso("3", "B", "110"), "3º B EB");
}

TEST(ValidaAnnoCurso, TheYearIsAWholeNumber)
{
    for (const char* anno : {"2025", " 2025 "})
        EXPECT_FALSE(ValidaAnnoCurso(QString::fromLatin1(anno))) << anno;
    for (const char* anno : {"", "20X5", "2025A"}) {
        const std::optional<Fallo> fallo = ValidaAnnoCurso(QString::fromLatin1(anno));
        ASSERT_TRUE(fallo) << anno;
        EXPECT_EQ(fallo->control, "cmb_agno");
    }
}

}  // namespace
