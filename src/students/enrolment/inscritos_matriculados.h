#pragma once
// "Control de inscritos y matriculados" (`Form_inscritos_y_matriculados`): the paid receipts of a
// year's enrolled students, by physical folio, printed from `inscritos_y_matriculados`.

#include "platform/database.h"

#include <QString>

namespace kalmeo::students {

// Builds the report's tables on this connection and answers the campus name the report shows
// (finance::NombreCampus of cfg CODVQ).
QString PreparaInscritosMatriculados(int agno, platform::Connection& cn);

}  // namespace kalmeo::students
