/*
 * Selects the year's students whose guardian has a protested cheque and shapes them as the rows of
 * a report table, with the heading formulas beside it. One query makes the selection, and a loop
 * then builds each course text. Nothing is written to the database: the table goes back to the
 * caller as a definition with its rows.
 */
#include "finance/cheques/cheques_protestados.h"

#include "finance/cheques/cheques_vinculados.h"

namespace kalmeo::finance {

ListadoProtestados PreparaListadoProtestados(const QString& agno, platform::Connection& cn)
{
    ListadoProtestados l;
    // The course text may pass six characters ("8 B MEDIA"): the staged column holds it whole.
    l.reporte = {QStringLiteral("reporte"),
                 {"correlativo INTEGER", "rut_apo TEXT(10)", "nom_apo TEXT(50)", "rut_alu TEXT(10)", "nom_alu TEXT(50)",
                  "curso TEXT(20)"},
                 {},
                 {}};
    // The LEFT JOINs keep a student without an active enrolment or course, and the loop decides on
    // the row later. MAX picks each value separately when several match.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT ax.rut_apo, MAX(CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo)), ax.ci_alu, "
            "  MAX(CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu)), MAX(m.num_gra), MAX(x.let_cur), MAX(e.cod_des) "
            "FROM apo_x_alu ax JOIN postulantes p ON p.ci_alu = ax.ci_alu JOIN apoderados a ON a.rut_apo = ax.rut_apo "
            "LEFT JOIN matriculas m ON m.ci_alu = ax.ci_alu AND m.anno_mat = ? AND m.activo_alu = 'SI' "
            "LEFT JOIN alu_x_cur x ON x.ci_alu = ax.ci_alu AND x.agno = ? AND x.activo_alu = 'SI' "
            "LEFT JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
            "WHERE ax.agno = ? AND EXISTS (SELECT 1 FROM fnza_cheques_recibidos c WHERE c.run_apo = ax.rut_apo "
            "  AND c.estado_chq = 'prto') "
            "GROUP BY ax.rut_apo, ax.ci_alu ORDER BY ax.rut_apo, ax.ci_alu"),
        {agno, agno, agno});
    l.hayFilas = !rs.isEmpty();
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Null parts are skipped: 8, "B" and "MEDIA" give "8 B MEDIA", and three nulls give the
        // empty text.
        QString curso = rs.at(i, 4).isNull() ? QString() : rs.at(i, 4).toString();
        for (int c : {5, 6})
            if (!rs.at(i, c).isNull())
                curso += QLatin1Char(' ') + rs.at(i, c).toString();
        if (curso.isEmpty())
            continue;
        // The number is the row's place in the query: if the second of three is dropped, the
        // others keep 1 and 3.
        l.reporte.filas.push_back({static_cast<int>(i + 1), rs.at(i, 0).toString(), rs.at(i, 1).toString(),
                                   rs.at(i, 2).toString(), rs.at(i, 3).toString(), curso});
    }
    const platform::RecordSet est = cn.query(QStringLiteral("SELECT nom_est, dir_est FROM establecimientos LIMIT 1"));
    l.formulas << FormulaCheques(QStringLiteral("nom_est"), est.isEmpty() ? QString() : est.at(0, 0).toString())
               << FormulaCheques(QStringLiteral("dir_est"), est.isEmpty() ? QString() : est.at(0, 1).toString())
               << FormulaCheques(QStringLiteral("agno"), agno);
    return l;
}

platform::MessageRequest SinAlumnosProtestados()
{
    return {QStringLiteral("No hay alumnos con cheques protestados"), {}, platform::Icon::Information};
}

}  // namespace kalmeo::finance
