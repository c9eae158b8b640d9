/*
 * Builds a course's tick grid from the database, toggles ticks in memory, saves the difference and
 * exports the grid to a workbook. The state lives in `GrillaAsignacion`: `cargadas` is what the
 * database held, `marcas` what the user wants, and a save works on the cells where they differ.
 * The grid must come from `ConstruyeAsignacion`, which gives both matrices the size of `alumnos`
 * by `columnas` that the other functions index without checking. Stored rows and grid cells meet
 * through one key, `ClaveMarca`, so both sides must build it alike.
 */
#include "academic/workshops/asignacion_talleres.h"

#include "data/alumnos_vigentes.h"
#include "platform/retry.h"
#include "platform/workbook.h"

#include <set>
#include <tuple>

namespace kalmeo::academic {

namespace {

// Counts the whole text, not just the name: a `ciAlu` of 10 characters plus " - " leaves 37 for
// the names.
constexpr int kAnchoTextoAlumno = 50;
// The refusal in `AlternaMarca` spells out the number 2, so the two have to change together.
constexpr int kMaximoMarcas = 2;

using ClaveMarca = std::tuple<QString, QString, int>;  // student, sector (electives), code

// Both queries give student, sector and code in that order and take the same four parameters, so
// `leeMarcas` can read either. Workshops have no sector and select '' in its place. Note the
// column spelling: `numgra` in `alumnos_talleres`, `num_gra` in `asignaturas_electivas`.
QString consultaMarcas(PoliticaAsignacion p)
{
    return p == PoliticaAsignacion::Talleres
                   ? QStringLiteral("SELECT ci_alu, '' AS cod_sec, cod_tall FROM alumnos_talleres WHERE cod_ens = ? "
                                    "AND numgra = ? AND let_cur = ? AND agno = ? AND tipo_tall = 2")
                   : QStringLiteral("SELECT ci_alu, cod_sec, cod_asi FROM asignaturas_electivas WHERE cod_ens = ? "
                                    "AND num_gra = ? AND let_cur = ? AND agno = ?");
}

// With `bloqueando` the rows stay locked until the transaction ends, so the caller must already
// have one open, as `GuardaAsignacion` does. `ConstruyeAsignacion` passes false and holds no locks
// while the user looks at the grid.
std::set<ClaveMarca> leeMarcas(PoliticaAsignacion p, const data::CursoTaller& c, bool bloqueando, platform::Connection& cn)
{
    QString sql = consultaMarcas(p);
    if (bloqueando)
        sql += p == PoliticaAsignacion::Talleres ? QStringLiteral(" ORDER BY ci_alu, cod_tall FOR UPDATE")
                                                 : QStringLiteral(" ORDER BY ci_alu, cod_sec, cod_asi FOR UPDATE");
    std::set<ClaveMarca> r;
    const platform::RecordSet rs = cn.query(sql, {c.codEns, c.numGra, c.letra, c.agno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.insert({rs.at(i, 0).toString(), p == PoliticaAsignacion::Talleres ? QString() : rs.at(i, 1).toString(),
                  rs.at(i, 2).toInt()});
    return r;
}

// Gives the key of a cell in the form `leeMarcas` gives a stored row. The sector is blanked for
// workshops on both sides; if only one did it, no stored tick would be found. Workshop 7 of
// student "A" is {"A", "", 7} either way. The indexes must be in range.
ClaveMarca claveMarca(const GrillaAsignacion& g, int alumno, int columna)
{
    const ColumnaAsignacion& col = g.columnas[columna];
    return {g.alumnos[alumno].ciAlu, g.politica == PoliticaAsignacion::Talleres ? QString() : col.codSec, col.codigo};
}

const QString kExitoElectivas = QStringLiteral("Registros ingresados con Exito");

}  // namespace

GrillaAsignacion ConstruyeAsignacion(PoliticaAsignacion politica, const data::CursoTaller& curso,
                                     const QString& desEns, platform::Connection& cn)
{
    GrillaAsignacion g;
    g.politica = politica;
    g.curso = curso;
    // Electives are listed by surnames and name; workshops have no ORDER BY, so their students
    // come in whatever order the server returns.
    const QString orden = politica == PoliticaAsignacion::Electivas
                                  ? QStringLiteral(" ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
                                  : QString();
    // CONCAT yields NULL as soon as one argument is NULL, hence the IFNULL around each name part:
    // a student without a second surname still shows his RUT and the rest.
    const platform::RecordSet alumnos = cn.query(
            QStringLiteral("SELECT a.ci_alu, CONCAT(a.ci_alu, ' - ', IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), "
                           "' ', IFNULL(p.nom_alu, '')) FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                           "JOIN codigos_ensenanza c ON c.cod_ens = a.cod_ens WHERE a.num_gra = ? AND a.let_cur = ? "
                           "AND a.activo_alu = 'SI' AND a.agno = ? AND c.des_ens = ?")
                    + orden,
            {curso.numGra, curso.letra, curso.agno, desEns});
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i)
        g.alumnos.push_back({alumnos.at(i, 0).toString(), alumnos.at(i, 1).toString().left(kAnchoTextoAlumno)});

    if (politica == PoliticaAsignacion::Talleres) {
        const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT t.cod_tall, t.nom_tall FROM talleres t JOIN codigos_ensenanza c ON c.cod_ens = t.cod_ens "
                               "WHERE c.des_ens = ? AND t.num_gra = ? AND t.tipo_tall = 2 ORDER BY t.cod_tall"),
                {desEns, curso.numGra});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            g.columnas.push_back({rs.at(i, 1).toString(), {}, rs.at(i, 0).toInt()});
    } else {
        const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT cod_sec, cod_asi, nom_asi FROM subsectores WHERE num_gra = ? AND asi_elec = 'S' "
                               "AND cod_ens = ? ORDER BY nom_asi, cod_sec, cod_asi"),
                {curso.numGra, curso.codEns});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            g.columnas.push_back({rs.at(i, 2).toString(), rs.at(i, 0).toString(), rs.at(i, 1).toInt()});
    }

    // The columns are fixed by now, so a stored row whose code matches no column leaves no tick in
    // the grid. It is simply not shown, and the changed-cell comparison of a save never reaches
    // it.
    const std::set<ClaveMarca> guardadas = leeMarcas(politica, curso, false, cn);
    g.cargadas.assign(g.alumnos.size(), std::vector<bool>(g.columnas.size(), false));
    for (size_t i = 0; i < g.alumnos.size(); ++i)
        for (size_t j = 0; j < g.columnas.size(); ++j)
            g.cargadas[i][j] = guardadas.count(claveMarca(g, int(i), int(j))) > 0;
    // Both matrices start equal, so saving an untouched grid finds no changed cell.
    g.marcas = g.cargadas;
    return g;
}

