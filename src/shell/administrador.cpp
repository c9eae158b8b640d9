/*
 * Creates an administrator's account with a random password. The row gets the hash, so the clear
 * password is in the returned string alone and the caller must pass it on.
 */
#include "shell/administrador.h"

#include "common/claves.h"
#include "shell/menu_tree.h"

#include <sodium.h>

namespace kalmeo::shell {

QString randomPassword(int length)
{
    // Leaves out I, O, 0 and 1, easily confused when read. 32 characters remain; sizeof counts the
    // closing zero too, hence the minus one.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    QString password;
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return password;
}

QString CreaAdministrador(platform::Connection& cn, const QString& login, const QString& fullName)
{
    const QString password = randomPassword();
    // INSERT IGNORE skips a duplicate instead of failing: no row, and an empty result.
    const qint64 rows = cn.execute(
        QStringLiteral("INSERT IGNORE INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, "
                       "priv_usu, Permiso_usu, Finanzas) VALUES (?, ?, ?, 'ADMINISTRADOR-#ADM#', ?, '111', 1)"),
        {login, common::hashPassword(password), fullName, QString(menuPositionCount(), QLatin1Char('1'))});
    return rows > 0 ? password : QString();
}

}  // namespace kalmeo::shell
