/*
 * Answers each lookup of the bills window from the caller's connection and keeps nothing between
 * calls. The RUT search and the name search share the condition kConAlumnos, so both offer the
 * same guardians, and a RUT taken from either can be passed to LeeApoderadoLetras or
 * AlumnoTitularLetras. MatriculaAux is the one function here that writes: it refills the
 * connection's work table, which Procesa later reads, so both must run on the same connection and
 * in that order.
 */
#include "finance/bills/letras_principal.h"

#include "common/patron_like.h"
#include "data/letras_trabajo.h"

namespace kalmeo::finance {

namespace {

// Guardians linked to a student in some year.
const char* const kConAlumnos = "EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.rut_apo = a.rut_apo)";

}  // namespace

std::vector<common::ItemCodigo> ColegiosLetras(platform::Connection& cn)
{
    // The establishment's columns are not shown; the join only drops a campus code whose cod_rbd
    // matches no establishment.
    return common::ItemsConCodigo(QStringLiteral("hist_cod_colegio h JOIN establecimientos e ON h.cod_rbd = e.rdb "
                                                 "WHERE CHAR_LENGTH(h.colegio) = 6 ORDER BY h.colegio"),
                                  QStringLiteral("h.nombre"), QStringLiteral("h.colegio"), {}, cn);
}

QStringList AgnosLetras(const QDate& hoy)
{
    // For any day of 2025 the list is "2025", "2026".
    return {QString::number(hoy.year()), QString::number(hoy.year() + 1)};
}

std::vector<ComunaLetras> ComunasLetras(platform::Connection& cn)
{
    std::vector<ComunaLetras> comunas;
    // DISTINCT applies to the three columns together, so a commune name held under two codes gives
    // two entries, told apart by codGeo.
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT comuna, provincia, cod_geo "
                                                          "FROM codigos__geograficos ORDER BY comuna, provincia, cod_geo"));
         !rs.eof(); rs.moveNext())
        comunas.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()});
    return comunas;
}

QStringList BuscaRutsApoderadoLetras(const QString& inicio, platform::Connection& cn)
{
    // The link to students is tested with EXISTS rather than a join, so a guardian with links in
    // several years is still one row. The character named in ESCAPE has to agree with the one
    // PatronLike writes.
    return common::ValoresColumna(QStringLiteral("apoderados a"), QStringLiteral("DISTINCT a.rut_apo"),
                                  QStringLiteral("WHERE a.rut_apo LIKE ? ESCAPE '!' AND %1 ORDER BY a.rut_apo")
                                      .arg(QLatin1String(kConAlumnos)),
                                  {common::PatronLike(inicio, common::Coincidencia::Prefijo)}, cn);
}

std::vector<ApoderadoEncontrado> BuscaNombresApoderadoLetras(const QString& inicio, platform::Connection& cn)
{
    std::vector<ApoderadoEncontrado> encontrados;
    // CONCAT_WS skips a NULL part, so a guardian without a second surname still has a name to
    // match. The same expression is shown and searched; change both together, or the typed text
    // will no longer match what the list displays.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS nombre, a.rut_apo FROM apoderados a "
                       "WHERE CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) LIKE ? ESCAPE '!' AND %1 "
                       "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
            .arg(QLatin1String(kConAlumnos)),
        {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    for (; !rs.eof(); rs.moveNext())
        encontrados.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return encontrados;
}

QString ApoderadoLetras::nombreCompleto() const
{
    return QStringList{ape1, ape2, nombres}.join(QLatin1Char(' '));
}

std::optional<ApoderadoLetras> LeeApoderadoLetras(const QString& rut, platform::Connection& cn)
{
    // With the inner join, a guardian whose commune code has no row gives nullopt, just as an
    // unknown RUT does.
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT a.rut_apo, a.noms_apo, a.ape1_apo, a.ape2_apo, a.dir_apo, g.comuna, g.provincia "
                                "FROM apoderados a JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                                "WHERE a.rut_apo = ? LIMIT 1"),
                 {rut});
    if (rs.eof())
        return std::nullopt;
    return ApoderadoLetras{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                           rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                           rs.field(6).toString()};
}

void MatriculaAux(const QString& RunapoInd, const QString& RutAceptante, int AgnoLetraInd,
                  const TiposAlumnoLetras& ListaAlumnos, platform::Connection& cn)
{
    // Rebuilt before either insert and even when no type is chosen, so rows of an earlier
    // selection never mix with this one.
    data::TablaMatAux(cn);
    if (ListaAlumnos.nuevos)
        data::InsertaMatAuxNuevos(RunapoInd, RutAceptante, AgnoLetraInd, cn);
    if (ListaAlumnos.antiguos)
        data::InsertaMatAuxAntiguos(RunapoInd, RutAceptante, AgnoLetraInd, cn);
}

TitularLetras AlumnoTitularLetras(const QString& rutApo, int agno, platform::Connection& cn)
{
    // The ordering picks the titular: within one teaching type a student of grade 4 comes before
    // one of grade 2 whatever their birth dates, and ci_alu settles twins in the same grade so
    // that the choice is repeatable.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) FROM apo_x_alu x "
                       "JOIN postulantes p ON p.ci_alu = x.ci_alu "
                       "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
                       "WHERE x.rut_apo = ? AND x.agno = ? AND UPPER(m.activo_alu) = 'SI' AND m.ind_cup = 1 "
                       "ORDER BY e.ord_ens DESC, m.num_gra DESC, p.fec_nacalu, p.ci_alu LIMIT 1"),
        {rutApo, agno});
    if (rs.eof())
        return {};
    return {rs.field(0).toString(), rs.field(1).toString()};
}

}  // namespace kalmeo::finance
