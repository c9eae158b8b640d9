/*
 * Records payments that have to be returned, in a way that can be repeated: sending the same
 * payments again adds nothing. That rests on the table's unique key, on dates that are never NULL,
 * and on an update clause that changes nothing. The user comes from the shared login state.
 */
#include "data/pagos_por_devolver.h"

#include "common/login_state.h"
#include "data/columnas.h"

#include <QVariant>

namespace kalmeo::data {

namespace {

// The zero date the column keeps for a date the source did not give.
QVariant fecha(const QDate& d)
{
    // A unique key treats NULLs as different from one another, so a NULL date would let the same
    // payment in twice. The fixed zero date makes the two compare equal.
    return d.isValid() ? QVariant(d) : QVariant(QStringLiteral("0000-00-00"));
}

}  // namespace

void GuardaPagosPorDevolver(const std::vector<PagoPorDevolver>& pagos, platform::Connection& cn)
{
    if (pagos.empty())
        return;
    // `id = id` gives a duplicate something harmless to do, so it raises no error and the first
    // record keeps its state, user and time.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_pagos_por_devolver (origen, rut_apo, colegio, agno, mes, "
                                              "monto, fech_rec, fech_ven, cab_bol, num_cup, convenio, folio_cupon, "
                                              "folio_dtll, estado, detalle, usuario, fecha_registro)"),
                               QStringLiteral("ON DUPLICATE KEY UPDATE id = id"),
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    const QString usuario = cortaAColumna(common::loginState().UsuarioActual, 100);
    // Asked once, so all the payments of one call carry the same moment.
    const QVariant ahora = cn.scalar(QStringLiteral("SELECT NOW()"));
    for (const PagoPorDevolver& p : pagos)
        lote.add({cortaAColumna(p.origen, 10), cortaAColumna(p.rutApo, 15), cortaAColumna(p.colegio, 15), p.agno, p.mes,
                  p.monto.valor(), fecha(p.recaudacion), fecha(p.vencimiento), cortaAColumna(p.cabBol, 30),
                  cortaAColumna(p.numCup, 30), cortaAColumna(p.convenio, 30), p.folioCupon, p.folioDtll, QStringLiteral("pend"),
                  cortaAColumna(p.detalle, 255), usuario, ahora});
    lote.finish();
}

}  // namespace kalmeo::data
