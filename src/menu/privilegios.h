#pragma once
// The privilege walk over the menu tree and the switch that greys the main menus while a window
// works, both free of widgets so that the window only applies what they decide.

#include "menu/menu_tree.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace kalmeo::menu {

enum class Visibility { Keep, Show, Hide };

// One decision per item of `tree`, in its order. Separators and items named "sop…" take no
// position. "FNZA" follows the finance flag, other "FNZA…" items keep their state; every other item
// follows its character: "1" shows, anything else hides. A position past the end of a short string
// or holding a non-digit hides the item too, quietly (no failure report): stored strings of older
// rows are short, and only a "1" ever grants a menu.
std::vector<Visibility> privilegeVisibility(const std::vector<MenuItem>& tree, const QString& privilegios,
                                            bool accesoFinanzas);

// Whether the user of that privilege string reaches the menu item that opens a window: neither the
// item nor a menu above it is hidden by the string (or switched off in the design). A window that
// an item opens asks it again when it opens, whatever opened it.
bool alcanzaItemMenu(const QString& item, const QString& privilegios, bool accesoFinanzas);

// HabilitaMenus as a set of holds: the menus are on only while nobody holds them off. A window
// that closes releases its own hold and nobody else's, so a small window that enables the menus
// as it closes cannot bring them back under another window that still needs them off. Calls
// without an owner count as anonymous holds, released one per call with true.
class MenuLock {
public:
    // Called with the new state whenever it changes.
    void setOnChange(std::function<void(bool enabled)> onChange) { onChange_ = std::move(onChange); }

    void HabilitaMenus(bool enabled, const void* owner = nullptr);
    bool enabled() const { return owners_.isEmpty() && anonymous_ == 0; }
    bool holds(const void* owner) const { return owners_.contains(owner); }

private:
    void notifyIfChanged(bool before);

    QSet<const void*> owners_;
    int anonymous_ = 0;
    std::function<void(bool)> onChange_;
};

// Whether the logged-in user reaches the menu item `nombre` (administrators always): what a window
// opened by that item checks again as it opens.
bool AlcanzaMenu(const QString& nombre);

}  // namespace kalmeo::menu
