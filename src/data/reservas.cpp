/*
 * Writes the reservation state on the enrolment and, separately, its history row. No call here
 * makes both writes, so a caller that needs them to agree must run them in one transaction.
 */
#include "data/reservas.h"

namespace kalmeo::data {

qint64 FijaReservaMatricula(const QString& ciAlu, int annoMat, const QDate& fecMat, int reserva,
                            const QString& observacion, platform::Connection& cn)
{
    // Plain equality on the date: a NULL on either side matches no row.
    return cn.execute(QStringLiteral("UPDATE matriculas SET reserva = ?, obs_res = ? WHERE ci_alu = ? AND anno_mat = ? "
                                     "AND fec_mat = ?"),
                      {reserva, observacion, ciAlu, annoMat, fecMat});
}

void GuardaHistReserva(const FilaHistReserva& f, platform::Connection& cn)
{
    // The reserved year is derived, so `agno` 2024 stores 2025. Replacing instead of adding
    // depends on a unique key over student and year, the two columns the update part leaves out.
    cn.execute(QStringLiteral("INSERT INTO hist_reservas (run_alu, agno, agno_reserva, estado, fecha_estado, "
                              "cod_ens_reserva, num_gra_reserva, observacion) VALUES (?, ?, ?, ?, CURRENT_DATE, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE agno_reserva = VALUES(agno_reserva), estado = VALUES(estado), "
                              "fecha_estado = VALUES(fecha_estado), cod_ens_reserva = VALUES(cod_ens_reserva), "
                              "num_gra_reserva = VALUES(num_gra_reserva), observacion = VALUES(observacion)"),
               {f.runAlu, f.agno, f.agno + 1, f.estado, f.codEnsReserva, f.numGraReserva, f.observacion});
}

qint64 BorraHistReserva(const QString& runAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM hist_reservas WHERE run_alu = ? AND agno = ?"), {runAlu, agno});
}

}  // namespace kalmeo::data
