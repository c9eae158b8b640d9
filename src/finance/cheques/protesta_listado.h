#pragma once
// The protest of listed cheques: the portfolio cheques of a date range in the collection-flow list
// (this connection's fnza_flujocheques_temp, one row per cheque and student), and the protest of
// one cheque of it, which takes back what the cheque paid: every fee detail it paid loses the
// cheque's own share of that payment (finance/cheques/partes_cheque.h: another cheque of the same
// payment keeps its share and its link stays unmarked), the cheque's links are marked protested, a
// movement its cheques took back whole is marked protested too, the cheque becomes `prto` and its
// guardian is queued for the network's list of guardians with protested cheques, sent after the
// commit as the change of state sends it. No credit note, password or state log: those are the
// change's.
//
// Each cheque is one transaction with its audit row, its fee details, month rows, receipts,
// movements and the cheque locked in the book's order, and what listed it read again under the
// lock: that it still exists under its key, is still in portfolio (`cart`: not collected, deposited
// or protested since), is still linked, no link of it was protested and every movement it paid still
// stands. One that no longer qualifies is left as it is and named (its credits are never reversed
// twice); a cheque whose share is more than its payment still holds (a credit note or another
// protest gave part of it back) is left too, named with error 531's words (the receipt and the fee), and the run goes on.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The list as the collection flow left it on this connection (its abre_protesto built it over the
// window's whole selection), as the protest window shows it: day (dd/mm/yyyy), amount, bank, number,
// holder's RUT and name, student, course and the cheque's folio, each headed in words as the flow's
// own list heads them ("Dia Cobro" … "Folio Cheque"), ordered by day and bank.
platform::RecordSet LeeChequesAProtestar(platform::Connection& cn);
// ProtestarListadoCheques' list from "Herramientas": the flow's list rebuilt for a range alone, read
// as above.
platform::RecordSet ListaChequesAProtestar(const QDate& desde, const QDate& hasta, platform::Connection& cn);
platform::MessageRequest SinChequesAProtestar();
platform::MessageRequest PreguntaProtestarListado();

struct ProtestoListado {
    bool protestado = false;                      // false: left as it is
    QString cheque;                               // "serie número" (the folio when it is gone)
    QString omitido;                              // why it was left: what changed since it was listed
    std::optional<platform::MessageRequest> falla;  // nothing of this cheque stays
    std::vector<platform::MessageRequest> avisos;   // after the commit: the shared list not reached
};
ProtestoListado ProtestaChequeListado(qint64 folioChq, platform::Connection& cn);

// After a protest of listed rows: the cheques left because they changed since the listing, each
// named with why; nothing when none was left.
std::optional<platform::MessageRequest> ResumenProtestoListado(const std::vector<ProtestoListado>& omitidos);

}  // namespace kalmeo::finance
