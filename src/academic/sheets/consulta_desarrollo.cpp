/*
 * Reads personal development sheets in two ways, without writing anything. A typed prefix leads to
 * names or RUTs, then to one student and that student's sheets; or a year, narrowed step by step,
 * leads to the sheets of a course. The second way builds its WHERE clause in one place, so the
 * choices offered and the rows listed follow the same filter. The last two functions read the
 * early item list and the configured social-risk year.
 */
#include "academic/sheets/consulta_desarrollo.h"

#include "common/patron_like.h"

namespace kalmeo::academic {

using platform::Params;

namespace {

// CONCAT gives NULL as soon as one part is NULL, hence the IFNULL around each. A missing part
// still leaves its space, so the same expression is used to show a name and to search it: a listed
// name can be given back as a prefix and match.
const QString kNombreCompleto =
    QStringLiteral("CONCAT(IFNULL(ape_pat_alu, ''), ' ', IFNULL(ape_mat_alu, ''), ' ', IFNULL(nom_alu, ''))");

bool todos(const QString& v)
{
    return v.isEmpty() || v == QLatin1String("*");
}

// The filter's conditions on `desaper_cab c`: the year always, the others when given.
QString condiciones(const FiltroConsulta& f, Params& valores)
{
    // Conditions and values are added in the same order, because the ? marks are positional. Year
    // 2010, period "*" and letter A give "c.agno = ? AND c.let_cur = ?" with 2010 and A. A year
    // that is not a number is bound as 0.
    QString w = QStringLiteral("c.agno = ?");
    valores << f.agno.toInt();
    if (!todos(f.periodo)) {
        w += QStringLiteral(" AND c.periodo = ?");
        valores << f.periodo.toInt();
    }
    if (!todos(f.codEns)) {
        w += QStringLiteral(" AND c.cod_ens = ?");
        valores << f.codEns;
    }
    if (!todos(f.grado)) {
        w += QStringLiteral(" AND c.num_gra = ?");
        valores << f.grado.toInt();
    }
    if (!todos(f.letra)) {
        w += QStringLiteral(" AND c.let_cur = ?");
        valores << f.letra;
    }
    return w;
}

// Takes the first column of each row; further columns may be selected just for sorting.
QStringList columnaConsulta(const platform::RecordSet& rs)
{
    QStringList l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

}  // namespace

QStringList NombresQueEmpiezan(const QString& prefijo, platform::Connection& cn)
{
    // The three name columns are selected because a DISTINCT query should sort only by what it
    // selects. Two students whose names are split differently but read the same therefore give two
    // entries.
    return columnaConsulta(cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreCompleto +
                                QStringLiteral(" AS nombre, ape_pat_alu, ape_mat_alu, nom_alu FROM postulantes WHERE ") +
                                kNombreCompleto +
                                QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY ape_pat_alu, ape_mat_alu, nom_alu LIMIT 200"),
                            {common::PatronLike(prefijo, common::Coincidencia::Prefijo)}));
}

QStringList RutsQueEmpiezan(const QString& prefijo, platform::Connection& cn)
{
    return columnaConsulta(cn.query(QStringLiteral("SELECT DISTINCT ci_alu FROM postulantes WHERE ci_alu LIKE ? ESCAPE '!' "
                                           "ORDER BY ci_alu LIMIT 200"),
                            {common::PatronLike(prefijo, common::Coincidencia::Prefijo)}));
}

QString RutDeNombre(const QString& prefijo, platform::Connection& cn)
{
    // When several students match the prefix, the first by surnames and given names wins.
    return cn
        .scalar(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ") + kNombreCompleto +
                    QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY ape_pat_alu, ape_mat_alu, nom_alu LIMIT 1"),
                {common::PatronLike(prefijo, common::Coincidencia::Prefijo)})
        .toString();
}

QString NombreDeRut(const QString& rut, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + kNombreCompleto + QStringLiteral(" FROM postulantes WHERE ci_alu = ?"),
                     {rut})
        .toString();
}

