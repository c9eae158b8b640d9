#pragma once
// Opening the program's windows by name. Every area registers the factories of its own windows
// here, and opens another area's window by its name and a mode, never by including that area's
// headers. The main window installs the one implementation (its registry of MDI windows).

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kalmeo::common {

// What a window learns when it is created. `mode` is the value of the mode global the window reads
// (or the mode the opener gave); a window already open is not created again and reads nothing.
struct OpenContext {
    QString name;
    QString mode;
    QString caption;  // how the user knows the window (its caption, in its mode), for its messages
};

// A factory returns nullptr when its window could not load (after telling the user why).
using WindowFactory = std::function<QWidget*(const OpenContext&)>;

// A window that keeps the mode it was opened in until it closes sets this property of its own to
// that mode; asking for it in another mode while it is open is then told to the user.
inline constexpr const char* kModoAbierto = "kalmeoModoAbierto";

// A window whose work a quit would cut in half (a payment being made) sets this property of its own
// to true: closing the program while it is open asks first, naming the window by its caption.
inline constexpr const char* kPreguntaAlSalir = "kalmeoPreguntaAlSalir";

struct OpenOptions {
    std::optional<QString> mode;  // set the window's mode global to this first
    bool menusOff = false;        // the main menus stay off until this window closes
};

// A window that no menu item, button or command opens, offered in the main window's "Herramientas"
// menu under its caption, in a group of its area. Administrators see every entry; an entry with a
// privilege is also shown to the users it admits (then the menu shows them that entry alone). The
// window checks its own access again when it opens.
struct ToolWindow {
    QString group;    // e.g. "Finanzas"
    QString caption;  // the window's own caption
    QString name;     // the registered window
    QString mode;     // set before it opens; empty: none
    std::function<bool()> privilegio = {};  // besides administrators, who sees it; empty: nobody else
};

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Replaces the placeholder of that window; the name becomes known if it was not.
    virtual void registerWindow(const QString& name, WindowFactory factory) = 0;
    // The same for a window of its own outside the main window's area: modeless, owned by nobody,
    // once (asked again, it comes to the front). An opener without such windows opens it as any.
    virtual void registerTopLevelWindow(const QString& name, WindowFactory factory)
    {
        registerWindow(name, std::move(factory));
    }
    // Opens and shows the window (creating it when it is not open) and returns its content;
    // nullptr for an unknown name or a window that could not load.
    virtual QWidget* openWindow(const QString& name, const OpenOptions& options = {}) = 0;
    // The content of the open window of that name; nullptr when none is open.
    virtual QWidget* findWindow(const QString& name) const = 0;
    // Offers a registered window in "Herramientas".
    virtual void registerToolWindow(const ToolWindow& tool) = 0;
};

// The opener in use; nullptr until the main window installs one (nothing opens then).
WindowOpener* windowOpener();
// Installs an opener (not owned) and returns the previous one.
WindowOpener* setWindowOpener(WindowOpener* opener);

// Shorthands over the opener in use; nullptr when there is none.
QWidget* openWindow(const QString& name, const OpenOptions& options = {});
QWidget* findWindow(const QString& name);

// Wraps a factory so that a window whose load fails says so (through the common failure report,
// under the window's caption) and does not open; the program goes on.
WindowFactory guardedFactory(std::function<QWidget*(const OpenContext&)> make);

}  // namespace kalmeo::common
