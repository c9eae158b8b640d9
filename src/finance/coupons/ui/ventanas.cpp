/*
 * Ties the coupon-book window names to the factories that build them, so that the opener can
 * create a window from its name alone. A factory that returns null opens nothing, which is how the
 * guarded windows refuse a user. The state tools are registered from here too, so one call makes
 * the whole group available.
 */
#include "finance/coupons/ui/ventanas.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "finance/coupons/ui/form_captura_academias.h"
#include "finance/coupons/ui/form_carga_convenios.h"
#include "finance/coupons/ui/form_cupon00_postulantes.h"
#include "finance/coupons/ui/form_cuponeras_detalles.h"
#include "finance/coupons/ui/form_cuponeras_pdtes.h"
#include "finance/coupons/ui/form_gestioncuponeras.h"
#include "finance/coupons/ui/form_pat.h"
#include "finance/coupons/ui/herramientas_cuponeras.h"
#include "finance/shared/ui/acceso.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;


void registraVentanasCuponeras(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_GestionCuponeras"),
                            guardedFactory([](const OpenContext&) { return new Form_GestionCuponeras; }));
    ventanas.registerWindow(QStringLiteral("Form_Carga_Convenios"),
                            guardedFactory([](const OpenContext&) { return new Form_Carga_Convenios; }));
    // The return type is spelled out because the two returns, a null pointer and a form_PAT
    // pointer, would not deduce to one type.
    ventanas.registerWindow(QStringLiteral("form_PAT"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The finance menus' window asks again, however it was reached.
                                if (!common::loginState().AccesoFinanzas) {
                                    // This refusal is explained to the user here, before the null
                                    // return.
                                    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para "
                                                                    "esta opción"),
                                                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
                                    return nullptr;
                                }
                                return new form_PAT;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_captura_academias"),
                            guardedFactory([](const OpenContext&) { return new Form_captura_academias; }));
    ventanas.registerWindow(QStringLiteral("Form_cupon00_postulantes"),
                            guardedFactory([](const OpenContext&) { return new Form_cupon00_postulantes; }));
    ventanas.registerWindow(QStringLiteral("Form_Cuponeras_Pdtes"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The right is tested before the window is built, so a refused
                                // user causes neither a window nor a query.
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                // The window is also the context object of the queued call: if it
                                // is destroyed before the event loop gets there, Qt drops the call
                                // and the captured pointer is not used.
                                auto* w = new Form_Cuponeras_Pdtes;
                                // Opening fills the list, once the window is on screen.
                                QMetaObject::invokeMethod(
                                    w,
                                    [w] {
                                        // The connection is tested when the queued call runs.
                                        // Without one the window stays open with its list
                                        // unfilled. The query goes through AtrapaEnVentana with
                                        // the window as its parent, since by then the factory has
                                        // returned and can no longer catch anything.
                                        if (common::ConexionBD)
                                            common::AtrapaEnVentana(w, [w] { w->CasosPendientes(); });
                                    },
                                    Qt::QueuedConnection);
                                return w;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Cuponeras_detalles"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // Same test as for the pending-cases window, but nothing is loaded
                                // from here after opening.
                                return AdministradorHerramientas() ? new Form_Cuponeras_detalles : nullptr;
                            }));
    registraHerramientasCuponeras(ventanas);
}

}  // namespace kalmeo::finance
