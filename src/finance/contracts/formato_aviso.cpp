/*
 * Reads and saves the text blocks of the two notice letter templates, one table per template.
 * Reading matches a row to its block by `orden`, through deOrden; saving goes by the block names
 * ENCAB, TEXTO and PIE instead, so the two mappings have to agree.
 */
#include "finance/contracts/formato_aviso.h"

#include "data/contratos.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;

// Any number other than 0 and 1 gives the footer. The WHERE in LeeFormatoAviso lets only 0, 1 and
// 3 through, so a row of 2 can't overwrite `pie`.
QString& BloquesAviso::deOrden(int orden)
{
    return orden == 0 ? encabezado : orden == 1 ? texto : pie;
}

std::vector<EtiquetaAviso> LeeEtiquetasAviso(Connection& cn)
{
    std::vector<EtiquetaAviso> v;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT label, descripcion FROM aviso_labels ORDER BY id"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return v;
}

BloquesAviso LeeFormatoAviso(PlantillaAviso plantilla, Connection& cn)
{
    BloquesAviso b;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT orden, texto FROM %1 WHERE orden IN (0, 1, 3) ORDER BY orden")
            .arg(plantilla == PlantillaAviso::Reserva ? QStringLiteral("aviso_formato") : QStringLiteral("avisotros_formato")));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        b.deOrden(rs.at(i, 0).toInt()) = rs.at(i, 1).toString();
    return b;
}

void GuardaFormatoAviso(PlantillaAviso plantilla, const BloquesAviso& b, Connection& cn)
{
    const bool otros = plantilla == PlantillaAviso::NoMatriculados;
    // The transaction opens inside the lambda, so a retry starts a new one and sends all three
    // blocks again.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::ActualizaBloqueAviso(otros, QStringLiteral("ENCAB"), b.encabezado, cn);
        data::ActualizaBloqueAviso(otros, QStringLiteral("TEXTO"), b.texto, cn);
        data::ActualizaBloqueAviso(otros, QStringLiteral("PIE"), b.pie, cn);
        tx.commit();
    });
}

}  // namespace kalmeo::finance
