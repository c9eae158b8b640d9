#pragma once
// `informe_PdN`: the level-test statistics of a year per campus, period, course and subject, shared by
// the campus's workstations and rewritten a year at a time.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The grade in the two characters of `<alias>.nota` from the bound position, as whole tenths: a blank
// or a character that is no digit adds nothing, so an empty slot reads 0. One "?" for the position.
QString ExpresionRanuraNota(const char* alias);

// One statement: every group of the year's summative `notas` rows (period, course, subject) under an
// evaluation of weight `peso` whose slot at `posicion` holds a grade, written into its row of the
// campus `colegio` (inserted, or replaced through the unique key). The rows written or replaced.
qint64 ReemplazaInformePdN(int agno, const QString& colegio, int posicion, int peso, platform::Connection& cn);

}  // namespace kalmeo::data
