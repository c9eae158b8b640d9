#include "data/cuotas_uf.h"

namespace kalmeo::data {

void FijaPreciosCuotasUF(const std::vector<PrecioCuotaUF>& cuotas, platform::Connection& cn)
{
    if (cuotas.empty())
        return;
    platform::Params p;
    for (const PrecioCuotaUF& c : cuotas)
        p << c.folioDtll << c.total.valor() << c.descuento.valor() << c.neto.valor() << c.estado;
    cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (%1) v ON v.folio = d.folio_dtll SET "
                              "d.monto_total = v.total, d.monto_exen_desc = v.descuento, d.monto_tot_cuota = v.neto, "
                              "d.estado_dtll = v.estado")
                   .arg(tablaDeValores({QStringLiteral("folio"), QStringLiteral("total"), QStringLiteral("descuento"),
                                        QStringLiteral("neto"), QStringLiteral("estado")},
                                       static_cast<qsizetype>(cuotas.size()))),
               p);
}

}  // namespace kalmeo::data
