// The demo's stand-in for the receipt connector: the cash desk starts it after each handed-off
// receipt or credit note (setting Conector of section [Caja]), and it files every document the
// hand-off tables hold in the stand-in accounting company their `sector` names, as the real
// connector has the accounting system issue the electronic document. Runs under the program's own account.
//   kalmeo-conector-demo SERVER DATABASE

#include "common/conexion.h"
#include "finance/shared/contabilidad.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: kalmeo-conector-demo SERVIDOR BASE_DE_DATOS\n");
        return 2;
    }
    try {
        const auto& cuenta = kalmeo::common::connectionSettings().mariadb;
        kalmeo::platform::Connection cn;
        cn.open(kalmeo::common::mariadbConnectionString(args[1], args[2], cuenta.user, cuenta.password));
        const auto folios = kalmeo::finance::ArchivaTraspasosEnSustituto(kalmeo::finance::ajustesCaja(), cn);
        for (qint64 folio : folios)
            std::printf("Documento %lld archivado en la contabilidad de demostración\n", static_cast<long long>(folio));
        return 0;
    } catch (const kalmeo::platform::DbError& e) {
        std::fprintf(stderr, "Conector de demostración: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Conector de demostración: %s\n", e.what());
        return 1;
    }
}
