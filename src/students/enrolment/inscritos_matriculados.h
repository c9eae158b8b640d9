#pragma once
// "Control de inscritos y matriculados" (`Form_inscritos_y_matriculados`): the paid receipts of a
// year's enrolled students, by physical folio, printed from `inscritos_y_matriculados`.

#include "platform/database.h"

#include <QString>

namespace kalmeo::students {

// Builds the report's tables on this connection and answers the campus name the report shows:
// "Tolvena" at the campus of that rule, else the campus's `hist_cod_colegio` name.
QString PreparaInscritosMatriculados(int agno, platform::Connection& cn);

}  // namespace kalmeo::students
