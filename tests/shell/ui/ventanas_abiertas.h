#pragma once
// For the tests that open every window of the main window on the demo campus: the session and main
// window they open them in, with a watch that closes a box opened outside the dialogs seam, and the
// windows with the modes the program opens them in.

#include "menu/menu_tree.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/sesion_admin.h"
#include "shell/ui/window_registry.h"
#include "support/test_database.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kalmeo::shell {

// Whether the widget sits in a scrolling part of its window, which may hold it out of view.
inline bool seDesplaza(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The demo campus, its administrator logged in with the main window as the login leaves it. A box
// a window opens of its own (not through the dialogs seam) is closed at once and named in `modales`:
// nothing may wait on it here.
class VentanasAbiertas : public ::testing::Test {
protected:
    VentanasAbiertas()
    {
        abreSesionAdmin(db, main);
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        procesaEventos();
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modales << modal->metaObject()->className() + QStringLiteral(" ") + modal->windowTitle();
                modal->close();
            }
        });
        vigia.start(50);
    }
    ~VentanasAbiertas() override
    {
        vigia.stop();
        cierraSesionAdmin(main);
    }

    // Every menu entry granted, so the windows that check their entry open too.
    static void concedeTodo()
    {
        common::loginState().PrivilegiosUsuario =
                QString(static_cast<qsizetype>(menu::menuTree().size()), QLatin1Char('1'));
    }

    // Every window of the registry (in no mode), then each in every mode the "Herramientas" entries,
    // the menus and the main window's commands open it in.
    std::vector<std::pair<QString, QString>> aperturas()
    {
        std::vector<std::pair<QString, QString>> lista;
        for (const QString& nombre : WindowRegistry::knownWindows())
            lista.emplace_back(nombre, QString());
        for (const common::ToolWindow& t : main.registry().toolWindows())
            if (!t.mode.isEmpty())
                lista.emplace_back(t.name, t.mode);
        for (const menu::MenuItem& m : menu::menuTree())
            if ((m.command == menu::Command::Open || m.command == menu::Command::Dispatch) && !m.modeValue.isEmpty())
                lista.emplace_back(m.window, m.modeValue);
        for (const ComandoVentana& c : comandosVentana())
            if (!c.valor.isEmpty())
                lista.emplace_back(c.ventana, c.valor);
        return lista;
    }

    test::TestDatabase db;
    Respuestas respuestas;  // every box answered at once, its text kept
    Form_main main;
    QTimer vigia;
    QStringList modales;
};

}  // namespace kalmeo::shell
