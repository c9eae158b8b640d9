/*
 * Reads a course's students and the stored grade strings of a subject from the database and turns
 * them into a filled grade grid with its averages. CargaAsignatura drives the whole path:
 * LeeAlumnosConNotas reads, LlenaAlumnos makes the rows, MarcaAsignatura sets widths and colours,
 * and CargaNotas decodes the strings and computes. The order counts, because marking and decoding
 * walk rows that must already exist. The NotasGuardadas it hands back can feed RecargaFilas, which
 * restores chosen rows without another query. Student id, period and evaluation type, the last two
 * counted from 0, tie a stored string to its block of cells.
 */
#include "academic/grades/carga_notas.h"

#include "common/cursos.h"
#include "common/lookups.h"
#include "platform/values.h"

namespace kalmeo::academic {

using common::textoCampo;
using platform::Params;

namespace {

// The course selection holds grade level and year as text, while the queries and the table key
// take them as int; the cast drops any fraction.
int numero(const QString& texto)
{
    return static_cast<int>(platform::val(texto));
}

}  // namespace

namespace {

// The active students of the course, in class-book order (an elective's by name). The course's rows
// of alu_x_cur lead the join on purpose: they are found by the course's key, while the other two
// tables are reached by their unique keys; left to the server, a table whose row count it wrongly
// takes for tiny (statistics not yet refreshed after a bulk load) could lead and be read whole.
struct SqlAlumnos {
    // The statement and its values travel together because the placeholders are matched by
    // position: whatever appends a "?" to the text must append its value in the same order.
    QString sql;
    Params valores;
};
SqlAlumnos sqlAlumnos(const CursoElegido& curso, const std::optional<Electiva>& electiva)
{
    SqlAlumnos q;
    q.sql = QStringLiteral(
        "SELECT STRAIGHT_JOIN p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM alu_x_cur a "
        "JOIN postulantes p ON p.ci_alu = a.ci_alu "
        "JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno AND m.fec_mat = a.fec_mat "
        "WHERE a.activo_alu = 'SI' AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ?");
    // Numbers bound as numbers, so that the server takes them as constants of every table they join.
    q.valores << curso.codEns << numero(curso.numGra) << curso.letra << numero(curso.anno);
    // The enrolment test is an EXISTS and not a join, so a student with several matching elective
    // rows is still listed once. Its two placeholders come after the four of the base statement,
    // hence the values are appended. Both orderings end in ci_alu, which gives students with equal
    // names a fixed order.
    if (electiva) {
        q.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM asignaturas_electivas e WHERE e.ci_alu = a.ci_alu "
                                "AND e.cod_ens = a.cod_ens AND e.num_gra = a.num_gra AND e.agno = a.agno "
                                "AND e.cod_asi = ? AND e.cod_sec = ?)"
                                " ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu");
        q.valores << electiva->codAsi << electiva->codSec;
    } else {
        q.sql += QStringLiteral(" ORDER BY m.orden_libro, a.fec_ing_curso, m.num_mat, p.ape_pat_alu, p.ape_mat_alu, "
                                "p.nom_alu, p.ci_alu");
    }
    return q;
}

}  // namespace

// Row order is the statement's order and becomes the grid's row order in LlenaAlumnos. The four
// columns fill AlumnoNotas by position, so the SELECT list and the struct's fields must change
// together. A course without active students gives an empty vector.
std::vector<AlumnoNotas> LeeAlumnos(const CursoElegido& curso, const std::optional<Electiva>& electiva,
                                    platform::Connection& cn)
{
    const SqlAlumnos q = sqlAlumnos(curso, electiva);
    const platform::RecordSet rs = cn.query(q.sql, q.valores);
    std::vector<AlumnoNotas> alumnos;
    alumnos.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        alumnos.push_back(
            {textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1)), textoCampo(rs.at(i, 2)), textoCampo(rs.at(i, 3))});
    return alumnos;
}

