#include "students/enrolment/inscritos_matriculados.h"

#include "common/lookups.h"
#include "data/inscritos_matriculados.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::students {

QString PreparaInscritosMatriculados(int agno, platform::Connection& cn)
{
    data::CreaTempInscritos(agno, cn);
    const QString campus = finance::CodigoCampus(cn);
    if (finance::aplica(finance::ReglaCampus::NombreCampusTolvena, campus))
        return QStringLiteral("Tolvena");
    return common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("nombre"), QStringLiteral("colegio = ?"),
                            {campus}, cn);
}

}  // namespace kalmeo::students
