/*
 * Turns the raw text of the mass panel's combos into typed filters and runs the two student
 * searches with them. The list functions fill the combos, `FiltroNuevos` and `FiltroAntiguos`
 * check what was chosen, and the matching search takes the resulting filter. Both checks share
 * `comunesDe`, so year, teaching type and grade follow the same rules in the two frames. The
 * search for new students works through a table on the caller's connection, while the one for
 * returning students gives its rows back in memory.
 */
#include "finance/bills/busqueda_masiva.h"

#include "common/lookups.h"

namespace kalmeo::finance {

namespace {

// A combo's text as a filter: none for "<Todos>".
std::optional<QString> filtroDe(const QString& texto, const QString& valor)
{
    if (texto == kTodosMasiva)
        return std::nullopt;
    return valor;
}

std::optional<int> annoDe(const QString& texto)
{
    bool ok = false;
    // Surrounding blanks are tolerated: " 2024 " gives 2024, while "20x4", an empty text and "0"
    // give nothing.
    const int anno = texto.trimmed().toInt(&ok);
    if (!ok || anno < 1 || anno > 9999)
        return std::nullopt;
    return anno;
}

// What both frames need: a year, a teaching type and a grade (a number, or "<Todos>").
struct Comunes {
    int anno = 0;
    std::optional<QString> codEns;
    std::optional<int> grado;
};
std::optional<Comunes> comunesDe(const QString& anno, const QString& tipoEns, const QString& codEns,
                                 const QString& grado)
{
    const auto a = annoDe(anno);
    if (!a || tipoEns.isEmpty() || grado.isEmpty())
        return std::nullopt;
    Comunes c{*a, filtroDe(tipoEns, codEns), std::nullopt};
    if (grado != kTodosMasiva) {
        bool ok = false;
        c.grado = grado.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return c;
}

}  // namespace

QStringList AgnosBusquedaMasiva(const QDate& hoy)
{
    // For a day in 2024 the list is 2023, 2024, 2025.
    return {QString::number(hoy.year() - 1), QString::number(hoy.year()), QString::number(hoy.year() + 1)};
}

std::vector<common::ItemCodigo> TiposEnsenanzaMasiva(platform::Connection& cn)
{
    // The ordering travels inside the table argument; types with the same `ord_ens` are then
    // ordered by code.
    return common::ItemsConCodigo(QStringLiteral("codigos_ensenanza ORDER BY ord_ens, cod_ens"), QStringLiteral("des_ens"),
                                  QStringLiteral("cod_ens"), {}, cn);
}

QStringList GradosMasiva(const QString& codEns, platform::Connection& cn)
{
    QStringList grados{kTodosMasiva};
    if (codEns.isEmpty())
        return grados;
    const int maximo = cn.scalar(QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"),
                                 {codEns})
                           .toString()
                           .trimmed()
                           .toInt();
    for (int g = 1; g <= maximo; ++g)
        grados << QString::number(g);
    return grados;
}

QStringList LetrasMasiva(const QString& codEns, int grado, int anno, platform::Connection& cn)
{
    QStringList letras{kTodosMasiva};
    letras << common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("let_cur"),
                                     QStringLiteral("WHERE cod_ens = ? AND num_gra = ? AND agno = ? ORDER BY let_cur"),
                                     {codEns, grado, anno}, cn);
    return letras;
}

std::vector<FechaBusquedaMasiva> FechasBusquedaMasiva(int anno, data::FechaPostulantesAux tipo, platform::Connection& cn)
{
    std::vector<FechaBusquedaMasiva> fechas{{kTodosMasiva, {}}};
    const bool evaluacion = tipo == data::FechaPostulantesAux::Evaluacion;
    // An evaluation carries an hour, so `DATE` cuts it to its day before `DISTINCT`: evaluations
    // at 9:00 and 11:00 of one day become a single entry. The expression is one of two fixed
    // literals and fills both `%1` marks; the year is bound as a parameter.
    const QString dia = evaluacion ? QStringLiteral("DATE(vii_hor_eval)") : QStringLiteral("fec_pos");
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT %1 AS dia FROM postulaciones "
                                                          "WHERE anno_pos_alu = ? AND %1 IS NOT NULL ORDER BY dia")
                                               .arg(dia),
                                           {anno});
         !rs.eof(); rs.moveNext()) {
        const QDate d = rs.field(0).toDate();
        if (!d.isValid())
            continue;
        // The evaluation's day as the database writes it; the application's as the windows do.
        fechas.push_back({d.toString(evaluacion ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy")), d});
    }
    return fechas;
}

std::optional<data::FiltroPostulantesAux> FiltroNuevos(const CamposNuevos& c)
{
    const auto comunes = comunesDe(c.anno, c.tipoEns, c.codEns, c.grado);
    // The student type must lie between 0 and 2 because it is cast straight to the enumeration
    // further down.
    if (!comunes || c.tipoFecha < 0 || c.fecha.isEmpty() || c.tipoAlumnos < 0 || c.tipoAlumnos > 2)
        return std::nullopt;
    data::FiltroPostulantesAux f;
    f.anno = comunes->anno;
    f.codEns = comunes->codEns;
    f.numGra = comunes->grado;
    f.tipoFecha = c.tipoFecha == 1 ? data::FechaPostulantesAux::Evaluacion : data::FechaPostulantesAux::Postulacion;
    if (c.fecha != kTodosMasiva) {
        if (!c.fechaElegida.isValid())
            return std::nullopt;
        f.fecha = c.fechaElegida;
    }
    f.tipo = static_cast<data::TipoPostulantesAux>(c.tipoAlumnos);
    return f;
}

int BuscaNuevosMasiva(const data::FiltroPostulantesAux& filtro, platform::Connection& cn)
{
    // The order matters: the table is prepared first, the applicants go in next, then the
    // siblings, and the count comes last so that it covers both groups. All four calls need the
    // same connection, since the work table belongs to it.
    data::TablaMatAux(cn);
    data::InsertaMatAuxPostulantes(filtro, cn);
    data::InsertaMatAuxHermanos(filtro.anno, cn);
    return data::ApoderadosMatAux(cn);
}

std::optional<FiltroBusquedaAntiguos> FiltroAntiguos(const CamposAntiguos& c)
{
    const auto comunes = comunesDe(c.anno, c.tipoEns, c.codEns, c.grado);
    if (!comunes)
        return std::nullopt;
    // The letter has no separate code, so its text serves both as the test and as the value: "A"
    // filters by A.
    return FiltroBusquedaAntiguos{comunes->anno, comunes->codEns, comunes->grado, filtroDe(c.letra, c.letra)};
}

ResultadoAntiguos BuscaAntiguosMasiva(const FiltroBusquedaAntiguos& f, platform::Connection& cn)
{
    QString filtros;
    // The first three values match the three fixed marks in the joins: placement year, enrolment
    // year and guardian year. For 2024 they are 2024, 2025, 2025. The optional filters follow, and
    // each one must add its clause and its value together, or the later marks would receive the
    // wrong values.
    platform::Params valores{f.anno, f.anno + 1, f.anno + 1};
    if (f.codEns) {
        filtros += QStringLiteral("AND c.cod_ens = ? ");
        valores.push_back(*f.codEns);
    }
    if (f.grado) {
        filtros += QStringLiteral("AND c.num_gra = ? ");
        valores.push_back(*f.grado);
    }
    if (f.letra) {
        filtros += QStringLiteral("AND c.let_cur = ? ");
        valores.push_back(*f.letra);
    }
    // All the joins are inner ones, so a student without an enrolment or guardian for the next
    // year, or whose guardian's district code is unknown, does not appear. The course is type,
    // grade and letter run together, as in 110, 3 and A giving "1103A"; `COALESCE` is there
    // because `CONCAT` returns null if one part is null.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, p.ci_alu, "
                       "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, a.rut_apo, a.dir_apo, "
                       "g.comuna, m.ind_cup, m.ind_beca, g.provincia, "
                       "CONCAT(c.cod_ens, c.num_gra, COALESCE(c.let_cur, '')) AS curso, m.reserva "
                       "FROM postulantes p "
                       "JOIN alu_x_cur c ON c.ci_alu = p.ci_alu AND c.agno = ? AND c.activo_alu = 'SI' "
                       "AND c.fec_cam = '1111-11-11' "
                       "JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = ? AND m.activo_alu = c.activo_alu "
                       "JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = ? "
                       "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                       "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                       "WHERE TRUE ") +
            filtros + QStringLiteral("ORDER BY apoderado, alumno, a.rut_apo, p.ci_alu"),
        valores);
    ResultadoAntiguos r;
    QStringList aProbar;
    // Positions in `r.filas` of the students to be tested, growing in step with `aProbar`. If the
    // second of three rows is renounced it holds 0 and 2, so the second answer belongs to the
    // third row.
    std::vector<size_t> probados;
    for (; !rs.eof(); rs.moveNext()) {
        // Fields are read by position, so the order of the select list and these indexes must
        // change together.
        AlumnoAntiguoLetras a;
        a.nombreApoderado = rs.field(0).toString();
        a.rutAlumno = rs.field(1).toString();
        a.nombreAlumno = rs.field(2).toString();
        a.rutApoderado = rs.field(3).toString();
        a.direccion = rs.field(4).toString();
        a.comuna = rs.field(5).toString();
        a.indCup = rs.field(6).toString();
        a.beca = rs.field(7).toString().trimmed() == QLatin1String("1");
        a.provincia = rs.field(8).toString();
        a.curso = rs.field(9).toString();
        a.reserva = rs.field(10).toInt();
        // A renounced reservation carries no account: it is not tested.
        if (a.reserva != 2) {
            aProbar << a.rutAlumno;
            probados.push_back(r.filas.size());
        }
        r.filas.push_back(std::move(a));
    }
    // One call serves the whole list. Its answers are used by position, one for each entry of
    // `aProbar` in the same order.
    const std::vector<bool> mayores =
        common::HermanosMayoresEnCurso(aProbar, QString::number(f.anno + 1), cn, &r.avisos);
    for (size_t i = 0; i < probados.size(); ++i) {
        AlumnoAntiguoLetras& a = r.filas[probados[i]];
        a.esMayor = mayores[i];
        // Scholarship alone is not enough: `mayorBeca` is set only on a row that is also the
        // eldest.
        a.mayorBeca = a.esMayor && a.beca;
        if (a.esMayor)
            ++r.ApoderadosAProcesar;
    }
    return r;
}

}  // namespace kalmeo::finance
