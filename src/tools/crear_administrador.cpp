// Set-up tool: creates the first administrator of a campus database and prints its password once;
// and the access codes this workstation lacks (common/ajustes_protegidos.h), each a random one
// printed once, as a new campus's set-up needs them.
//   kalmeo-crear-administrador SERVER DATABASE [LOGIN]
// Runs under the set-up account (KALMEO-ADMIN.INI or the environment), never the program's.

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "admin/administrador.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: kalmeo-crear-administrador SERVIDOR BASE_DE_DATOS [USUARIO]\n");
        return 2;
    }
    const QString login = args.size() > 3 ? args[3] : QStringLiteral("ADMIN");
    try {
        const auto account = kalmeo::common::setupAccount();
        kalmeo::platform::Connection cn;
        cn.open(kalmeo::common::mariadbConnectionString(args[1], args[2], account.user, account.password));
        const QString password = kalmeo::admin::CreaAdministrador(cn, login, QStringLiteral("Administrador"));
        if (password.isEmpty())
            std::printf("El usuario %s ya existe; su contraseña no cambia.\n", qPrintable(login));
        else
            std::printf("Usuario: %s\nContraseña: %s\n(anótela: no se vuelve a mostrar)\n", qPrintable(login),
                        qPrintable(password));
        for (const auto& creado : kalmeo::common::codigosAccesoFaltantes())
            std::printf("%s ([Accesos] %s): %s\n(anótela: no se vuelve a mostrar)\n", creado.acceso.descripcion,
                        creado.acceso.clave, qPrintable(creado.codigo));
        return 0;
    } catch (const kalmeo::platform::DbError& e) {
        std::fprintf(stderr, "No fue posible crear el administrador en %s de %s: %s\n", qPrintable(args[2]),
                     qPrintable(args[1]), qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
