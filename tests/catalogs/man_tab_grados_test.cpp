// The check of the place totals: this year's first, then next year's.
#include "catalogs/man_tab_grados.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::catalogs;

namespace {

TEST(ValidaVacantes, ATotalBelowThePlacesTakenGoesBackToPlacesLeftPlusTaken)
{
    struct Case {
        qint64 total, ocupadas, disponibles, totalProx, ocupadasProx, disponiblesProx;
        const char* control;  // nullptr: accepted
        qint64 vuelve;
    };
    const Case cases[] = {
        {30, 10, 20, 30, 5, 25, nullptr, 0},
        {10, 10, 0, 5, 5, 0, nullptr, 0},                     // exactly the places taken
        {9, 10, 20, 30, 5, 25, "txt_total_vac", 30},
        {30, 10, 20, 4, 5, 25, "txt_total_vac_prox", 30},
        {9, 10, 20, 4, 5, 25, "txt_total_vac", 30},           // this year's is told first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << "/" << c.totalProx);
        data::Vacantes v;
        v.total = c.total;
        v.ocupadas = c.ocupadas;
        v.disponibles = c.disponibles;
        v.totalProx = c.totalProx;
        v.ocupadasProx = c.ocupadasProx;
        v.disponiblesProx = c.disponiblesProx;
        const std::optional<FalloVacantes> fallo = ValidaVacantes(v);
        if (!c.control) {
            EXPECT_FALSE(fallo);
            continue;
        }
        ASSERT_TRUE(fallo);
        EXPECT_EQ(fallo->fallo.control, QString::fromLatin1(c.control));
        EXPECT_EQ(fallo->total, c.vuelve);
    }
    data::Vacantes prox;
    prox.totalProx = 1;
    prox.ocupadasProx = 2;
    EXPECT_EQ(ValidaVacantes(prox)->fallo.mensaje, MensajeVacantesProximoAnno());
}

}  // namespace
