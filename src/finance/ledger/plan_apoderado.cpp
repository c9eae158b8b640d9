/*
 * Finds guardians by the start of their name or RUT and reads what hangs on them for a year: their
 * monthly rows, their students with each one's course, and a student's fee details. A search gives
 * name and RUT pairs, and the RUT is the key the guardian reads take; the students' RUNs then lead
 * to the details and the course. Text typed by the user becomes a LIKE pattern in patronInicio,
 * whose escape sign each query must declare. Course texts come from one rule, whether read for a
 * whole family at once or for one student. Every query here is a SELECT and nothing is kept
 * between calls.
 */
#include "finance/ledger/plan_apoderado.h"

#include "finance/shared/codigos.h"

#include <QHash>

#include <optional>

namespace kalmeo::finance {

using common::Pesos;

namespace {

// The guardian's name as one SQL text, for queries that call apoderados `a`. CONCAT_WS leaves out
// NULL parts together with their blank, so a missing second surname does not make the whole name
// NULL.
const QString kNombreApoderado = QStringLiteral("CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo)");

}  // namespace

// The years run downwards from next year to the floor: on a day of 2026 with floor 2024 they are
// 2027, 2026, 2025, 2024, and index 1 selects 2026.
ListaAnnosCaja ListaAnnos(const QDate& hoy, int piso)
{
    ListaAnnosCaja r;
    // Before the floor year the loop could yield a single year or none, and index 1 would point
    // past the end; the floor alone is offered and the selection keeps its default.
    if (hoy.year() < piso) {
        r.annos = {piso};
        return r;
    }
    for (int a = hoy.year() + 1; a >= piso; --a)
        r.annos.push_back(a);
    r.seleccion = 1;
    return r;
}

// Makes a "begins with" pattern in which the text's own wildcards count as plain characters: "5%_"
// becomes "5!%!_%". It works just in a LIKE that says ESCAPE '!'. An empty text gives "%", which
// matches every value that is not NULL.
QString patronInicio(const QString& inicio)
{
    QString p;
    p.reserve(inicio.size() + 1);
    for (QChar c : inicio) {
        // The escape sign is itself escaped, or a "!" in the text would swallow the character
        // after it.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('!');
        p += c;
    }
    return p + QLatin1Char('%');
}

// Takes two values, the first word's pattern and then the whole text's. The IS NULL branch is
// needed because a guardian without a first surname has a name that begins with the next part,
// which the surname range would miss.
QString sqlBuscaApoderadosPorNombre()
{
    // The monthly-row test is asked of the few guardians the name leaves, one look-up of its index
    // each: as a semi-join the server would first gather the guardians of the whole book. A name
    // that begins with the text has a first surname that begins with the text's first word (a
    // surname may hold blanks), a range of the name index rather than all of it. The RUT goes with
    // each name, so that namesakes stay apart.
    return QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo FROM apoderados a "
                          "WHERE (a.ape1_apo LIKE ? ESCAPE '!' OR a.ape1_apo IS NULL) AND %1 LIKE ? ESCAPE '!' "
                          "AND (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo LIMIT 1) IS NOT NULL "
                          "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
        .arg(kNombreApoderado);
}

// Gives the values in the order of the statement's placeholders: "PEREZ SO" yields "PEREZ%" for
// the surname and "PEREZ SO%" for the full name. A text that starts with a blank has an empty
// first word, so its surname pattern is "%" and the name pattern alone narrows the search.
QStringList valoresBuscaApoderadosPorNombre(const QString& inicio)
{
    return {patronInicio(inicio.section(QLatin1Char(' '), 0, 0)), patronInicio(inicio)};
}

namespace {

// Reads columns by position, so both searches must select the two surnames, the names and the RUT
// in that order.
ApoderadosHallados leeHallados(platform::RecordSet& rs)
{
    ApoderadosHallados r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()}.join(
                         QLatin1Char(' ')),
                     rs.field(3).toString()});
    return r;
}

}  // namespace

ApoderadosHallados BuscaApoderadosPorNombre(const QString& inicio, platform::Connection& cn)
{
    const QStringList valores = valoresBuscaApoderadosPorNombre(inicio);
    auto rs = cn.query(sqlBuscaApoderadosPorNombre(), {valores[0], valores[1]});
    return leeHallados(rs);
}