AlumnosConNotas LeeAlumnosConNotas(const CursoElegido& curso, const AsignaturaElegida& asignatura, int tipoEva,
                                   platform::Connection& cn)
{
    // Only an elective narrows the student list; for an ordinary subject nullopt keeps the whole
    // course.
    const std::optional<Electiva> electiva =
        asignatura.electiva ? std::optional<Electiva>(Electiva{asignatura.codSec, asignatura.codAsi}) : std::nullopt;
    AlumnosConNotas r;
    r.alumnos = LeeAlumnos(curso, electiva, cn);
    // The subject's rows are read by the course's key alone, never joined student by student: the
    // server then counts them in the index itself instead of trusting its statistics.
    // Only the listed students' rows count (an elective's course holds others too). The statement keeps
    // the one subject, so every entry is its own, whatever the letter case or blanks of its stored code.
    std::set<QString> listados;
    for (const AlumnoNotas& a : r.alumnos)
        listados.insert(a.ciAlu);
    // Electiva serves here merely as the pair of sector and subject, so it is passed for ordinary
    // subjects too. The result of the call lives as long as the loop, which lets the strings be
    // moved out of it; the keys of a map are const and are copied. If two entries held the same
    // student, period and type, emplace would keep the first.
    for (auto& [codigo, todas] : LeeNotasGuardadas(curso, Electiva{asignatura.codSec, asignatura.codAsi}, tipoEva, cn)) {
        for (auto& [clave, nota] : todas.notas)
            if (listados.count(std::get<0>(clave)))
                r.guardadas.notas.emplace(clave, std::move(nota));
        for (const QString& ci : todas.conPromedio)
            if (listados.count(ci))
                r.guardadas.conPromedio.insert(ci);
    }
    return r;
}

std::vector<int> PosicionesExamen(const DisenoNotas& diseno)
{
    // At most one exam position per evaluation type and period: 4 types over 3 periods stop the
    // search at 12. With no types the factor is 1, so the limit is then the number of periods.
    const size_t capacidad = static_cast<size_t>(std::max(diseno.numEvaluaciones(), 1) * diseno.numPeriodos());
    std::vector<int> posiciones;
    // Starts at 1 because each column is judged together with the heading on its left. With "PRO"
    // in column 9 and "X" in column 10 the value kept is 8, so position + 1 is the "PRO" column
    // itself. An "X" close to the left edge can give a value below 1, which the users of the list
    // have to check.
    for (int i = 1; i < diseno.columnas() && posiciones.size() < capacidad; ++i) {
        const QString anterior = diseno.columna(i - 1).encabezado;
        if (diseno.columna(i).encabezado == QLatin1String("X") &&
            (anterior.contains(QLatin1String("PRO")) || anterior.contains(QLatin1String("APR"))))
            posiciones.push_back(i - 2);
    }
    return posiciones;
}

void LlenaAlumnos(GrillaNotas& grilla, const std::vector<AlumnoNotas>& alumnos, const PoliticaNotas& politica,
                  bool tinte2021)
{
    const std::vector<int> examen = PosicionesExamen(grilla.diseno());
    // Positions come with offsets of one to either side, and the 2021 range is fixed whatever the
    // layout's width, so columns outside the grid are dropped here. Column 0 is never tinted.
    const auto tinta = [&grilla](int fila, int col, quint32 color) {
        if (col >= 1 && col < grilla.columnas())
            grilla.ponColorFondo(fila, col, color);
    };
    // Has to come before the first agregaFila, so that the new rows do not join those of the
    // previous subject.
    grilla.recorta();
    for (const AlumnoNotas& alumno : alumnos) {
        const int fila = grilla.agregaFila(alumno);
        for (size_t k = 0; k < examen.size(); ++k) {
            // Only every other position is tinted, beginning with the first: for positions 8, 14
            // and 20 the tinted columns are 9 and 21. The other policy marks both neighbours of
            // each position, 7 and 9 for position 8.
            if (politica.marcaExamen == MarcaExamen::UltimaRanura && k % 2 == 0) {
                tinta(fila, examen[k] + 1, kColorAmarilloClaro);
            } else if (politica.marcaExamen == MarcaExamen::AntesYDespues) {
                tinta(fila, examen[k] - 1, kColorAmarilloClaro);
                tinta(fila, examen[k] + 1, kColorCelesteClaro);
            }
        }
        if (tinte2021)
            for (int c = 34; c <= 45; ++c)
                tinta(fila, c, kColorAmarilloClaro);
    }
}

