/*
 * Rewrites the discount amounts of a student's fee details in place and carries the result up to
 * the guardian's month rows. Each discount step builds on stored values: QuitaDescuentosAlumno
 * clears the old discounts, FijaBaseUFMensualidades derives the UF amounts from the peso net that
 * remains, and each AplicaDescuento call takes its percentage of what the previous one left.
 * Running the last again without clearing therefore stacks discounts. LeeMontosDescuento takes a
 * snapshot that RestauraMontosDescuento can write back. SumaMensualidadesApoderado reads the final
 * nets and DerivaEstadosAlumnoApoderado the final amounts, so they belong last, in that order.
 */
#include "data/mensualidades_descuentos.h"

namespace kalmeo::data {

namespace {

// Both parts must hold for a row to be left out: an 'esco' row in 'clda' is skipped, while a row
// of another concept passes in whatever state. It binds no values, so it can be appended to a
// condition without shifting the parameters.
const QString kNoSaldado = QStringLiteral("NOT (concepto = 'esco' AND estado_dtll IN ('clda', 'cred'))");

}  // namespace

// `monto` is spliced in as SQL text, so it must be a column or expression, not user input. The
// result holds one placeholder, and the percentage must be bound once for each time the text is
// used. The DECIMAL cast keeps the arithmetic exact: 10 percent of 12345 is 1234.5, stored as
// 1235.
QString sqlDescuentoPesos(const QString& monto)
{
    // ROUND of an exact decimal rounds half away from zero, as storing into an INT column does.
    return QStringLiteral("ROUND(%1 * CAST(? AS DECIMAL(9,4)) / 100)").arg(monto);
}

qint64 QuitaDescuentosAlumno(const QString& runAlu, int agno, platform::Connection& cn)
{
    // The net is rebuilt from the gross, not by adding the old discount back, so repeating the
    // call changes nothing more. A gross of 100000 with exemptions of 10000 and 20000 gives 70000;
    // exemptions of 120000 give 0 through GREATEST. The UF columns are not written here.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0, "
                                     "monto_tot_cuota = GREATEST(0, monto_total - monto_exen_hno - monto_exen_bca - "
                                     "monto_exen_conv - monto_exen_tipo_pago) "
                                     "WHERE run_alu = ? AND agno = ? AND ") + kNoSaldado,
                      {runAlu, agno});
}

QList<Folio> EliminaIncorporacionImpaga(const QString& runAlu, int agno, platform::Connection& cn)
{
    // The folios are read before the delete, because afterwards nothing links the removed details
    // to their month rows. FOR UPDATE holds the rows until the transaction ends, and both
    // statements must keep the same conditions, or the returned folios would not match what was
    // deleted.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT folio_mens FROM fnza_detalle_mensualidad "
                                "WHERE run_alu = ? AND agno = ? AND mes = 1 AND monto_abono <= 0 AND ") +
                     sqlSinMovimientos() + QStringLiteral(" FOR UPDATE"),
                 {runAlu, agno});
    QList<Folio> folios;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        folios << rs.at(i, 0).toLongLong();
    cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND mes = 1 "
                              "AND monto_abono <= 0 AND ") +
                   sqlSinMovimientos(),
               {runAlu, agno});
    return folios;
}

Folio CreaDetalleIncorporacion(const QString& runAlu, int agno, common::Pesos monto, Folio folioMens, Folio fuente,
                               platform::Connection& cn)
{
    // The row is built from `fuente`, which must exist and belong to the student, or the SELECT
    // yields nothing to insert. `monto` is bound twice, as gross and as net, so the copied
    // exemptions are not subtracted. The due year comes from the source's date, not from `agno`:
    // 2024-03-05 becomes 2024-01-05. The zero payment date needs an SQL mode that accepts it.
    cn.execute(QStringLiteral(
                   "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, "
                   "monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, "
                   "monto_exen_tipo_pago, monto_tot_cuota, monto_abono, fech_pago, estado_dtll, cod_convenio, mes, "
                   "agno, tercio) "
                   "SELECT ?, run_alu, colegio, 'inco', "
                   "STR_TO_DATE(CONCAT(YEAR(fech_venc), '-01-', LEAST(DAY(fech_venc), 31)), '%Y-%m-%d'), ?, "
                   "monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, monto_exen_tipo_pago, ?, 0, "
                   "'0000-00-00', 'impg', cod_convenio, 1, ?, tercio "
                   "FROM fnza_detalle_mensualidad WHERE folio_dtll = ? AND run_alu = ?"),
               {folioMens, monto.valor(), monto.valor(), agno, fuente, runAlu});
    return cn.lastInsertId();
}

// With a base of 10 UF, a gross of 100000 and a net of 75000, the net becomes 7.5 UF and the
// exemption 2.5. A gross of 0 would divide by zero, so the IF gives the full base as net and no
// exemption. Call it before the peso discounts are applied; otherwise the share already contains
// them and AplicaDescuento with `conUF` would take them off twice.
qint64 FijaBaseUFMensualidades(const QString& runAlu, int agno, const QString& arancelUF, platform::Connection& cn)
{
    // Assignments run left to right: the net in UF first, then the exemption from it.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, "
                                     "monto_tot_cuota_UF = IF(monto_total > 0, "
                                     "ROUND(CAST(? AS DECIMAL(14,4)) * monto_tot_cuota / monto_total, 4), ?), "
                                     "monto_exen_UF = monto_total_UF - monto_tot_cuota_UF, valor_uf_cuota = 0 "
                                     "WHERE run_alu = ? AND agno = ? AND concepto = 'esco' AND ") + kNoSaldado,
                      {arancelUF, arancelUF, arancelUF, runAlu, agno});
}