// The same monthly-row test as the search by name, so a guardian with no monthly row is not found
// here either.
ApoderadosHallados BuscaApoderadosPorRut(const QString& inicio, platform::Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo FROM apoderados a "
                                      "WHERE a.rut_apo LIKE ? ESCAPE '!' "
                                      "AND (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo LIMIT 1) "
                                      "IS NOT NULL ORDER BY a.rut_apo"),
                       {patronInicio(inicio)});
    return leeHallados(rs);
}

// Matches by beginning, not by equality, and takes the first in the name search's order; among
// namesakes the lowest RUT wins. There is no monthly-row test, so it can return a guardian whom
// the searches leave out.
QString RutApoderadoDeNombre(const QString& nombre, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE %1 LIKE ? ESCAPE '!' "
                                    "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo LIMIT 1")
                         .arg(kNombreApoderado),
                     {patronInicio(nombre)})
        .toString();
}

QString NombreApoderado(const QString& rut, platform::Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo FROM apoderados a WHERE a.rut_apo = ?"),
                       {rut});
    if (rs.isEmpty())
        return {};
    return QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()}.join(QLatin1Char(' '));
}

// Void and the other two excluded states are left out in the query, and so is a row whose state is
// NULL, because NOT IN is not true for it. The folio settles the order of rows that fall due on
// the same day.
std::vector<FilaMensualidadCaja> MensualidadesApoderado(const QString& rutApo, int agno, const QString& colegio,
                                                        platform::Connection& cn)
{
    using data::FamiliaCodigo;
    std::vector<FilaMensualidadCaja> r;
    auto rs = cn.query(QStringLiteral("SELECT m.fech_venc, m.monto_mens, m.estado_mens, %1 FROM fnza_mensualidad m%2 "
                                      "WHERE m.run_apo = ? AND m.agno = ? AND m.colegio = ? "
                                      "AND m.estado_mens NOT IN ('nula', 'reti', 'rpto') ORDER BY m.fech_venc, m.folio_mens")
                           .arg(ColumnasCodigo(FamiliaCodigo::EstadoMens, QStringLiteral("ce")),
                                UneCodigo(FamiliaCodigo::EstadoMens, QStringLiteral("ce"), QStringLiteral("m.estado_mens"))),
                       {rutApo, agno, colegio});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FilaMensualidadCaja f;
        f.vencimiento = rs.field(0).toDate();
        f.monto = Pesos::deCampo(rs.field(1));
        f.estado = rs.field(2).toString();
        // Fields 3 and 4 are the two columns ColumnasCodigo adds after the row's own three; a new
        // column placed before them moves these indexes.
        f.descEstado = DescripcionLeida(FamiliaCodigo::EstadoMens, f.estado, rs.field(3), rs.field(4));
        r.push_back(f);
    }
    return r;
}

namespace {

// The course row of a student that names the course letter, under either rule; `alumno` is the
// column or placeholder that gives the student, `columna` what is read of the row.
QString sqlLetraCurso(LetraCurso regla, const QString& alumno, const QString& columna = QStringLiteral("let_cur"))
{
    // LIMIT 1 lets the text serve as a scalar subquery, which may not return two rows. The
    // student's mark comes before the year's, so when `alumno` is "?" its value must be bound
    // first.
    return regla == LetraCurso::Activa
               ? QStringLiteral("SELECT %2 FROM alu_x_cur WHERE ci_alu = %1 AND agno = ? "
                                "AND activo_alu = 'SI' LIMIT 1")
                     .arg(alumno, columna)
               : QStringLiteral("SELECT %2 FROM alu_x_cur WHERE ci_alu = %1 AND fec_mat >= ? "
                                "AND fec_mat < ? AND fec_cam = '1111-11-11' LIMIT 1")
                     .arg(alumno, columna);
}

// Must follow sqlLetraCurso's placeholders: one year for Activa, two dates for the other rule. For
// 2026 these are 2026-01-01 and 2027-01-01, the second excluded, so a time on the last day of
// December still counts.
platform::Params valoresLetraCurso(LetraCurso regla, int agno)
{
    if (regla == LetraCurso::Activa)
        return {agno};
    return {QDate(agno, 1, 1), QDate(agno + 1, 1, 1)};
}

// The course text from the enrolment's teaching code, its short name and grade, and the letter of
// the course row if there is one.
QString textoCurso(qint64 t, const QString& d, const QString& g, const std::optional<QString>& letra)
{
    // No course row is not the same as an empty letter, which takes the branch below. With grade
    // "1" and short name "BAS", a code other than 996 and 10 reads "1 BAS" here and "1º A BAS"
    // with letter "A"; code 10 drops its grade just when there is a letter.
    if (!letra)
        return t == 996 ? d : g + QLatin1Char(' ') + d;
    const QString& l = *letra;
    return (t == 996 || t == 10) ? d + QLatin1Char(' ') + l : g + QStringLiteral("º ") + l + QLatin1Char(' ') + d;
}

}  // namespace

