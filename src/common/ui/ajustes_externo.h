#pragma once
// The external payments database's settings as the windows that read it take them: each value
// that is empty is asked for (the password masked) and, once given, stored enciphered
// (common/ajustes_protegidos.h); an empty answer is not stored, so the next use asks again.

#include "common/ajustes_protegidos.h"

namespace kalmeo::common {

AjustesExterno PideAjustesExterno();

}  // namespace kalmeo::common