// Successive discounts compound instead of adding up: 10 and then 20 percent on a net of 100000
// leave 90000 and then 72000, an exemption of 28000 and not 30000.
qint64 AplicaDescuento(const QString& runAlu, int agno, const QString& concepto, const QString& porcentaje, bool conUF,
                       platform::Connection& cn)
{
    const QString condicion = QStringLiteral(" WHERE run_alu = ? AND agno = ? AND concepto = ?") +
                              (concepto == QLatin1String("esco") ? QStringLiteral(" AND ") + kNoSaldado : QString());
    // The net is recomputed from the exemption just raised: with 10 UF gross, 2.5 exempt and 7.5
    // net, 10 percent gives 3.25 exempt and 6.75 net.
    if (conUF)
        cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET "
                                  "monto_exen_UF = monto_exen_UF + monto_tot_cuota_UF * CAST(? AS DECIMAL(9,4)) / 100, "
                                  "monto_tot_cuota_UF = monto_total_UF - monto_exen_UF, valor_uf_cuota = 0") +
                       condicion,
                   {porcentaje, runAlu, agno, concepto});
    // Assignments run left to right: the exemption takes the discount of the old net, then the net
    // falls by the same amount.
    const QString d = sqlDescuentoPesos(QStringLiteral("monto_tot_cuota"));
    // %1 appears twice, so the percentage is bound twice, ahead of the values of `condicion`. Both
    // uses read the old net and round alike, which keeps exemption plus net constant: 12345 at 10
    // percent moves 1235 and leaves 11110.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = monto_exen_desc + %1, "
                                     "monto_tot_cuota = monto_tot_cuota - %1")
                              .arg(d) +
                          condicion,
                      {porcentaje, porcentaje, runAlu, agno, concepto});
}

bool MontosDescuentoDetalle::mismosMontos(const MontosDescuentoDetalle& otro) const
{
    // Folio, due date and credit are left out. The UF amounts are compared as text, so "10" and
    // "10.0000" count as different; compare values read the same way.
    return descuento == otro.descuento && neto == otro.neto && totalUF == otro.totalUF && exencionUF == otro.exencionUF &&
           netoUF == otro.netoUF;
}

std::vector<MontosDescuentoDetalle> LeeMontosDescuento(const QString& runAlu, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_dtll, fech_venc, monto_exen_desc, monto_tot_cuota, monto_abono, "
                                "monto_total_UF, monto_exen_UF, monto_tot_cuota_UF FROM fnza_detalle_mensualidad "
                                "WHERE run_alu = ? AND agno = ? ORDER BY folio_dtll"),
                 {runAlu, agno});
    std::vector<MontosDescuentoDetalle> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toDate(), common::Pesos::deCampo(rs.at(i, 2)),
                     common::Pesos::deCampo(rs.at(i, 3)), common::Pesos::deCampo(rs.at(i, 4)), rs.at(i, 5).toString(),
                     rs.at(i, 6).toString(), rs.at(i, 7).toString()});
    return v;
}

qint64 RestauraMontosDescuento(const MontosDescuentoDetalle& m, platform::Connection& cn)
{
    // Credit, due date and state are not written back, so month sums and states derived from other
    // amounts have to be derived again.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = ?, monto_tot_cuota = ?, "
                                     "monto_total_UF = ?, monto_exen_UF = ?, monto_tot_cuota_UF = ? WHERE folio_dtll = ?"),
                      {m.descuento.valor(), m.neto.valor(), m.totalUF, m.exencionUF, m.netoUF, m.folio});
}

void SumaMensualidadesApoderado(const QString& runApo, int agno, platform::Connection& cn)
{
    // The sum takes in the details of all students under the guardian's month rows, not just one.
    // The join is an inner one: a month row left without details has no sum and keeps its previous
    // amount.
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad m JOIN (SELECT d.folio_mens, SUM(d.monto_tot_cuota) AS monto, "
                              "SUM(d.monto_tot_cuota_d) AS monto_d FROM fnza_detalle_mensualidad d "
                              "JOIN fnza_mensualidad x ON x.folio_mens = d.folio_mens "
                              "WHERE x.run_apo = ? AND x.agno = ? GROUP BY d.folio_mens) s "
                              "ON s.folio_mens = m.folio_mens SET m.monto_mens = s.monto, m.monto_mens_d = s.monto_d"),
               {runApo, agno});
}

void DerivaEstadosAlumnoApoderado(const QString& runAlu, const QString& runApo, int desde, platform::Connection& cn)
{
    // Unlike the single-year functions above, this covers `desde` and all later years.
    cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET estado_dtll = ") +
                   sqlEstadoDerivado(QStringLiteral("estado_dtll"), QStringLiteral("monto_tot_cuota"),
                                     QStringLiteral("monto_abono")) +
                   QStringLiteral(" WHERE run_alu = ? AND agno >= ?"),
               {runAlu, desde});
    // Without a guardian there are no month rows to look up, and the student's details are already
    // done. The update below reads monto_mens, so the sums must be current by then.
    if (runApo.isEmpty())
        return;
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET estado_mens = ") +
                   sqlEstadoDerivado(QStringLiteral("estado_mens"), QStringLiteral("monto_mens"),
                                     QStringLiteral("abono_mens")) +
                   QStringLiteral(" WHERE run_apo = ? AND agno >= ?"),
               {runApo, desde});
}

}  // namespace kalmeo::data
