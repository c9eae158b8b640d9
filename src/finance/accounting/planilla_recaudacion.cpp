/*
 * Finds the campus and, if it has a name, has the sheet's tables built for the folio range with
 * its level and payment labels.
 */
#include "finance/accounting/planilla_recaudacion.h"

#include "data/trabajo_rendiciones.h"

namespace kalmeo::finance {

CampusRendicion GeneraPlanillaRecaudacion(const RangoFolios& rango, platform::Connection& cn)
{
    const CampusRendicion p = CampusDeRendicion(cn);
    if (p.establo.isEmpty())
        return p;
    data::EtiquetasPlanilla e;
    // Each CASE text travels in e with its own list of values; they must stay paired.
    e.nivel.sql = CasoSql(QStringLiteral("m.cod_ens"), kNivelPlanilla, e.nivel.valores);
    e.formaPago.sql = CasoSql(QStringLiteral("mv.tipo_pago"), kFormaPagoPlanilla, e.formaPago.valores);
    e.etiquetaCheques = QString::fromLatin1(kEtiquetaCheques);
    data::CreaPlanillaRecaudacion(rango.inicial, rango.final, e, cn);
    return p;
}

}  // namespace kalmeo::finance
