/*
 * Registers, under the names the program opens them by, the factories of the accounting windows.
 * Registering builds no window: each lambda runs when its window is asked for, checks the user's
 * privileges first and only then constructs the form. A refused user gets the no-privileges
 * message and the lambda returns null. Some forms are also loaded with today's date before they
 * are handed back, and one window is offered as a tool entry too.
 */
#include "finance/accounting/ui/ventanas_contabilidad.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/window_opener.h"
#include "finance/accounting/ui/form_centralizacion_softland.h"
#include "finance/accounting/ui/form_libro_de_ventas.h"
#include "finance/accounting/ui/form_libro_de_ventas_softland.h"
#include "finance/accounting/ui/form_planilla_de_recaudacion.h"
#include "finance/accounting/ui/form_rendicion.h"
#include "finance/accounting/ui/form_rendicion_excel.h"
#include "finance/shared/ui/acceso.h"
#include "finance/shared/ui/atrapa.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// The names are the keys the windows are opened by, so changing one here means changing it
// wherever that window is requested. The privilege keys, such as `fnza_3`, are separate strings,
// and one of them may guard more than one window.
void registraVentanasContabilidad(common::WindowOpener& ventanas)
{
    // The accounting windows ask again, as they open, whether the user reaches their menu item.
    ventanas.registerWindow(QStringLiteral("Form_libro_de_ventas_softland"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // The check comes before the `new`, so a refusal leaves no
                                // half-made form to dispose of.
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_3"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                // This form is returned as constructed; unlike the two that call
                                // `Carga`, it gets no starting date from its factory.
                                return new Form_libro_de_ventas_softland;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Centralizacion_Softland"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // Same pattern as the window above with its own privilege key; a
                                // new window should repeat both the check and the null return.
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_74"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                auto* v = new Form_Centralizacion_Softland;
                                // The date is read inside the wrapped lambda, so a failure of that
                                // read is handled in the same place as a failure of `Carga`. The
                                // pointer `v` is captured by value, which keeps the lambda
                                // independent of this local variable.
                                atrapaEnVentana(v, [v] { v->Carga(common::Reloj::Hoy(common::mainConnection())); });
                                return v;
                            }));
    // The sales book also stands in "Herramientas": its administrators reach it without the menu item.
    ventanas.registerWindow(QStringLiteral("Form_libro_de_ventas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Refusal needs both tests to fail. An administrator is let in by
                                // the first one, and the menu item is then not even looked up.
                                if (!AdmiteHerramientas() && !menu::AlcanzaMenu(QStringLiteral("fnza_37"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                auto* v = new Form_libro_de_ventas;
                                // Today's date is asked of `Reloj` over the main connection rather
                                // than taken from the workstation's clock in this code.
                                v->Carga(common::Reloj::Hoy(common::mainConnection()));
                                return v;
                            }));

    ventanas.registerWindow(QStringLiteral("Form_planilla_de_recaudacion"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // Only the menu item counts here; being an administrator of the
                                // tools does not open this window.
                                if (!menu::AlcanzaMenu(QStringLiteral("mnu_planilla"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_planilla_de_recaudacion;
                            }));
    // No menu item opens the rendition report: "Herramientas" offers it to administrators and to who
    // reaches the money rendition's item, and the window asks again as it opens.
    ventanas.registerWindow(QStringLiteral("Form_rendicion"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The same either-or rule as the sales book, tested against the
                                // item `fnza_41`.
                                if (!AdmiteHerramientas() && !menu::AlcanzaMenu(QStringLiteral("fnza_41"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_rendicion;
                            }));
    // The third string repeats the name registered just above, and the two have to stay equal for
    // the entry to lead to that window. The lambda holds just the menu-item half of the rule and
    // is evaluated when called, so it reflects the privileges of that moment and not those at
    // registration.
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Form1"), QStringLiteral("Form_rendicion"),
                                 QString(), [] { return menu::AlcanzaMenu(QStringLiteral("fnza_41")); }});

    ventanas.registerWindow(QStringLiteral("Form_rendicion_excel"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Shares `fnza_41` with `Form_rendicion` but without the
                                // administrators' alternative: whoever lacks the item is refused
                                // here even if the other window opens for them.
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_41"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_rendicion_excel;
                            }));
}

}  // namespace kalmeo::finance
