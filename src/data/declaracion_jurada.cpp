/*
 * Rebuilds a year's attendance flags inside the database, with a delete and an INSERT ... SELECT,
 * and stores printed certificates, whose generated row id becomes their number.
 */
#include "data/declaracion_jurada.h"

namespace kalmeo::data {

void RellenaAsistenciaDeclaracion(int agno, int minimo, platform::Connection& cn)
{
    // Clearing the year first drops pupils no longer active and lets the insert run again without
    // doubling rows.
    cn.execute(QStringLiteral("DELETE FROM dj_asistencia WHERE agno = ?"), {agno});
    // With `minimo` 85 and 200 school days, 170 attended gives 17000 >= 17000, 'S'; 169 gives
    // 16900, 'N'. The LEFT JOIN keeps pupils without attendance, whose null sums fall to ELSE.
    cn.execute(
        QStringLiteral("INSERT INTO dj_asistencia (agno, ci_alu, porcentaje) "
                       "SELECT ?, a.ci_alu, CASE WHEN s.asi_r > 0 AND 100 * s.asi_t >= ? * s.asi_r "
                       "THEN 'S' ELSE 'N' END "
                       "FROM (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND activo_alu = 'SI') a "
                       "LEFT JOIN (SELECT ci_alu, SUM(asi_r) AS asi_r, SUM(asi_t) AS asi_t FROM asistencia "
                       "WHERE agno = ? AND asi_r <> 0 GROUP BY ci_alu) s ON s.ci_alu = a.ci_alu"),
        {agno, minimo, agno, agno});
}

qint64 RegistraCertificadoDj(const CertificadoDj& c, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_dj (colegio, run_alu, nombre, run_colegio, giro, agno) "
                              "VALUES (?, ?, ?, ?, 'educacional', ?)"),
               {c.colegio, c.runAlu, c.nombre, c.runColegio, c.agno});
    // Read straight after the insert, since the id belongs to this connection's latest one.
    return cn.lastInsertId();
}

}  // namespace kalmeo::data
