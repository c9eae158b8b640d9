#include "menu/modos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/icono.h"
#include "shell/ui/window_registry.h"
#include "testkit/scripted_dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeAndFlush(QMdiSubWindow* window)
{
    window->close();
    flushDeletes();
}

// A window that remembers the mode it was created with.
class ModeWindow : public QWidget {
public:
    explicit ModeWindow(const OpenContext& context) : mode(context.mode) {}
    QString mode;
};

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest()
    {
        menu::modos() = menu::Modos{};
        main.show();
    }
    ~RegistryTest() override { menu::modos() = menu::Modos{}; }

    test::ScriptedDialogs dialogs;
    Form_main main;
    WindowRegistry& registry = main.registry();
    int created = 0;

    // A window the program knows and no area builds yet, or empty when every one is built.
    QString sinConstruir() const
    {
        for (const QString& name : WindowRegistry::knownWindows())
            if (!registry.hasFactory(name) && !registry.isTopLevel(name))
                return name;
        return {};
    }

    void registerModeWindow(const QString& name)
    {
        registry.registerWindow(name, [this](const OpenContext& context) {
            ++created;
            return new ModeWindow(context);
        });
    }
};

TEST_F(RegistryTest, AWindowExistsOnceAndComesToTheFront)
{
    registerModeWindow("Form_Talleres");
    QMdiSubWindow* first = registry.open("Form_Talleres");
    QMdiSubWindow* other = registry.open("Form_Ficha_Alu");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), other);

    QMdiSubWindow* again = registry.open("Form_Talleres");
    EXPECT_EQ(again, first);
    EXPECT_EQ(registry.instances("Form_Talleres").size(), 1);
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), first);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(first->parentWidget()->parentWidget(), main.mdiArea()) << "child of the MDI area's viewport";
}

TEST_F(RegistryTest, TheLatenessRegisterIsCreatedAnewAtEachUse)
{
    registerModeWindow("Form_asistencia2");  // the real register needs a campus database
    QMdiSubWindow* first = registry.open("Form_asistencia2");
    QMdiSubWindow* second = registry.open("Form_asistencia2");
    EXPECT_NE(first, second);
    EXPECT_EQ(registry.instances("Form_asistencia2").size(), 2);
    closeAndFlush(first);
    EXPECT_EQ(registry.instances("Form_asistencia2").size(), 1);
    EXPECT_EQ(registry.find("Form_asistencia2"), second);
}

TEST_F(RegistryTest, AWindowNotBuiltYetOpensAsAPlaceholderThatSaysSoUnderItsCaption)
{
    const QString nombre = sinConstruir();
    if (!nombre.isEmpty()) {
        QMdiSubWindow* window = registry.open(nombre);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->windowTitle().isEmpty());
        EXPECT_EQ(window->widget()->objectName(), nombre);
        EXPECT_NE(qobject_cast<PlaceholderWindow*>(window->widget()), nullptr);
        EXPECT_EQ(main.findChild<QWidget*>(nombre), window->widget());
        EXPECT_TRUE(window->isVisible());
        QStringList textos;
        for (QLabel* label : window->widget()->findChildren<QLabel*>())
            textos << label->text();
        EXPECT_EQ(textos, QStringList({window->windowTitle(),
                                       "Esta ventana aún no está disponible en esta versión de Kalmeo."}));
    }

    // In a mode, under the caption of what the window shows in it.
    registerModeWindow("Form_InformesFnza");
    EXPECT_EQ(registry.open("Form_InformesFnza", "libroboletas")->windowTitle(), "Libro de Boletas");
}

TEST_F(RegistryTest, ChildWindowsCarryTheProgramsIcon)
{
    const QImage icono = iconoPrograma().pixmap(16, 16).toImage();
    ASSERT_FALSE(icono.isNull());
    registerModeWindow("Form_Talleres");
    for (const char* nombre : {"Form_Ficha_Alu", "Form_Talleres"}) {
        QMdiSubWindow* window = registry.open(nombre);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowIcon().pixmap(16, 16).toImage(), icono) << nombre;
    }
    EXPECT_EQ(main.windowIcon().pixmap(16, 16).toImage(), icono);
}

TEST_F(RegistryTest, UnknownNamesOpenNothing)
{
    EXPECT_EQ(registry.open("Form_que_no_existe"), nullptr);
    EXPECT_EQ(registry.open("form_vacantes"), nullptr) << "names compare with their case";
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
}

TEST_F(RegistryTest, TheModeIsReadOnceWhenTheWindowIsCreated)
{
    registerModeWindow("Form_man_tab");
    auto mode = [&] { return static_cast<ModeWindow*>(registry.widget("Form_man_tab"))->mode; };

    QMdiSubWindow* window = registry.open("Form_man_tab", "com");
    EXPECT_EQ(mode(), "com");
    EXPECT_EQ(menu::modos().ModoFormulario, "com");

    // Already open: not created again, so the new mode is kept for later but not read now.
    EXPECT_EQ(registry.open("Form_man_tab", "sal"), window);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(mode(), "com");
    EXPECT_EQ(menu::modos().ModoFormulario, "sal");

    // Closed and opened without a mode, it reads the global's last value.
    closeAndFlush(window);
    registry.open("Form_man_tab");
    EXPECT_EQ(created, 2);
    EXPECT_EQ(mode(), "sal");
}

