#pragma once
// The fix-ups every payment window runs on the book when it opens, at every workstation: the
// states of fee details and month rows derived again from their amounts, the IOUs that the
// payment gateway's rescheduling collections have paid, the blacklisted months marked protested
// and the discount exemption moved to the payment-type one. Each window has its own rules (years,
// which states, which steps), the statements are the same kind.
//
// Each step chooses its rows with a plain read and then writes them in a short transaction of its
// own with a bounded lock wait, in key order, judging every condition that chose a row again under
// the row's lock: a payment booked or a fee annulled at another desk in between is never undone,
// and the row is named in the result's anomalies (the window adds each to the log file). Annulled,
// withdrawn and renegotiated rows keep their state; a second opening changes no row. A deadlocked
// write runs again whole, a few times. The statements sent are as many for one row as for a
// million: two for each step and five more.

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
                            // (one line of the log each)
};

// Called between a step's choosing and its writing with the step's name, so that a test can let
// another connection act there.
using GanchoArreglo = std::function<void(const QString& paso)>;

// The opening's fix-ups of `variante`, with the years of `ajustes`. A failure raises DbError after
// the step that failed rolled back; the steps before it stay.
ResultadoArreglos ArreglaLibroAlAbrir(VarianteCaja variante, const AjustesCaja& ajustes, platform::Connection& cn,
                                      const GanchoArreglo& gancho = {});

}  // namespace kalmeo::finance
