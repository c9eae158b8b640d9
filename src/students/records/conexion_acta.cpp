#include "students/records/conexion_acta.h"

#include "common/conexion.h"

namespace kalmeo::students {

QString CreaConexionActa(const QString& servidor, const QString& baseDatos, const QString& clave, const QString& usuario)
{
    return common::mariadbConnectionString(servidor, baseDatos, usuario, clave);
}

void AbreConexionActa(platform::Connection& cn, const QString& cadena)
{
    // A server that is down or out of reach is told in our words by the connection itself.
    cn.open(cadena);
}

std::shared_ptr<platform::Connection> AbreConexionActa(const QString& servidor, const QString& baseDatos)
{
    const common::DatabaseAccount& cuenta = common::connectionSettings().mariadb;
    auto cn = std::make_shared<platform::Connection>();
    AbreConexionActa(*cn, CreaConexionActa(servidor, baseDatos, cuenta.password, cuenta.user));
    return cn;
}

// The year of a record, as a number: bound so, the server takes it as a constant of every table the
// statement joins on it, and counts each table's rows of the year in its indexes instead of trusting
// statistics that may be out of date (right after a bulk load).
namespace {

int annoDe(const QString& agno)
{
    return agno.trimmed().toInt();
}

}  // namespace

SentenciaActa ConsultaListaAlumnos(int tipo, const QString& codEns, const QString& numGra, const QString& letra,
                                   const QString& runAlu, const QString& agno)
{
    if (tipo == 2)
        // The course's rows lead the join on purpose: postulantes has no condition of its own, and a
        // row count the server wrongly takes for tiny could otherwise have it read first and whole.
        return {QStringLiteral(
                    "SELECT STRAIGHT_JOIN p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, p.sex_alu AS Sexo, "
                    "p.fec_nacalu, c.cod_geo AS Cod_Geo, c.comuna, a.fec_alta AS FMAT, m.fec_retiro AS fcan, a.fec_cam, "
                    "p.ind_ext_alu "
                    "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                    "JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
                    "JOIN codigos__geograficos c ON c.cod_geo = p.cod_geo "
                    "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.fec_cam = '1111-11-11' "
                    "AND a.agno = ? AND (m.fec_retiro IS NULL OR MONTH(m.fec_retiro) > 4) "
                    "AND a.activo_alu = m.activo_alu "
                    "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.fec_ing_curso"),
                {codEns, annoDe(numGra), letra, annoDe(agno)}};
    if (tipo == 7) {
        // An enrolment without a year (1111 or none) counts as one of 2003; any other year is the
        // enrolment's own, a constant of the three tables.
        const bool sinAnno = annoDe(agno) == 2003 || annoDe(agno) == 1111;
        SentenciaActa s{QStringLiteral(
                            "SELECT m.ci_alu, MAX(m.cod_sit) AS cod_sit, MAX(o.des_obs_fin) AS des_obs_fin, "
                            "SUM(a.asi_t) * 100 / SUM(a.asi_r) AS asi_p "
                            "FROM alu_x_cur ax JOIN matriculas m ON m.ci_alu = ax.ci_alu AND m.anno_mat = ax.agno "
                            "LEFT JOIN obserbaciones_fin o ON m.cod_obs_fin = o.cod_obs_fin "
                            "LEFT JOIN asistencia a ON a.ci_alu = m.ci_alu AND a.agno = m.anno_mat "
                            "WHERE m.activo_alu = 'SI' AND ax.activo_alu = m.activo_alu "
                            "AND ax.cod_ens = ? AND ax.num_gra = ? AND ax.let_cur = ? AND ") +
                            (sinAnno ? QStringLiteral("(CASE WHEN m.anno_mat IS NULL OR m.anno_mat = 1111 THEN 2003 "
                                                      "ELSE m.anno_mat END) = ?")
                                     : QStringLiteral("m.anno_mat = ?")),
                        {codEns, annoDe(numGra), letra, annoDe(agno)}};
        if (!runAlu.isEmpty()) {
            s.sql += QStringLiteral(" AND m.ci_alu = ?");
            s.valores << runAlu;
        }
        s.sql += QStringLiteral(" GROUP BY m.ci_alu ORDER BY MAX(ax.fec_ing_curso) DESC");
        return s;
    }
    return {};
}

}  // namespace kalmeo::students
