#pragma once
// The fix-ups every payment window runs on the book when it opens, at every workstation: the
// states of fee details and month rows derived again from their amounts, the IOUs that the
// payment gateway's rescheduling collections have paid, the blacklisted months marked protested
// and the discount exemption moved to the payment-type one. Each window has its own rules (years,
// which states, which steps), the statements are the same kind.
//
// Each statement changes only the rows whose value it changes, in a short transaction of its own
// with a bounded lock wait, and chooses its rows again under their locks, so a payment booked or
// a fee annulled at another desk meanwhile is never undone. Annulled, withdrawn and renegotiated
// rows keep their state. A second opening changes no row.

#include "finance/shared/contabilidad.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kalmeo::finance {

// The payment windows, by the rules their opening follows.
enum class VarianteCaja {
    Electronica,  // Form_Pagar_Mensualidad_elec
    Tol,          // Form_Pagar_Mensualidad_tol (QRA001)
    Base,         // Form_Pagar_Mensualidad (printed receipts)
    Quenal,       // Form_Pagar_Mensualidad_quenal (QRK001)
};

struct ResultadoArreglos {
    int sentencias = 0;     // statements sent to the server
    qint64 filas = 0;       // rows changed
    QStringList anomalias;  // rows passed over because another desk changed them meanwhile, named
};

// Called by tests between a step's reading and its writing (the name of the step), so another
// connection can act there.
using GanchoArreglo = std::function<void(const QString& paso)>;

// The opening's fix-ups of `variante`, with the years of `ajustes`. A failure raises (DbError,
// ErrorFinanzas) after the step that failed rolled back; the steps before it stay.
ResultadoArreglos ArreglaLibroAlAbrir(VarianteCaja variante, const AjustesCaja& ajustes, platform::Connection& cn,
                                      const GanchoArreglo& gancho = {});

}  // namespace kalmeo::finance
