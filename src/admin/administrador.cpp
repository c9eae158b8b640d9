#include "admin/administrador.h"

#include "common/claves.h"
#include "shell/menu_tree.h"

namespace kalmeo::shell {

QString CreaAdministrador(platform::Connection& cn, const QString& login, const QString& fullName)
{
    const QString password = common::randomPassword();
    try {
        cn.execute(
            QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, "
                           "priv_usu, Permiso_usu, Finanzas) VALUES (?, ?, ?, 'ADMINISTRADOR-#ADM#', ?, '111', 1)"),
            {login, common::hashPassword(password), fullName, QString(menuPositionCount(), QLatin1Char('1'))});
    } catch (const platform::DbError& e) {
        if (!e.isDuplicateKey())
            throw;
        return {};  // the account exists: it keeps its password
    }
    return password;
}

}  // namespace kalmeo::shell
