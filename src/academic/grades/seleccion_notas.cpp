/*
 * Fills the chain of selectors that leads to a grade grid, each list narrowed by the choices
 * before it, and decides who may enter or save grades. ClaseDeRol turns the role into a class, and
 * the list functions use it to choose between the wide query and the one limited to the user's own
 * assignments in asi_x_cur_prof. Nothing is cached: each function queries the connection it is
 * given, so the caller has to refill the later lists when an earlier choice changes. The refusals
 * return a message to show, or nullopt to go on.
 */
#include "academic/grades/seleccion_notas.h"

#include "common/ajustes_protegidos.h"
#include "common/lookups.h"
#include "platform/values.h"

namespace kalmeo::academic {

using common::ItemCodigo;
using common::textoCampo;
using platform::Params;

namespace {

// Reads one column as texts in the order of the query. Rows with a null there are left out, so the
// list can be shorter than the record set.
QStringList columnaSeleccion(const platform::RecordSet& rs, int c = 0)
{
    QStringList valores;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, c).isNull())
            valores << textoCampo(rs.at(i, c));
    return valores;
}

// Relies on the order of the SELECT: the text shown first, the code second. Only a null text drops
// the row; the code is not checked.
std::vector<ItemCodigo> items(const platform::RecordSet& rs)
{
    std::vector<ItemCodigo> lista;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            lista.push_back({textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))});
    return lista;
}

// Whether the user heads the course in its year.
bool encabezaCurso(const CursoElegido& c, const QString& rutProf, platform::Connection& cn)
{
    // An empty RUT answers no before any query, so a user without one cannot match a course whose
    // head is blank.
    return !rutProf.isEmpty() &&
           common::ExisteRegistro(
               QStringLiteral("cursos"),
               QStringLiteral("agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ? AND rut_prof = ?"),
               {c.anno, c.codEns, c.numGra, c.letra, rutProf}, cn);
}

// The values follow the order type, grade, letter, year, and each query that takes them must place
// its markers in that order. encabezaCurso puts the year first and so lists its own.
Params delCurso(const CursoElegido& c)
{
    return {c.codEns, c.numGra, c.letra, c.anno};
}

}  // namespace

// The comparison is exact. A role that is not named here, an empty one included, falls to
// Profesor, the class that sees only its own assignments.
ClaseRol ClaseDeRol(const QString& cargo)
{
    if (cargo == QLatin1String("#ADM#") || cargo == QLatin1String("#UTP#"))
        return ClaseRol::Gestion;
    if (cargo == QLatin1String("#PJE#"))
        return ClaseRol::JefeCurso;
    return ClaseRol::Profesor;
}

QStringList AnnosMatricula(platform::Connection& cn)
{
    return columnaSeleccion(cn.query(QStringLiteral("SELECT DISTINCT anno_mat FROM matriculas ORDER BY anno_mat DESC")));
}

QString RutUsuario(const QString& login, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("rut_usu"),
                            QStringLiteral("aut_nombre_usuario = ?"), {login}, cn);
}

QString ValorCfg(const QString& param, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"), {param}, cn);
}

std::vector<ItemCodigo> Ensenanzas(ClaseRol clase, const QString& rutProf, const QString& anno,
                                   platform::Connection& cn)
{
    // Types that share a description become one entry carrying the lowest code: 110 and 160 under
    // one text show once, as 110. The RUT and the year are not used for this class.
    if (clase == ClaseRol::Gestion)
        return items(cn.query(QStringLiteral("SELECT des_ens, MIN(cod_ens) FROM codigos_ensenanza GROUP BY des_ens "
                                             "ORDER BY MIN(ord_ens), des_ens")));
    // The EXISTS filter works before the grouping, so the code kept is the lowest among the types
    // the user is assigned to, not the lowest of all with that description.
    return items(cn.query(QStringLiteral("SELECT c.des_ens, MIN(c.cod_ens) FROM codigos_ensenanza c "
                                         "WHERE EXISTS (SELECT 1 FROM asi_x_cur_prof a WHERE a.cod_ens = c.cod_ens "
                                         "AND a.rut_prof = ? AND a.agno = ?) "
                                         "GROUP BY c.des_ens ORDER BY MIN(c.ord_ens), c.des_ens"),
                          {rutProf, anno}));
}

QString CodigoEnsenanza(const QString& desEns, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                            QStringLiteral("des_ens = ?"), {desEns}, cn);
}

