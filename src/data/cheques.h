#pragma once
// Cheques received: `fnza_cheques_recibidos`, and their links to the payment movements they paid,
// `fnza_chq_mvto`. Every insert, update and delete of the two tables is here.

#include "platform/database.h"

namespace kalmeo::data {

// Cheques still held ("cart") whose date has come are taken as cleared ("clda").
qint64 AclaraChequesVencidos(platform::Connection& cn);

// The links of an annulled movement to its cheques, whatever the cheques' state; the rows deleted.
qint64 BorraChequesMovimiento(qint64 folioMvto, platform::Connection& cn);

}  // namespace kalmeo::data
