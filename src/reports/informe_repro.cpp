/*
 * Reads the campus code and refills the work table inside a single transaction; commit is reached
 * only when both steps have returned without throwing.
 */
#include "reports/informe_repro.h"

#include "common/lookups.h"
#include "data/informes.h"

namespace kalmeo::reports {

void LlenaInformeRepro(int agno, platform::Connection& conexion)
{
    platform::Transaction tx(conexion);
    const QString colegio = common::TraeValorCampo(QStringLiteral("CFG"), QStringLiteral("valor"),
                                                   QStringLiteral("param = ?"), {QStringLiteral("CODVQ")}, conexion);
    data::RellenaInformeRepro(agno, colegio, conexion);
    tx.commit();
}

}  // namespace kalmeo::reports
