/*
 * Builds one query that lists the enrolments taking effect between two dates, with the payment
 * form and the office where each was recorded. MatriculadosPorFecha first reads the office
 * prefixes through PrefijosRedSedes and turns those that are set into branches of a CASE over the
 * logged address. Two ranked subqueries then keep one enrolment per student and one log row per
 * student and month, and the join pairs them by month. Text pieces and bound values are assembled
 * side by side, so their order has to stay the same.
 */
#include "students/enrolment/matriculados_por_fecha.h"

#include "finance/shared/reglas_campus.h"
#include "platform/database.h"

namespace kalmeo::students {

std::array<QString, 10> PrefijosRedSedes(platform::Connection& cn)
{
    // The ten settings in one read; of a setting stored for several years, the first in key order.
    platform::Params nombres;
    // The names go in the order of kSedesMatricula, so that position i means the same office here,
    // in the result and in the caller. The IN list below has ten fixed placeholders and must grow
    // or shrink with that array.
    for (const char* sede : kSedesMatricula)
        nombres << QStringLiteral("PrefijoRed") + QString::fromLatin1(sede);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT param, valor FROM cfg WHERE param IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ORDER BY param, agno"),
        nombres);
    std::array<QString, 10> v;
    // Marks offices already filled, since an empty value can't tell "not read yet" from "stored
    // empty". With rows for 2025 and 2026, the 2025 one comes first and the later one is skipped,
    // even if the first is empty.
    std::array<bool, 10> leido{};
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        for (size_t i = 0; i < v.size(); ++i)
            if (!leido[i] && rs.at(r, 0).toString().compare(nombres[static_cast<qsizetype>(i)].toString(),
                                                            Qt::CaseInsensitive) == 0) {
                v[i] = rs.at(r, 1).toString();
                leido[i] = true;
            }
    return v;
}

platform::RecordSet MatriculadosPorFecha(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    // The campus rule changes the shape of the result: three payment columns with it, a single
    // Forma_Pago without it. In the single column the first flag set wins, so a row with both
    // ind_cup and ind_beca shows 'F.P. Cuponera'.
    const bool tresCuotas = finance::aplica(finance::ReglaCampus::MatriculaTresCuotas, finance::CodigoCampus(cn));
    const QString formaPago =
        tresCuotas ? QStringLiteral("e.fp_incorporacion AS `Cuota_Incorporación`, e.fp_matricula AS Cuota_Matricula, "
                                    "e.fp_mensualidad AS Cuota_Mensualidad")
                   : QStringLiteral("CASE WHEN e.ind_cup = '1' THEN 'F.P. Cuponera' WHEN e.ind_cheq = '1' THEN "
                                    "'F.P. Cheques' WHEN e.ind_cont = '1' THEN 'F.P. Contado' WHEN e.ind_cont_cheq = '1' "
                                    "THEN 'F.P. Cont. Cheq' WHEN e.ind_cont_tran = '1' THEN 'F.P. Cont. Transf.' "
                                    "WHEN e.ind_beca = '1' THEN 'Beca' WHEN e.ind_mbeca = '1' THEN 'Media Beca' "
                                    "ELSE '' END AS Forma_Pago");
    // Values bind by position: the first pair is the enrolment range, the second the log range,
    // and the office pairs come last because their CASE stands in the final SELECT, after both
    // subqueries.
    platform::Params valores{desde, hasta, desde, hasta};
    QString ubicacion;
    const std::array<QString, 10> prefijos = PrefijosRedSedes(cn);
    for (size_t i = 0; i < prefijos.size(); ++i) {
        if (prefijos[i].isEmpty())
            continue;
        // LEFT takes ten characters, so a prefix of any other length matches nothing. The prefix
        // and the office name are pushed together, one pair per branch.
        ubicacion += QStringLiteral(" WHEN LEFT(h.IP, 10) = ? THEN ?");
        valores << prefijos[i] << QString::fromLatin1(kSedesMatricula[i]);
    }
    // Without a prefix set, no address names an office.
    ubicacion = ubicacion.isEmpty() ? QStringLiteral("'' AS ubicacion")
                                    : QStringLiteral("CASE") + ubicacion + QStringLiteral(" ELSE '' END AS ubicacion");
    // The months stay English, as the cheque lookups write them, whatever the session's language.
    return cn.query(
        QStringLiteral(
            "WITH e AS (SELECT m.*, ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY m.fec_mat_r, m.anno_mat, "
            "m.fec_mat) AS n FROM matriculas m WHERE m.fec_mat_r BETWEEN ? AND ? AND m.confirmado = 'SI' "
            "AND m.activo_alu = 'SI'), "
            // Each student's enrolment rows of the log by month, from the months of the range alone: a
            // log read joined to the enrolments was rebuilt, enrolments and all, for every student.
            "h AS (SELECT v.ci_alu, DATE_FORMAT(v.Fecha, '%Y-%m') AS mes, v.nombre_usuario, v.IP, v.PC, "
            "v.accion_realizada, ROW_NUMBER() OVER (PARTITION BY v.ci_alu, DATE_FORMAT(v.Fecha, '%Y-%m') "
            "ORDER BY v.Fecha, v.Hora, v.id) AS n FROM hist_vitacora_alumno v "
            "WHERE v.Fecha >= DATE_FORMAT(?, '%Y-%m-01') AND v.Fecha <= LAST_DAY(?) "
            "AND v.accion_realizada LIKE '%matriculado%') "
            "SELECT e.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, e.num_gra AS grado, "
            "c.des_ens_abrev AS nivel, e.anno_mat AS `Año`, h.nombre_usuario, "
            "DATE_FORMAT(e.fec_mat_r, '%Y-%M-%d', 'en_US') AS fecha_matricula, ") +
            formaPago + QStringLiteral(", ") + ubicacion +
            QStringLiteral(", h.PC AS pc, h.accion_realizada FROM e JOIN postulantes p ON p.ci_alu = e.ci_alu "
                           "JOIN codigos_ensenanza c ON c.cod_ens = e.cod_ens "
                           "LEFT JOIN h ON h.ci_alu = e.ci_alu AND h.mes = DATE_FORMAT(e.fec_mat_r, '%Y-%m') "
                           "AND h.n = 1 WHERE e.n = 1 ORDER BY e.fec_mat_r, e.ci_alu"),
        valores);
}

}  // namespace kalmeo::students
