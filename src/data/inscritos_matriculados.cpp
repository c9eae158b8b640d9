/*
 * Rebuilds two temporary tables in three steps: yearly fee totals by student and concept, one row
 * per physical receipt folio with the sum of its movements, and an update that joins both to fill
 * `cuota`. The update needs both tables complete, so it comes last. Dropping them first lets the
 * same connection run the build again for another year.
 */
#include "data/inscritos_matriculados.h"

namespace kalmeo::data {

void CreaTempInscritos(int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_inscritos"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_f"));
    // The primary key is the same three columns as the GROUP BY, so the final update finds at most
    // one total for each receipt row.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_f (run_alu VARCHAR(15) NOT NULL, cuo BIGINT NOT NULL, "
                              "agno INT NOT NULL, concepto VARCHAR(10) NOT NULL, PRIMARY KEY (run_alu, agno, concepto)) "
                              "ENGINE=InnoDB SELECT run_alu, SUM(monto_tot_cuota) AS cuo, agno, concepto "
                              "FROM fnza_detalle_mensualidad WHERE agno = ? GROUP BY run_alu, agno, concepto"),
               {agno});
    // Used twice in the next statement, for `nivel` and as the end of `curso`; any other code,
    // NULL included, reads 'PlayGroup'. Grade 3, letter A and code '110' give "3 A Basica", and
    // with no letter CONCAT_WS skips the gap: "3 Basica".
    const QString nivel = QStringLiteral(
        "CASE m.cod_ens WHEN '996' THEN 'PreKinder' WHEN '010' THEN 'Kinder' WHEN '110' THEN 'Basica' "
        "WHEN '310' THEN 'Media' ELSE 'PlayGroup' END");
    // The enrolment of the year of each student (the lowest values when there are several rows), so
    // that a second row never counts a movement twice.
    cn.execute(
        QStringLiteral("CREATE TEMPORARY TABLE temp_inscritos (correlativo BIGINT NOT NULL AUTO_INCREMENT, "
                       "cuota BIGINT NOT NULL DEFAULT 0, curso VARCHAR(60) NOT NULL DEFAULT '', "
                       "saldo BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (correlativo)) ENGINE=InnoDB "
                       "SELECT MIN(") + nivel + QStringLiteral(") AS nivel, MIN(b.run_apo) AS run_apo, "
                       "MIN(b.run_alu) AS run_alu, MIN(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) "
                       "AS nombre_alumno, b.folio_blta_fisico AS folio, MIN(m.fec_mat) AS fec_mat, "
                       "MIN(b.fecha_pago) AS fecha_pago, SUM(mv.monto_pago) AS monto_pago, MIN(m.num_gra) AS num_gra, "
                       "MIN(d.concepto) AS concepto, MIN(CONCAT_WS(' ', m.num_gra, (SELECT MIN(a.let_cur) FROM "
                       "alu_x_cur a WHERE a.ci_alu = m.ci_alu AND a.agno = ?), ") + nivel +
            QStringLiteral(")) AS curso, ? AS agno "
                           "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                           "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = l.folio_mvto "
                           "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                           "JOIN (SELECT ci_alu, MIN(cod_ens) AS cod_ens, MIN(num_gra) AS num_gra, MIN(fec_mat) AS fec_mat "
                           "FROM matriculas WHERE anno_mat = ? AND activo_alu = 'SI' GROUP BY ci_alu) m "
                           "ON m.ci_alu = b.run_alu JOIN postulantes p ON p.ci_alu = b.run_alu "
                           "WHERE b.estado_blta = 'aprb' AND d.agno = ? "
                           "GROUP BY b.folio_blta_fisico ORDER BY b.folio_blta_fisico"),
        {agno, agno, agno, agno});
    // Only the row's own receipt is taken off: with a yearly total of 600000, two receipts of
    // 50000 each show 550000. A row without a matching total keeps the default 0, and `saldo`
    // stays at 0 throughout.
    cn.execute(QStringLiteral("UPDATE temp_inscritos i JOIN temp_f f ON f.run_alu = i.run_alu AND f.agno = i.agno "
                              "AND f.concepto = i.concepto SET i.cuota = f.cuo - i.monto_pago"));
}

}  // namespace kalmeo::data
