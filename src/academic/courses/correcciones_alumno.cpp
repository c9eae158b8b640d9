/*
 * Finds a student by surname, shows his course, guardian and subjects, and stores an exemption
 * from a subject. The reads are plain queries, and AlcanceBusqueda decides where the year narrows
 * them. For an exemption the student's CursoCorreccion feeds AsignaturasExencion, and
 * ValidaExencion has to pass before GuardaExencionAlumno, which does not repeat its checks and is
 * the one function here that writes.
 */
#include "academic/courses/correcciones_alumno.h"

#include "common/patron_like.h"
#include "data/acta_alumexi.h"
#include "data/alumnos_vigentes.h"
#include "platform/retry.h"

namespace kalmeo::academic {

using platform::Connection;

std::vector<AlumnoCorreccion> BuscaAlumnos(const QString& texto, AlcanceBusqueda alcance, int agno, Connection& cn)
{
    std::vector<AlumnoCorreccion> r;
    if (texto.isEmpty())
        return r;
    const QString patron = common::PatronLike(texto, common::Coincidencia::Prefijo);
    const bool delAgno = alcance == AlcanceBusqueda::DelAgno;
    // EXISTS instead of a join, so a student with class-list rows in three years still comes out
    // once. The year condition and its second bound value are added together under `delAgno`; one
    // without the other would leave question marks and values uneven.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                       "WHERE p.ape_pat_alu LIKE ? ESCAPE '!' AND EXISTS (SELECT 1 FROM alu_x_cur a "
                       "WHERE a.ci_alu = p.ci_alu%1) ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
            .arg(delAgno ? QStringLiteral(" AND a.agno = ?") : QString()),
        delAgno ? platform::Params{patron, agno} : platform::Params{patron});
    for (; !rs.eof(); rs.moveNext()) {
        const QString pat = rs.field(1).toString(), mat = rs.field(2).toString(), nom = rs.field(3).toString();
        r.push_back({rs.field(0).toString(), pat + u' ' + mat + u' ' + nom, nom + u' ' + pat + u' ' + mat});
    }
    return r;
}

QString CursoCorreccion::estado() const
{
    return activo ? QStringLiteral("ACTIVO") : QStringLiteral("RETIRADO");
}

CursoCorreccion CursoDelAlumno(const QString& ciAlu, int agno, AlcanceBusqueda alcance, Connection& cn)
{
    CursoCorreccion c;
    const QString columnas = QStringLiteral("SELECT a.cod_ens, a.num_gra, a.let_cur, e.des_ens FROM alu_x_cur a "
                                            "LEFT JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens WHERE a.ci_alu = ? ");
    platform::RecordSet rs = cn.query(columnas + QStringLiteral("AND a.agno = ? AND UPPER(a.activo_alu) = 'SI' LIMIT 1"),
                                      {ciAlu, agno});
    // Taken before `rs` is replaced by the fallback query, because a row found there means
    // withdrawn, not active.
    c.activo = !rs.isEmpty();
    if (rs.isEmpty()) {
        // The year limit falls on the opposite scope from BuscaAlumnos: here ConCurso is held to
        // the year, while DelAgno accepts a withdrawal of any year.
        const bool delAgno = alcance == AlcanceBusqueda::ConCurso;
        rs = cn.query(columnas + QStringLiteral("AND UPPER(a.activo_alu) = 'NO' AND a.fec_cam = '1111-11-11'%1 LIMIT 1")
                                     .arg(delAgno ? QStringLiteral(" AND a.agno = ?") : QString()),
                      delAgno ? platform::Params{ciAlu, agno} : platform::Params{ciAlu});
    }
    if (rs.isEmpty())
        return c;
    c.encontrado = true;
    c.codEns = rs.field(0).toString();
    c.numGra = rs.field(1).toString();
    c.letra = rs.field(2).toString();
    c.desEns = rs.field(3).toString();
    return c;
}

QString ApoderadoDelAlumno(const QString& ciAlu, Connection& cn)
{
    const QVariant rut = cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? LIMIT 1"), {ciAlu});
    if (rut.isNull())
        return {};
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo FROM apoderados WHERE rut_apo = ? LIMIT 1"), {rut});
    // A link to a guardian without a row in `apoderados` gives two blanks, the same text as three
    // empty names joined below, whereas a student without a link gives an empty string.
    if (rs.isEmpty())
        return QStringLiteral("  ");
    return rs.field(0).toString() + u' ' + rs.field(1).toString() + u' ' + rs.field(2).toString();
}

std::vector<AsignaturaExencion> AsignaturasExencion(const CursoCorreccion& curso, int agno, Connection& cn)
{
    std::vector<AsignaturaExencion> r;
    // The join needs all four columns to pick the subject's row of this very level, since
    // `subsectores` holds subjects level by level.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT s.nom_asi, s.cod_asi FROM asi_x_cur_prof a JOIN subsectores s ON s.cod_ens = a.cod_ens "
                       "AND s.num_gra = a.num_gra AND s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi "
                       "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? AND s.ord_asi <> 0 "
                       "ORDER BY s.ord_asi"),
        {curso.codEns, curso.numGra, curso.letra, agno});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toInt()});
    return r;
}

QString RazonExencion(const QString& ciAlu, int agno, int codAsi, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT razon_exim FROM acta_alumexi WHERE run_alu = ? AND agno = ? AND cod_asi = ?"),
                     {ciAlu.trimmed(), agno, codAsi})
        .toString();
}

ValidacionExencion ValidaExencion(const Exencion& e)
{
    if (e.ciAlu.trimmed().isEmpty() || e.agno.trimmed().isEmpty() || !e.conAsignatura)
        return {QStringLiteral("Faltan Campos por llenar"), false};
    // Religion may be exempted without a reason.
    if (e.codAsi != 13 && e.razon.trimmed().isEmpty())
        return {QStringLiteral("Falta motivo del proceso"), true};
    // Counts the reason as typed, blanks included: 100 characters pass and 101 do not.
    if (e.razon.size() > 100)
        return {QStringLiteral("El motivo no cabe en sus 100 caracteres."), true};
    return {};
}

QString GuardaExencionAlumno(const Exencion& e, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Asked inside the transaction that stores the exemption. Returning here skips the commit,
        // and the text tells the caller why; the empty string at the end means stored.
        if (!data::RunsSinAlumno({e.ciAlu}, cn).isEmpty())
            return data::MensajeRunCorregido(QStringLiteral("el alumno ") + e.ciAlu.trimmed());
        data::GuardaExencion(e.ciAlu.trimmed(), e.agno.trimmed().toInt(), e.codAsi, e.razon, cn);
        tx.commit();
        return QString();
    });
}

}  // namespace kalmeo::academic