std::vector<AlumnoCaja> AlumnosApoderado(const QString& rutApo, int agno, const QString& colegio,
                                         platform::Connection& cn, LetraCurso letra)
{
    std::vector<AlumnoCaja> r;
    // Grouping by RUN gives one row per student however many details they have, and MIN picks one
    // name if several applicant rows match. The LEFT JOIN keeps a student with no applicant row,
    // whose name is then empty.
    auto rs = cn.query(QStringLiteral("SELECT d.run_alu, MIN(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) "
                                      "FROM fnza_detalle_mensualidad d "
                                      "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                                      "LEFT JOIN postulantes p ON p.ci_alu = d.run_alu "
                                      "WHERE m.run_apo = ? AND m.agno = ? AND d.colegio = ? AND d.agno = ? "
                                      "GROUP BY d.run_alu ORDER BY d.run_alu"),
                       {rutApo, agno, colegio, agno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), {}});
    // With no students the IN list below would be empty, which is not valid SQL.
    if (r.empty())
        return r;

    // The courses of all the students in one read: each one's latest enrolment of the year and the
    // letter of its course row, as CursoAlumno gives them one by one (a course row without a letter
    // reads '', no course row NULL).
    QStringList marcas;
    // Values go in the order the marks appear in the text: the letter's subquery stands in the
    // select list, so its values precede the enrolment year and the RUNs. Two students under
    // Activa in 2026 bind 2026, 2026, RUN, RUN.
    platform::Params valores = valoresLetraCurso(letra, agno);
    valores.push_back(agno);
    for (const AlumnoCaja& a : r) {
        marcas << QStringLiteral("?");
        valores.push_back(a.run);
    }
    // ROW_NUMBER numbers each student's enrolments from the newest, and n = 1 keeps that one. The
    // join on the teaching code comes first, so an enrolment whose code has no row is not counted,
    // the same as in CursoAlumno.
    auto cursos = cn.query(QStringLiteral("SELECT x.ci_alu, x.cod_ens, x.cod_des, x.num_gra, "
                                          "(%1) FROM (SELECT m.ci_alu, m.cod_ens, c.cod_des, m.num_gra, "
                                          "ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY m.fec_mat DESC) AS n "
                                          "FROM matriculas m JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                          "WHERE m.anno_mat = ? AND m.ci_alu IN (%2)) x WHERE x.n = 1")
                               .arg(sqlLetraCurso(letra, QStringLiteral("x.ci_alu"), QStringLiteral("COALESCE(let_cur, '')")),
                                    marcas.join(QLatin1Char(','))),
                           valores);
    QHash<QString, QString> curso;
    for (cursos.moveFirst(); !cursos.eof(); cursos.moveNext())
        curso.insert(cursos.field(0).toString(),
                     textoCurso(cursos.field(1).toLongLong(), cursos.field(2).toString(), cursos.field(3).toString(),
                                cursos.field(4).isNull() ? std::nullopt
                                                         : std::optional<QString>(cursos.field(4).toString())));
    // A student with no enrolment that year is absent from the hash and gets an empty course.
    for (AlumnoCaja& a : r)
        a.curso = curso.value(a.run);
    return r;
}

