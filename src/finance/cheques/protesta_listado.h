#pragma once
// The protest of listed cheques: the portfolio cheques of a date range in the collection-flow list
// (this connection's fnza_flujocheques_temp, one row per cheque and student), and the protest of
// one cheque of it, which takes back what the cheque paid: every linked fee detail loses the
// movement's amount, the movements and all their links are marked protested and the cheque becomes
// `prto`. No credit note, password, state log or shared-list row: those are the single change's.
//
// Each cheque is one transaction with its audit row, its fee details, month rows, movements and the
// cheque locked in the book's order, links and state read under the lock: a cheque protested
// meanwhile (by this list, another row of it, another workstation or the management window) is left
// as it is, so its credits are never reversed twice; a cheque paying a movement that a credit note
// already gave part of back fails, naming that movement.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>

#include <optional>

namespace kalmeo::finance {

// ProtestarListadoCheques' list: rebuilds the connection's list for the range and reads it as the
// protest window shows it (DIA_COBRO … FOLIO_CHQ), ordered by day and bank.
platform::RecordSet ListaChequesAProtestar(const QDate& desde, const QDate& hasta, platform::Connection& cn);
platform::MessageRequest SinChequesAProtestar();
platform::MessageRequest PreguntaProtestarListado();

struct ProtestoListado {
    bool protestado = false;                      // false: left as it is (no links, protested, not in portfolio)
    std::optional<platform::MessageRequest> falla;  // nothing of this cheque stays
};
ProtestoListado ProtestaChequeListado(qint64 folioChq, platform::Connection& cn);

}  // namespace kalmeo::finance
