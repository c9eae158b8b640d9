/*
 * Pairs window names with factories that build the window when called, so registering creates no
 * window itself. The names are the keys by which windows are requested, so changing one means
 * changing its callers too.
 */
#include "admin/ui/ventanas.h"

#include "admin/ui/correo.h"
#include "admin/ui/form_establecer_impresora.h"
#include "admin/ui/form_logs.h"
#include "admin/ui/usuarios_perfiles_ventana.h"
#include "common/ui/window_opener.h"

namespace kalmeo::admin {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    // The one factory that uses the context: the mode decides which page is built and whether the
    // user may open it.
    ventanas.registerWindow(QStringLiteral("Form_man_tab"),
                            guardedFactory([](const OpenContext& c) { return creaFormManTab(c.mode); }));
    ventanas.registerWindow(QStringLiteral("Form_logs"), [](const OpenContext&) { return new Form_logs; });
    ventanas.registerWindow(QStringLiteral("Config"), [](const OpenContext&) { return new Config; });
    ventanas.registerWindow(QStringLiteral("Form_establecer_impresora"),
                            guardedFactory([](const OpenContext&) { return new Form_establecer_impresora; }));
    ventanas.registerWindow(QStringLiteral("Form_recibemensajes"),
                            [](const OpenContext&) { return new Form_recibemensajes; });
}

}  // namespace kalmeo::admin
