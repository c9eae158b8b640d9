/*
 * Runs one parameterised query for a course's active students and picks a row by taking an
 * arbitrary number modulo the row count.
 */
#include "jornada/runs_jornada.h"

namespace kalmeo::test {

QString ApellidoAlumnoCalificado(const QString& codEns, int numGra, const QString& letra, int agno, quint32 sorteo,
                                 platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT p.ape_pat_alu FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? "
                                "AND a.activo_alu = 'SI' ORDER BY a.ci_alu"),
                 {codEns, numGra, letra, agno});
    // Also keeps the modulo below from dividing by zero.
    if (rs.recordCount() == 0)
        return {};
    // With 30 rows, a sorteo of 65 gives row 5.
    return rs.at(static_cast<qsizetype>(sorteo % static_cast<quint32>(rs.recordCount())), 0).toString();
}

}  // namespace kalmeo::test
