/*
 * Registers the factories for the credit-note windows and for two maintenance windows under the
 * names by which they are opened. Where a window has an abre() step, the factory runs it before
 * handing the window over, and a unique_ptr destroys the window if that step throws.
 */
#include "finance/cashdesk/ui/ventanas_ntcr.h"

#include "common/ui/window_opener.h"
#include "finance/cashdesk/ui/form_mant_glosa.h"
#include "finance/cashdesk/ui/form_mant_ntcr.h"
#include "finance/cashdesk/ui/form_ntcr.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasNotasCredito(common::WindowOpener& ventanas)
{
    for (const auto& [nombre, variante] : {std::pair{"Form_NTCR", VarianteNota::Papel},
                                           std::pair{"Form_NTCR_elec", VarianteNota::Electronica}}) {
        // Copied so that the lambda holds its own value; it runs after the loop has ended.
        const VarianteNota v = variante;
        ventanas.registerWindow(QString::fromLatin1(nombre), guardedFactory([v](const OpenContext&) -> QWidget* {
                                    auto ventana = std::make_unique<Form_NTCR>(v);
                                    // No result is checked here: short of an exception, the window
                                    // is released to the caller.
                                    ventana->abre();
                                    return ventana.release();
                                }));
    }
    ventanas.registerWindow(QStringLiteral("Form_mant_glosa"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_mant_glosa; }));
    ventanas.registerWindow(QStringLiteral("Form_mant_ntcr"), guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_mant_ntcr>();
                                ventana->abre();
                                return ventana.release();
                            }));
}

}  // namespace kalmeo::finance
