#include "catalogs/ui/ventanas.h"

#include "catalogs/ui/form_ingreso_uf.h"
#include "catalogs/ui/form_man_tab.h"
#include "catalogs/ui/form_par_glo.h"
#include "catalogs/ui/form_unieduc.h"
#include "common/ui/window_opener.h"

namespace kalmeo::catalogs {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_man_tab2"),
                            guardedFactory([](const OpenContext& c) { return new Form_man_tab2(c.mode); }));
    ventanas.registerWindow(QStringLiteral("FORM_PAR_GLO"), guardedFactory([](const OpenContext&) { return new FORM_PAR_GLO; }));
    ventanas.registerWindow(QStringLiteral("Form_Unieduc"), guardedFactory([](const OpenContext&) { return new Form_Unieduc; }));
    ventanas.registerWindow(QStringLiteral("Form_IngresoUF"),
                            guardedFactory([](const OpenContext&) { return new Form_IngresoUF; }));
}

}  // namespace kalmeo::catalogs