TEST_F(RegistryTest, AFactoryReplacesThePlaceholder)
{
    registerModeWindow("Form_Talleres");
    QMdiSubWindow* window = registry.open("Form_Talleres");
    EXPECT_NE(dynamic_cast<ModeWindow*>(window->widget()), nullptr);
    // A window that sets no caption of its own gets the one it is known by.
    EXPECT_EQ(window->windowTitle(), "Mantención de Talleres");
}

TEST_F(RegistryTest, MenusStayOffUntilTheWindowThatTurnedThemOffCloses)
{
    registerModeWindow("FormDecProm");  // the real criteria editor needs a campus database
    QAction* proc = main.menuAction("Proc");
    QMdiSubWindow* decrees = registry.open("FormDecProm", OpenOptions{std::nullopt, true});
    EXPECT_FALSE(proc->isEnabled());

    // A small window that enables the menus as it closes must not bring them back.
    QMdiSubWindow* small = registry.open("Form_Alerta");
    main.HabilitaMenus(true, small);
    closeAndFlush(small);
    EXPECT_FALSE(proc->isEnabled());

    closeAndFlush(decrees);
    EXPECT_TRUE(proc->isEnabled());
}

TEST_F(RegistryTest, AWindowClosingItselfClosesItsFrameAndLetsTheMenusGo)
{
    registerModeWindow("Form_PromALu");  // the real promotion window needs a campus database
    QMdiSubWindow* window = registry.open("Form_PromALu", OpenOptions{std::nullopt, true});
    QPointer<QMdiSubWindow> frame = window;
    EXPECT_FALSE(main.menuLock().enabled());
    window->widget()->close();
    flushDeletes();
    flushDeletes();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(registry.find("Form_PromALu"), nullptr);
    EXPECT_TRUE(main.menuLock().enabled());
}

TEST_F(RegistryTest, TheTableMaintenanceWindowTurnsTheMenusOffByItself)
{
    QMdiSubWindow* window = registry.open("Form_man_tab", "mod");
    EXPECT_FALSE(main.menuAction("man_tab")->isEnabled());
    closeAndFlush(window);
    EXPECT_TRUE(main.menuAction("man_tab")->isEnabled());
}

TEST_F(RegistryTest, LoadCreatesTheWindowWithoutShowingIt)
{
    registerModeWindow("Form_proc_Cursos");  // the real enrolment window needs a campus database
    QMdiSubWindow* window = registry.load("Form_proc_Cursos");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(registry.load("Form_proc_Cursos"), window);
    EXPECT_EQ(registry.open("Form_proc_Cursos"), window);
    EXPECT_TRUE(window->isVisible());
}

// A top-level window stands outside the MDI area, owned by nobody, once: asked again it comes to
// the front; closed, the next request builds it again. It closes with the main window.
TEST_F(RegistryTest, ATopLevelWindowStandsOnItsOwnOnce)
{
    const QString nombre = QStringLiteral("Prueba_Ventana_Suelta");
    registry.registerTopLevelWindow(nombre, [this](const OpenContext&) {
        ++created;
        auto* w = new QWidget;
        w->resize(5000, 300);  // wider than any screen: brought within it
        return w;
    });
    ASSERT_TRUE(registry.isTopLevel(nombre));
    QPointer<QWidget> suelta = registry.openWindow(nombre);
    ASSERT_NE(suelta, nullptr);
    EXPECT_TRUE(suelta->isWindow());
    EXPECT_EQ(suelta->parentWidget(), nullptr);
    EXPECT_TRUE(suelta->isVisible());
    EXPECT_FALSE(suelta->windowIcon().isNull());
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    EXPECT_LE(suelta->width(), suelta->screen()->availableGeometry().width());
    EXPECT_EQ(registry.findWindow(nombre), suelta);

    QMdiSubWindow* otra = registry.open("Form_Ficha_Alu");
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(registry.open(nombre), nullptr) << "no frame of the area";
    EXPECT_EQ(registry.openWindow(nombre), suelta);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);

    suelta->close();
    flushDeletes();
    EXPECT_EQ(suelta, nullptr);
    EXPECT_EQ(registry.findWindow(nombre), nullptr);
    suelta = registry.openWindow(nombre);
    EXPECT_EQ(created, 2);

    // Registered again as a child window, it lives in the area.
    registry.registerWindow(nombre, [](const OpenContext&) { return new QWidget; });
    EXPECT_FALSE(registry.isTopLevel(nombre));
    {
        QMdiArea area;
        WindowRegistry otro(&area, nullptr);
        otro.registerTopLevelWindow(nombre, [](const OpenContext&) { return new QWidget; });
        suelta = otro.openWindow(nombre);
        ASSERT_NE(suelta, nullptr);
    }
    EXPECT_EQ(suelta, nullptr) << "closed with its main window";
}

}  // namespace
}  // namespace kalmeo::shell
