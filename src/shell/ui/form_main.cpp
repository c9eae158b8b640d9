/*
 * Builds the main window's menus, toolbars and work area, and turns a menu choice into an open
 * window. A choice goes to runCommand, which runs the command installed under that name or else
 * falls back on the menu tree and the campus table to pick a window for the registry to open. The
 * registry and this class share menuLock_, whose change callback enables or disables the listed
 * menus and toolbars. Actions, menus and commands are kept by name, so the names in the tree tie
 * these parts together.
 */
#include "shell/ui/form_main.h"

#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/ventanas.h"

#include "common/login_state.h"
#include "menu/menu_tree.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "shell/ui/frame_helpers.h"
#include "shell/ui/icono.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

namespace kalmeo::shell {

namespace {

// What HabilitaMenus switches; configuracion, fnza and Toolbar5 keep their state.
const char* const kLockedMenus[] = {"man_tab", "Proc", "informes", "Hrm"};
const char* const kLockedToolbars[] = {"Toolbar2", "Toolbar3", "Toolbar4"};
const char* const kToolbars[] = {"Toolbar2", "Toolbar3", "Toolbar4", "Toolbar5"};

}  // namespace

Form_main::Form_main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_main"));
    setWindowTitle(QStringLiteral("Kalmeo"));
    setWindowIcon(iconoPrograma());
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // A window that cannot fit the work area can still be scrolled to whole.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // The registry is given the area and the lock by pointer, so the area must be created before
    // it.
    registry_ = new WindowRegistry(mdiArea_, &menuLock_, this);
    registerProgramWindows(*registry_);
    // Areas open each other's windows by name through this registry.
    previousOpener_ = common::setWindowOpener(registry_);
    menuLock_.setOnChange([this](bool enabled) { applyMenusEnabled(enabled); });
    buildMenus();
    buildToolbars();
    setUpLifecycle();
    // Ctrl+F4 closes the window in front, also while a window keeps the menus off.
    auto* closeWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeWindow->setObjectName(QStringLiteral("cerrarVentana"));
    // A maximised window's own menu in the menu bar holds the same keys: either way it closes.
    const auto closeActive = [this] {
        if (QMdiSubWindow* window = mdiArea_->activeSubWindow())
            window->close();
    };
    connect(closeWindow, &QShortcut::activated, this, closeActive);
    // With two shortcuts on the same keys Qt sends activatedAmbiguously instead of activated, so
    // both signals are needed.
    connect(closeWindow, &QShortcut::activatedAmbiguously, this, closeActive);
    resize(1024, 720);
}

Form_main::~Form_main()
{
    tearDownLifecycle();
    // A lock still up gives back what it took from this window while the window is whole.
    qDeleteAll(findChildren<Form_bloqueo*>(Qt::FindDirectChildrenOnly));
    // The child windows outlive this body; without the registry they no longer reach the lock.
    menuLock_.setOnChange({});
    // Puts the earlier opener back only if this window's registry is still the current one;
    // another set since then stays.
    if (common::windowOpener() == registry_)
        common::setWindowOpener(previousOpener_);
    // Deleted here rather than left to the parent, so it goes while menuLock_, to which it was
    // given a pointer, still exists.
    delete registry_;
    registry_ = nullptr;
}

