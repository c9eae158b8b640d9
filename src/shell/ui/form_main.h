#pragma once
// The main window: the menu tree, the toolbars and the MDI area that holds every other window.
// Menu items do not carry their own code; each one goes through runCommand, which runs the
// command installed for it or, until one is, opens the window the item names.

#include "menu/campus_dispatch.h"
#include "menu/privilegios.h"
#include "shell/ui/alert_poll.h"
#include "shell/ui/window_registry.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace kalmeo::shell {

class IdleCloser;

class Form_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Form_main(QWidget* parent = nullptr);
    ~Form_main() override;

    WindowRegistry& registry() { return *registry_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    menu::MenuLock& menuLock() { return menuLock_; }

    // The item's action (for submenus, the action of the submenu); nullptr for an unknown name.
    QAction* menuAction(const QString& name) const { return actions_.value(name); }
    QMenu* submenu(const QString& name) const { return menus_.value(name); }
    QToolBar* toolbar(const QString& name) const;

    // Shows and hides the menu items by the privilege string; reads the finance flag of the login.
    void AplicaPrivilegios(const QString& privilegios);
    void AplicaPrivilegios(const QString& privilegios, bool accesoFinanzas);
    // Greys or restores the menus man_tab, Proc, informes and Hrm and the toolbars Toolbar2 to
    // Toolbar4. A window passes itself as owner so that it only ever lifts its own hold.
    void HabilitaMenus(bool enabled, const void* owner = nullptr);

    // The one entry point of the menu items (and of the buttons, by their control names).
    void runCommand(const QString& name);
    // Installs the command of an item in place of the default one.
    void setCommand(const QString& name, std::function<void()> command);
    // Where the dispatching commands read the campus code; without one every command takes its
    // default window.
    void setCampusCodeReader(std::function<QString(menu::CampusCodeRead)> reader);

    // Hide every mode frame of their window, loading it unseen when it is not open yet.
    void HideFRame();
    void Hideframe3();
    void Hideframe2();
    void hideframesectores();
    void hideframeimpresion();
    void hideframeimpresion2();
    void hideframeimpresion3();
    void hideframeimpresion4();
    void hideframeimpresion5();
    void HideFRameProcCursos();

    // --- Lifecycle (form_main_lifecycle.cpp) ---
    // The load steps, once per process: the first accepted login runs them, so the login state
    // already holds the user and the year. An error leaves the window unloaded and reaches the
    // login; the next call runs them again.
    void cargar();
    bool cargado() const { return cargado_; }
    // lbl_nom_com_usu_ses; putting a text there first loads the window, as its first use.
    void setUserLabel(const QString& text);
    QLabel* userLabel();
    // What ends the program once the window has unloaded; tests put a recorder in its place.
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }
    // One tick of the 15-second poll; Timer1 calls it.
    void Timer1_Timer();
    AlertPoll& alertPoll() { return *alertPoll_; }
    QTimer* timer1() const { return Timer1_; }

signals:
    void commandRequested(const QString& name);

protected:
    // Every close (close box, exit button, the alert) waits until no operation is running, then
    // closes the scratch databases and the main connection and ends the program.
    void closeEvent(QCloseEvent* event) override;
    // Whether the user, asked, wants to quit with a window open that asks first (kPreguntaAlSalir);
    // true when none is open.
    bool confirmaSalida();

private:
    void setUpLifecycle();
    void tearDownLifecycle();
    void showVersionNotice();
    // The ninth alert tick: boxes left open are dismissed, as if cancelled, as soon as no
    // transaction is open, so that nothing keeps an unattended workstation running; the close then
    // happens at the first idle moment.
    void closeForAlert();
    void setShortcutToolTips();

    void buildMenus();
    void buildToolbars();
    void applyMenusEnabled(bool enabled);
    void runDefaultCommand(const QString& name);
    void runFrameHelper(const QString& helper);

    QMdiArea* mdiArea_ = nullptr;
    menu::MenuLock menuLock_;
    WindowRegistry* registry_ = nullptr;
    common::WindowOpener* previousOpener_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, std::function<void()>> commands_;
    std::function<QString(menu::CampusCodeRead)> campusCodeReader_;

    bool cargado_ = false;
    bool closing_ = false;  // the idle point came: this close is the real one
    bool porAlerta_ = false;  // the alert closes the program: nothing is asked
    QTimer* Timer1_ = nullptr;
    std::unique_ptr<AlertPoll> alertPoll_;
    IdleCloser* closer_ = nullptr;
    QTimer* dismissBoxes_ = nullptr;
    std::function<void()> endProgram_;
};

}  // namespace kalmeo::shell
