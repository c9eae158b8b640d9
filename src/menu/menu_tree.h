#pragma once
// The main window's menu tree as data. Users' privilege strings address the items by their position
// in this tree, so names, captions, nesting, separators and order are stored-data contract: the
// window builds its menus from this table and from nothing else.

#include <QString>
#include <vector>

namespace kalmeo::menu {

// How the privilege string treats an item: S follows its character, F is the Finanzas menu (follows
// the finance flag), D is any other "FNZA…" item (keeps its design state). Separators have none.
enum class PrivilegeRule { None, S, F, D };

// What choosing the item does by default, until a command of its own is installed on the window.
enum class Command {
    None,      // submenu header, separator, or an item that runs nothing
    Open,      // open `window` (after setting the mode global, when one is named)
    Dispatch,  // the window depends on the campus code; `window` is the default branch
    Own,       // does its own job (a report or a workbook), no window
};

struct MenuItem {
    QString name;
    QString caption;          // "-" for separators; "&" marks the access key
    int level = 0;            // 0 = top-level menu
    int parent = -1;          // index in the tree; -1 for top-level menus
    int position = 0;         // 1-based place in the privilege string; 0 for separators
    bool submenu = false;
    bool click = false;
    bool off = false;         // switched off in the design
    bool separator = false;
    PrivilegeRule rule = PrivilegeRule::None;
    Command command = Command::None;
    QString window;
    QString modeGlobal;       // the mode global the command sets before opening, if any
    QString modeValue;
    bool menusOff = false;    // the command turns the main menus off while its window is open
};

// Every item in menu order (depth first), separators included.
const std::vector<MenuItem>& menuTree();
// Index of the item with that exact name (names compare with their case); -1 when none.
int menuIndex(const QString& name);
const MenuItem* findMenuItem(const QString& name);
// Number of privilege positions (items that are not separators).
int menuPositionCount();

}  // namespace kalmeo::menu
