/*
 * Turns a privilege string into a decision per menu item and answers from those decisions whether
 * an item can be reached. AlcanzaMenu passes the login state to alcanzaItemMenu, which decides the
 * whole tree even for one item, because a position is known only by counting from the start.
 * MenuLock stands apart and tracks the holds on the menus.
 */
#include "menu/privilegios.h"

#include "common/login_state.h"

namespace kalmeo::menu {

std::vector<Visibility> privilegeVisibility(const std::vector<MenuItem>& tree, const QString& privilegios,
                                            bool accesoFinanzas)
{
    std::vector<Visibility> result(tree.size(), Visibility::Keep);
    int k = 1;
    for (size_t i = 0; i < tree.size(); ++i) {
        const MenuItem& item = tree[i];
        // Skipping leaves k alone: with "10" and the items A, separator, B, A reads position 1 and
        // B position 2. FNZA items do advance k, though their character is never read.
        if (item.caption == QLatin1String("-") || item.name.startsWith(QLatin1String("sop")))
            continue;
        const QString key = item.name.trimmed().toUpper();
        if (key == QLatin1String("FNZA")) {
            result[i] = accesoFinanzas ? Visibility::Show : Visibility::Hide;
        } else if (!key.startsWith(QLatin1String("FNZA"))) {
            // Only a "1" shows an item: a position past the end of a short string, or holding no
            // digit, hides it like a "0".
            const bool shown = k <= privilegios.size() && privilegios.at(k - 1) == QLatin1Char('1');
            result[i] = shown ? Visibility::Show : Visibility::Hide;
        }
        ++k;
    }
    return result;
}

void MenuLock::HabilitaMenus(bool enabled, const void* owner)
{
    // Taken before the holds change, so that a second hold on menus already off reports nothing.
    const bool before = this->enabled();
    if (owner) {
        if (enabled)
            owners_.remove(owner);
        else
            owners_.insert(owner);
    } else if (enabled) {
        // A release with no hold left is dropped, so it cannot cancel a later hold.
        if (anonymous_ > 0)
            --anonymous_;
    } else {
        ++anonymous_;
    }
    notifyIfChanged(before);
}

void MenuLock::notifyIfChanged(bool before)
{
    if (enabled() != before && onChange_)
        onChange_(enabled());
}

bool alcanzaItemMenu(const QString& item, const QString& privilegios, bool accesoFinanzas)
{
    const std::vector<MenuItem>& tree = menuTree();
    int i = menuIndex(item);
    if (i < 0)
        return false;
    const std::vector<Visibility> decisiones = privilegeVisibility(tree, privilegios, accesoFinanzas);
    // A shown item still fails when a menu above it is hidden; the parent of a top-level menu is
    // -1, which ends the walk.
    for (; i >= 0; i = tree[i].parent) {
        const bool oculto = decisiones[i] == Visibility::Hide || (decisiones[i] == Visibility::Keep && tree[i].off);
        if (oculto)
            return false;
    }
    return true;
}

bool AlcanzaMenu(const QString& nombre)
{
    const auto& estado = common::loginState();
    return estado.CargoUsuario == QLatin1String("#ADM#") ||
           alcanzaItemMenu(nombre, estado.PrivilegiosUsuario, estado.AccesoFinanzas);
}

}  // namespace kalmeo::menu
