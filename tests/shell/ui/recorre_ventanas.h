#pragma once
// The demo campus with its administrator logged in, for the tests that open every window of the
// registry one after another and look at each: a box a window opens outside the dialogs seam is
// closed at once and named, and a window the demo campus cannot load is noted.

#include "common/login_state.h"
#include "menu/menu_tree.h"
#include "shell/ui/sesion_admin.h"
#include "shell/ui/window_registry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <functional>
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

// Shows a panel of the window that the user's steps would show, by its name.
inline void muestraPanel(QWidget* ventana, const char* panel)
{
    if (auto* m = ventana->findChild<QWidget*>(QString::fromLatin1(panel)))
        m->show();
    else
        ADD_FAILURE() << "no " << panel;
}

// Clicks a button of the window, enabled first as the user's steps would leave it.
inline void pulsaBoton(QWidget* ventana, const char* boton)
{
    if (auto* b = ventana->findChild<QAbstractButton*>(QString::fromLatin1(boton))) {
        b->setEnabled(true);
        b->click();
    } else {
        ADD_FAILURE() << "no " << boton;
    }
}

// A panel a window shows as the user goes on, and the steps that show it.
struct PanelDeVentana {
    const char* ventana;
    const char* modo;
    const char* panel;  // what the steps show, to tell the panels of one window apart
    std::function<void(QWidget*)> abre;
};

inline const std::vector<PanelDeVentana>& panelesDeVentanas()
{
    static const std::vector<PanelDeVentana> paneles = {
        // The enrolment's checks, then the documents still missing.
        {"Form_proc_Cursos", "mat", "Frame_Mat_OK", [](QWidget* w) {
             muestraPanel(w, "Frame_Mat_OK");
             procesaEventos();
             pulsaBoton(w, "Btn_show_Doc");
         }},
        {"Form_proc_Cursos_tol", "mat", "btn_ver_descuentos", [](QWidget* w) {
             muestraPanel(w, "Frame_Mat_OK");
             procesaEventos();
             pulsaBoton(w, "Btn_show_Doc");
             procesaEventos();
             muestraPanel(w, "btn_ver_descuentos");
             pulsaBoton(w, "btn_ver_descuentos");
         }},
        // The cashier's guardian list, and the receipt panel.
        {"Form_Pagar_Mensualidad_elec", "", "List1", [](QWidget* w) { muestraPanel(w, "List1"); }},
        {"Form_Pagar_Mensualidad_elec", "", "Frame_Emision", [](QWidget* w) { muestraPanel(w, "Frame_Emision"); }},
        // The printed-receipt windows' receipt frame opens in the months' place.
        {"Form_Pagar_Mensualidad", "", "List1", [](QWidget* w) { muestraPanel(w, "List1"); }},
        {"Form_Pagar_Mensualidad", "", "Frame8", [](QWidget* w) { muestraPanel(w, "Frame8"); }},
        {"Form_Pagar_Mensualidad_quenal", "", "Frame8", [](QWidget* w) { muestraPanel(w, "Frame8"); }},
        // The contract's guardian search lists.
        {"Form_Imprimir_Contrato_Apoderado", "", "List1", [](QWidget* w) { muestraPanel(w, "List1"); }},
        // The mail settings' attachment: its folders and files.
        {"Config", "", "fra_anexo", [](QWidget* w) {
             if (auto* panel = w->findChild<QWidget*>(QStringLiteral("fra_anexo")); panel && !panel->isVisible())
                 pulsaBoton(w, "Anexo");
         }},
        // The attendance totals of the course chosen.
        {"Form_asistencia", "", "msfGTotal", [](QWidget* w) { muestraPanel(w, "msfGTotal"); }},
    };
    return paneles;
}

// Every menu entry granted, so the windows that check their entry open too.
inline void concedeTodasLasEntradas()
{
    common::loginState().PrivilegiosUsuario =
            QString(static_cast<qsizetype>(menu::menuTree().size()), QLatin1Char('1'));
}

struct VentanaEnModo {
    QString nombre;
    QString modo;
};

// Every window of the registry, and every mode "Herramientas", the menus and the main window's
// commands open one in.
inline QList<VentanaEnModo> ventanasEnSusModos(const WindowRegistry& registro)
{
    QList<VentanaEnModo> lista;
    for (const QString& nombre : WindowRegistry::knownWindows())
        lista.append({nombre, {}});
    for (const common::ToolWindow& t : registro.toolWindows())
        if (!t.mode.isEmpty())
            lista.append({t.name, t.mode});
    for (const menu::MenuItem& m : menu::menuTree())
        if ((m.command == menu::Command::Open || m.command == menu::Command::Dispatch) && !m.modeValue.isEmpty())
            lista.append({m.window, m.modeValue});
    for (const ComandoVentana& c : comandosVentana())
        if (!c.valor.isEmpty())
            lista.append({c.ventana, c.valor});
    return lista;
}

class RecorreVentanas : public ::testing::Test {
protected:
    RecorreVentanas()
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
    ~RecorreVentanas() override
    {
        vigia.stop();
        cierraSesionAdmin(main);
    }

    // Opens the window (in a mode) as the main window does; nullptr, and the name noted, when it
    // could not load on the demo campus (and said why).
    // A window of its own outside the work area opens too; suelta() answers it.
    QMdiSubWindow* abre(const QString& nombre, const QString& modo = {})
    {
        QMdiSubWindow* ventana = modo.isEmpty() ? main.registry().open(nombre) : main.registry().open(nombre, modo);
        procesaEventos();
        if (ventana || suelta(nombre))
            ++abiertas;
        else
            sinAbrir << nombre;
        return ventana;
    }
    // The open window of its own of that name; nullptr for the windows of the work area.
    QWidget* suelta(const QString& nombre)
    {
        return main.registry().isTopLevel(nombre) ? main.registry().widget(nombre) : nullptr;
    }

    // Takes the user's steps that show the panel, then fits the window to the work area as the main
    // window does; answers the window's name, in its mode and with the panel.
    QString muestraPanel(QMdiSubWindow* ventana, const QString& nombre, const QString& modo, const PanelDeVentana* panel)
    {
        QString donde = modo.isEmpty() ? nombre : nombre + QLatin1Char(' ') + modo;
        if (!panel)
            return donde;
        panel->abre(ventana->widget());
        procesaEventos();
        main.registry().fitToArea(ventana);
        procesaEventos();
        return donde + QStringLiteral(" +") + QLatin1String(panel->panel);
    }

    // Most windows of the registry open on the demo campus; none opened a box of its own.
    void revisaElRecorrido() const
    {
        EXPECT_EQ(modales, QStringList()) << "boxes opened outside the dialogs seam";
        EXPECT_GT(abiertas, WindowRegistry::knownWindows().size() * 3 / 4)
                << sinAbrir.join(QLatin1Char(' ')).toStdString();
    }

    test::TestDatabase db;
    Respuestas cajas;  // these tests look at the windows only
    Form_main main;
    QTimer vigia;
    QStringList modales;
    QStringList sinAbrir;
    int abiertas = 0;
};

}  // namespace kalmeo::shell
