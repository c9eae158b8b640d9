/*
 * Stores an exemption in a single upsert, with no earlier read: a repeated key changes
 * `razon_exim` and leaves the rest of the row alone.
 */
#include "data/acta_alumexi.h"

namespace kalmeo::data {

void GuardaExencion(const QString& runAlu, int agno, int codAsi, const QString& razon, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE razon_exim = VALUES(razon_exim)"),
               {runAlu, agno, codAsi, razon});
}

}  // namespace kalmeo::data
