#include "students/enrolment/alumnos_perdidos.h"

namespace kalmeo::students {

BusquedaPerdidos BuscaAlumnosPerdidos(int annoActual, platform::Connection& cn)
{
    // No final situation is an empty code here, as the promotion run leaves it. The candidates come
    // with whether they sit in a course of the working year, so that a failed
    // check can never decide a candidate silently.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT m.cod_ens, m.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
                       "m.anno_mat, EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = m.ci_alu AND a.agno = ?) "
                       "FROM matriculas m LEFT JOIN postulantes p ON p.ci_alu = m.ci_alu "
                       "WHERE m.activo_alu = 'si' AND (m.cod_sit IS NULL OR m.cod_sit = '') AND (m.anno_mat = ? OR m.anno_mat IS NULL) "
                       "ORDER BY m.ci_alu, m.anno_mat"),
        {annoActual, annoActual - 1});
    BusquedaPerdidos b;
    b.candidatos = static_cast<int>(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 4).toInt() != 0)
            continue;
        b.perdidos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                              rs.at(i, 3).toString()});
    }
    return b;
}

}  // namespace kalmeo::students
