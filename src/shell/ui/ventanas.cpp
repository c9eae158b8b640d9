#include "shell/ui/ventanas.h"

#include "academic/ui/ventanas.h"
#include "admin/ui/ventanas.h"
#include "attendance/ui/ventanas.h"
#include "catalogs/ui/ventanas.h"
#include "common/ui/ventanas.h"
#include "finance/ui/ventanas.h"
#include "shell/ui/window_registry.h"
#include "students/ui/ventanas.h"

namespace kalmeo::shell {

void registerProgramWindows(WindowRegistry& registry)
{
    common::registraVentanas(registry);
    catalogs::registraVentanas(registry);
    admin::registraVentanas(registry);
    students::registraVentanas(registry);
    attendance::registraVentanas(registry);
    academic::registraVentanas(registry);
    finance::registraVentanas(registry);
}

}  // namespace kalmeo::shell
