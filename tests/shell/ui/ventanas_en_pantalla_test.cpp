// Every window the main window opens, on the workstation's screen (1366 by 768): it opens within the
// work area, and its buttons lie inside it, also once a panel that grows the window is open and
// with the window maximised. What does not fit scrolls inside the window. Every box, dialog, window
// of its own and panel it opens lies within the screen the user has.

#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/recorre_ventanas.h"
#include "shell/ui/window_registry.h"
#include "testkit/fuera_de_pantalla.h"
#include "testkit/test_database.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

// The boxes, dialogs, windows of their own and panels that open partly outside the screen, not
// mended yet, by window and what opened. One mended must leave the list.
const QSet<QString>& fueraPendientes()
{
    static const QSet<QString> lista = {};
    return lista;
}

// The buttons of the window that the user cannot reach inside `trabajo` (global coordinates).
QStringList botonesFuera(QWidget* ventana, const QRect& trabajo)
{
    QStringList fuera;
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->width() == 0 || seDesplaza(b, ventana))
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!trabajo.contains(r))
            fuera << QStringLiteral("%1 «%2» en %3,%4 %5x%6")
                         .arg(b->objectName(), b->text())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
    }
    return fuera;
}

// The boxes and buttons of the window squeezed below what they need to show their text.
QStringList aplastados(QWidget* ventana)
{
    QStringList lista;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        const bool caja = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        auto* boton = qobject_cast<QAbstractButton*>(w);
        if ((!caja && !boton) || !w->isVisible() || seDesplaza(w, ventana))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;  // an editable list's own box
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;  // Qt's own parts of a control
        // A box a few pixels short still shows its text; one crushed to half does not. A button is
        // as wide as its text, or its indicator and text.
        const QSize necesita = w->minimumSizeHint();
        const bool bajo = w->height() < necesita.height() - 4;
        int ancho = necesita.width();
        if (qobject_cast<QPushButton*>(w))
            ancho = w->fontMetrics().horizontalAdvance(boton->text().remove(QLatin1Char('&'))) + 8;
        const bool angosto = boton && !boton->text().isEmpty() && w->width() < ancho - 1;
        if (bajo || angosto)
            lista << QStringLiteral("%1 «%2» %3x%4 de %5x%6")
                         .arg(w->objectName(), boton ? boton->text() : QString())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(necesita.width())
                         .arg(necesita.height());
    }
    return lista;
}

// The work area in global coordinates.
QRect trabajoDe(QMdiArea* area)
{
    return {area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()};
}

class VentanasEnPantalla : public RecorreVentanas {
protected:
    // A window of its own beside the main window: within the screen, its buttons inside it, and
    // maximised it takes the screen and no more.
    void revisaSuelta(const QString& nombre, QWidget* ventana)
    {
        const QRect pantalla = ventana->screen()->availableGeometry();
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            ventana->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/%1_suelta.png").arg(nombre));
        EXPECT_TRUE(pantalla.contains(ventana->frameGeometry()))
            << "window " << ventana->frameGeometry().width() << "x" << ventana->frameGeometry().height() << " at "
            << ventana->frameGeometry().x() << "," << ventana->frameGeometry().y() << " on a screen of "
            << pantalla.width() << "x" << pantalla.height();
        EXPECT_EQ(botonesFuera(ventana, pantalla), QStringList());
        EXPECT_EQ(aplastados(ventana), QStringList()) << "boxes and buttons squeezed below what they show";
        ventana->showMaximized();
        procesaEventos();
        EXPECT_LE(ventana->width(), pantalla.width());
        EXPECT_LE(ventana->height(), pantalla.height());
        EXPECT_EQ(botonesFuera(ventana, pantalla), QStringList()) << "maximised";
        cierraLasVentanas(main);
    }

    // Opens the window (in a mode), runs what grows it, and checks it against the work area.
    void revisa(const QString& nombre, const QString& modo = {}, const std::function<void(QWidget*)>& crece = {})
    {
        SCOPED_TRACE((nombre + QLatin1Char(' ') + modo).toStdString());
        QMdiSubWindow* ventana = abre(nombre, modo);
        if (QWidget* propia = suelta(nombre))
            return revisaSuelta(nombre, propia);
        if (!ventana)
            return;
        if (qEnvironmentVariableIsSet("KALMEO_TAMANOS"))
            qInfo("%s %s: %dx%d (mínimo %dx%d)", qPrintable(nombre), qPrintable(modo), ventana->width(), ventana->height(),
                  ventana->minimumSizeHint().width(), ventana->minimumSizeHint().height());
        if (crece) {
            crece(ventana->widget());
            procesaEventos();
            main.registry().fitToArea(ventana);
            procesaEventos();
        }
        const QRect area = main.mdiArea()->viewport()->rect();
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS") && (crece || !area.contains(ventana->geometry())))
            main.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/%1_%2.png").arg(nombre, modo));
        EXPECT_TRUE(area.contains(ventana->geometry()))
            << "window " << ventana->width() << "x" << ventana->height() << " at " << ventana->x() << ","
            << ventana->y() << " in a work area of " << area.width() << "x" << area.height();
        EXPECT_EQ(botonesFuera(ventana, trabajoDe(main.mdiArea())), QStringList());
        EXPECT_EQ(aplastados(ventana->widget()), QStringList()) << "boxes and buttons squeezed below what they show";
        // Maximised, it takes the work area and no more.
        ventana->showMaximized();
        procesaEventos();
        EXPECT_LE(ventana->width(), area.width());
        EXPECT_LE(ventana->height(), area.height());
        EXPECT_EQ(botonesFuera(ventana, trabajoDe(main.mdiArea())), QStringList()) << "maximised";
        cierraLasVentanas(main);
    }
};

