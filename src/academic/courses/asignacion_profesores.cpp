/*
 * Assigns course subjects to teachers and takes them away, keeps the situation a teacher has in
 * each subject, and fills the lists the window chooses from. The catalogue of a grade minus the
 * subjects already assigned gives those still available. Assigning, removing and saving situations
 * each run in a retried transaction that leaves nothing behind unless it reaches its commit.
 * Situations are loaded first and saved later against the loaded rows, so a change made in between
 * is noticed instead of overwritten.
 */
#include "academic/courses/asignacion_profesores.h"

#include "common/cursos.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "data/asignaturas_curso.h"
#include "data/bitacoras.h"
#include "menu/privilegios.h"
#include "platform/retry.h"

#include <map>
#include <tuple>

namespace kalmeo::academic {

using platform::Connection;
using platform::Transaction;

// An empty text returns no teachers without asking the database. The '!' in the query is the
// escape character, so the pattern built for the search has to escape with that same sign. The
// name comes surnames first, in the order of the sort.
std::vector<ProfesorEncontrado> BuscaProfesoresApellido(const QString& texto, Connection& cn)
{
    std::vector<ProfesorEncontrado> r;
    if (texto.isEmpty())
        return r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores "
                                                     "WHERE ape1_prof LIKE ? ESCAPE '!' "
                                                     "ORDER BY ape1_prof, ape2_prof, noms_prof"),
                                      {common::PatronBusqueda(texto)});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString() +
                                                 QLatin1Char(' ') + rs.field(3).toString()});
    return r;
}

QString AsignaturaItem::texto() const
{
    // The number goes in before the name, so a "%1" inside a subject name stays as it is: code 12
    // and "MUSICA" give "(12) MUSICA". AsignaturasDisponibles compares subjects by this text and
    // the log prints it, so a change of format reaches both.
    return QStringLiteral("(%1) %2").arg(codAsi).arg(nomAsi);
}

std::vector<AsignaturaItem> AsignaturasDelGrado(const QString& codEns, int numGra, Connection& cn)
{
    std::vector<AsignaturaItem> r;
    // The two codes after the name settle the order of subjects that share a name.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_sec, cod_asi, nom_asi FROM subsectores "
                                                     "WHERE cod_ens = ? AND num_gra = ? ORDER BY nom_asi, cod_sec, cod_asi"),
                                      {codEns, numGra});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return r;
}

std::vector<AsignaturaItem> AsignaturasAsignadas(const QString& rutProf, const CursoProfesor& curso, Connection& cn)
{
    std::vector<AsignaturaItem> r;
    // The LEFT JOIN keeps an assigned subject that has no matching row in `subsectores`; its name
    // is then null in the result. No order is asked for, so the rows come as the database returns
    // them.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT a.cod_sec, a.cod_asi, s.nom_asi FROM asi_x_cur_prof a LEFT JOIN subsectores s "
                       "ON s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi AND s.num_gra = a.num_gra AND s.cod_ens = a.cod_ens "
                       "WHERE a.rut_prof = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ?"),
        {rutProf, curso.codEns, curso.numGra, curso.letra, curso.agno});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return r;
}

// Keeps the order of delGrado and drops what matches an assigned subject by its text, whatever the
// case: "(12) Musica" removes "(12) MUSICA". The sector code takes no part in the comparison. With
// nothing assigned, the whole grade comes back.
std::vector<AsignaturaItem> AsignaturasDisponibles(const std::vector<AsignaturaItem>& delGrado,
                                                   const std::vector<AsignaturaItem>& asignadas)
{
    std::vector<AsignaturaItem> r;
    for (const AsignaturaItem& a : delGrado) {
        bool asignada = false;
        for (const AsignaturaItem& b : asignadas)
            asignada = asignada || a.texto().compare(b.texto(), Qt::CaseInsensitive) == 0;
        if (!asignada)
            r.push_back(a);
    }
    return r;
}