// Grades and average rows come back in one result, told apart by the letter in the first column. A
// subject that has only `promedios` rows still gets an entry, with an empty `notas`.
std::map<std::pair<QString, int>, NotasGuardadas> LeeNotasGuardadas(const CursoElegido& curso,
                                                                    const std::optional<Electiva>& asignatura,
                                                                    int tipoEva, platform::Connection& cn)
{
    QString filtro = QStringLiteral("cod_ens = ? AND num_gra = ? AND letra_curso = ? AND agno = ? AND tipo_eva = ?");
    Params delCurso{curso.codEns, numero(curso.numGra), curso.letra, numero(curso.anno), tipoEva};
    if (asignatura) {
        filtro += QStringLiteral(" AND cod_sec = ? AND cod_asi = ?");
        delCurso << asignatura->codSec << asignatura->codAsi;
    }
    // The filter text is inserted twice, once in each half of the UNION, so its values must be
    // bound twice: 10 values for a whole course, 14 with a subject.
    Params valores = delCurso;
    valores += delCurso;
    // The halves of a UNION need the same number of columns, so the `promedios` half fills period,
    // type and grade with NULL; the loop below does not read them for a "P" row.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT 'N', cod_sec, cod_asi, ci_alu, num_per, cod_eva, nota FROM notas WHERE %1 "
                       "UNION ALL SELECT 'P', cod_sec, cod_asi, ci_alu, NULL, NULL, NULL FROM promedios WHERE %1")
            .arg(filtro),
        valores);
    std::map<std::pair<QString, int>, NotasGuardadas> porAsignatura;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Creates the subject's entry on its first row. Period and type are used as stored, and
        // ponRanuras looks them up with indexes that start at 0. A repeated key would keep the
        // string of the last row.
        NotasGuardadas& g = porAsignatura[{textoCampo(rs.at(i, 1)), rs.at(i, 2).toInt()}];
        const QString ciAlu = textoCampo(rs.at(i, 3));
        if (rs.at(i, 0).toString() == QLatin1String("P"))
            g.conPromedio.insert(ciAlu);
        else
            g.notas[{ciAlu, rs.at(i, 4).toInt(), rs.at(i, 5).toInt()}] = textoCampo(rs.at(i, 6));
    }
    return porAsignatura;
}

ReglaGeneral LeeReglaGeneral(const QString& annoActual, platform::Connection& cn)
{
    const QString rbd = common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("rdb"),
                                         QStringLiteral("rdb <> ''"), {}, cn);
    return EligeReglaGeneral(numero(annoActual), rbd, ValorCfg(QStringLiteral("RbdReglaAntigua"), cn));
}

// The setting must be a whole number above 0 once outer blanks are removed: " 2016 " gives 2016,
// while an empty text, "abc" or "0" falls back to kAnnoDobleNota.
int LeeAnnoDobleNota(platform::Connection& cn)
{
    bool ok = false;
    const int anno = ValorCfg(QStringLiteral("AnnoDobleNotaSegundoPeriodo"), cn).trimmed().toInt(&ok);
    return ok && anno > 0 ? anno : kAnnoDobleNota;
}

ContextoPromedios ContextoDe(const PoliticaNotas& politica, const SeleccionNotas& seleccion, int pn, ReglaGeneral regla,
                             const DisenoNotas& diseno)
{
    ContextoPromedios ctx;
    ctx.redondeo = politica.redondeo;
    ctx.regla = regla;
    ctx.mezcla = politica.mezclaExamen;
    // Only a subject with pn 1 gets coefficient columns, one entry per period in the layout's
    // order; for other subjects the list stays empty. The columns are derived from this layout, so
    // a context must not be reused with a grid laid out differently.
    if (pn == 1)
        for (const PeriodoNotas& p : diseno.periodos())
            ctx.columnasCoeficiente.push_back(ColumnasCoeficiente(politica, seleccion, p.primeraColumna));
    return ctx;
}

void MarcaAsignatura(GrillaNotas& grilla, const PoliticaNotas& politica, const SeleccionNotas& seleccion, int pn)
{
    const MarcasAsignatura marcas = MarcasDeAsignatura(politica, seleccion);
    for (const AnchoColumna& a : marcas.anchos)
        grilla.ponAncho(a.columna, a.twips);
    // White is painted as well, not skipped, so on the marked columns this colour replaces the
    // exam tint that LlenaAlumnos gave. That is why marking has to follow the filling of the rows;
    // row 0 is left alone.
    const quint32 color = pn == 1 ? kColorVerdeClaro : kColorBlanco;
    for (int fila = 1; fila < grilla.filas(); ++fila)
        for (int col : marcas.columnasMarcadas)
            if (col >= 1 && col < grilla.columnas())
                grilla.ponColorFondo(fila, col, color);
}

