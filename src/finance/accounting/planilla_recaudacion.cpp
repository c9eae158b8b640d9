#include "finance/accounting/planilla_recaudacion.h"

#include "data/trabajo_rendiciones.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

PlanillaRecaudacion GeneraPlanillaRecaudacion(const RangoFolios& rango, platform::Connection& cn)
{
    PlanillaRecaudacion p;
    p.campus = CodigoCampus(cn);
    p.establo = NombreCampusRendicion(cn);
    if (p.establo.isEmpty())
        return p;
    data::EtiquetasPlanilla e;
    e.nivel.sql = CasoSql(QStringLiteral("m.cod_ens"), kNivelPlanilla, e.nivel.valores);
    e.formaPago.sql = CasoSql(QStringLiteral("mv.tipo_pago"), kFormaPagoPlanilla, e.formaPago.valores);
    e.etiquetaCheques = QString::fromLatin1(kEtiquetaCheques);
    data::CreaPlanillaRecaudacion(rango.inicial, rango.final, e, cn);
    return p;
}

}  // namespace kalmeo::finance