QString CaptionEnsenanza(const QString& codEns)
{
    // Codes are compared as text, so the leading zero of "010" counts.
    if (codEns == QLatin1String("110"))
        return QStringLiteral("Basica");
    if (codEns == QLatin1String("310"))
        return QStringLiteral(" Media");
    if (codEns == QLatin1String("010"))
        return QStringLiteral("Parvularia");
    return QStringLiteral("Otro");
}

std::vector<InformeConsultado> InformesDeAlumno(const QString& rut, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, rut_prof, folio_persoc, num_gra, let_cur, periodo, agno, cod_ens, observaciones "
                       "FROM desaper_cab WHERE ci_alu = ? ORDER BY agno, periodo, cod_ens, num_gra, let_cur"),
        {rut});
    std::vector<InformeConsultado> r;
    // The values fill InformeConsultado by position, so the SELECT and the struct must keep the
    // same order.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toInt(), rs.at(i, 3).toString(),
                     rs.at(i, 4).toString(), rs.at(i, 5).toInt(), rs.at(i, 6).toInt(), rs.at(i, 7).toString(),
                     rs.at(i, 8).toString()});
    return r;
}

QStringList AgnosConsulta(platform::Connection& cn)
{
    return columnaConsulta(cn.query(QStringLiteral("SELECT DISTINCT agno FROM desaper_cab ORDER BY agno")));
}

QStringList ValoresConsulta(const QString& col, const FiltroConsulta& f, platform::Connection& cn)
{
    // The column comes from the window's code, one of four.
    static const QStringList columnas{QStringLiteral("periodo"), QStringLiteral("cod_ens"), QStringLiteral("num_gra"),
                                      QStringLiteral("let_cur")};
    // A column name cannot be bound as a value and is joined into the statement, so a name outside
    // the list returns an empty list before any query.
    if (!columnas.contains(col))
        return {};
    Params valores;
    const QString w = condiciones(f, valores);
    // The filter also applies to the column asked for: with letter A set, let_cur gives only A. To
    // offer every letter, leave that field empty or "*".
    return columnaConsulta(cn.query(QStringLiteral("SELECT DISTINCT c.") + col + QStringLiteral(" FROM desaper_cab c WHERE ") + w +
                                QStringLiteral(" ORDER BY c.") + col,
                            valores));
}

std::vector<FilaConsultaInforme> ConsultaInformes(const FiltroConsulta& f, platform::Connection& cn)
{
    Params valores;
    const QString w = condiciones(f, valores);
    // The inner join leaves out sheets whose student has no row in postulantes, while
    // InformesDeAlumno still lists them.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.ci_alu, CONCAT(IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', "
                       "IFNULL(p.nom_alu, '')), c.agno, c.periodo, c.cod_ens, c.num_gra, c.let_cur FROM desaper_cab c "
                       "JOIN postulantes p ON p.ci_alu = c.ci_alu WHERE ") +
            w + QStringLiteral(" ORDER BY c.agno, c.periodo, c.cod_ens, c.num_gra, c.let_cur"),
        valores);
    std::vector<FilaConsultaInforme> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toInt(), rs.at(i, 3).toInt(),
                     rs.at(i, 4).toString(), rs.at(i, 5).toString(), rs.at(i, 6).toString()});
    return r;
}

}  // namespace kalmeo::academic

#include "academic/sheets/riesgo_social.h"

namespace kalmeo::academic {

std::vector<std::pair<QString, QString>> ItemsTempranos(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT posicion_item, detalle FROM desaper_item WHERE cod_ens = '310' AND num_gra = 3 "
                                "AND agno = 2005 ORDER BY posicion_grupo, posicion_item"));
    std::vector<std::pair<QString, QString>> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.emplace_back(rs.at(i, 0).toString(), rs.at(i, 1).toString());
    return r;
}

int AgnoRiesgoSocial(platform::Connection& cn)
{
    const QString v =
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'AgnoRiesgoSocial' LIMIT 1")).toString().trimmed();
    bool ok = false;
    const int agno = v.toInt(&ok);
    // A text such as "2012" is used as it is; an empty, non-numeric, zero or negative one gives
    // the default.
    return ok && agno > 0 ? agno : kAgnoRiesgoSocial;
}

}  // namespace kalmeo::academic
