/*
 * Gives many fee rows their own values in nine columns with a single UPDATE, through one CASE per
 * column keyed by folio. Statement text and bound values are built side by side, so their order
 * must stay the same.
 */
#include "data/cuotas_uf.h"

namespace kalmeo::data {

void FijaPreciosCuotasUF(const std::vector<PrecioCuotaUF>& cuotas, platform::Connection& cn)
{
    if (cuotas.empty())
        return;
    // A CASE by folio per column over the folios' range of the key: the rows are found by it alone.
    platform::Params p;
    // Two fees give "monto_total = CASE folio_dtll WHEN ? THEN ? WHEN ? THEN ? END" and append
    // four values to p in the same pass.
    const auto columna = [&](const char* nombre, const auto& valor) {
        QString caso = QStringLiteral("%1 = CASE folio_dtll").arg(QLatin1String(nombre));
        for (const PrecioCuotaUF& c : cuotas) {
            caso += QStringLiteral(" WHEN ? THEN ?");
            p << c.folioDtll << valor(c);
        }
        return caso + QStringLiteral(" END");
    };
    // Brace initialisation evaluates these calls left to right, which puts the values into p in
    // the order the columns are joined.
    const QStringList columnas{
        columna("monto_total", [](const PrecioCuotaUF& c) { return QVariant(c.total.valor()); }),
        columna("monto_exen_desc", [](const PrecioCuotaUF& c) { return QVariant(c.descuento.valor()); }),
        columna("monto_tot_cuota", [](const PrecioCuotaUF& c) { return QVariant(c.neto.valor()); }),
        columna("monto_exen_hno", [](const PrecioCuotaUF& c) { return QVariant(c.hermano.valor()); }),
        columna("monto_exen_bca", [](const PrecioCuotaUF& c) { return QVariant(c.beca.valor()); }),
        columna("monto_exen_conv", [](const PrecioCuotaUF& c) { return QVariant(c.convenio.valor()); }),
        columna("monto_exen_tipo_pago", [](const PrecioCuotaUF& c) { return QVariant(c.tipoPago.valor()); }),
        columna("valor_uf_cuota", [](const PrecioCuotaUF& c) { return QVariant(c.valorUF.texto()); }),
        columna("estado_dtll", [](const PrecioCuotaUF& c) { return QVariant(c.estado); })};
    QStringList marcas;
    for (const PrecioCuotaUF& c : cuotas) {
        p << c.folioDtll;
        marcas << QStringLiteral("?");
    }
    // The IN list is essential: a CASE without ELSE yields NULL, so rows outside it would lose
    // their amounts.
    cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET %1 WHERE folio_dtll IN (%2)")
                   .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               p);
}

}  // namespace kalmeo::data
