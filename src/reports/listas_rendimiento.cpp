/*
 * Runs the lookups behind the performance windows and turns their rows into small value lists. The
 * functions keep no state between calls: each runs one statement on the caller's connection and
 * reads its columns by position, mostly through the shared readers at the top. The order of
 * columns in a SELECT is therefore part of the contract with the reader that consumes it. Missing
 * single rows come back as nullopt, and empty results as empty lists.
 */
#include "reports/listas_rendimiento.h"

#include "common/patron_like.h"

#include <QRegularExpression>

namespace kalmeo::reports {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

namespace {

// Joins the given columns with one blank between them. An empty part keeps its separator, so a
// teacher without a second surname shows two blanks in a row.
QString unePartesRend(const RecordSet& rs, std::initializer_list<int> columnas)
{
    QStringList partes;
    for (int c : columnas)
        partes << rs.field(c).toString();
    return partes.join(QLatin1Char(' '));
}

// Expects the sector code, the subject code and the name in columns 0, 1 and 2; a query passed
// here must select them in that order.
std::vector<SubsectorLista> leeSubsectoresRend(RecordSet rs)
{
    std::vector<SubsectorLista> lista;
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return lista;
}

// Expects the type's code, its description and its highest grade in columns 0, 1 and 2.
std::vector<TipoEnsenanzaLista> leeTiposRend(RecordSet rs)
{
    std::vector<TipoEnsenanzaLista> lista;
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toInt()});
    return lista;
}

// The first name of a subject pair, as the lists show it.
const char* const kNombreSubsector =
    "(SELECT s2.nom_asi FROM subsectores s2 WHERE s2.cod_sec = t.cod_sec AND s2.cod_asi = t.cod_asi LIMIT 1)";

}  // namespace

// The pairs are made distinct before the name is looked up, so a pair stored with several
// spellings of its name still gives one entry. The name subquery refers to the alias `t`, which
// the enclosing statement has to provide. A NULL name becomes empty text.
std::vector<SubsectorLista> SubsectoresExistentes(Connection& cn)
{
    return leeSubsectoresRend(cn.query(QStringLiteral("SELECT t.cod_sec, t.cod_asi, COALESCE(%1, '') FROM (SELECT DISTINCT "
                                                      "cod_sec, cod_asi FROM subsectores) t ORDER BY t.cod_sec, t.cod_asi")
                                           .arg(QLatin1String(kNombreSubsector))));
}

// The pattern comes from PatronLike and is bound; the ESCAPE character in the statement has to be
// the one PatronLike puts before literal wildcards, or a typed % would match anything.
std::vector<ProfesorLista> BuscaProfesores(Connection& cn, const QString& texto)
{
    std::vector<ProfesorLista> lista;
    RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores WHERE ape1_prof "
                                           "LIKE ? ESCAPE '!' ORDER BY ape1_prof, ape2_prof, noms_prof"),
                            {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.field(0).toString(), unePartesRend(rs, {1, 2, 3})});
    return lista;
}

// The name is put together from the same columns as in BuscaProfesores, so a teacher reads the
// same whether searched or looked up by key.
std::optional<ProfesorLista> LeeProfesorRend(Connection& cn, const QString& rut)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores WHERE rut_prof = ?"),
                            {rut});
    if (rs.eof())
        return std::nullopt;
    return ProfesorLista{rs.field(0).toString(), unePartesRend(rs, {1, 2, 3})};
}

// Grouping leaves one row per subject however many courses the teacher has in it. The two minima
// are taken separately: a subject taught in type 110 grade 8 and type 310 grade 1 sorts as 110, 1,
// a pair that no course has.
std::vector<SubsectorLista> AsignaturasProfesor(Connection& cn, const QString& rut, int agno)
{
    return leeSubsectoresRend(cn.query(
        QStringLiteral("SELECT t.cod_sec, t.cod_asi, COALESCE(%1, '') FROM (SELECT cod_sec, cod_asi, MIN(cod_ens) AS e, "
                       "MIN(num_gra) AS g FROM asi_x_cur_prof WHERE rut_prof = ? AND agno = ? GROUP BY cod_sec, cod_asi) t "
                       "ORDER BY t.e, t.g, t.cod_sec, t.cod_asi")
            .arg(QLatin1String(kNombreSubsector)),
        {rut, agno}));
}

