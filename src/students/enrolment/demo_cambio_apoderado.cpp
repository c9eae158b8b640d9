/*
 * Runs the guardian's fee recalculation for 2026 and throws when its result is false, so the demo
 * load stops without the plan.
 */
#include "students/enrolment/demo_cambio_apoderado.h"

#include "finance/ledger/recalcula_cuota.h"

#include <stdexcept>

namespace kalmeo::students {

void CargaDemoCambioApoderado(platform::Connection& cn)
{
    const finance::Resultado<bool> plan = finance::RecalculaCuota_Apo(QStringLiteral("12700101-4"), 2026, cn);
    if (!plan.valor)
        throw std::runtime_error("demo: el plan de la familia Aravena no se pudo construir");
}

}  // namespace kalmeo::students
