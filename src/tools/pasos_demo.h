#pragma once
// The rows each area makes through its own procedures on a demo campus whose plain rows of
// db/demo/*.sql are loaded: kalmeo-demo runs these steps in this order, and the demo walks run the
// same steps, so what they look at is what scripts/run shows.

#include "academic/courses/demo.h"
#include "finance/bills/demo_letras.h"
#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_becas100.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/demo_caja_2004.h"
#include "finance/cashdesk/demo_correcciones.h"
#include "finance/cashdesk/demo_ntcr.h"
#include "finance/cheques/demo_cheques.h"
#include "finance/ledger/demo_convenio_jardin.h"
#include "students/enrolment/demo_cambio_apoderado.h"

#include <functional>
#include <utility>
#include <vector>

namespace kalmeo::demo {

using PasoDemo = std::pair<const char*, std::function<void(platform::Connection&)>>;

// Each area's demo rows, in the order they build on each other: one line per area, its function
// in src/<area>/demo.h.
inline const std::vector<PasoDemo>& pasos()
{
    static const std::vector<PasoDemo> lista = {
        {"finanzas", finance::CargaDemoFinanzas},
        {"caja", finance::CargaDemoCaja},
        {"caja 2004", finance::CargaDemoCaja2004},
        {"notas de crédito", finance::CargaDemoNotasCredito},
        {"cheques", finance::CargaDemoCheques},
        {"correcciones de planes", finance::CargaDemoCorrecciones},
        {"convenios de jardín", finance::CargaDemoConvenioJardin},
        {"promedios de notas", academic::CargaDemoAcademica},
        {"cambio de apoderado", students::CargaDemoCambioApoderado},
        {"letras de cambio", finance::CargaDemoLetras},
        {"becas 100%", finance::CargaDemoBecas100},
    };
    return lista;
}

}  // namespace kalmeo::demo
