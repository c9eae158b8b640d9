#pragma once
// What a protest or rescue of a cheque shares, whichever window makes it (the change of state or the
// protest of listed cheques): the cheque's share of each payment it paid, read with its link; each
// share taken back once, through the ledger's reversal of a payment (finance/ledger/pagos_devueltos.h),
// and the link marked (`estado_cobro`) so that it is never taken back again while the other cheques
// of the same payment keep theirs; and the guardian queued for the network's list of guardians with
// protested cheques inside the protest's transaction, the queue sent after its commit.

#include "common/dinero.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <vector>

namespace kalmeo::finance {

// A link of the cheque to a payment movement.
struct ParteCheque {
    Folio folioMvto = 0, folioDtll = 0;
    Folio folioBlta = 0;   // the movement's receipt; 0 when no receipt link names the movement
    common::Pesos parte;   // the cheque's share of the payment (ParteChequeSql)
    QString estadoCobro;   // the link's mark: `prto` or `resc` once its share was taken back
    QString runApo, runAlu;
    bool devuelta() const;
};
// The cheque's links with their movements, in movement order: read plainly before the lock, with a
// locking read under it (`l`).
std::vector<ParteCheque> LeePartesCheque(qint64 folioChq, const Lectura& l, platform::Connection& cn);
// The rows a protest of the cheque locks: the details, receipts and movements of its parts, the cheque.
FilasLibro FilasDePartes(qint64 folioChq, const std::vector<ParteCheque>& partes);
// The cheque as refusals name the document: "El protesto del cheque A 101" (or "El rescate …").
QString DocumentoProtesto(const QString& serie, const QString& numero, bool rescate);

// After a protest's commit (which queued its row with agrega_apoderado_protestado, estados_cheques.h):
// the queue sent to the shared database; the boxes of the rows not sent, which go again at the next
// opening of a cheque window.
std::vector<platform::MessageRequest> EnviaTrasProtesto(platform::Connection& cn);

}  // namespace kalmeo::finance
