/*
 * Fills a window registry by passing it to the registration functions of the program areas. They
 * add window names and factories to it, so this has to run before the windows are opened: a known
 * name without a factory opens as a placeholder. For a name registered twice the later factory
 * replaces the earlier one, which makes the order of the calls matter for such a name.
 */
#include "shell/ui/ventanas.h"

#include "academic/courses/ui/ventanas.h"
#include "admin/ui/ventanas.h"
#include "attendance/ui/ventanas.h"
#include "catalogs/ui/ventanas.h"
#include "common/ui/ventanas.h"
#include "finance/bills/ui/ventanas_letras.h"
#include "finance/accounting/ui/ventanas_contabilidad.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "finance/cashdesk/ui/ventanas_ntcr.h"
#include "finance/cheques/ui/ventanas.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "finance/contracts/ui/ventanas_contratos.h"
#include "finance/coupons/ui/ventanas.h"
#include "finance/ledger/ui/ventanas.h"
#include "finance/scholarships/ui/ventanas_becas.h"
#include "reports/ui/ventanas.h"
#include "shell/ui/window_registry.h"
#include "students/admissions/ui/ventanas.h"
#include "students/enrolment/ui/ventanas.h"
#include "students/records/ui/ventanas.h"
#include "support/ui/ventanas.h"

namespace kalmeo::shell {

void registerProgramWindows(WindowRegistry& registry)
{
    common::registraVentanas(registry);
    catalogs::registraVentanas(registry);
    admin::registraVentanas(registry);
    // The students area registers in three parts and finance in ten, so a new part of either needs
    // its own call here.
    students::registraVentanasAdmision(registry);
    students::registraVentanasMatricula(registry);
    students::registraVentanasActas(registry);
    attendance::registraVentanas(registry);
    academic::registraVentanas(registry);
    reports::registraVentanas(registry);
    finance::registraVentanasCuotas(registry);
    finance::registraVentanasCheques(registry);
    finance::registraVentanasCobranza(registry);
    finance::registraVentanasCuponeras(registry);
    finance::registraVentanasCaja(registry);
    finance::registraVentanasNotasCredito(registry);
    finance::registraVentanasContratos(registry);
    finance::registraVentanasLetras(registry);
    finance::registraVentanasBecas(registry);
    finance::registraVentanasContabilidad(registry);
    support::registraVentanas(registry);
}

}  // namespace kalmeo::shell
