/*
 * Computes grade statistics from one two-character slot of the `notas` rows and upserts them in a
 * single statement. ExpresionRanuraNota supplies the SQL that turns the slot into a number; the
 * inner select applies it to each row, and the outer one drops the zeros and aggregates by group.
 */
#include "data/informe_pdn.h"

namespace kalmeo::data {

// With '6548' in nota, position 1 gives 65 and position 3 gives 48; two blanks leave only the
// leading zero and give 0. The alias is pasted into the SQL as it stands, so it must be a plain
// table alias, never outside input.
QString ExpresionRanuraNota(const char* alias)
{
    // Only its digits, behind a zero: the cast never meets text that is not a number, which a strict
    // server refuses in a write.
    return QStringLiteral("CAST(CONCAT('0', REGEXP_REPLACE(SUBSTRING(%1.nota, ?, 2), '[^0-9]', '')) AS UNSIGNED)")
        .arg(QLatin1String(alias));
}

// For grades 70, 60 and 20 the mean is 5.0, mediana_PdN is the midpoint of highest and lowest,
// 4.5, and equilibrio_PdN is sqrt(0.5) / 3 * 100, or 23.5702. The bands count grade rows while
// num_alu counts distinct students. A group without grades yields no row.
qint64 ReemplazaInformePdN(int agno, const QString& colegio, int posicion, int peso, platform::Connection& cn)
{
    // Grades in tenths; the table keeps them on the scale 1,0 to 7,0.
    const QString sql = QStringLiteral(
        "INSERT INTO informe_PdN (colegio, cod_asi, num_per, agno, prom_PdN, stddev_PdN, max_PdN, min_PdN, "
        "mediana_PdN, equilibrio_PdN, `70_a_60`, `59_a_50`, `49_a_40`, `39_a_30`, `29_a_20`, `19_a_10`, num_alu, "
        "cod_ens, num_gra, letra_curso, porcentaje_eva) "
        "SELECT ?, g.cod_asi, g.num_per, g.agno, ROUND(AVG(g.v) / 10, 4), ROUND(STDDEV_POP(g.v) / 10, 4), MAX(g.v) / 10, "
        "MIN(g.v) / 10, (MAX(g.v) + MIN(g.v)) / 20, "
        "ROUND(SQRT(ABS(AVG(g.v) / 10 - (MAX(g.v) + MIN(g.v)) / 20)) / COUNT(*) * 100, 4), "
        "SUM(g.v BETWEEN 60 AND 70), SUM(g.v BETWEEN 50 AND 59), SUM(g.v BETWEEN 40 AND 49), "
        "SUM(g.v BETWEEN 30 AND 39), SUM(g.v BETWEEN 20 AND 29), SUM(g.v BETWEEN 10 AND 19), COUNT(DISTINCT g.ci_alu), "
        "g.cod_ens, g.num_gra, g.letra_curso, ? "
        "FROM (SELECT n.agno, n.num_per, n.cod_ens, n.num_gra, n.letra_curso, n.cod_asi, n.ci_alu, %1 AS v "
        "      FROM notas n JOIN evaluaciones e ON e.cod_eva = n.cod_eva "
        "      WHERE n.agno = ? AND n.tipo_eva = 0 AND n.num_per IS NOT NULL AND e.porcentaje_eva = ?) g "
        "WHERE g.v <> 0 GROUP BY g.agno, g.num_per, g.cod_ens, g.num_gra, g.letra_curso, g.cod_asi "
        "ON DUPLICATE KEY UPDATE prom_PdN = VALUES(prom_PdN), stddev_PdN = VALUES(stddev_PdN), "
        "max_PdN = VALUES(max_PdN), min_PdN = VALUES(min_PdN), mediana_PdN = VALUES(mediana_PdN), "
        "equilibrio_PdN = VALUES(equilibrio_PdN), `70_a_60` = VALUES(`70_a_60`), `59_a_50` = VALUES(`59_a_50`), "
        "`49_a_40` = VALUES(`49_a_40`), `39_a_30` = VALUES(`39_a_30`), `29_a_20` = VALUES(`29_a_20`), "
        "`19_a_10` = VALUES(`19_a_10`), num_alu = VALUES(num_alu), porcentaje_eva = VALUES(porcentaje_eva)")
                            .arg(ExpresionRanuraNota("n"));
    // The position comes before the year because its marker sits in the inner select's column
    // list. The weight is bound twice, first as the stored column and last as the filter.
    return cn.execute(sql, {colegio.left(10), peso, posicion, agno, peso});
}

}  // namespace kalmeo::data
