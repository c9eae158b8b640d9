/*
 * Corrects the fee ledger by hand, with statements that carry their own conditions in the WHERE,
 * so check and write are one step and the row count tells whether a row qualified. Removing a
 * detail takes three calls in order: delete the detail, lower its month row by the same amount,
 * then delete the month row, which goes only if no detail is left under it.
 */
#include "data/correcciones_plan.h"

#include "data/columnas.h"

namespace kalmeo::data {

using common::Pesos;
using platform::Connection;

namespace {

// Three values give "?, ?, ?". Zero still gives one mark, which keeps "IN (...)" valid, though the
// callers here return before asking for none.
QString marcasCorreccion(qsizetype n)
{
    return QStringList(std::max<qsizetype>(n, 1), QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace

qint64 EliminaDetalleSinAbono(Folio folioDtll, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE folio_dtll = ? AND monto_abono = 0 AND ") +
                          sqlSinMovimientos(),
                      {folioDtll});
}

bool RestaMontoMensualidad(Folio folioMens, Pesos monto, Connection& cn)
{
    // The server subtracts from the amount stored at that moment, so a figure read earlier by the
    // caller cannot overwrite a change made since.
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET monto_mens = monto_mens - ? WHERE folio_mens = ?"),
                      {monto.valor(), folioMens}) > 0;
}

bool EliminaMensualidadSinAbono(Folio folioMens, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_mensualidad WHERE folio_mens = ? AND abono_mens = 0 "
                                     "AND NOT EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d "
                                     "WHERE d.folio_mens = fnza_mensualidad.folio_mens)"),
                      {folioMens}) > 0;
}

qint64 QuitaDescuentoAlumnos(const QStringList& alumnos, int agno, Connection& cn)
{
    if (alumnos.isEmpty())
        return 0;
    platform::Params valores;
    for (const QString& a : alumnos)
        valores.push_back(a);
    // The year goes in after the students because its mark follows the IN list in the text.
    valores.push_back(agno);
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0 WHERE run_alu IN (%1) "
                                     "AND agno = ? AND concepto <> 'ct00' AND monto_exen_desc <> 0")
                          .arg(marcasCorreccion(alumnos.size())),
                      valores);
}

qint64 QuitaDescuentoAnno(int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0 "
                                     "WHERE agno = ? AND monto_tot_cuota > 0 AND monto_exen_desc <> 0"),
                      {agno});
}

qint64 AplicaDescuentoAlumno(const QString& runAlu, int agno, int mesMatricula, Pesos descuento, Connection& cn)
{
    // The amount to pay is lowered from its stored value while the exemption is set outright:
    // 50,000 with a discount of 2,000 becomes 48,000 with 2,000 recorded. Each further call would
    // subtract again.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = monto_tot_cuota - ?, "
                                     "monto_exen_desc = ? WHERE run_alu = ? AND agno = ? AND mes <> ?"),
                      {descuento.valor(), descuento.valor(), runAlu, agno, mesMatricula});
}

qint64 FijaMontoMensualidadesMes(const QString& runApo, int mes, int agno, Pesos monto, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET monto_mens = ? WHERE run_apo = ? AND agno = ? AND mes = ?"),
                      {monto.valor(), runApo, agno, mes});
}

bool FijaMotivoAjuste(Folio folioDtll, const QString& motivo, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET motivo_ajuste = ? WHERE folio_dtll = ?"),
                      {motivo, folioDtll}) > 0;  // typed: as it is, never cut
}

qint64 ReapuntaPagos(Folio origen, Folio destino, const QList<Folio>& boletas, const QString& concepto,
                     const QDate& vencimiento, Connection& cn)
{
    if (boletas.isEmpty())
        return 0;
    platform::Params valores{destino, cortaAColumna(concepto, 10), vencimiento, origen};
    for (Folio b : boletas)
        valores.push_back(b);
    // A movement does not name its receipt here; the link row does, so the join restricts the
    // change to the movements of the given receipts. Other payments on the same source detail stay
    // where they are.
    cn.execute(QStringLiteral("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto r ON r.folio_mvto = m.folio_mvto "
                              "SET m.folio_dtll = ?, m.cod_concepto = ?, m.fech_venc_cptos = ? "
                              "WHERE m.folio_dtll = ? AND r.folio_blta IN (%1)")
                   .arg(marcasCorreccion(boletas.size())),
               valores);
    platform::Params enlaces{destino, origen};
    for (Folio b : boletas)
        enlaces.push_back(b);
    return cn.execute(QStringLiteral("UPDATE fnza_dtll_mvto SET folio_dtll = ? WHERE folio_dtll = ? AND folio_blta IN (%1)")
                          .arg(marcasCorreccion(boletas.size())),
                      enlaces);
}

}  // namespace kalmeo::data
