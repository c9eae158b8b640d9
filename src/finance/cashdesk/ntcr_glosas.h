#pragma once
// The credit notes' glosses (fnza_glosa): the list the maintenance window shows (every gloss but
// code 1, valid or not), a new gloss stored as typed (blanks kept; one of blanks only is not
// stored) and a corrected text.

#include "finance/cashdesk/ntcr_ventana.h"
#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::finance {

std::vector<GlosaNota> GlosasMantencion(platform::Connection& cn);
// False, and nothing stored, for a text of blanks only.
bool AgregaGlosa(const QString& descripcion, platform::Connection& cn);
// False, and nothing stored, for an empty text.
bool EditaGlosa(int codGlosa, const QString& descripcion, platform::Connection& cn);

}  // namespace kalmeo::finance
