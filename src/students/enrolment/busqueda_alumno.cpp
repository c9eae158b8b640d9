/*
 * Builds and runs the reads behind the student search by name or RUN. Each public function takes
 * the FROM, WHERE and values of its variant from origenBusqueda, appends one more condition with
 * its own value, and runs a single query. The two lists match the beginning of a text, while the
 * two picks ask for an exact value and, for Retiro, look in a wider set.
 */
#include "students/enrolment/busqueda_alumno.h"

#include "common/patron_like.h"

namespace kalmeo::students {

using platform::Connection;

namespace {

// CONCAT yields NULL as soon as one part is NULL, so a student with a missing surname or name
// matches no search by name; the RUN list can still find him.
const QString kNombreCompleto = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");

// The students the variant lists: the FROM and WHERE of its reads, and their values.
struct OrigenBusqueda {
    // Ends inside a WHERE, so a caller goes on with " AND ..."; the caller's own value then goes
    // after those in valores, in the order of the "?" marks.
    QString sql;
    platform::Params valores;
};

OrigenBusqueda origenBusqueda(VarianteBusqueda v, int agno, bool paraElegir)
{
    // A pick for Retiro skips this branch and falls to the last return, which asks only for an
    // enrolment in agno.
    if (v == VarianteBusqueda::Retiro && !paraElegir)
        return {QStringLiteral(
            "FROM postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu JOIN alu_x_cur a ON a.ci_alu = m.ci_alu "
            "AND a.agno = m.anno_mat AND a.activo_alu = m.activo_alu JOIN cursos c ON c.agno = a.agno "
            "AND c.cod_ens = a.cod_ens AND c.num_gra = a.num_gra AND c.let_cur = a.let_cur "
            "WHERE m.activo_alu = 'NO' AND a.fec_cam = '1111-11-11' AND a.agno = ?"),
                {agno}};
    if (v == VarianteBusqueda::Termino)
        return {QStringLiteral("FROM postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu WHERE m.activo_alu = 'SI' "
                               "AND m.anno_mat = YEAR(CURRENT_DATE)"),
                {}};
    return {QStringLiteral("FROM postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu WHERE m.anno_mat = ?"), {agno}};
}

}  // namespace

// Namesakes collapse into one entry through DISTINCT, which also removes the repeats of a student
// with several enrolments. The three name columns are selected because the ORDER BY of a DISTINCT
// query needs them.
QStringList BuscaNombresAlumno(VarianteBusqueda v, int agno, const QString& texto, Connection& cn)
{
    QStringList r;
    if (texto.isEmpty())
        return r;
    OrigenBusqueda o = origenBusqueda(v, agno, false);
    o.valores << common::PatronLike(texto, common::Coincidencia::Prefijo);
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreCompleto +
                                          QStringLiteral(", p.ape_pat_alu, p.ape_mat_alu, p.nom_alu ") + o.sql +
                                          QStringLiteral(" AND ") + kNombreCompleto +
                                          QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                                      o.valores);
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

QStringList BuscaRutsAlumno(VarianteBusqueda v, int agno, const QString& texto, Connection& cn)
{
    QStringList r;
    if (texto.isEmpty())
        return r;
    OrigenBusqueda o = origenBusqueda(v, agno, false);
    o.valores << common::PatronLike(texto, common::Coincidencia::Prefijo);
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu ") +
                                          o.sql +
                                          QStringLiteral(" AND p.ci_alu LIKE ? ESCAPE '!' "
                                                         "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
                                      o.valores);
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

EleccionAlumno EligePorNombre(VarianteBusqueda v, int agno, const QString& nombre, Connection& cn)
{
    EleccionAlumno r;
    OrigenBusqueda o = origenBusqueda(v, agno, true);
    o.valores << nombre;
    // DISTINCT counts a student with two enrolments once, and LIMIT 2 is enough to tell the
    // outcomes apart: one row is the pick, none means he is gone, two means namesakes.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu ") + o.sql + QStringLiteral(" AND ") +
                                          kNombreCompleto + QStringLiteral(" = ? ORDER BY p.ci_alu LIMIT 2"),
                                      o.valores);
    if (rs.recordCount() == 1) {
        r.alumno = EncontradoAlumno{rs.field(0).toString(), nombre};
        return r;
    }
    platform::MessageRequest m;
    m.icon = platform::Icon::Information;
    m.text = rs.isEmpty() ? QStringLiteral("El alumno %1 ya no se encuentra; búsquelo de nuevo.").arg(nombre)
                          : QStringLiteral("Hay más de un alumno llamado %1: búsquelo por su R.u.t.").arg(nombre);
    r.aviso = m;
    return r;
}

std::optional<EncontradoAlumno> EligePorRut(VarianteBusqueda v, int agno, const QString& rut, Connection& cn)
{
    OrigenBusqueda o = origenBusqueda(v, agno, true);
    o.valores << rut;
    // Several enrolments of one RUN repeat the same name, so the first row will do.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + kNombreCompleto + QStringLiteral(" ") + o.sql +
                                          QStringLiteral(" AND p.ci_alu = ? LIMIT 1"),
                                      o.valores);
    if (rs.isEmpty())
        return std::nullopt;
    return EncontradoAlumno{rut, rs.field(0).toString()};
}

}  // namespace kalmeo::students
