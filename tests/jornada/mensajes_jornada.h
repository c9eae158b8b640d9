#pragma once
// What a workstation of the load run makes of the boxes it was shown: the box an operation's failure
// gets, as the window's failure report builds it, and whether a box is one no user should meet under
// ordinary load.

#include "platform/messages.h"

#include <exception>

namespace kalmeo::test {

// The box for what an operation threw: the program's words, or the driver's where it has none. With
// `caidaEsperada` (the server is killed once during the run) a lost session is told as a reconnection.
platform::MessageRequest AvisoDeFallaJornada(const std::exception& error, bool caidaEsperada);

// A box no user should meet under ordinary load: one the program raised as a conflict told after its
// runs again, as the driver's own text or as an internal failure, whatever its words.
bool MensajeNuncaJornada(const platform::MessageRequest& m, bool caidaEsperada);

}  // namespace kalmeo::test
