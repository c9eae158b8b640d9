#pragma once
// The grades ("gra") and the places by grade and shift ("vac") of Form_man_tab2: their reads, the
// guards of a deletion, the check of the totals and their writes.

#include "catalogs/mantencion.h"
#include "data/estructura.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::catalogs {

// --- Grades -----------------------------------------------------------------------------------------------

std::optional<data::Grado> LeeGrado(const QString& codEns, int numGra, platform::Connection& cn);
// Places, subjects, applicants or courses name the grade.
bool GradoEnUso(const QString& codEns, int numGra, platform::Connection& cn);
void AgregaGrado(const data::Grado& fila, platform::Connection& cn);
bool ModificaGrado(const data::Grado& fila, platform::Connection& cn);
void BorraGrado(const QString& codEns, int numGra, platform::Connection& cn);

// --- Places -----------------------------------------------------------------------------------------------

std::optional<data::Vacantes> LeeVacantes(const data::ClaveVacantes& clave, platform::Connection& cn);
// The grade is defined in grados, or applicants of the grade and shift are enrolled.
bool VacantesEnUso(const data::ClaveVacantes& clave, platform::Connection& cn);

// A total below the places taken (this year's first, then next year's): the message, the box, and
// the total the box goes back to (the places left plus the places taken).
struct FalloVacantes {
    Fallo fallo;
    qint64 total = 0;
};
std::optional<FalloVacantes> ValidaVacantes(const data::Vacantes& vacantes);
// The message of a next year's total below next year's places taken.
QString MensajeVacantesProximoAnno();

void AgregaVacantes(const data::Vacantes& fila, platform::Connection& cn);
bool ModificaVacantes(const data::Vacantes& fila, platform::Connection& cn);
void BorraVacantes(const data::ClaveVacantes& clave, platform::Connection& cn);

}  // namespace kalmeo::catalogs
