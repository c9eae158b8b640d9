/*
 * Rebuilds, on the given connection, the temporary list of one course's active students for one
 * year, taking who is in the course from `alu_x_cur` and the personal data from `postulantes`.
 */
#include "data/listado_alumnos.h"

namespace kalmeo::data {

void CreaTempConvenios(int agno, const QString& codEns, int numGra, const QString& letCur, platform::Connection& cn)
{
    // A second listing on the same connection would otherwise fail, because the name is still
    // taken.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_convenios"));
    cn.execute(
        QStringLiteral("CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB AS "
                       "SELECT p.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS nom_alu, "
                       "p.dire_alu, COALESCE(g.comuna, '') AS comuna, p.fon_alu "
                       "FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu "
                       "LEFT JOIN codigos__geograficos g ON g.cod_geo = p.cod_geo "
                       "WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.activo_alu = 'SI'"),
        {agno, codEns, numGra, letCur});
}

}  // namespace kalmeo::data