namespace {

// The stored string of a block into its slots; false when there is nothing to show.
bool ponRanuras(GrillaNotas& grilla, int fila, int p, int e, const NotasGuardadas& guardadas)
{
    // Writes only slots that decode to something and clears nothing, so the block must be blank
    // beforehand. For three slots, "65   P" splits into "65", two blanks and " P": the first shows
    // 6,5 in blue, the second is skipped, the third shows the mark in red. The result is true for
    // any string that is not blank, even if no slot shows: "05" lies below 1,0 and writes nothing,
    // yet counts as decoded.
    const auto it = guardadas.notas.find({grilla.alumno(fila).ciAlu, p, e});
    if (it == guardadas.notas.end() || it->second.trimmed().isEmpty())
        return false;
    const int primera = grilla.diseno().primeraRanura(p, e);
    const int cuantas = grilla.diseno().evaluaciones()[static_cast<size_t>(e)].notas;
    const std::vector<QStringView> ranuras = RanurasDeNota(it->second, cuantas);
    for (int k = 0; k < cuantas; ++k) {
        const CeldaNota celda = DecodificaRanura(ranuras[static_cast<size_t>(k)]);
        if (celda.texto.isEmpty())
            continue;
        grilla.ponTexto(fila, primera + k, celda.texto);
        grilla.ponColorTexto(fila, primera + k, celda.roja ? kColorRojo : kColorAzul);
    }
    return true;
}

}  // namespace

void CargaNotas(GrillaNotas& grilla, const NotasGuardadas& guardadas, const ContextoPromedios& ctx,
                const std::function<void(int)>& paso)
{
    const DisenoNotas& d = grilla.diseno();
    // Cells written by the load are not edits of the user, so recording is off until all rows are
    // done.
    grilla.registraEdiciones(false);
    // As the load has always done: once any string has been decoded, every later row recomputes its
    // period and general averages from the last "X" column reached.
    int c0 = 0;
    // Neither this flag nor c0 is reset between rows. If row 1 has no stored strings and row 2 has
    // the first, row 1 gets only its "EX" and final average, while row 2 and all rows after it
    // also go through the period and general averages.
    bool decodificada = false;
    for (int fila = 1; fila < grilla.filas(); ++fila) {
        for (int p = 0; p < d.numPeriodos(); ++p) {
            for (int e = 0; e < d.numEvaluaciones(); ++e) {
                if (!ponRanuras(grilla, fila, p, e, guardadas))
                    continue;
                decodificada = true;
                c0 = d.columnaX(p, e);
                // Averages are built from the inside out: evaluation type, then period, then
                // general, then final. Each step follows the ones it builds on, so the calls must
                // keep this order.
                grilla.CalcProm(ctx, c0, fila);
            }
            if (decodificada)
                grilla.CalcPromPer(ctx, c0, fila);
        }
        if (decodificada)
            grilla.CalcPromProm(ctx, c0, fila);
        grilla.ponTexto(fila, d.columnaNE(), QStringLiteral("EX"));
        grilla.CalcPromFin(ctx, d.columnaNE(), fila);
        if (paso)
            paso(fila);
    }
    grilla.registraEdiciones(true);
    grilla.marcaGuardada();
}

