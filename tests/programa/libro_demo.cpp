// A tool of the shell's tests: a demo campus as scripts/run left it, held to its desks' folio ranges.
// The sales book of every month that has receipts is built as "Generar reporte" builds it, and the
// folio each kind of desk proposes next is put to the question the desk asks before printing.
//   revisa-libro-demo SERVIDOR BASE BASE_CONTABLE
// One line per month ("2026-08 emitido", or "2026-08 fuera de las cajas: 801 905") and per desk
// ("propone impresa 98013", with " fuera de las cajas" when it is); ends 1 when a book stops or a
// proposal lies outside every desk, 2 when it could not look.

#include "common/conexion.h"
#include "finance/accounting/libro_ventas.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cajas.h"
#include "finance/shared/contabilidad.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <exception>

using namespace kalmeo;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: revisa-libro-demo SERVIDOR BASE BASE_CONTABLE\n");
        return 2;
    }
    int fallas = 0;
    try {
        const auto cuenta = common::setupAccount();
        platform::Connection cn;
        cn.open(common::mariadbConnectionString(args[1], args[2], cuenta.user, cuenta.password));

        const platform::RecordSet meses = cn.query(QStringLiteral(
            "SELECT DISTINCT YEAR(fecha_blta), MONTH(fecha_blta) FROM fnza_boletas "
            "WHERE fecha_blta IS NOT NULL AND fecha_blta > '1900-01-01' ORDER BY 1, 2"));
        for (qsizetype i = 0; i < meses.recordCount(); ++i) {
            const QDate inicio(meses.at(i, 0).toInt(), meses.at(i, 1).toInt(), 1);
            // The day before the first and the day after the last, so that the void receipts made
            // without a payer, which the book takes strictly inside its dates, count on every day.
            const finance::RangoLibroVentas mes{inicio.addDays(-1), inicio.addMonths(1)};
            const finance::ResultadoLibroVentas libro = finance::LibroVentas(mes, cn);
            QStringList fuera;
            for (qint64 f : libro.foliosFueraDeCajas)
                fuera << QString::number(f);
            std::printf("%s %s\n", qPrintable(inicio.toString(QStringLiteral("yyyy-MM"))),
                        fuera.isEmpty() ? "emitido" : qPrintable(QStringLiteral("fuera de las cajas: ") + fuera.join(' ')));
            fallas += fuera.isEmpty() ? 0 : 1;
        }

        // The accounting stand-in as scripts/run names it in the workstation's settings.
        finance::AjustesCaja ajustes;
        ajustes.sustitutoMariaDB = true;
        ajustes.basesContables = {args[3]};
        ajustes.baseContableTolvena = args[3];
        ajustes.baseContableCorporacion = args[3];
        const QString colegio = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ'")).toString();
        const qint64 impreso = finance::Ult_Folio_Fisico(colegio, cn);
        const qint64 serie = finance::UltimoFolioSerie(colegio, ajustes, cn);
        auto almacen = finance::AlmacenDeAjustes(ajustes, cn);
        const std::pair<const char*, qint64> propuestas[] = {
            {"impresa", finance::ProponeFolio(impreso, finance::PerfilReciboBase(), *almacen, ajustes, cn)},
            {"electronica", finance::ProponeFolio(serie, finance::PerfilReciboElectronica(), *almacen, ajustes, cn)},
            {"uf", finance::ProponeFolio(serie, finance::PerfilReciboTol(), *almacen, ajustes, cn)},
        };
        for (const auto& [caja, folio] : propuestas) {
            const bool aviso = finance::PreguntaFolioFueraDeCajas(folio, cn).has_value();
            std::printf("propone %s %lld%s\n", caja, static_cast<long long>(folio), aviso ? " fuera de las cajas" : "");
            fallas += aviso ? 1 : 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "revisa-libro-demo: %s\n", e.what());
        return 2;
    }
    return fallas > 0 ? 1 : 0;
}