namespace {

data::AsignaturaCurso asignaturaCursoDe(const CursoProfesor& curso, const AsignaturaItem& item)
{
    return {curso.codEns, curso.numGra, curso.letra, item.codSec, item.codAsi, curso.agno};
}

// This key has no section letter, unlike the one above: a teacher has one situation for a subject,
// grade and year, shared by all the sections of that grade. Sections A and B of grade 1 therefore
// lead to the same row.
data::SituacionAsignatura situacionDe(const QString& rutProf, const CursoProfesor& curso, const AsignaturaItem& item)
{
    return {rutProf, item.codSec, item.codAsi, curso.codEns, curso.numGra, curso.agno};
}

// Looks for the subject by its full key, grade and teaching type included, since a list on screen
// may be older than the catalogue.
bool existeSubsector(const CursoProfesor& curso, const AsignaturaItem& item, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM subsectores WHERE cod_ens = ? AND num_gra = ? AND cod_sec = ? "
                                    "AND cod_asi = ? LIMIT 1"),
                     {curso.codEns, curso.numGra, item.codSec, item.codAsi})
                .isEmpty();
}

// The log text shared by assigning and removing; only the verb differs. codAsi is printed as the
// subsector code and codSec as the sector code.
QString detalleAsignacion(const QString& verbo, const QString& nombreProfesor, const CursoProfesor& curso,
                          const AsignaturaItem& item)
{
    return QStringLiteral("Al profesor ") + nombreProfesor + QStringLiteral(" se le a ") + verbo +
           QStringLiteral(" la asignatura ") + item.texto() + QStringLiteral(" con codigo de subsector ") +
           QString::number(item.codAsi) + QStringLiteral(" y codigo de sector ") + item.codSec +
           QStringLiteral(" para el curso ") +
           common::TextoCurso(QString::number(curso.numGra), curso.letra, curso.codEns) +
           QStringLiteral(" para el año ") + QString::number(curso.agno);
}

// Who teaches the course subject, as the refusal names it; empty when nobody does.
QString titularAsignatura(const CursoProfesor& curso, const AsignaturaItem& item, Connection& cn)
{
    // The LEFT JOIN separates two cases: no assignment gives an empty text, while an assignment
    // whose teacher has no row in `profesores` still gives the two joining blanks.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.noms_prof, p.ape1_prof, p.ape2_prof, a.rut_prof FROM asi_x_cur_prof a "
                       "LEFT JOIN profesores p ON p.rut_prof = a.rut_prof WHERE a.cod_sec = ? AND a.cod_asi = ? "
                       "AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ?"),
        {item.codSec, item.codAsi, curso.codEns, curso.numGra, curso.letra, curso.agno});
    if (rs.isEmpty())
        return {};
    return rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString();
}

QString mensajeImpartida(const QString& titular)
{
    return QStringLiteral("La asignatura ya es impartida por ") + titular + QStringLiteral("\r\nen este curso");
}

}  // namespace

// There are three outcomes: done; the default result without a message when the subject is no
// longer in the catalogue; and a refusal that names the teacher when the course subject is already
// taken. Two workstations may press at once, so the key of the table decides, not a query
// beforehand.
ResultadoAsignacion AsignaAsignatura(const QString& rutProf, const QString& nombreProfesor, const CursoProfesor& curso,
                                     const AsignaturaItem& item, Connection& cn)
{
    try {
        return platform::retryTransaction(cn, [&] {
            // Created inside the lambda so that every attempt has its own transaction. Leaving
            // without the commit, by return or by exception, undoes the attempt.
            Transaction tx(cn);
            if (!existeSubsector(curso, item, cn))
                return ResultadoAsignacion{};
            data::InsertaProfesorAsignatura(asignaturaCursoDe(curso, item), rutProf, cn);
            // Another section of the same grade may already have brought this row, so it is added
            // only when missing.
            data::InsertaSituacionSiFalta(situacionDe(rutProf, curso, item), cn);
            // Logged before the commit and on the same connection, so that the entry shares the
            // fate of the assignment.
            data::BitacoraProfesor(rutProf, QStringLiteral("ASIGNAR ASIGNATURA"),
                                   detalleAsignacion(QStringLiteral("ASIGNADO"), nombreProfesor, curso, item), cn);
            tx.commit();
            return ResultadoAsignacion{true, {}};
        });
    } catch (const platform::DbError& e) {
        // Only a duplicate key becomes a message for the user; any other database error goes on to
        // the caller.
        if (!e.isDuplicateKey())
            throw;
        // Another workstation (or an earlier press) holds the course subject: read who, after the
        // rollback, so the message names the teacher stored.
        return {false, mensajeImpartida(titularAsignatura(curso, item, cn))};
    }
}

