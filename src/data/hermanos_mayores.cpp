/*
 * Ranks each guardian's active students of a year with window functions in one statement and keeps
 * the first-ranked row per guardian in temp_mayor.
 */
#include "data/hermanos_mayores.h"

namespace kalmeo::data {

void CreaTempMayor(int agno, platform::Connection& cn)
{
    // A temporary table outlives the call on its connection, so a second build would fail without
    // this drop.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_mayor"));
    // `cantidad` and `orden` are computed over the guardian's whole group before `n = 1` cuts it:
    // three joined rows leave one row with `cantidad` 3. That cut also keeps the primary key
    // unique. Unknown birth dates rank after known ones.
    cn.execute(QStringLiteral(
                   "CREATE TEMPORARY TABLE temp_mayor (PRIMARY KEY (rut_apo)) AS"
                   " SELECT rut_apo, orden, agno, curso, ci_alu, cod_ens, num_gra, cantidad, let_cur FROM ("
                   "  SELECT ap.rut_apo, a.agno, a.ci_alu, a.cod_ens, a.num_gra, a.let_cur,"
                   "   CONCAT(a.num_gra, ' ', IFNULL(a.let_cur, ''), ' ', CASE a.cod_ens WHEN '996' THEN 'PRE-KINDER'"
                   "    WHEN '010' THEN 'KINDER' WHEN '110' THEN 'BASICO' WHEN '310' THEN 'MEDIA'"
                   "    ELSE 'PLAY-GROUP' END) AS curso,"
                   "   MAX(CONCAT(ce.ord_ens, a.num_gra, IFNULL(p.fec_nacalu, ''), a.ci_alu))"
                   "    OVER (PARTITION BY ap.rut_apo) AS orden,"
                   "   COUNT(*) OVER (PARTITION BY ap.rut_apo) AS cantidad,"
                   "   ROW_NUMBER() OVER (PARTITION BY ap.rut_apo ORDER BY ce.ord_ens DESC, a.num_gra DESC,"
                   "    p.fec_nacalu IS NULL, p.fec_nacalu, a.ci_alu) AS n"
                   "  FROM alu_x_cur a"
                   "  JOIN apo_x_alu ap ON ap.ci_alu = a.ci_alu AND ap.agno = a.agno"
                   "  JOIN codigos_ensenanza ce ON ce.cod_ens = a.cod_ens"
                   "  JOIN postulantes p ON p.ci_alu = a.ci_alu"
                   "  WHERE a.agno = ? AND a.activo_alu = 'SI') x"
                   " WHERE n = 1"),
               {agno});
}

}  // namespace kalmeo::data
