#pragma once
// The one-off charges a cash desk adds to a student's fee plan: an academy fee ("Agregar Taller",
// concept `aca` followed by n) and a collection charge ("Multas", `gco` followed by n), each a
// detail of month 1 of the year under the guardian's month-1 row of the campus (cfg `CODVQ`),
// paid and receipted afterwards like any fee. n counts the student's earlier charges of the kind
// in the year's month 1, from 0.
//
// One transaction with its audit row: the month-1 row found or made by the ledger, its details
// and then the row locked, n counted under that lock, the detail inserted (a concept taken
// meanwhile, or left by a deleted earlier charge, moves to the next n), and the row given the sum
// of its details with its state by the ledger's rule. Messages come back for after the commit.

#include "common/dinero.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class ClaseCargoCaja { Academia, Cobranza };

// "aca" or "gco"; the concept of the n-th charge of the kind: "aca0", "gco10".
QString PrefijoCargoCaja(ClaseCargoCaja clase);
QString ConceptoCargoCaja(ClaseCargoCaja clase, int n);

// The amount typed in a charge's box: the number the text begins with (leading blanks skipped, a
// sign, digits with the workstation's separators; "1500 pesos" is 1,500), read by the program's
// reader of typed amounts ("15.000" is 15,000 with a point for thousands). Refused with
// "Debe ingresar un monto numerico" when it is 0 or the text begins with no number, with the
// reader's message naming `campo` when the number is malformed, has a fraction of a peso or is
// more than the ledger's 32-bit amounts hold. A
// negative amount is a charge too.
struct MontoCargoCaja {
    std::optional<common::Pesos> monto;
    std::optional<platform::MessageRequest> rechazo;
};
MontoCargoCaja LeeMontoCargoCaja(const QString& texto, const QString& campo,
                                 const common::Separadores& sep = common::Separadores::DeLaEstacion());

struct PedidoCargoCaja {
    ClaseCargoCaja clase = ClaseCargoCaja::Academia;
    QString runApo;
    QString runAlu;
    int agno = 0;
    QString monto;  // as typed
    // The academy's name and its two types (all three required); unused for a collection charge.
    QString taller, tipoTaller, tipoCliente;
};
struct ResultadoCargoCaja {
    bool agregado = false;
    QString concepto;
    Folio folioDtll = 0;
    Folio folioMens = 0;
    common::Pesos monto;
    platform::MessageRequest mensaje;  // the refusal, or the success text, to show after the commit
};
// Refused, writing nothing, for no student (as opening the frame is), missing academy data or an
// amount the reader refuses.
ResultadoCargoCaja AgregaCargoCaja(const PedidoCargoCaja& pedido, platform::Connection& cn);

// An academy fee paid in full at the desk pays its inscription: inside the booking's transaction,
// after the receipt `folioBlta` credited these details, each academy fee among them left paid marks
// the student's inscription of the year in the academy of the fee's name (locked) paid with what it
// cost and keeps the receipt as the inscription's, so the payment gateway stops offering it and its
// run receipts no second payment. Two fees of one academy on the receipt pay two of the student's
// inscriptions there, one each. An inscription a receipt holds already, or marked paid, or a second
// fee of an academy with no other inscription to pay, refuses the whole receipt: the text to tell the
// cashier (the caller rolls back); nullopt otherwise. A fee of an academy without an inscription (one
// the gateway does not collect) marks nothing.
std::optional<QString> MarcaAcademiasPagadasEnCaja(const std::vector<Folio>& detalles, qint64 folioBlta,
                                                   platform::Connection& cn);

}  // namespace kalmeo::finance