// The reverse of AsignaAsignatura, with the same catalogue check and the same default result when
// it fails. Nothing is caught here, so database errors that outlast the retries reach the caller.
ResultadoAsignacion DesasignaAsignatura(const QString& rutProf, const QString& nombreProfesor,
                                        const CursoProfesor& curso, const AsignaturaItem& item, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        if (!existeSubsector(curso, item, cn))
            return ResultadoAsignacion{};
        data::QuitaProfesorAsignatura(asignaturaCursoDe(curso, item), rutProf, cn);
        // Has to follow the removal above: the situation is shared by the sections of the grade,
        // and whether one still needs it can be judged only once this assignment is gone.
        data::EliminaSituacionSinCurso(situacionDe(rutProf, curso, item), cn);
        data::BitacoraProfesor(rutProf, QStringLiteral("DES-ASIGNAR ASIGNATURA"),
                               detalleAsignacion(QStringLiteral("DES-ASIGNADO"), nombreProfesor, curso, item), cn);
        tx.commit();
        return ResultadoAsignacion{true, {}};
    });
}

// ---- The situation per subject -----------------------------------------------------------------

CargaSituaciones CargaSituacionesProfesor(const QString& rutProf, const QString& codEns, int numGra, int agno,
                                          Connection& cn)
{
    CargaSituaciones r;
    // The teaching type is not part of this check, so asignado can be true while filas stays empty
    // for the codEns asked for.
    r.asignado = !cn.query(QStringLiteral("SELECT 1 FROM asi_x_cur_prof WHERE rut_prof = ? AND num_gra = ? AND agno = ? "
                                          "LIMIT 1"),
                           {rutProf, numGra, agno})
                      .isEmpty();
    if (!r.asignado)
        return r;
    // Loading also writes: the missing situations are added before the query below, which would
    // otherwise not show them.
    data::InsertaSituacionesFaltantes(rutProf, numGra, agno, cn);
    // The inner JOIN leaves out situations whose subject is not in the catalogue.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT x.cod_sec, x.cod_asi, s.nom_asi, x.COD_SIT_PROF FROM sitprof_x_asi x JOIN subsectores s "
                       "ON s.cod_sec = x.cod_sec AND s.cod_asi = x.cod_asi AND s.cod_ens = x.cod_ens AND s.num_gra = x.num_gra "
                       "WHERE x.rut_prof = ? AND x.cod_ens = ? AND x.num_gra = ? AND x.agno = ? "
                       "ORDER BY x.cod_sec, x.cod_asi"),
        {rutProf, codEns, numGra, agno});
    for (; !rs.eof(); rs.moveNext())
        r.filas.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString(), rs.field(3).toString()});
    return r;
}

// situaciones[i] is the new choice for cargadas[i], so both lists must keep the same order. Loaded
// "1", chosen "2" and still stored "1" is written; if "3" is stored by now, the whole save is
// refused.
ResultadoSituaciones GrabaSituaciones(const QString& rutProf, const QString& codEns, int numGra, int agno,
                                      const std::vector<FilaSituacion>& cargadas,
                                      const std::vector<QString>& situaciones, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        // Built inside the lambda, so a retry counts escritas from zero again.
        ResultadoSituaciones r;
        Transaction tx(cn);
        // The stored situations, under lock in the key's order, compared with what the load showed.
        std::map<std::pair<QString, int>, QString> guardadas;
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT cod_sec, cod_asi, COD_SIT_PROF FROM sitprof_x_asi WHERE rut_prof = ? AND cod_ens = ? "
                           "AND num_gra = ? AND agno = ? ORDER BY rut_prof, cod_sec, cod_asi FOR UPDATE"),
            {rutProf, codEns, numGra, agno});
        for (; !rs.eof(); rs.moveNext())
            guardadas[{rs.field(0).toString(), rs.field(1).toInt()}] = rs.field(2).toString();
        // Stops at the end of the shorter list; entries without a partner are ignored.
        for (size_t i = 0; i < cargadas.size() && i < situaciones.size(); ++i) {
            const FilaSituacion& f = cargadas[i];
            // A row the user left alone is skipped before the comparison, so a change made to it
            // elsewhere neither blocks the save nor is overwritten.
            if (situaciones[i] == f.codSitProf)
                continue;
            const auto g = guardadas.find({f.codSec, f.codAsi});
            // A row deleted since the load counts as changed too.
            if (g == guardadas.end() || g->second != f.codSitProf) {
                r.mensaje = QStringLiteral("La situación de %1 fue cambiada en otro equipo después de cargarla; "
                                           "cargue el nivel de nuevo.")
                                .arg(f.nomAsi);
                // Returns without the commit, which also undoes the rows updated earlier in this
                // loop. escritas may be above 0 here, so it means something only when grabado is
                // true.
                return r;
            }
            data::ActualizaSituacion({rutProf, f.codSec, f.codAsi, codEns, numGra, agno}, situaciones[i], cn);
            ++r.escritas;
        }
        tx.commit();
        // With no differences this is still reached: grabado is true and escritas is 0.
        r.grabado = true;
        return r;
    });
}

