/*
 * Prepares the printed list of one course: the school's name and address, the course label, and
 * the table of its students built on the caller's connection.
 */
#include "students/enrolment/listado_alumnos.h"

#include "common/lookups.h"
#include "data/listado_alumnos.h"
#include "students/enrolment/nomina_matriculados.h"

namespace kalmeo::students {

int PrimerAnnoListado(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("ListadoPrimerAgno", 2005, 1900, 9999, cn);
}

QString AbreviaturaEnsenanza(const QString& codEns)
{
    // The codes are compared as text, so the leading zero of "010" counts: "10" finds nothing.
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
    // Grade "3", letter "A" and code "110" give "3 A EB"; an unknown code leaves the label ending
    // in a blank.
    l.curso = grado + QLatin1Char(' ') + letra + QLatin1Char(' ') + AbreviaturaEnsenanza(codEns);
    data::CreaTempConvenios(agno, codEns, grado.trimmed().toInt(), letra, cn);
    return l;
}

}  // namespace kalmeo::students
