/*
 * Joins the student's guardian links of the year to the cheques received from those guardians; one
 * 'acla' row is enough, so LIMIT 1 ends the search.
 */
#include "finance/ledger/mod_verificacion_pagos.h"

namespace kalmeo::finance {

bool TieneChequesAclarados(const QString& runAlu, int anno, platform::Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu aa JOIN fnza_cheques_recibidos c ON c.run_apo = aa.rut_apo "
                                    "WHERE aa.ci_alu = ? AND aa.agno = ? AND c.estado_chq = 'acla' LIMIT 1"),
                     {runAlu, anno})
                .isEmpty();
}

}  // namespace kalmeo::finance