// Changes only `marcas`; nothing reaches the database until `GuardaAsignacion`. An empty result
// means either that the cell was toggled or that the indexes lay outside the grid, as with a click
// on a fixed or spare column.
std::optional<QString> AlternaMarca(GrillaAsignacion& g, int alumno, int columna)
{
    if (alumno < 0 || alumno >= int(g.alumnos.size()) || columna < 0 || columna >= int(g.columnas.size()))
        return std::nullopt;
    std::vector<bool>& fila = g.marcas[alumno];
    // The limit applies only when adding a tick, so removing one is always possible. A row loaded
    // with three ticks stays as it is, but must drop to one before it accepts another.
    if (!fila[columna] && std::count(fila.begin(), fila.end(), true) >= kMaximoMarcas)
        return QStringLiteral("Usted ya a seleccionado 2 talleres para este alumno");
    fila[columna] = !fila[columna];
    return std::nullopt;
}

// Takes the grid by reference because a successful save also moves its baseline. `hecho` false
// means a refusal: the function returns before the commit and leaves the grid untouched, so the
// user's ticks are still on screen.
ResultadoAsignacionCurso GuardaAsignacion(GrillaAsignacion& g, platform::Connection& cn)
{
    const bool electivas = g.politica == PoliticaAsignacion::Electivas;
    // No letter chosen: no course has an empty letter.
    if (g.curso.letra.isEmpty())
        return {true, electivas ? kExitoElectivas : QString()};
    // Declared outside the lambda because the code after the transaction needs it to restore the
    // rows of the students left out.
    std::set<QString> fuera;
    const ResultadoAsignacionCurso r = platform::retryTransaction(cn, [&]() -> ResultadoAsignacionCurso {
        platform::Transaction tx(cn);
        // A student moved to another course, withdrawn or whose RUN was corrected since the grid
        // was built keeps his ticks where they are now: his changed ones are left out and he is named.
        QStringList cambiados, nombres;
        // Whole rows are compared, so a student enters the list once however many of his ticks
        // changed. Students without changes are not checked for having left the course.
        for (size_t i = 0; i < g.alumnos.size(); ++i)
            if (g.marcas[i] != g.cargadas[i])
                cambiados << g.alumnos[i].ciAlu;
        const data::CursoAlumno curso{g.curso.codEns, g.curso.numGra, g.curso.letra};
        const QStringList corregidos = data::RunsSinAlumno(cambiados, cn);
        const std::vector<data::AlumnoFueraDelCurso> idos =
            data::AlumnosFueraDelCurso(cambiados, curso, g.curso.agno, cn, corregidos);
        // `retryTransaction` may run the lambda again after a failed attempt, and `fuera` survives
        // between runs; without this, students from the abandoned attempt would still be skipped.
        // The other lists are local and start empty each time.
        fuera.clear();
        for (const data::AlumnoFueraDelCurso& f : idos) {
            fuera.insert(f.ciAlu);
            for (const AlumnoAsignacion& a : g.alumnos)
                if (a.ciAlu == f.ciAlu) {
                    nombres << a.texto;
                    break;
                }
        }
        // Run for its lock alone; the rows are discarded. The shared lock keeps these workshops
        // from being deleted or recoded until the commit, since the catalogue takes the same rows
        // FOR UPDATE before it changes them.
        if (!electivas)
            cn.query(QStringLiteral("SELECT cod_tall FROM talleres WHERE cod_ens = ? AND num_gra = ? AND tipo_tall = 2 "
                                    "ORDER BY cod_tall LOCK IN SHARE MODE"),
                     {g.curso.codEns, g.curso.numGra});
        const std::set<ClaveMarca> guardadas = leeMarcas(g.politica, g.curso, true, cn);
        std::vector<data::MarcaAlumno> altas, bajas;
        for (size_t i = 0; i < g.alumnos.size(); ++i)
            for (size_t j = 0; j < g.columnas.size(); ++j) {
                // Skipped cells are not compared with the stored rows either, so someone else's
                // change to a tick this user did not touch does not block the save.
                if (g.marcas[i][j] == g.cargadas[i][j] || fuera.count(g.alumnos[i].ciAlu))
                    continue;
                const ClaveMarca k = claveMarca(g, int(i), int(j));
                // Compares the stored state with what was loaded, not with what the user wants. If
                // a cell was loaded empty and ticked here, but its row now exists, the save is
                // refused even though both users wanted the same.
                if ((guardadas.count(k) > 0) != g.cargadas[i][j])
                    return {false, QStringLiteral("Las asignaciones de %1 fueron cambiadas en otro puesto mientras "
                                                  "tanto. Elija el curso de nuevo para verlas; no se guardó nada.")
                                           .arg(g.alumnos[i].texto)};
                // Only changed cells get here, so a cell now ticked was empty before and becomes
                // an insert, and one now empty becomes a delete.
                const data::MarcaAlumno m{g.alumnos[i].ciAlu, g.columnas[j].codSec, g.columnas[j].codigo};
                (g.marcas[i][j] ? altas : bajas).push_back(m);
            }
        if (electivas) {
            // The rows of students no longer listed go, as this save always did.
            QStringList listados;
            // Lists all the students of the grid, including those in `fuera`, not just the ones
            // with changes.
            for (const AlumnoAsignacion& a : g.alumnos)
                listados << a.ciAlu;
            data::EliminaElectivasNoListadas(g.curso, listados, cn);
            data::EliminaElectivas(g.curso, bajas, cn);
            data::InsertaElectivas(g.curso, altas, cn);
        } else {
            // The 2 is the `tipo_tall` that the queries above filter on; it must stay the same in
            // all of them.
            data::EliminaAlumnosTaller(g.curso, 2, bajas, cn);
            data::InsertaAlumnosTaller(g.curso, 2, altas, cn);
        }
        tx.commit();
        const QString exito = electivas ? kExitoElectivas : QString();
        // Reached only after the commit: students left out do not undo the save, they only add a
        // notice to the message.
        if (idos.empty())
            return {true, exito};
        const QString aviso = data::MensajeFueraDelCurso(nombres, idos, curso,
                                                         QStringLiteral("Las asignaciones de los demás alumnos se grabaron."));
        return {true, exito.isEmpty() ? aviso : exito + QStringLiteral("\n\n") + aviso};
    });
    if (r.hecho) {
        // Order matters here. The left-out students go back to their loaded ticks first, and only
        // then does `marcas` become the new baseline; the other way round, ticks never written
        // would count as stored. Afterwards both matrices are equal, so a second save sees only
        // newer changes.
        for (size_t i = 0; i < g.alumnos.size(); ++i)
            if (fuera.count(g.alumnos[i].ciAlu))
                g.marcas[i] = g.cargadas[i];
        g.cargadas = g.marcas;
    }
    return r;
}