QStringList Grados(ClaseRol clase, const QString& codEns, const QString& rutProf, const QString& anno,
                   platform::Connection& cn)
{
    // Management gets the grades by counting, not from courses or assignments: a num_gra_max of 8
    // gives "1" to "8", even for a grade without a course that year. A type without a row reads 0
    // and gives an empty list.
    if (clase == ClaseRol::Gestion) {
        const int maximo = static_cast<int>(
            platform::val(common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                           QStringLiteral("cod_ens = ?"), {codEns}, cn)));
        QStringList grados;
        for (int g = 1; g <= maximo; ++g)
            grados << QString::number(g);
        return grados;
    }
    // DISTINCT is needed because a user with several subjects or letters in a grade has a row for
    // each. Course heads come through here as well.
    return columnaSeleccion(cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM asi_x_cur_prof "
                                           "WHERE cod_ens = ? AND rut_prof = ? AND agno = ? ORDER BY num_gra"),
                            {codEns, rutProf, anno}));
}

QStringList Letras(ClaseRol clase, const QString& codEns, const QString& numGra, const QString& rutProf,
                   const QString& anno, platform::Connection& cn)
{
    // Management reads cursos, so a course shows before anyone is assigned to it; the other
    // classes read the assignments and see it only once they have one there.
    if (clase == ClaseRol::Gestion)
        return columnaSeleccion(
            cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? AND agno = ? "
                                    "ORDER BY let_cur"),
                     {codEns, numGra, anno}));
    return columnaSeleccion(
        cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM asi_x_cur_prof "
                                "WHERE cod_ens = ? AND num_gra = ? AND rut_prof = ? AND agno = ? ORDER BY let_cur"),
                 {codEns, numGra, rutProf, anno}));
}

std::vector<ItemCodigo> Sectores(ClaseRol clase, const CursoElegido& curso, const QString& rutProf,
                                 platform::Connection& cn)
{
    // The sectors of the course's assignments whose subject exists, all of them or the user's own.
    const QString base = QStringLiteral(
        "SELECT DISTINCT s.nom_sec, s.cod_sec FROM sectores s "
        "JOIN asi_x_cur_prof a ON a.cod_sec = s.cod_sec "
        "JOIN subsectores sb ON sb.cod_ens = a.cod_ens AND sb.num_gra = a.num_gra AND sb.cod_sec = a.cod_sec "
        "AND sb.cod_asi = a.cod_asi "
        "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ?");
    const QString orden = QStringLiteral(" ORDER BY s.cod_sec");
    // The test of the class comes first, so the extra query on cursos runs only for a course head.
    // One who does not head this course falls through to the teacher's query.
    const bool todas =
        clase == ClaseRol::Gestion || (clase == ClaseRol::JefeCurso && encabezaCurso(curso, rutProf, cn));
    if (todas)
        return items(cn.query(base + orden, delCurso(curso)));
    Params valores = delCurso(curso);
    // The RUT is added last because its condition is joined after the others, and that condition
    // must stand before the ORDER BY.
    valores << rutProf;
    return items(cn.query(base + QStringLiteral(" AND a.rut_prof = ?") + orden, valores));
}

std::vector<ItemCodigo> Asignaturas(ClaseRol clase, const CursoElegido& curso, const QString& codSec,
                                    const QString& rutProf, platform::Connection& cn)
{
    // There is no DISTINCT here, unlike in Sectores: a subject shared by two teachers comes twice
    // in the full list, and ordering by rut_prof keeps the two in a steady order.
    const QString base = QStringLiteral(
        "SELECT sb.nom_asi, sb.cod_asi FROM subsectores sb "
        "JOIN asi_x_cur_prof a ON a.cod_sec = sb.cod_sec AND a.cod_asi = sb.cod_asi AND a.cod_ens = sb.cod_ens "
        "AND a.num_gra = sb.num_gra "
        "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.cod_sec = ? AND a.let_cur = ? AND a.agno = ?");
    const QString orden = QStringLiteral(" ORDER BY sb.cod_asi, a.rut_prof");
    // The sector stands between grade and letter in the WHERE clause, so the list from delCurso
    // cannot be used here.
    Params valores{curso.codEns, curso.numGra, codSec, curso.letra, curso.anno};
    const bool todas =
        clase == ClaseRol::Gestion || (clase == ClaseRol::JefeCurso && encabezaCurso(curso, rutProf, cn));
    if (todas)
        return items(cn.query(base + orden, valores));
    valores << rutProf;
    return items(cn.query(base + QStringLiteral(" AND a.rut_prof = ?") + orden, valores));
}

