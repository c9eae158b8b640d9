// The rule the every-window walk holds grids to as their window opens: a grid that could show more
// of its rows, or the window's main grid left short, is named; a grid as small as it should be is
// not. And the measures it takes of a grid on screen.

#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace kalmeo::test {
namespace {

QStringList nombradas(const std::vector<GrillaMedida>& grillas, int altoVentana, int crecio)
{
    QStringList nombres;
    for (const auto& [grilla, por] : FilasPocas(grillas, altoVentana, crecio))
        nombres << grilla + QStringLiteral(": ") + por.section(QLatin1Char(','), 0, 0);
    return nombres;
}

TEST(FilasPocas, NamesAGridThatCouldShowMoreOrTheMainGridLeftShort)
{
    struct Caso {
        const char* que;
        std::vector<GrillaMedida> grillas;  // {name, rows, rows maximised, rows below, height, took}
        int crecio;
        QStringList nombradas;
    };
    const int alto = 600;  // the window's
    const Caso casos[] = {
        {"a totals grid of two rows", {{"totales", 2, 2, false, 70, 0}, {"lista", 12, 20, true, 330, 300}}, 300, {}},
        {"a list whose rows wait below and that the window could show",
         {{"lista", 5, 14, true, 140, 300}}, 300, {"lista: shows 5 rows of those it holds"}},
        {"a list whose rows wait below in a window with no more room", {{"lista", 5, 5, true, 140, 0}}, 0, {}},
        {"the main grid short", {{"lista", 4, 4, false, 120, 260}}, 300, {"lista: the main grid"}},
        {"the main grid half the window", {{"lista", 6, 6, false, 300, 260}}, 300, {}},
        {"the main grid with room for about ten rows", {{"lista", 8, 8, false, 200, 260}}, 300, {}},
        {"a grid that takes less than half of the room",
         {{"uno", 4, 4, false, 120, 100}, {"dos", 4, 4, false, 120, 100}, {"tres", 4, 4, false, 120, 100}}, 300, {}},
        {"of two grids, the one that takes the most",
         {{"uno", 4, 4, false, 120, 80}, {"dos", 4, 4, false, 120, 220}}, 300, {"dos: the main grid"}},
        {"a window of fixed size", {{"lista", 4, 4, false, 120, 0}}, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(nombradas(c.grillas, alto, c.crecio), c.nombradas);
    }
}

// A grid's rows in view are its whole rows under the headings; a list's too; rows below are those
// the view must be scrolled to.
TEST(FilasPocas, TheRowsAGridAndAListShowAndWhetherMoreWaitBelow)
{
    QWidget ventana;
    auto* g = new platform::FlexGrid(&ventana);
    g->setRows(4);
    const int fila = g->verticalHeader()->defaultSectionSize();
    g->resize(300, g->horizontalHeader()->sizeHint().height() + 2 * g->frameWidth() + 6 * fila + fila / 2);
    auto* l = new QListWidget(&ventana);
    l->addItems({QStringLiteral("1º A"), QStringLiteral("1º B")});
    l->setGeometry(0, 300, 200, 2 * l->frameWidth() + 3 * AltoDeFila(l) + 4);
    ventana.resize(400, 500);
    ventana.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(FilasQueCaben(g), 6);
    EXPECT_FALSE(FilasDebajo(g));
    g->setRows(12);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FilasDebajo(g));
    EXPECT_EQ(FilasQueCaben(l), 3);
    EXPECT_FALSE(FilasDebajo(l));
    l->addItems({QStringLiteral("2º A"), QStringLiteral("2º B")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(FilasDebajo(l));
}

}  // namespace
}  // namespace kalmeo::test