// Exports `marcas`, so ticks not yet saved appear as well.
void ExportaAsignacion(const GrillaAsignacion& g, const QString& ruta)
{
    platform::Workbook libro(ruta);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    // Rows and columns count from 0 here: 0 is the RUT, 1 the text, and the ticks start at 2. With
    // three columns they fill 2 to 4 and the total goes in 5.
    const int columnaTotal = 2 + int(g.columnas.size());
    libro.writeText(0, 1, QStringLiteral("ALUMNOS"), titulo);
    for (size_t j = 0; j < g.columnas.size(); ++j)
        libro.writeText(0, 2 + int(j), g.columnas[j].titulo, titulo);
    libro.writeText(0, columnaTotal, QStringLiteral("TOTAL ASIGNACIONES"), titulo);
    const auto celda = [](const QString& t) { return t == QStringLiteral("Null") ? QString() : t; };
    for (size_t i = 0; i < g.alumnos.size(); ++i) {
        const int fila = 1 + int(i);
        libro.writeText(fila, 0, celda(g.alumnos[i].ciAlu));
        libro.writeText(fila, 1, celda(g.alumnos[i].texto));
        int cuenta = 0;
        for (size_t j = 0; j < g.columnas.size(); ++j)
            if (g.marcas[i][j]) {
                libro.writeText(fila, 2 + int(j), QStringLiteral("OK"));
                ++cuenta;
            }
        libro.writeNumber(fila, columnaTotal, cuenta);
    }
    libro.close();
}

}  // namespace kalmeo::academic
