#pragma once
// The demo campus with its administrator logged in, for the tests that open every window of the
// registry one after another and look at each: a box a window opens outside the dialogs seam is
// closed at once and named, and a window the demo campus cannot load is noted. The windows that list
// the workstation's folders and files (the working folder, the "C:" drive) list a folder of the
// walk's own, the same wherever the tests run.

#include "common/login_state.h"
#include "menu/menu_tree.h"
#include "shell/ui/sesion_admin.h"
#include "shell/ui/window_registry.h"
#include "testkit/env_scope.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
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
        // The bill annulment's question, under the bills found.
        {"Form_letras_estado", "", "frm_estado", [](QWidget* w) { muestraPanel(w, "frm_estado"); }},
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

// A folder as a workstation's holds: folders, one of a long name, and more files than a list shows.
inline QString carpetaDeTrabajo(const QTemporaryDir& carpeta)
{
    QDir d(carpeta.path());
    for (const char* sub : {"Alumnos", "Informes de notas del primer semestre", "Respaldos"})
        d.mkdir(QString::fromLatin1(sub));
    for (int i = 1; i <= 24; ++i) {
        QFile archivo(d.filePath(QStringLiteral("planilla_%1.xlsx").arg(i, 2, 10, QLatin1Char('0'))));
        if (archivo.open(QIODevice::WriteOnly))
            archivo.close();
    }
    return carpeta.path();
}

class RecorreVentanas : public ::testing::Test {
protected:
    RecorreVentanas()
    {
        QDir::setCurrent(carpeta_.path());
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
        QDir::setCurrent(previa_);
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

    // Takes the user's steps that show the panel, then (after `mostrado`, which sees the panel as the
    // steps left it) fits the window to the work area as the main window does; answers the window's
    // name, in its mode and with the panel.
    QString muestraPanel(QMdiSubWindow* ventana, const QString& nombre, const QString& modo, const PanelDeVentana* panel,
                         const std::function<void()>& mostrado = {})
    {
        QString donde = modo.isEmpty() ? nombre : nombre + QLatin1Char(' ') + modo;
        if (!panel)
            return donde;
        panel->abre(ventana->widget());
        procesaEventos();
        if (mostrado)
            mostrado();
        main.registry().fitToArea(ventana);
        procesaEventos();
        return donde + QStringLiteral(" +") + QLatin1String(panel->panel);
    }

    // A window the walk opened, in a mode and with a panel shown or not.
    struct Abierta {
        QString ventana;             // its name in the registry
        QString donde;               // the name, the mode and the panel, as the findings name it
        QMdiSubWindow* marco;        // its frame in the work area; nullptr for a window of its own
        QWidget* contenido;          // what the window shows (the window itself when of its own)
        const PanelDeVentana* panel;
    };

    // Opens every window of the registry in every mode it opens in, then again with each panel the
    // user's steps show (`antes` sees the window before the steps, `mostrado` the panel before its
    // window is fitted to the work area), hands each to `mira` and closes it. A window of its own is
    // looked at as it opens.
    void recorreTodas(const std::function<void(const Abierta&)>& mira,
                      const std::function<void(const Abierta&)>& mostrado = {},
                      const std::function<void(const Abierta&)>& antes = {})
    {
        auto una = [&](const QString& nombre, const QString& modo, const PanelDeVentana* panel) {
            if (QMdiSubWindow* ventana = abre(nombre, modo)) {
                QString donde = modo.isEmpty() ? nombre : nombre + QLatin1Char(' ') + modo;
                if (panel)
                    donde += QStringLiteral(" +") + QLatin1String(panel->panel);
                const Abierta a{nombre, donde, ventana, ventana->widget(), panel};
                if (panel && antes)
                    antes(a);
                muestraPanel(ventana, nombre, modo, panel, [&] {
                    if (mostrado)
                        mostrado(a);
                });
                mira(a);
            } else if (QWidget* propia = suelta(nombre)) {
                mira({nombre, nombre, nullptr, propia, nullptr});
            }
            cierraLasVentanas(main);
        };
        for (const VentanaEnModo& v : ventanasEnSusModos(main.registry()))
            una(v.nombre, v.modo, nullptr);
        for (const PanelDeVentana& p : panelesDeVentanas())
            una(QString::fromLatin1(p.ventana), QString::fromLatin1(p.modo), &p);
    }

    // What a walk found, by window and control, against the list of those not mended yet: a new
    // finding fails, and so does a listed one no longer found (mended, it leaves the list).
    static void comparaConPendientes(const QMap<QString, QStringList>& hallados, const QSet<QString>& pendientes,
                                     const char* que)
    {
        QStringList nuevos, mendados;
        for (auto it = hallados.cbegin(); it != hallados.cend(); ++it)
            if (!pendientes.contains(it.key()))
                nuevos << it.key() + QStringLiteral(" — ") + it.value().join(QStringLiteral(" | "));
        for (const QString& clave : pendientes)
            if (!hallados.contains(clave))
                mendados << clave;
        mendados.sort();
        EXPECT_TRUE(nuevos.isEmpty()) << que << ":\n" << nuevos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(mendados.isEmpty()) << "no longer found, take them off the list:\n"
                                        << mendados.join(QLatin1Char('\n')).toStdString();
    }

    // Notes a finding of the window's control, once.
    static void anota(QMap<QString, QStringList>& hallados, const QString& ventana, const QString& control,
                      const QString& detalle)
    {
        QStringList& lista = hallados[ventana + QLatin1Char(' ') + control];
        if (!lista.contains(detalle))
            lista << detalle;
    }

    // With the variable naming a file, every finding goes there, one line each.
    static void escribeHallados(const QMap<QString, QStringList>& hallados, const char* variable)
    {
        QFile todos(qEnvironmentVariable(variable));
        if (todos.fileName().isEmpty() || !todos.open(QIODevice::WriteOnly))
            return;
        for (auto it = hallados.cbegin(); it != hallados.cend(); ++it)
            todos.write((it.key() + QStringLiteral(" — ") + it.value().join(QStringLiteral(" | ")) + QLatin1Char('\n')).toUtf8());
    }

    // Most windows of the registry open on the demo campus; none opened a box of its own.
    void revisaElRecorrido() const
    {
        EXPECT_EQ(modales, QStringList()) << "boxes opened outside the dialogs seam";
        EXPECT_GT(abiertas, WindowRegistry::knownWindows().size() * 3 / 4)
                << sinAbrir.join(QLatin1Char(' ')).toStdString();
    }

    const QString previa_ = QDir::currentPath();
    QTemporaryDir carpeta_;
    test::EnvScope unidadC_{"KALMEO_UNIDAD_C", carpetaDeTrabajo(carpeta_)};
    test::TestDatabase db;
    Respuestas cajas;  // these tests look at the windows only
    Form_main main;
    QTimer vigia;
    QStringList modales;
    QStringList sinAbrir;
    int abiertas = 0;
};

}  // namespace kalmeo::shell
