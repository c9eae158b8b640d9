#pragma once
// Cheques received: `fnza_cheques_recibidos`. Every insert, update and delete of the table is here.

#include "platform/database.h"

namespace kalmeo::data {

// Cheques still held ("cart") whose date has come are taken as cleared ("clda").
qint64 AclaraChequesVencidos(platform::Connection& cn);

}  // namespace kalmeo::data
