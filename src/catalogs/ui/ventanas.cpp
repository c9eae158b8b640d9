/*
 * Registers the windows of this area under their names, each with a factory that builds it on
 * request. Access checks sit inside the factories, so they run at each opening and not once at
 * registration.
 */
#include "catalogs/ui/ventanas.h"

#include "catalogs/ui/form_ingreso_uf.h"
#include "catalogs/ui/form_man_tab.h"
#include "catalogs/ui/form_par_glo.h"
#include "catalogs/ui/form_unieduc.h"
#include "catalogs/ui/form_vacantes.h"
#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::catalogs {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    // The mode of the request goes to the window's constructor; the other windows here ignore it.
    ventanas.registerWindow(QStringLiteral("Form_man_tab2"),
                            guardedFactory([](const OpenContext& c) { return new Form_man_tab2(c.mode); }));
    ventanas.registerWindow(QStringLiteral("FORM_PAR_GLO"), guardedFactory([](const OpenContext&) { return new FORM_PAR_GLO; }));
    ventanas.registerWindow(QStringLiteral("Form_Unieduc"), guardedFactory([](const OpenContext&) { return new Form_Unieduc; }));
    // No window of the program opens the UF values: administrators find them in "Herramientas", and
    // the window asks again who opens it, whatever way it was reached.
    ventanas.registerWindow(QStringLiteral("Form_IngresoUF"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The role is read when the window is requested, so it is that of
                                // the current user.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                                                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
                                    // A null result means that no window is opened; the user has
                                    // already seen the reason.
                                    return nullptr;
                                }
                                return new Form_IngresoUF;
                            }));
    // The factory keeps only the pointer to this name, so it must be a string literal or live as
    // long.
    ventanas.registerWindow(QStringLiteral("Form_Vacantes"), VentanaDeItemMenu<Form_Vacantes>("vacantes"));
    ventanas.registerToolWindow({QStringLiteral("Tablas"), QStringLiteral("Mantención de Valores UF"),
                                 QStringLiteral("Form_IngresoUF"), QString()});
}

}  // namespace kalmeo::catalogs
