// Set-up tool: brings a campus database up to this program's schema.
//   kalmeo-migrar SERVER DATABASE
// Runs under the set-up account (KALMEO-ADMIN.INI or the environment), never the program's: schema
// changes need one that may create and alter tables.

#include "common/conexion.h"
#include "common/migraciones.h"

#include <QCoreApplication>

#include <cstdio>
#include <limits>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: kalmeo-migrar SERVIDOR BASE_DE_DATOS\n");
        return 2;
    }
    try {
        const auto account = kalmeo::common::setupAccount();
        kalmeo::platform::Connection cn;
        cn.open(kalmeo::common::mariadbConnectionString(args[1], args[2], account.user, account.password));
        // A new database takes every script, some minutes on a busy machine: each is told as it
        // starts, on one line rewritten in place on a terminal.
        const bool terminal = isatty(fileno(stdout));
        bool escrito = false;
        const auto avance = [&](const kalmeo::common::Migracion& m, int numero, int total) {
            std::printf(terminal ? "\r   %s: migración %d de %d (%s)\033[K" : "   %s: migración %d de %d (%s)\n",
                        qPrintable(args[2]), numero, total, qPrintable(m.nombre));
            std::fflush(stdout);
            escrito = true;
        };
        const auto r = kalmeo::common::AplicaMigraciones(cn, kalmeo::common::MigracionesDelPrograma(),
                                                         std::numeric_limits<int>::max(), avance);
        if (terminal && escrito)
            std::printf("\n");
        if (r.adoptada)
            std::printf("%s no registraba versiones: se toma como versión 1.\n", qPrintable(args[2]));
        std::printf("%s está en la versión %d del esquema.\n", qPrintable(args[2]), r.versionFinal);
        return 0;
    } catch (const kalmeo::common::ErrorMigracion& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 1;
    } catch (const kalmeo::platform::DbError& e) {
        std::fprintf(stderr, "No fue posible conectar con %s en %s: %s\n", qPrintable(args[2]), qPrintable(args[1]),
                     qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