std::vector<ItemCodigo> AsignaturasDelSector(const QString& codEns, const QString& numGra, const QString& codSec,
                                             platform::Connection& cn)
{
    // Neither role, letter nor year takes part, so subjects nobody is assigned to are listed too.
    // The EXISTS leaves out subjects whose sector has no row.
    return items(cn.query(QStringLiteral("SELECT sb.nom_asi, sb.cod_asi FROM subsectores sb "
                                         "WHERE sb.cod_ens = ? AND sb.num_gra = ? AND sb.cod_sec = ? "
                                         "AND EXISTS (SELECT 1 FROM sectores s WHERE s.cod_sec = sb.cod_sec) "
                                         "ORDER BY sb.cod_asi"),
                          {codEns, numGra, codSec}));
}

AsignaturaElegida LeeAsignatura(const QString& codEns, const QString& numGra, const QString& codSec, int codAsi,
                                platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT nom_asi, cod_sec, cod_asi, pn, asi_elec FROM subsectores "
                                "WHERE cod_ens = ? AND num_gra = ? AND cod_sec = ? AND cod_asi = ? LIMIT 1"),
                 {codEns, numGra, codSec, codAsi});
    AsignaturaElegida a;
    // The codes asked for are copied before the row is looked at, so the result carries them even
    // when the subject is not found; callers tell the two cases apart by `existe`.
    a.codSec = codSec;
    a.codAsi = codAsi;
    if (rs.isEmpty())
        return a;
    a.existe = true;
    a.nomAsi = textoCampo(rs.at(0, 0));
    // Fields are read by position, 3 for pn and 4 for asi_elec, so a change to the SELECT list
    // must be followed here. A fraction in pn is cut off.
    a.pn = static_cast<int>(platform::val(textoCampo(rs.at(0, 3))));
    a.electiva = textoCampo(rs.at(0, 4)) == QLatin1String("S");
    return a;
}

QString RutJefeCurso(const CursoElegido& curso, platform::Connection& cn)
{
    // Trimming turns a head stored as blanks into an empty text, the same answer as for a course
    // without a row.
    return common::TraeDato(QStringLiteral("cursos"), QStringLiteral("rut_prof"),
                            QStringLiteral("cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"), delCurso(curso),
                            cn)
        .trimmed();
}

bool PuedeModificarNotas(const QString& login, platform::Connection& cn)
{
    const QString valor = common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("MODIFICAR_NOTAS"),
                                           QStringLiteral("aut_nombre_usuario = ?"), {login}, cn);
    // Not a yes/no text but a number: "1" allows, "0" does not, and any other non-zero value
    // allows as well.
    return platform::val(valor) != 0.0;
}

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what makes this one visible elsewhere, so that header must stay included.
const QString kSinPrivilegiosModulo = QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo");

namespace {

// Both refusals below use this one message, so the user sees the same text whatever the reason.
platform::MessageRequest sinPrivilegios()
{
    platform::MessageRequest m;
    m.text = kSinPrivilegiosModulo;
    m.icon = platform::Icon::Information;
    return m;
}

}  // namespace

std::optional<platform::MessageRequest> RechazoAccesoNotas(const QString& login, platform::Connection& cn)
{
    // The installation's list, a cfg row every workstation reads alike; without it nobody is admitted.
    const platform::RecordSet lista =
        cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = 'RutsSinAccesoNotas' LIMIT 1"));
    // A missing row and a null value both refuse everyone. ValorCfg is not used because it gives
    // an empty text for a missing row, which could not be told from a list that is present but
    // empty. The test for no rows must come before the field is read.
    if (lista.isEmpty() || lista.field(0).isNull())
        return sinPrivilegios();
    // The list holds RUTs, not login names, so the login is translated first.
    if (common::rutRechazado(RutUsuario(login, cn), lista.field(0).toString()))
        return sinPrivilegios();
    return std::nullopt;
}

std::optional<platform::MessageRequest> RechazoConsultaNotas(const QString& cargo)
{
    // Decided by the role text alone, without the database. The classes of ClaseDeRol would not do
    // here: they put "#ENF#" together with every other unnamed role, and those are let through.
    if (cargo == QLatin1String("#PRO#") || cargo == QLatin1String("#ENF#") || cargo == QLatin1String("#PJE#"))
        return sinPrivilegios();
    return std::nullopt;
}

}  // namespace kalmeo::academic
