#pragma once
// Which window a command opens on each campus. The campus code (cfg "CODVQ") is read afresh each
// time a command runs; codes compare exactly, case and blanks included, and the first matching
// branch wins. Annex codes and codes the table does not name take the default.

#include <QString>
#include <QStringList>
#include <vector>

namespace kalmeo::menu {

// How the command reads the campus code: its own statement on the main connection, or the
// single-value lookup, which gives the empty text when there is no row.
enum class CampusCodeRead { OwnStatement, Lookup };

struct CampusBranch {
    QStringList codes;
    QString window;
};

struct CampusDispatch {
    QString command;                  // menu item or shortcut button
    CampusCodeRead read;
    std::vector<CampusBranch> branches;  // in test order
    QString defaultWindow;            // empty when the default is a message
    QString defaultMessage;
    bool menusOff = false;            // the chosen window opens with the main menus off
};

const std::vector<CampusDispatch>& campusDispatchTable();
const CampusDispatch* findCampusDispatch(const QString& command);

struct DispatchChoice {
    QString window;   // the window to open; empty when `message` is to be shown instead
    QString message;  // shown with the information icon
};

// The choice of `command` for `campusCode`; an empty choice for a command that does not dispatch.
DispatchChoice chooseCampusWindow(const QString& command, const QString& campusCode);

}  // namespace kalmeo::menu
