#pragma once
// The 2026 fee plan the demo families of campus QRB001 start from, made through the ledger.

#include "common/dinero.h"
#include "finance/ledger/mensualidades.h"
#include "platform/database.h"

#include <QString>

namespace kalmeo::finance::demo {

inline constexpr int kAnno = 2026;
inline const QString kColegio = QStringLiteral("QRB001");

struct AlumnoDemo {
    QString run;
    common::Pesos arancel;
    common::Pesos exencionHermano;
    common::Pesos neto() const { return arancel - exencionHermano; }
};

// The enrolment fee (month 2, "ct00") and the ten monthly fees ("esco") of the year (the demo's
// unless another is given), each priced at the fee less the sibling exemption, with no agreement.
void CreaPlan(const AlumnoDemo& a, const QString& rutApo, platform::Connection& cn, int anno = kAnno);

// The folio of one detail of that plan; a missing one stops the demo.
Folio FolioDetallePlan(const AlumnoDemo& a, const QString& concepto, int mes, platform::Connection& cn);

}  // namespace kalmeo::finance::demo
