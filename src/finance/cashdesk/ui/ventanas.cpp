#include "finance/cashdesk/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "common/login_state.h"
#include "finance/cashdesk/ui/form_boletasmasivo.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

namespace {

// The finance windows ask again whether the user has the finance menus, however they were reached.
bool conAccesoFinanzasCaja()
{
    if (common::loginState().AccesoFinanzas)
        return true;
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
    return false;
}

}  // namespace

void registraVentanasCaja(common::WindowOpener& ventanas)
{
    for (const auto& [nombre, variante] : {std::pair{"Form_BoletasMasivo", VarianteMasivo::Impresa},
                                           std::pair{"Form_BoletasMasivo_elec", VarianteMasivo::Electronica}}) {
        const VarianteMasivo v = variante;
        ventanas.registerWindow(QString::fromLatin1(nombre), guardedFactory([v](const OpenContext&) -> QWidget* {
                                    if (!conAccesoFinanzasCaja())
                                        return nullptr;
                                    return new Form_BoletasMasivo(v);
                                }));
    }
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad_elec"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Pagar_Mensualidad_elec>();
                                ventana->abre();
                                return ventana.release();
                            }));
}

}  // namespace kalmeo::finance
