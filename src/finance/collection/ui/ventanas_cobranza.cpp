#include "finance/collection/ui/ventanas_cobranza.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/window_opener.h"
#include "finance/collection/ui/form_bloqueo_deuda_cupon.h"
#include "finance/collection/ui/form_captura_upago.h"
#include "finance/collection/ui/form_carga_upago.h"
#include "finance/collection/ui/form_cartacob_def.h"
#include "finance/collection/ui/form_comportamiento_deuda.h"
#include "finance/collection/ui/form_cta_cte.h"
#include "finance/collection/ui/form_cuotas_vencidas.h"
#include "finance/collection/ui/form_deuda_anual.h"
#include "finance/collection/ui/form_deuda_bloqueos.h"
#include "finance/collection/ui/form_est_deuda.h"
#include "finance/collection/ui/form_fnza_lista_negra.h"
#include "finance/collection/ui/form_informes2fnza.h"
#include "finance/collection/ui/form_mantencionfnza.h"
#include "finance/shared/ui/acceso.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasCobranza(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_deuda_anual"),
                            guardedFactory([](const OpenContext&) { return new Form_deuda_anual; }));
    ventanas.registerWindow(QStringLiteral("Form_deuda_bloqueos"),
                            guardedFactory([](const OpenContext&) { return new Form_deuda_bloqueos; }));
    // The blacklist asks again, as it opens, whether the user reaches its menu item (the menu's
    // access code stays the menu's), and opens only on a reachable shared server.
    ventanas.registerWindow(QStringLiteral("form_fnza_lista_negra"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_list_bloqueo"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return Form_fnza_lista_negra::Abre();
                            }));
    // The debt lists ask again, as they open, whether the user reaches either of their menu items.
    const auto alcanzaDeudaAlumnos = [](const char* finanzas, const char* informes) {
        if (menu::AlcanzaMenu(QString::fromLatin1(finanzas)) || menu::AlcanzaMenu(QString::fromLatin1(informes)))
            return true;
        platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
        return false;
    };
    ventanas.registerWindow(QStringLiteral("Form_cuotas_vencidas"),
                            guardedFactory([alcanzaDeudaAlumnos](const OpenContext&) -> QWidget* {
                                if (!alcanzaDeudaAlumnos("cuotas_vencidas", "vencidas"))
                                    return nullptr;
                                auto* v = new Form_cuotas_vencidas;
                                common::AtrapaEnVentana(v, [v] {
                                    v->Carga(common::Reloj::Hoy(common::mainConnection()).year());
                                });
                                return v;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_comportamiento_deuda"),
                            guardedFactory([alcanzaDeudaAlumnos](const OpenContext&) -> QWidget* {
                                if (!alcanzaDeudaAlumnos("comportamiento", "comportamientodeuda"))
                                    return nullptr;
                                return new Form_comportamiento_deuda;
                            }));
    // No menu item opens the current account: "Herramientas" offers it, and it asks again as it
    // opens whether the user is an administrator or has the finance menus.
    ventanas.registerWindow(QStringLiteral("Form_cta_cte"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!common::loginState().AccesoFinanzas && !AdministradorHerramientas())
                                    return nullptr;
                                return new Form_cta_cte;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Cartola de Cuenta Corriente por Apoderado"),
                                 QStringLiteral("Form_cta_cte"), QString(),
                                 [] { return common::loginState().AccesoFinanzas; }});
    // The capture sends, as it opens, what an earlier capture left queued for the payments database.
    ventanas.registerWindow(QStringLiteral("Form_captura_upago"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return Form_captura_upago::Abre(); }));
    // The letter run opens from its menu item "Morosidades y Cobranza", for whoever has the Finanzas
    // menu, and from "Herramientas"; the window asks again, as it opens, whether the user reaches it.
    ventanas.registerWindow(QStringLiteral("Form_Informes2Fnza"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("Fnza_25"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return Form_Informes2Fnza::Abre(c.mode);
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Emisión Cartas de Cobranza"),
                                 QStringLiteral("Form_Informes2Fnza"), QStringLiteral("ccobranza"),
                                 [] { return menu::AlcanzaMenu(QStringLiteral("Fnza_25")); }});
    // Both frames of the finance maintenance open from "Herramientas" only.
    ventanas.registerWindow(QStringLiteral("Form_MantencionFnza"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return Form_MantencionFnza::Abre(c.mode);
                            }));
    // The letters' window, and its statistics window opened from it.
    ventanas.registerWindow(QStringLiteral("Form_cartacob_def"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto* w = new Form_cartacob_def;
                                return w->RevisaFecha() ? w : (delete w, nullptr);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Est_deuda"),
                            guardedFactory([](const OpenContext&) { return new Form_Est_deuda; }));
    ventanas.registerWindow(QStringLiteral("Form_carga_upago"),
                            guardedFactory([](const OpenContext&) { return new Form_carga_upago; }));
    // The block reasons of the current students: no menu item opens them; "Herramientas" does, for
    // whoever still reaches it as the window opens.
    ventanas.registerWindow(QStringLiteral("Form_bloqueo_deuda_cupon"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_bloqueo_deuda_cupon;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Motivos de Bloqueo por Deuda"),
                                 QStringLiteral("Form_bloqueo_deuda_cupon"), QString()});
}

}  // namespace kalmeo::finance
