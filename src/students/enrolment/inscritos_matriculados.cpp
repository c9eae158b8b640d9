/*
 * Builds the year's report tables on the caller's connection, then looks up the campus name for
 * the heading.
 */
#include "students/enrolment/inscritos_matriculados.h"

#include "data/inscritos_matriculados.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::students {

QString PreparaInscritosMatriculados(int agno, platform::Connection& cn)
{
    data::CreaTempInscritos(agno, cn);
    return finance::NombreCampus(finance::CodigoCampus(cn), cn);
}

}  // namespace kalmeo::students
