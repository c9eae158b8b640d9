#include "finance/cashdesk/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasCaja(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad_elec"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Pagar_Mensualidad_elec>();
                                ventana->abre();
                                return ventana.release();
                            }));
}

}  // namespace kalmeo::finance
