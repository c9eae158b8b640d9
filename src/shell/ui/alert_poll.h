#pragma once
// What the poll tells the user: the notice of a newer release. The decisions and reads are in
// shell/alert_poll.h.

#include "shell/alert_poll.h"

namespace kalmeo::shell {

// The notice box itself.
void muestraAvisoVersion();
// The version check as one step: the notice when a newer release is out.
void VerificaActualizacion();

}  // namespace kalmeo::shell