void Form_main::buildMenus()
{
    const auto& tree = menu::menuTree();
    for (const menu::MenuItem& item : tree) {
        // A parent must come before its children in the tree, since its menu is looked up among
        // those already made. A negative parent means the menu bar, and such an item must be a
        // submenu: the other two branches add to the parent menu.
        QMenu* parentMenu = item.parent < 0 ? nullptr : menus_.value(tree[item.parent].name);
        QAction* action = nullptr;
        if (item.separator) {
            action = parentMenu->addSeparator();
        } else if (item.submenu) {
            auto* menu = new QMenu(item.caption, this);
            menu->setObjectName(item.name);
            menus_.insert(item.name, menu);
            action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
            // An item that has both a submenu and a command runs it as the submenu opens.
            if (item.click) {
                const QString name = item.name;
                connect(menu, &QMenu::aboutToShow, this, [this, name] { runCommand(name); });
            }
        } else {
            action = parentMenu->addAction(item.caption);
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
        action->setObjectName(item.name);
        if (item.off)
            action->setEnabled(false);
        // Submenus are stored too, under their own name; AplicaPrivilegios and applyMenusEnabled
        // reach whole menus through this entry.
        actions_.insert(item.name, action);
    }
}

void Form_main::buildToolbars()
{
    for (const char* name : kToolbars) {
        auto* bar = addToolBar(QString::fromLatin1(name));
        bar->setObjectName(QString::fromLatin1(name));
    }
}

QToolBar* Form_main::toolbar(const QString& name) const
{
    // Direct children only, so a toolbar of the same name inside a child window is not taken for
    // one of these. Null when there is none.
    return findChild<QToolBar*>(name, Qt::FindDirectChildrenOnly);
}

void Form_main::AplicaPrivilegios(const QString& privilegios)
{
    AplicaPrivilegios(privilegios, common::loginState().AccesoFinanzas);
}

void Form_main::AplicaPrivilegios(const QString& privilegios, bool accesoFinanzas)
{
    const auto& tree = menu::menuTree();
    // One decision for each tree item, in the same order, so one index serves both. Keep leaves
    // the action's visibility as it was before the call.
    const auto decisions = menu::privilegeVisibility(tree, privilegios, accesoFinanzas);
    for (size_t i = 0; i < tree.size(); ++i) {
        if (decisions[i] == menu::Visibility::Keep)
            continue;
        if (QAction* action = actions_.value(tree[i].name))
            action->setVisible(decisions[i] == menu::Visibility::Show);
    }
}

void Form_main::HabilitaMenus(bool enabled, const void* owner)
{
    menuLock_.HabilitaMenus(enabled, owner);
}

void Form_main::applyMenusEnabled(bool enabled)
{
    for (const char* name : kLockedMenus)
        if (QAction* action = actions_.value(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    for (const char* name : kLockedToolbars)
        if (QToolBar* bar = toolbar(QString::fromLatin1(name)))
            bar->setEnabled(enabled);
}

void Form_main::setCommand(const QString& name, std::function<void()> command)
{
    // A second command under the same name replaces the first.
    commands_.insert(name, std::move(command));
}

void Form_main::setCampusCodeReader(std::function<QString(menu::CampusCodeRead)> reader)
{
    campusCodeReader_ = std::move(reader);
}

void Form_main::runCommand(const QString& name)
{
    // The signal goes out before the lookup, so listeners also hear of names that then do nothing.
    // An installed command replaces the default whole: neither the mode nor the menus-off flag of
    // the tree is applied for it.
    emit commandRequested(name);
    if (const auto command = commands_.constFind(name); command != commands_.constEnd()) {
        (*command)();
        return;
    }
    runDefaultCommand(name);
}

void Form_main::runDefaultCommand(const QString& name)
{
    // A name may be in the tree, in the campus table or in both; in neither, nothing happens. An
    // item marked None or Own stops here even if the campus table has it.
    const menu::MenuItem* item = menu::findMenuItem(name);
    const menu::CampusDispatch* dispatch = menu::findCampusDispatch(name);
    if (item && (item->command == menu::Command::None || item->command == menu::Command::Own))
        return;
    if (!item && !dispatch)
        return;

    // The mode is set before the window opens: the window reads it as it loads.
    const bool menusOff = (item && item->menusOff) || (dispatch && dispatch->menusOff);
    if (item && !item->modeGlobal.isEmpty())
        if (QString* slot = menu::modos().slot(item->modeGlobal))
            *slot = item->modeValue;

    QString window = item ? item->window : QString();
    if (dispatch) {
        // The campus table wins over the item's own window. With no reader installed the code is
        // empty, and chooseCampusWindow decides what that gives.
        const QString code = campusCodeReader_ ? campusCodeReader_(dispatch->read) : QString();
        const menu::DispatchChoice choice = menu::chooseCampusWindow(name, code);
        if (choice.window.isEmpty()) {
            platform::msgBox(choice.message, platform::Icon::Information);
            return;
        }
        window = choice.window;
    }
    registry_->open(window, OpenOptions{std::nullopt, menusOff});
}

void Form_main::runFrameHelper(const QString& helper)
{
    const FrameHelper* entry = findFrameHelper(helper);
    if (!entry)
        return;
    QMdiSubWindow* window = registry_->load(entry->window);
    hideFrames(window ? window->widget() : nullptr, entry->frames);
}

// Each of these hands its own name to runFrameHelper as the key, and a name with no entry does
// nothing.
void Form_main::HideFRame() { runFrameHelper(QStringLiteral("HideFRame")); }
void Form_main::Hideframe3() { runFrameHelper(QStringLiteral("Hideframe3")); }
void Form_main::Hideframe2() { runFrameHelper(QStringLiteral("Hideframe2")); }
void Form_main::hideframesectores() { runFrameHelper(QStringLiteral("hideframesectores")); }
void Form_main::hideframeimpresion() { runFrameHelper(QStringLiteral("hideframeimpresion")); }
void Form_main::hideframeimpresion2() { runFrameHelper(QStringLiteral("hideframeimpresion2")); }
void Form_main::hideframeimpresion3() { runFrameHelper(QStringLiteral("hideframeimpresion3")); }
void Form_main::hideframeimpresion4() { runFrameHelper(QStringLiteral("hideframeimpresion4")); }
void Form_main::hideframeimpresion5() { runFrameHelper(QStringLiteral("hideframeimpresion5")); }
void Form_main::HideFRameProcCursos() { runFrameHelper(QStringLiteral("HideFRameProcCursos")); }

}  // namespace kalmeo::shell