// `columnas` and `orden` go into the SQL text as they are, unbound, so they must be SQL written in
// code and never typed text. `columnas` needs at least one column, since a comma precedes it. The
// result holds four fixed columns, then `columnas`, then two for the concept and two for the
// state, a layout the next two functions rely on.
platform::RecordSet LeeDetallesAlumnoAnno(const QString& columnas, const QString& orden, const QString& runAlu,
                                          int agno, const QString& colegio, platform::Connection& cn)
{
    // The concept's and the state's descriptions come joined to each detail, not one look-up each.
    using data::FamiliaCodigo;
    return cn.query(QStringLiteral("SELECT d.*, %3, %4 FROM (SELECT folio_dtll, fech_venc, concepto, estado_dtll, %1 "
                                   "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND colegio = ? AND agno = ?) d%5%6 "
                                   "ORDER BY %2")
                        .arg(columnas, orden, ColumnasCodigo(FamiliaCodigo::ConceptoDtll, QStringLiteral("ccd")),
                             ColumnasCodigo(FamiliaCodigo::EstadoDtll, QStringLiteral("ced")),
                             UneCodigo(FamiliaCodigo::ConceptoDtll, QStringLiteral("ccd"), QStringLiteral("d.concepto")),
                             UneCodigo(FamiliaCodigo::EstadoDtll, QStringLiteral("ced"), QStringLiteral("d.estado_dtll"))),
                    {runAlu, colegio, agno});
}

// Fills what the four fixed columns give; the descriptions stay unset until DescribeDetalle.
DetalleAlumno DetalleAlumnoDeFila(const platform::RecordSet& rs, qsizetype fila)
{
    DetalleAlumno d;
    d.folio = rs.at(fila, 0).toLongLong();
    d.vencimiento = rs.at(fila, 1).toDate();
    d.concepto = rs.at(fila, 2).toString();
    d.estado = rs.at(fila, 3).toString();
    return d;
}

// Needs `d` already filled from the same row, since its concept and state go into the
// descriptions.
void DescribeDetalle(DetalleAlumno& d, const platform::RecordSet& rs, qsizetype fila)
{
    // Counting back from the end keeps this right whatever the caller's columns: with three of
    // them the row has 11 columns, the concept's pair is at 7 and 8 and the state's at 9 and 10.
    const int codigos = rs.columnCount() - 4;  // the joined columns follow the detail's own
    d.descConcepto = DescripcionLeida(data::FamiliaCodigo::ConceptoDtll, d.concepto, rs.at(fila, codigos),
                                      rs.at(fila, codigos + 1));
    d.descEstado = DescripcionLeida(data::FamiliaCodigo::EstadoDtll, d.estado, rs.at(fila, codigos + 2),
                                    rs.at(fila, codigos + 3));
}

// For amounts that may be NULL: these give a default Pesos and do not reach deCampo.
Pesos PesosONulo(const platform::Field& campo)
{
    return campo.isNull() ? Pesos() : Pesos::deCampo(campo);
}

// Opens the file's own course rule to other code, so that a course read elsewhere is worded the
// same way.
QString TextoCurso(qint64 codEns, const QString& codDes, const QString& numGra, const std::optional<QString>& letra)
{
    return textoCurso(codEns, codDes, numGra, letra);
}

QString CursoAlumno(const QString& runAlu, int agno, platform::Connection& cn, LetraCurso regla)
{
    auto rs = cn.query(QStringLiteral("SELECT m.cod_ens, c.cod_des, m.num_gra FROM matriculas m "
                                      "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                      "WHERE m.ci_alu = ? AND m.anno_mat = ? ORDER BY m.fec_mat DESC LIMIT 1"),
                       {runAlu, agno});
    if (rs.isEmpty())
        return {};
    // The student goes first because sqlLetraCurso is given "?" for it here, ahead of the year or
    // dates.
    platform::Params valores{runAlu};
    for (const QVariant& v : valoresLetraCurso(regla, agno))
        valores.push_back(v);
    auto letra = cn.query(sqlLetraCurso(regla, QStringLiteral("?")), valores);
    return textoCurso(rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toString(),
                      letra.isEmpty() ? std::nullopt : std::optional<QString>(letra.field(0).toString()));
}

}  // namespace kalmeo::finance
