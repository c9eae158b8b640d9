#include "students/enrolment/alumnos_perdidos.h"

namespace kalmeo::students {

BusquedaPerdidos BuscaAlumnosPerdidos(int annoActual, platform::Connection& cn)
{
    // No final situation is an empty code here, as the promotion run leaves it. The first row
    // counts the candidates; the lost ones, alone, follow it: only they cross the network.
    const QString candidatos =
        QStringLiteral("m.activo_alu = 'si' AND (m.cod_sit IS NULL OR m.cod_sit = '') AND (m.anno_mat = ? OR m.anno_mat IS NULL)");
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT 0 AS fila, COUNT(*), NULL, NULL, NULL FROM matriculas m WHERE ") + candidatos +
            QStringLiteral(" UNION ALL SELECT 1, m.cod_ens, m.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
                           "m.anno_mat FROM matriculas m LEFT JOIN postulantes p ON p.ci_alu = m.ci_alu WHERE ") +
            candidatos +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = m.ci_alu AND a.agno = ?) "
                           "ORDER BY 1, 3, 5"),
        {annoActual - 1, annoActual - 1, annoActual});
    BusquedaPerdidos b;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 0).toInt() == 0) {
            b.candidatos = rs.at(i, 1).toInt();
            continue;
        }
        b.perdidos.push_back({rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                              rs.at(i, 4).toString()});
    }
    return b;
}

}  // namespace kalmeo::students
