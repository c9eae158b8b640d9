/*
 * Finds teachers by the start of their name or RUT, then reads their data, courses and subjects by
 * RUT. A name picked from the search goes through RutDeNombreProfesor to get the RUT that the
 * later queries take. This works because searching, listing and resolving names share one SQL
 * expression, so a listed name compares equal when it comes back. User text reaches the SQL only
 * as bound values; the fragments inserted with arg() are the constants below.
 */
#include "academic/courses/consulta_profesores.h"

#include "common/patron_like.h"

namespace kalmeo::academic {

using platform::Connection;

namespace {

// Needs `profesores` under the alias p. CONCAT gives NULL when one part is NULL, and NULL
// satisfies neither LIKE nor =, so such a teacher is neither listed nor resolved by name.
const QString kNombreProfesor = QStringLiteral("CONCAT(p.ape1_prof, ' ', p.ape2_prof, ' ', p.noms_prof)");
// EXISTS rather than a join, so a teacher with many assignments is not repeated. It also relies on
// the alias p of the outer query.
const QString kConAsignacion =
    QStringLiteral("EXISTS (SELECT 1 FROM asi_x_cur_prof x WHERE x.rut_prof = p.rut_prof)");

// A year typed in the combo: nullopt when it is no year.
std::optional<int> agnoDeTexto(const QString& texto)
{
    // Surrounding blanks are accepted: " 2024 " gives 2024, while an empty text or "20a" gives
    // nullopt.
    bool ok = false;
    const int agno = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(agno) : std::nullopt;
}

}  // namespace

QStringList BuscaProfesoresPorNombre(const QString& texto, Connection& cn)
{
    QStringList r;
    // %1 occurs twice, as the listed column and as the text searched, and one arg() call fills
    // both. The ESCAPE character must agree with the one PatronLike writes.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT %1 FROM profesores p WHERE %2 AND %1 LIKE ? ESCAPE '!'")
                                          .arg(kNombreProfesor, kConAsignacion),
                                      {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

QStringList BuscaProfesoresPorRut(const QString& texto, Connection& cn)
{
    QStringList r;
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT p.rut_prof FROM profesores p WHERE %1 AND p.rut_prof LIKE ? ESCAPE '!'").arg(kConAsignacion),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

std::optional<QString> RutDeNombreProfesor(const QString& nombre, Connection& cn)
{
    // Unlike the searches, this does not require an assignment, so a full name typed by hand can
    // resolve to a teacher the lists leave out.
    const QVariant v = cn.scalar(QStringLiteral("SELECT p.rut_prof FROM profesores p WHERE %1 = ? LIMIT 1").arg(kNombreProfesor),
                                 {nombre});
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<QString> NombreDeRutProfesor(const QString& rut, Connection& cn)
{
    // A query rather than a scalar, because two cases must stay apart: no such RUT gives nullopt,
    // while a teacher whose name is NULL gives empty text.
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT %1 FROM profesores p WHERE p.rut_prof = ? LIMIT 1").arg(kNombreProfesor), {rut});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.field(0).toString();  // a part missing: the empty text
}

std::optional<DatosProfesor> LeeDatosProfesor(const QString& rut, Connection& cn)
{
    // The left join keeps a teacher whose `comuna_prof` matches no geographic code, with the
    // comuna empty. DatosProfesor is filled by position, so the column order must follow its
    // members.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT p.ape1_prof, p.ape2_prof, p.noms_prof, p.rut_prof, p.dir_prof, "
                                                     "g.comuna, p.fon_prof FROM profesores p LEFT JOIN codigos__geograficos g "
                                                     "ON g.cod_geo = p.comuna_prof WHERE p.rut_prof = ? LIMIT 1"),
                                      {rut});
    if (rs.isEmpty())
        return std::nullopt;
    return DatosProfesor{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                         rs.field(4).toString(), rs.field(5).toString(), rs.field(6).toString()};
}

platform::RecordSet CursosDelProfesor(const QString& rut, const QString& agnoTexto, Connection& cn)
{
    // A year that is no year matches no course (-1 is no school year).
    const int agno = agnoDeTexto(agnoTexto).value_or(-1);
    // The join yields one row per subject taught, and GROUP BY folds them: three subjects in one
    // course give one row. The student count is a subquery, so those repeated rows cannot multiply
    // it. The RUT is bound twice, first for the head teacher test and then for the filter; BINARY
    // makes that test case-sensitive, so a final "k" does not match "K".
    return cn.query(
        QStringLiteral(
            "SELECT c.num_gra AS `Nº Grado`, c.let_cur AS `Letra`, e.cod_des AS `Nivel`, a.agno AS `Año`, "
            "(SELECT COUNT(*) FROM matriculas m JOIN alu_x_cur l ON l.ci_alu = m.ci_alu AND l.agno = m.anno_mat "
            "AND l.fec_mat = m.fec_mat AND l.activo_alu = m.activo_alu AND l.cod_ens = m.cod_ens AND l.num_gra = m.num_gra "
            "WHERE m.anno_mat = c.agno AND m.activo_alu = 'SI' AND m.confirmado = 'SI' AND m.num_gra = c.num_gra "
            "AND EXISTS (SELECT 1 FROM codigos_ensenanza e2 WHERE e2.cod_ens = m.cod_ens) "
            "AND l.let_cur = c.let_cur AND l.cod_ens = c.cod_ens) AS `Total Alumnos`, "
            "IF(BINARY c.rut_prof = BINARY ?, 'PROFESOR JEFE', 'PROFESOR DE CATEDRA') AS `tipo de profesor` "
            "FROM cursos c JOIN asi_x_cur_prof a ON a.agno = c.agno AND a.cod_ens = c.cod_ens AND a.num_gra = c.num_gra "
            "AND a.let_cur = c.let_cur JOIN codigos_ensenanza e ON e.cod_ens = c.cod_ens "
            "WHERE a.rut_prof = ? AND a.agno = ? "
            "GROUP BY c.agno, c.num_gra, c.let_cur, c.cod_ens "
            "ORDER BY c.agno DESC, c.cod_ens, c.num_gra, c.let_cur"),
        {rut, rut, agno});
}

qint64 TotalAlumnosCursos(const platform::RecordSet& cursos)
{
    qint64 total = 0;
    // The column is found by its alias in CursosDelProfesor, so the two texts must change
    // together. Courses of 30 and 28 students give 58, and an empty set gives 0.
    const int col = cursos.columnIndex(u"Total Alumnos");
    for (qsizetype i = 0; i < cursos.recordCount(); ++i)
        total += cursos.at(i, col).toLongLong();
    return total;
}

platform::RecordSet AsignaturasDelProfesor(const QString& rut, const QString& agnoTexto, Connection& cn)
{
    const int agno = agnoDeTexto(agnoTexto).value_or(-1);
    // One row per assignment, with no grouping. The situation is joined without the letter, so a
    // subject taught in 1 A and 1 B shows the same situation on both rows. All joins are inner: an
    // assignment with no situation row, or whose code is not in `sit_prof`, is left out.
    return cn.query(
        QStringLiteral(
            "SELECT CONCAT(c.num_gra, ' ', c.let_cur, ' ', e.cod_des) AS `Curso`, c.agno AS `Año`, se.nom_sec AS `Sector`, "
            "a.cod_asi AS `Cod. Asig.`, s.nom_asi AS `Asignatura`, sp.des_sit_prof AS `Sit. Profesor` "
            "FROM asi_x_cur_prof a JOIN cursos c ON c.agno = a.agno AND c.cod_ens = a.cod_ens AND c.num_gra = a.num_gra "
            "AND c.let_cur = a.let_cur JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens "
            "JOIN sectores se ON se.cod_sec = a.cod_sec "
            "JOIN subsectores s ON s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi AND s.cod_ens = a.cod_ens "
            "AND s.num_gra = a.num_gra JOIN profesores p ON p.rut_prof = a.rut_prof "
            "JOIN sitprof_x_asi x ON x.rut_prof = a.rut_prof AND x.cod_sec = a.cod_sec AND x.cod_asi = a.cod_asi "
            "AND x.cod_ens = a.cod_ens AND x.num_gra = a.num_gra AND x.agno = a.agno "
            "JOIN sit_prof sp ON sp.cod_sit_prof = x.COD_SIT_PROF "
            "WHERE a.rut_prof = ? AND a.agno = ? ORDER BY c.agno DESC, a.cod_ens, a.num_gra, a.let_cur"),
        {rut, agno});
}

}  // namespace kalmeo::academic
