#include "attendance/justificaciones.h"

#include "common/patron_like.h"
#include "data/alumnos_vigentes.h"
#include "data/informes_asistencia.h"
#include "platform/retry.h"

#include <QStringList>

namespace kalmeo::attendance {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

namespace {

std::vector<AlumnoJustificacion> alumnosDonde(const QString& condicion, Params valores, int anno, Connection& cn)
{
    Params todos{anno, anno};
    todos << valores;
    // Each student's own register rows are summed through the student's index: summing the whole
    // year's first would read every course's rows to show one. The students drive, whatever the
    // server's statistics say of the tables.
    const QString suma = QStringLiteral("(SELECT SUM(s.%1) FROM asistencia s FORCE INDEX (asistencia_alumno) "
                                        "WHERE s.ci_alu = a.ci_alu AND s.agno = a.agno)");
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT STRAIGHT_JOIN %1 AS nombre, a.ci_alu, CONCAT(a.num_gra, COALESCE(a.let_cur, ''), ' ', ce.cod_des) AS curso, "
                       "%2 AS asi_r, %3 AS asi_t, e.ci_alu IS NOT NULL AS justificado, e.concepto, e.numero_decreto "
                       "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                       "JOIN codigos_ensenanza ce ON ce.cod_ens = a.cod_ens "
                       "LEFT JOIN elimina_asistencia_actas e ON e.ci_alu = a.ci_alu AND e.agno = ? "
                       "WHERE a.agno = ? AND a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' AND ")
                .arg(SqlAlumno(QStringLiteral("p")), suma.arg(QStringLiteral("ASI_R")), suma.arg(QStringLiteral("ASI_T"))) +
            condicion,
        todos);
    std::vector<AlumnoJustificacion> alumnos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        AlumnoJustificacion a;
        a.nombre = rs.at(i, 0).toString();
        a.ciAlu = rs.at(i, 1).toString();
        a.curso = rs.at(i, 2).toString();
        a.asistencia.asiR = rs.at(i, 3).toLongLong();
        a.asistencia.asiT = rs.at(i, 4).toLongLong();
        a.justificado = rs.at(i, 5).toInt() != 0;
        a.concepto = rs.at(i, 6).toString();
        a.numeroDecreto = rs.at(i, 7).toDouble();
        alumnos.push_back(a);
    }
    return alumnos;
}

}  // namespace

std::vector<AlumnoJustificacion> AlumnosDeCurso(const QString& codEns, int numGra, const QString& letCur, int anno,
                                                Connection& cn)
{
    return alumnosDonde(QStringLiteral("a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ?"), {codEns, numGra, letCur},
                        anno, cn);
}

std::vector<AlumnoJustificacion> AlumnoPorRut(const QString& ciAlu, int anno, Connection& cn)
{
    return alumnosDonde(QStringLiteral("a.ci_alu = ?"), {ciAlu}, anno, cn);
}

std::vector<TipoEnsenanza> TiposEnsenanza(Connection& cn)
{
    std::vector<TipoEnsenanza> tipos;
    const RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, des_ens, num_gra_max FROM codigos_ensenanza ORDER BY ord_ens, cod_ens"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        tipos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString().trimmed().toInt()});
    return tipos;
}

QStringList LetrasDeCurso(const QString& codEns, int numGra, int anno, Connection& cn)
{
    QStringList letras;
    const RecordSet rs = cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? AND agno = ? "
                                                 "ORDER BY let_cur"),
                                  {codEns, numGra, anno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        letras << rs.at(i, 0).toString();
    return letras;
}

std::vector<NombreRut> BuscaPorNombre(const QString& inicio, Connection& cn)
{
    std::vector<NombreRut> encontrados;
    // A name that begins so has a first surname that begins with what comes before the first blank:
    // that prefix reads the surnames' index instead of every applicant.
    const QString apellido = inicio.left(inicio.indexOf(QLatin1Char(' ')));
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS nombre, p.ci_alu "
                       "FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                       "AND p.ape_pat_alu LIKE ? ESCAPE '!' "
                       "AND CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) LIKE ? ESCAPE '!' "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {common::PatronLike(apellido, common::Coincidencia::Prefijo),
         common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        encontrados.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return encontrados;
}

QStringList BuscaPorRut(const QString& inicio, Connection& cn)
{
    QStringList ruts;
    const RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE EXISTS "
                                                 "(SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                                 "AND p.ci_alu LIKE ? ESCAPE '!' ORDER BY p.ci_alu"),
                                  {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ruts << rs.at(i, 0).toString();
    return ruts;
}

QString ConceptoJustificacion(bool certificados, const QString& numeroDecreto)
{
    return certificados ? QStringLiteral(" ") : QStringLiteral("Decreto ") + numeroDecreto;
}

QString Justifica(const AlumnoJustificacion& alumno, int anno, bool certificados, const QString& numeroDecreto,
                  Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        if (!data::RunsSinAlumno({alumno.ciAlu}, cn).isEmpty())
            return data::MensajeRunCorregido(QStringLiteral("el alumno ") + alumno.ciAlu);
        data::GuardaJustificacion({alumno.ciAlu, anno, alumno.curso, alumno.asistencia.textoPorcentaje(),
                                   ConceptoJustificacion(certificados, numeroDecreto)},
                                  cn);
        tx.commit();
        return QString();
    });
}

bool QuitaJustificacion(const QString& ciAlu, int anno, Connection& cn)
{
    return data::EliminaJustificacion(ciAlu, anno, cn) > 0;
}

}  // namespace kalmeo::attendance