void RecargaFilas(GrillaNotas& grilla, const std::vector<int>& filas, const NotasGuardadas& guardadas,
                  const ContextoPromedios& ctx)
{
    const DisenoNotas& d = grilla.diseno();
    grilla.registraEdiciones(false);
    for (int fila : filas) {
        // ponRanuras leaves empty slots untouched, so without this an edited grade whose stored
        // slot is blank would stay on screen. Column 0 is kept, and only text is cleared, not the
        // background marks.
        for (int c = 1; c < grilla.columnas(); ++c)
            grilla.ponTexto(fila, c, QString());
        for (int p = 0; p < d.numPeriodos(); ++p)
            for (int e = 0; e < d.numEvaluaciones(); ++e)
                ponRanuras(grilla, fila, p, e, guardadas);
        // Every average of the row, as an edit recomputes them.
        for (int p = 0; p < d.numPeriodos(); ++p)
            for (int e = 0; e < d.numEvaluaciones(); ++e)
                grilla.CalcProm(ctx, d.columnaX(p, e), fila);
        // Unlike CargaNotas, this computes each type and period whether or not a string was found,
        // since an average may have to disappear with its grades. The test on the number of types
        // protects columnaX(p, 0), which needs a type 0 to exist.
        for (int p = 0; p < d.numPeriodos() && d.numEvaluaciones() > 0; ++p)
            grilla.CalcPromPer(ctx, d.columnaX(p, 0), fila);
        if (d.numPeriodos() > 0 && d.numEvaluaciones() > 0)
            grilla.CalcPromProm(ctx, d.columnaX(0, 0), fila);
        grilla.ponTexto(fila, d.columnaNE(), QStringLiteral("EX"));
        grilla.CalcPromFin(ctx, d.columnaNE(), fila);
    }
    // The grid is not marked as saved here, because other rows may still hold edits waiting to be
    // stored.
    grilla.registraEdiciones(true);
}

// Leaves tipoEva at its default; a caller working with a particular kind of evaluation sets it
// afterwards, as CargaAsignatura does.
data::CursoAsignatura ClaveDe(const CursoElegido& curso, const QString& codSec, int codAsi)
{
    data::CursoAsignatura c;
    c.codEns = curso.codEns;
    c.numGra = numero(curso.numGra);
    c.letra = curso.letra;
    c.codSec = codSec;
    c.codAsi = codAsi;
    c.agno = numero(curso.anno);
    return c;
}

// The grid must already have its layout, since the context and the position of each block are
// taken from it. The general rule is passed in, so a caller loading many subjects can read it once
// with LeeReglaGeneral.
AsignaturaCargada CargaAsignatura(GrillaNotas& grilla, const CursoElegido& curso, const AsignaturaElegida& asignatura,
                                  const QString& nomSec, const QString& campus, ReglaGeneral regla,
                                  const std::function<void(int)>& paso, platform::Connection& cn, int tipoEva)
{
    const PoliticaNotas& politica = PoliticaDe(campus);
    AlumnosConNotas leidos = LeeAlumnosConNotas(curso, asignatura, tipoEva, cn);
    // The rows are built anew: nothing of the grid before survives to be emptied.
    LlenaAlumnos(grilla, leidos.alumnos, politica, false);

    AsignaturaCargada cargada;
    cargada.curso = curso;
    cargada.clave = ClaveDe(curso, asignatura.codSec, asignatura.codAsi);
    cargada.clave.tipoEva = tipoEva;
    cargada.nomSec = nomSec;
    cargada.nomAsi = asignatura.nomAsi;
    cargada.pn = asignatura.pn;
    // The setting matters only to a subject with a double grade.
    const int annoDoble = asignatura.pn == 1 ? LeeAnnoDobleNota(cn) : kAnnoDobleNota;
    const SeleccionNotas seleccion{curso.codEns,      numero(curso.numGra), numero(curso.anno),
                                   asignatura.codSec, asignatura.codAsi,    annoDoble};
    cargada.contexto = ContextoDe(politica, seleccion, asignatura.pn, regla, grilla.diseno());
    MarcaAsignatura(grilla, politica, seleccion, asignatura.pn);
    // Moved before the load, which therefore reads from `cargada`; `leidos.guardadas` must not be
    // used after this point. The strings returned are those read from the database, not the grid's
    // later contents.
    cargada.guardadas = std::move(leidos.guardadas);
    CargaNotas(grilla, cargada.guardadas, cargada.contexto, paso);
    return cargada;
}

QString DetalleConsulta(const QString& nomAsi, const QString& nomSec, const CursoElegido& curso)
{
    // The trim applies to the whole sentence, so an empty year leaves no blank at the end, while
    // blanks around an empty name in the middle remain.
    return (QStringLiteral("El usuario a consultado las notas del subsector ") + nomAsi +
            QStringLiteral(" que pertenece al sector ") + nomSec + QStringLiteral(" para el curso ") +
            common::TextoCurso(curso.numGra, curso.letra, curso.codEns) + QStringLiteral(" del año ") + curso.anno)
        .trimmed();
}

}  // namespace kalmeo::academic
