#pragma once
// The one registry of the windows the main window opens. Every window lives inside the main
// window's MDI area, modeless, once (opening it again brings it to the front), except the windows
// created anew at each use and the top-level windows, each once on its own outside the area. A window is built by the factory registered under its name; a known
// window that nobody has built yet opens as a placeholder under its caption, so every command
// works from the first day. Every window carries the program's icon.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "common/ui/placeholder_window.h"
#include "common/ui/window_opener.h"

class QMdiArea;
class QMdiSubWindow;

namespace kalmeo::menu {
class MenuLock;
}

namespace kalmeo::shell {

using common::OpenContext;
using common::OpenOptions;
using common::WindowFactory;

class WindowRegistry : public QObject, public common::WindowOpener {
    Q_OBJECT
public:
    WindowRegistry(QMdiArea* area, menu::MenuLock* lock, QObject* parent = nullptr);
    // The top-level windows still open close with the main window.
    ~WindowRegistry() override;

    // Every window the main window can open, by name.
    static const QStringList& knownWindows();
    static bool isKnown(const QString& name);
    // The lateness register gives one more copy at each use.
    static bool createdAnew(const QString& name);

    // Replaces the placeholder of that window; the name becomes known if it was not.
    void registerWindow(const QString& name, WindowFactory factory) override;
    void registerTopLevelWindow(const QString& name, WindowFactory factory) override;
    bool isTopLevel(const QString& name) const { return topLevelNames_.contains(name); }
    QWidget* openWindow(const QString& name, const OpenOptions& options = {}) override;
    QWidget* findWindow(const QString& name) const override { return widget(name); }
    void registerToolWindow(const common::ToolWindow& tool) override { tools_.append(tool); }
    // The windows offered in "Herramientas", in the order the areas registered them.
    const QList<common::ToolWindow>& toolWindows() const { return tools_; }
    bool hasFactory(const QString& name) const { return factories_.contains(name); }

    // Opens and shows the window, creating it when it is not open (or always, for the windows
    // created anew). nullptr for a name the registry does not know, and for a top-level window
    // (which openWindow answers).
    QMdiSubWindow* open(const QString& name, const OpenOptions& options = {});
    QMdiSubWindow* open(const QString& name, const QString& mode, bool menusOff = false);
    // The open window, created without showing it when it is not open yet.
    QMdiSubWindow* load(const QString& name);
    // A window larger than the work area is brought within it, down to the least its controls
    // take, and placed inside it; the area scrolls to whatever still does not fit. Windows opened
    // here are fitted when they first show; a caller that sizes one afterwards fits it again.
    void fitToArea(QMdiSubWindow* window) const;

    // The open window of that name (the newest, for windows created anew); nullptr when none.
    QMdiSubWindow* find(const QString& name) const;
    QWidget* widget(const QString& name) const;
    QList<QMdiSubWindow*> instances(const QString& name) const;

    QMdiArea* area() const { return area_; }

signals:
    void windowCreated(const QString& name, QMdiSubWindow* window);

private:
    // A window narrower than its title grows until the title shows whole.
    void widenToTitle(QMdiSubWindow* window) const;

    QMdiSubWindow* create(const QString& name, const QString& mode);
    QWidget* openTopLevel(const QString& name, const OpenOptions& options);
    QString modeFor(const QString& name, const OpenOptions& options) const;
    QString captionFor(const QString& name, const QString& mode) const;

    QMdiArea* area_;
    menu::MenuLock* lock_;
    QHash<QString, WindowFactory> factories_;
    QList<common::ToolWindow> tools_;
    QHash<QString, QList<QPointer<QMdiSubWindow>>> open_;
    QSet<QString> topLevelNames_;
    QHash<QString, QPointer<QWidget>> topLevel_;
};

// The stand-in for a window that is not built yet lives with the window opener, so that an area can
// show it for a layout it has not built.
using common::PlaceholderWindow;

}  // namespace kalmeo::shell