// Membership is tested with IN rather than a join, so a teacher with three courses of the subject
// is listed once.
std::vector<ProfesorLista> ProfesoresAsignatura(Connection& cn, const QString& codSec, int codAsi, int agno)
{
    std::vector<ProfesorLista> lista;
    RecordSet rs = cn.query(QStringLiteral("SELECT p.rut_prof, p.ape1_prof, p.ape2_prof, p.noms_prof FROM profesores p WHERE "
                                           "p.rut_prof IN (SELECT rut_prof FROM asi_x_cur_prof WHERE cod_sec = ? AND cod_asi = ? "
                                           "AND agno = ?) ORDER BY p.ape1_prof, p.ape2_prof, p.noms_prof"),
                            {codSec, codAsi, agno});
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.field(0).toString(), unePartesRend(rs, {1, 2, 3})});
    return lista;
}

// The letter is part of the result, so parallel courses of one grade come back as separate
// entries.
std::vector<CursoClave> CursosProfesor(Connection& cn, const QString& rut, const QString& codSec, int codAsi, int agno)
{
    std::vector<CursoClave> cursos;
    RecordSet rs = cn.query(QStringLiteral("SELECT cod_ens, num_gra, let_cur FROM asi_x_cur_prof WHERE rut_prof = ? AND cod_sec = ? "
                                           "AND cod_asi = ? AND agno = ? ORDER BY cod_ens, num_gra, let_cur"),
                            {rut, codSec, codAsi, agno});
    for (; !rs.eof(); rs.moveNext())
        cursos.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return cursos;
}

std::vector<TipoEnsenanzaLista> TiposEnsenanza(Connection& cn)
{
    return leeTiposRend(cn.query(QStringLiteral("SELECT cod_ens, des_ens, num_gra_max FROM codigos_ensenanza ORDER BY ord_ens")));
}