TEST_F(VentanasEnPantalla, EveryWindowFitsTheWorkAreaWithItsButtonsInside)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(pantalla.size(), QSize(1366, 768));
    ASSERT_LE(main.frameGeometry().height(), 768);
    for (const QString& nombre : WindowRegistry::knownWindows())
        revisa(nombre);

    // The panels that grow a window as the user goes on.
    for (const PanelDeVentana& p : panelesDeVentanas())
        revisa(QString::fromLatin1(p.ventana), QString::fromLatin1(p.modo), p.abre);
    revisaElRecorrido();
}

// Every window in every mode, and with the panels the user's steps show: what it opens as it opens
// (the boxes of the dialogs seam shown as the program shows them, its own dialogs and windows) lies
// within the screen's available part, and a panel the steps show lies within the work area where it
// opens, before anything moves the window back inside, also when the user had left the window at
// the bottom of the work area.
TEST_F(VentanasEnPantalla, EveryBoxDialogAndPanelOpensOnTheScreen)
{
    concedeTodasLasEntradas();
    cajas.muestra = true;
    test::VigiaPantalla vigia;
    QMap<QString, QStringList> hallados;
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    recorreTodas(
            [&](const Abierta& a) {
                for (const test::Recorte& r : vigia.fuera())
                    anota(hallados, a.ventana, r.control, a.donde + QStringLiteral(": ") + r.detalle);
            },
            [&](const Abierta& a) {
                QWidget* panel = a.contenido->findChild<QWidget*>(QLatin1String(a.panel->panel));
                if (!panel || !panel->isVisible() || seDesplaza(panel, a.contenido))
                    return;
                const QRect lugar(panel->mapToGlobal(QPoint(0, 0)), panel->size());
                const QRect trabajo = trabajoDe(main.mdiArea()) & pantalla;
                if (!trabajo.contains(lugar))
                    anota(hallados, a.ventana, QString::fromLatin1(a.panel->panel),
                          QStringLiteral("%1: panel %2 in a work area of %3")
                                  .arg(a.donde, test::DondeEsta(lugar), test::DondeEsta(trabajo)));
            },
            [&](const Abierta& a) {
                const QRect area = main.mdiArea()->viewport()->rect();
                a.marco->move(a.marco->x(), std::max(0, area.height() - a.marco->height()));
                procesaEventos();
            });
    escribeHallados(hallados, "KALMEO_FUERA");
    comparaConPendientes(hallados, fueraPendientes(), "opened partly outside the screen");
    revisaElRecorrido();
}

// The grade-entry window, opened from its menu (which turns the menus off) and maximised: its close
// button and "Cerrar Asignatura" within the screen, and Ctrl+F4 closes it.
TEST_F(VentanasEnPantalla, GradeEntryMaximisedKeepsItsButtonsAndCtrlF4ClosesIt)
{
    main.menuAction(QStringLiteral("proc_7"))->trigger();
    procesaEventos();
    QMdiSubWindow* ventana = main.registry().find(QStringLiteral("Form_Notas"));
    ASSERT_NE(ventana, nullptr);
    EXPECT_FALSE(main.menuAction(QStringLiteral("Proc"))->isEnabled());
    ventana->showMaximized();
    procesaEventos();
    auto* cerrar = ventana->widget()->findChild<QPushButton*>(QStringLiteral("cerrar_asignatura"));
    ASSERT_NE(cerrar, nullptr);
    cerrar->show();
    procesaEventos();
    EXPECT_EQ(botonesFuera(ventana, trabajoDe(main.mdiArea())), QStringList());
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size())));
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        main.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/notas_maximizada.png");

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana->widget(), Qt::Key_F4,
                    Qt::ControlModifier);
    procesaEventos();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.registry().find(QStringLiteral("Form_Notas")), nullptr);
    EXPECT_TRUE(main.menuAction(QStringLiteral("Proc"))->isEnabled());
}

}  // namespace
}  // namespace kalmeo::shell
