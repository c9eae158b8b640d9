/*
 * Finds a student by name or RUN, loads the latest active enrolment and hands its corrected fields
 * to the data layer. The search functions return plain lists of text, and RutDeNombre and
 * NombreDeRut translate between the two keys. UltimaMatriculaActiva has to come before
 * GuardaCambioMatricula, which identifies the enrolment by the values read there.
 */
#include "students/enrolment/modificar_matricula.h"

#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/matriculas.h"

namespace kalmeo::students {

using platform::Connection;

namespace {

// Shared by the search and both translations, so that a name picked from the list compares equal
// to the one looked up. Any query using it must alias postulantes as p.
const QString kNombre = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");

// Keeps only the first column, so queries may select further columns just for sorting; no rows
// give an empty list.
QStringList columna(const platform::RecordSet& rs)
{
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

}  // namespace

QStringList BuscaMatriculadosPorNombre(const QString& texto, Connection& cn)
{
    // The three name parts are selected because MySQL, in its default mode, refuses a DISTINCT
    // query sorted by columns outside its select list. EXISTS keeps a student with several
    // enrolments from being repeated.
    return columna(cn.query(QStringLiteral("SELECT DISTINCT %1, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                           "WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                           "AND %1 LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
                                .arg(kNombre),
                            {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

QStringList BuscaMatriculadosPorRut(const QString& texto, Connection& cn)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT ci_alu FROM matriculas WHERE ci_alu LIKE ? ESCAPE '!' "
                                           "ORDER BY ci_alu"),
                            {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

QString RutDeNombre(const QString& nombreCompleto, Connection& cn)
{
    return common::TraeDato(QStringLiteral("postulantes p"), QStringLiteral("p.ci_alu"), kNombre + QStringLiteral(" = ?"),
                            {nombreCompleto}, cn);
}

QString NombreDeRut(const QString& run, Connection& cn)
{
    return common::TraeDato(QStringLiteral("postulantes p"), kNombre, QStringLiteral("p.ci_alu = ?"), {run}, cn);
}

std::optional<MatriculaEditable> UltimaMatriculaActiva(const QString& run, Connection& cn)
{
    // Both joins are inner, so an enrolment whose level or shift code has no row is passed over,
    // and an older year that has both may be returned instead.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT m.ci_alu, m.num_mat, e.des_ens, m.num_gra, m.cod_jor, j.des_jor, m.cod_ens, m.anno_mat, "
                       "m.fec_mat FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
                       "JOIN jornadas j ON j.cod_jor = m.cod_jor WHERE m.ci_alu = ? AND m.activo_alu = 'SI' "
                       "ORDER BY m.anno_mat DESC LIMIT 1"),
        {run});
    if (rs.isEmpty())
        return std::nullopt;
    MatriculaEditable m;
    m.ciAlu = rs.field(0).toString();
    m.numMat = rs.field(1).isNull() ? QString() : rs.field(1).toString();
    m.desEns = rs.field(2).toString();
    m.numGra = rs.field(3).toString();
    m.codJor = rs.field(4).toString();
    m.desJor = rs.field(5).toString();
    m.codEns = rs.field(6).toString();
    m.anno = rs.field(7).toInt();
    m.fecMat = rs.field(8).toDate();
    return m;
}

qint64 GuardaCambioMatricula(const MatriculaEditable& m, const CambioMatricula& c, Connection& cn)
{
    // The RUN, number and year come from the enrolment as loaded, the new values from c; the year
    // is therefore not altered even if the new date falls in another one. An empty number is
    // passed as a null string, the same as an absent one.
    return data::ModificaMatricula(m.ciAlu, m.numMat.isEmpty() ? QString() : m.numMat, m.anno, c.fecMat, c.codEns,
                                   c.numGra, c.codJor, cn);
}

}  // namespace kalmeo::students
