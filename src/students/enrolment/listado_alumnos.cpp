#include "students/enrolment/listado_alumnos.h"

#include "common/lookups.h"
#include "data/listado_alumnos.h"
#include "students/enrolment/nomina_matriculados.h"

namespace kalmeo::students {

int PrimerAnnoListado(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("ListadoPrimerAgno", 2005, 1900, 9999, cn);
}

std::vector<std::pair<QString, QString>> EnsenanzasListado(int agno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.cod_ens, MIN(c.des_ens) FROM matriculas m JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                       "WHERE m.anno_mat = ? GROUP BY c.cod_ens ORDER BY MIN(c.ord_ens), c.cod_ens"),
        {agno});
    std::vector<std::pair<QString, QString>> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.emplace_back(rs.at(i, 0).toString(), rs.at(i, 1).toString());
    return v;
}

QStringList NivelesListado(const QString& codEns, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE cod_ens = ? AND anno_mat = ? ORDER BY num_gra"),
        {codEns, agno});
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

QStringList LetrasListado(const QString& codEns, int agno, const QString& grado, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? AND agno = ? AND num_gra = ? "
                       "AND let_cur IS NOT NULL ORDER BY let_cur"),
        {codEns, agno, grado.trimmed().toInt()});
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

QString AbreviaturaEnsenanza(const QString& codEns)
{
    static const std::pair<const char*, const char*> tabla[] = {
        {"111", "PG"}, {"010", "K"}, {"110", "EB"}, {"310", "EM"}, {"996", "PK"}};
    for (const auto& [codigo, abreviatura] : tabla)
        if (codEns == QLatin1String(codigo))
            return QString::fromLatin1(abreviatura);
    return {};
}

ListadoPreparado PreparaListadoAlumnos(int agno, const QString& codEns, const QString& grado, const QString& letra,
                                       platform::Connection& cn)
{
    ListadoPreparado l;
    const platform::RecordSet est = cn.query(QStringLiteral("SELECT nom_est, dir_est FROM establecimientos LIMIT 1"));
    if (!est.isEmpty()) {
        l.nomEst = est.at(0, 0).toString();
        l.dirEst = est.at(0, 1).toString();
    }
    l.curso = grado + QLatin1Char(' ') + letra + QLatin1Char(' ') + AbreviaturaEnsenanza(codEns);
    data::CreaTempConvenios(agno, codEns, grado.trimmed().toInt(), letra, cn);
    return l;
}

}  // namespace kalmeo::students