// LIMIT 1 has no ordering: if two types share the description, which one is returned is left to
// the database.
std::optional<TipoEnsenanzaLista> TipoEnsenanzaDe(Connection& cn, const QString& desEns)
{
    auto lista = leeTiposRend(
        cn.query(QStringLiteral("SELECT cod_ens, des_ens, num_gra_max FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns}));
    if (lista.empty())
        return std::nullopt;
    return lista.front();
}

// The statement has no ORDER BY, so a caller that needs the years sorted has to sort them.
QStringList AnnosConCursos(Connection& cn)
{
    QStringList annos;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT agno FROM alu_x_cur")); !rs.eof(); rs.moveNext())
        annos << rs.field(0).toString();
    return annos;
}

// Blanks around the number are accepted and trimmed before conversion: " 2024 " gives 2024, while
// "1850", "24" and "2024a" give nullopt. The pattern admits four digits only, so toInt can't fail
// or overflow here.
std::optional<int> AnnoEscrito(const QString& texto)
{
    static const QRegularExpression anno(QStringLiteral("^\\s*(19|2\\d)\\d\\d\\s*$"));
    if (!anno.match(texto).hasMatch())
        return std::nullopt;
    return texto.trimmed().toInt();
}

// EXISTS keeps one row per teaching type even when the subject is stored there for several grades.
std::vector<TipoEnsenanzaLista> TiposDeAsignatura(Connection& cn, const QString& codSec, int codAsi)
{
    return leeTiposRend(cn.query(QStringLiteral("SELECT c.cod_ens, c.des_ens, c.num_gra_max FROM codigos_ensenanza c WHERE EXISTS "
                                                "(SELECT 1 FROM subsectores s WHERE s.cod_ens = c.cod_ens AND s.cod_sec = ? AND "
                                                "s.cod_asi = ?) ORDER BY c.cod_ens"),
                                 {codSec, codAsi}));
}

std::vector<int> NivelesAsignatura(Connection& cn, const QString& codEns, const QString& codSec, int codAsi)
{
    std::vector<int> niveles;
    RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM subsectores WHERE cod_ens = ? AND cod_sec = ? AND cod_asi = ? "
                                           "ORDER BY num_gra"),
                            {codEns, codSec, codAsi});
    for (; !rs.eof(); rs.moveNext())
        niveles.push_back(rs.field(0).toInt());
    return niveles;
}

std::vector<ProfesorComparado> ProfesoresDisponibles(Connection& cn, const QString& codSec, int codAsi, const QString& codEns,
                                                     const std::vector<int>& niveles, int agno)
{
    std::vector<ProfesorComparado> lista;
    // With no grade ticked the IN list would have no markers, so the answer is given without a
    // query.
    if (niveles.empty())
        return lista;
    // Values are bound by position: the four fixed ones first, then one per grade, because the IN
    // list is the last group of markers in the statement.
    Params v;
    v << codSec << codAsi << codEns << agno;
    QStringList marcas;
    for (int g : niveles) {
        v << g;
        marcas << QStringLiteral("?");
    }
    // The grouping folds parallel courses of one grade into one row, so a teacher of 1A and 1B
    // gets the grade 1 once. Ordering by rut_prof before num_gra keeps the rows of two teachers
    // with equal names from interleaving.
    RecordSet rs = cn.query(QStringLiteral("SELECT p.rut_prof, p.ape1_prof, p.noms_prof, x.num_gra FROM profesores p JOIN "
                                           "asi_x_cur_prof x ON x.rut_prof = p.rut_prof WHERE x.cod_sec = ? AND x.cod_asi = ? "
                                           "AND x.cod_ens = ? AND x.agno = ? AND x.num_gra IN (%1) GROUP BY p.rut_prof, "
                                           "p.ape1_prof, p.noms_prof, x.num_gra ORDER BY p.ape1_prof, p.noms_prof, p.rut_prof, "
                                           "x.num_gra")
                                .arg(marcas.join(QStringLiteral(", "))),
                            v);
    for (; !rs.eof(); rs.moveNext()) {
        const QString rut = rs.field(0).toString();
        // A new entry starts when the key changes, which works only because a teacher's rows are
        // adjacent. Rows for grades 1, 2 and 4 build "1", "1-2" and then "1-2-4" in the same
        // entry.
        if (lista.empty() || lista.back().rut != rut)
            lista.push_back({rut, rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString(), QString()});
        ProfesorComparado& p = lista.back();
        p.niveles += (p.niveles.isEmpty() ? QString() : QStringLiteral("-")) + rs.field(3).toString();
    }
    return lista;
}

ColegioRend LeeColegioRend(Connection& cn)
{
    // The outer SELECT has no FROM, so it yields exactly one row and needs no eof test. The three
    // values are searched independently and may come from different rows.
    RecordSet rs = cn.query(QStringLiteral(
        "SELECT (SELECT nom_est FROM establecimientos WHERE nom_est <> '' LIMIT 1), (SELECT dir_est FROM establecimientos "
        "WHERE dir_est <> '' LIMIT 1), (SELECT localidad_est FROM establecimientos WHERE localidad_est <> '' LIMIT 1)"));
    return {rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()};
}

QString FormulaRend(const QString& prefijo, const QString& valor)
{
    // Works on a copy because replace changes the string in place. With the prefix X=' and the
    // value O'Higgins the result is X='O''Higgins'.
    QString v = valor;
    return prefijo + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace kalmeo::reports
