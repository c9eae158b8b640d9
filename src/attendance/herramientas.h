#pragma once
// Access to the register's windows that only "Herramientas" offers (the course calendars, the
// annual totals, the attendance overview): the menu is an administrator's, and each window checks
// again when it opens, whoever asks for it.

#include "platform/messages.h"

namespace kalmeo::attendance {

// The logged-in user is an administrator ("#ADM#").
bool AccesoHerramientas();
// What a user without access is told.
platform::MessageRequest AvisoSinAcceso();

}  // namespace kalmeo::attendance
