/*
 * Lists older siblings with their course and guardian, optionally narrowed to chosen courses of
 * one teaching type. CursosDelTipo supplies the courses to choose from, and ListaHermanosMayores
 * takes such a selection back as its filter. The listing depends on temp_mayor, so
 * data::CreaTempMayor runs for the requested year before the query reads that table.
 */
#include "students/admissions/hermanos.h"

#include "data/hermanos_mayores.h"
#include "platform/values.h"
#include "students/admissions/proyeccion.h"

namespace kalmeo::students {

QString CodigoEnsenanzaLista(platform::Connection& cn, const QString& desEns)
{
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns});
    return rs.eof() ? QString() : rs.field(0).toString();
}

// The left join keeps a course whose shift code has no match in jornadas. An unknown description
// makes the subquery NULL, which equals nothing, so the list is empty.
std::vector<CursoLista> CursosDelTipo(platform::Connection& cn, const QString& desEns, const QString& annoActual)
{
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.num_gra, c.let_cur, j.des_jor FROM cursos c LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor"
                       " WHERE c.agno = ? AND c.cod_ens = (SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1)"
                       " ORDER BY c.num_gra, c.let_cur"),
        {static_cast<int>(platform::val(annoActual)), desEns});
    std::vector<CursoLista> cursos;
    for (; !rs.eof(); rs.moveNext())
        cursos.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()});
    return cursos;
}

std::vector<FilaHermanoMayor> ListaHermanosMayores(platform::Connection& cn, const QString& annoActual,
                                                   const QString& desEns, const std::vector<CursoLista>& cursos,
                                                   const AvanceLista& avance)
{
    data::CreaTempMayor(static_cast<int>(platform::val(annoActual)), cn);
    // The inner joins drop a sibling whose guardian, applicant record or teaching code is not
    // found. The fields are read below by position, so a change in the column order must be
    // carried into the loop.
    QString sql = QStringLiteral(
        "SELECT t.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, t.num_gra, t.let_cur, ce.cod_des,"
        " a.ape1_apo, a.ape2_apo, a.noms_apo, t.rut_apo"
        " FROM temp_mayor t JOIN apoderados a ON a.rut_apo = t.rut_apo JOIN postulantes p ON p.ci_alu = t.ci_alu"
        " JOIN codigos_ensenanza ce ON ce.cod_ens = t.cod_ens");
    platform::Params params;
    // The filter needs both the description and at least one course; with either one missing,
    // every course is listed.
    if (!desEns.isEmpty() && !cursos.empty()) {
        QStringList condiciones;
        for (const CursoLista& c : cursos) {
            condiciones << QStringLiteral("(t.num_gra = ? AND t.let_cur = ? AND t.cod_ens = ce2.cod_ens)");
            params << c.numGra << c.letCur;
        }
        sql += QStringLiteral(" JOIN (SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1) ce2 WHERE ")
            + condiciones.join(QStringLiteral(" OR "));
        // Values bind in the order of their placeholders, and the one for des_ens comes before the
        // course conditions. Courses 1 A and 2 B bind as desEns, 1, A, 2, B.
        params.prepend(desEns);
    }
    sql += QStringLiteral(" ORDER BY t.cod_ens, t.num_gra, t.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
    platform::RecordSet rs = cn.query(sql, params);
    const int total = static_cast<int>(rs.recordCount());
    // Progress starts at 0 and advances once per row; with no rows, this is the only call.
    if (avance)
        avance(0, total);
    std::vector<FilaHermanoMayor> filas;
    filas.reserve(total);
    for (; !rs.eof(); rs.moveNext()) {
        FilaHermanoMayor f;
        // The size is read before the row is added, so numbering starts at 1.
        f.item = QString::number(filas.size() + 1);
        f.curso = TextoCursoLista(rs.field(6).toString(), rs.field(4).toString(), rs.field(5).toString());
        f.alumno = QStringList{rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()}.join(QLatin1Char(' '));
        f.apoderado = QStringList{rs.field(7).toString(), rs.field(8).toString(), rs.field(9).toString()}.join(QLatin1Char(' '));
        f.rutApo = rs.field(10).toString();
        filas.push_back(f);
        if (avance)
            avance(static_cast<int>(filas.size()), total);
    }
    return filas;
}

}  // namespace kalmeo::students
