/*
 * Draws a random password, stores only its hash with the new account, and returns the clear text
 * once.
 */
#include "admin/administrador.h"

#include "common/claves.h"
#include "data/usuarios.h"
#include "menu/menu_tree.h"

namespace kalmeo::admin {

QString CreaAdministrador(platform::Connection& cn, const QString& login, const QString& fullName)
{
    const QString password = common::randomPassword();
    // One '1' per menu position: with 5 positions, "11111".
    if (!data::InsertaAdministrador(login, common::hashPassword(password), fullName,
                                    QString(menu::menuPositionCount(), QLatin1Char('1')), cn))
        return {};  // the account exists: it keeps its password
    return password;
}

}  // namespace kalmeo::admin
