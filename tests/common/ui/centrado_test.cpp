/*
 * Checks where CentraFormulario puts a window: the middle of the primary screen's available area,
 * or of the parent for a child widget, shifted left and up by a small offset. The fixture derives
 * that offset from the screen before each test, so the expected positions follow the resolution in
 * use. Maximised and minimised windows must not move.
 */
#include "common/ui/centrado.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kalmeo::common;

class CentraFormularioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QScreen* pantalla = QGuiApplication::primaryScreen();
        ASSERT_NE(pantalla, nullptr);
        area = pantalla->availableGeometry();
        // The offsets are in 1/1440 of an inch. At 96 dots per inch, 35 gives 2 pixels and 510
        // gives 34.
        desvioX = qRound(35 * pantalla->logicalDotsPerInchX() / 1440.0);
        desvioY = qRound(510 * pantalla->logicalDotsPerInchY() / 1440.0);
    }

    QRect area;
    int desvioX = 0;
    int desvioY = 0;
};

TEST_F(CentraFormularioTest, PlacesWindowSlightlyLeftAndAboveTheMiddle)
{
    QWidget ventana;
    ventana.resize(300, 201);
    ventana.move(area.topLeft());
    CentraFormulario(&ventana);

    EXPECT_EQ(ventana.size(), QSize(300, 201));
    EXPECT_EQ(ventana.x(), area.left() + (area.width() - 300) / 2 - desvioX);
    // The odd height exercises the integer division: in an area 1080 high, (1080 - 201) / 2 is
    // 439.
    EXPECT_EQ(ventana.y(), area.top() + (area.height() - 201) / 2 - desvioY);
    EXPECT_GT(desvioY, desvioX);
}

TEST_F(CentraFormularioTest, LargerWindowGoesPastTheEdge)
{
    QWidget ventana;
    ventana.resize(area.width() + 200, area.height() + 100);
    CentraFormulario(&ventana);

    // Half of the 200 extra pixels falls on each side, and the position is not clamped to the
    // screen.
    EXPECT_EQ(ventana.x(), area.left() - 100 - desvioX);
    EXPECT_EQ(ventana.y(), area.top() - 50 - desvioY);
}

TEST_F(CentraFormularioTest, MaximisedOrMinimisedWindowStays)
{
    for (Qt::WindowState estado : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        QWidget ventana;
        ventana.resize(300, 200);
        ventana.move(7, 9);
        ventana.setWindowState(estado);
        const QPoint antes = ventana.pos();
        CentraFormulario(&ventana);
        EXPECT_EQ(ventana.pos(), antes);
        EXPECT_TRUE(ventana.windowState() & estado);
    }
}

TEST_F(CentraFormularioTest, EmbeddedWindowIsCentredInItsParent)
{
    QWidget padre;
    padre.resize(1000, 800);
    QWidget hijo(&padre);
    hijo.resize(400, 300);
    CentraFormulario(&hijo);

    // A child's position is relative to its parent: (1000 - 400) / 2 is 300, with no screen origin
    // added.
    EXPECT_EQ(hijo.x(), 300 - desvioX);
    EXPECT_EQ(hijo.y(), 250 - desvioY);
}