std::vector<EnsenanzaAsignacion> EnsenanzasDelProfesor(const QString& rutProf, int agno, Connection& cn)
{
    std::vector<EnsenanzaAsignacion> r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT e.des_ens, e.cod_ens FROM asi_x_cur_prof a "
                                                     "JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens "
                                                     "WHERE a.rut_prof = ? AND a.agno = ?"),
                                      {rutProf, agno});
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull())
            r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

std::vector<int> GradosDelProfesor(const QString& rutProf, const QString& codEns, Connection& cn)
{
    std::vector<int> r;
    // No year is asked for, so grades from all the teacher's years come back, each once.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT num_gra FROM asi_x_cur_prof WHERE cod_ens = ? AND rut_prof = ? ORDER BY num_gra"),
        {codEns, rutProf});
    for (; !rs.eof(); rs.moveNext())
        r.push_back(rs.field(0).toInt());
    return r;
}

std::optional<QString> NombreProfesorSituacion(const QString& rutProf, Connection& cn)
{
    // CONCAT gives NULL as soon as one part is NULL, hence a COALESCE around each. A teacher
    // without names gives two blanks, while nullopt means there is no such teacher.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT CONCAT(COALESCE(noms_prof, ''), ' ', COALESCE(ape1_prof, ''), "
                                                     "' ', COALESCE(ape2_prof, '')) FROM profesores WHERE rut_prof = ? "
                                                     "LIMIT 1"),
                                      {rutProf});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toString();
}

std::vector<SituacionCatalogo> SituacionesProfesor(Connection& cn)
{
    std::vector<SituacionCatalogo> r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_sit_prof, cod_sit_prof FROM sit_prof"));
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull())
            r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

// ---- The window's lists ------------------------------------------------------------------------

QStringList AgnosConCursos(Connection& cn)
{
    QStringList r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT agno FROM cursos ORDER BY agno DESC"));
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

std::vector<EnsenanzaAsignacion> EnsenanzasAsignacion(Connection& cn)
{
    std::vector<EnsenanzaAsignacion> r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_ens, cod_ens FROM codigos_ensenanza ORDER BY ord_ens"));
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull())
            r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

std::vector<int> GradosAsignacion(const QString& codEns, Connection& cn)
{
    std::vector<int> r;
    // The maximum is read as text and trimmed before the conversion. Text that is not a number
    // converts to 0, the loop does not run and the list stays empty; "8" gives 1 to 8.
    const int maximo =
        cn.scalar(QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {codEns})
            .toString()
            .trimmed()
            .toInt();
    for (int g = 1; g <= maximo; ++g)
        r.push_back(g);
    return r;
}

QStringList LetrasCursos(const QString& codEns, int numGra, int agno, Connection& cn)
{
    QStringList r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? AND agno = ?"),
                                      {codEns, numGra, agno});
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

bool AccesoAsignacionProfesores()
{
    // The answer depends on the privileges held in the login state, so that state must be filled
    // before this is asked.
    const common::LoginState& s = common::loginState();
    return menu::alcanzaItemMenu(QStringLiteral("proc_6"), s.PrivilegiosUsuario, s.AccesoFinanzas);
}

}  // namespace kalmeo::academic
