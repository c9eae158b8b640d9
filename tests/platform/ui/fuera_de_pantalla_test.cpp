// The watcher of windows opened partly outside the screen, which the every-window walks rely on:
// it names a window that does, also one closed before it is asked, and stays quiet on one inside
// the screen and on a menu's or a tip's popup.

#include "testkit/fuera_de_pantalla.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace kalmeo::test {
namespace {

TEST(VigiaPantalla, NamesAWindowShownPartlyOutsideTheScreenAndOnlyThat)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* que;
        std::function<QWidget*()> muestra;  // a window named "w", shown
        bool fuera;
    };
    const Caso casos[] = {
        {"inside", [&] {
             auto* w = new QWidget;
             w->setGeometry(pantalla.left() + 20, pantalla.top() + 40, 300, 200);
             return w;
         }, false},
        {"past the bottom", [&] {
             auto* w = new QWidget;
             w->setGeometry(pantalla.left() + 20, pantalla.bottom() - 100, 300, 200);
             return w;
         }, true},
        {"taller than the screen", [&] {
             auto* w = new QWidget;
             w->setGeometry(pantalla.left(), pantalla.top(), 300, pantalla.height() + 50);
             return w;
         }, true},
        {"a menu past the edge", [&] {
             auto* m = new QMenu;
             m->addAction(QStringLiteral("Imprimir"));
             m->move(pantalla.right() - 10, pantalla.top() + 10);
             return m;
         }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (const bool cerrada : {false, true}) {
            VigiaPantalla vigia;
            std::unique_ptr<QWidget> w(c.muestra());
            w->setObjectName(QStringLiteral("w"));
            w->show();
            if (cerrada)
                w->close();  // before the watcher is asked
            QStringList nombres;
            for (const Recorte& r : vigia.fuera())
                nombres << r.control;
            EXPECT_EQ(nombres, c.fuera ? QStringList{QStringLiteral("w")} : QStringList()) << cerrada;
        }
    }
}

}  // namespace
}  // namespace kalmeo::test
