/*
 * Hooks each of these windows to the name it is opened by, as a factory that the opener can run
 * later. Every factory follows the same path: build the window in a unique_ptr, prepare it with
 * abre() or carga(), then release the raw pointer to the caller, which owns it from then on. The
 * moving window alone puts a check in front of that path and can answer with no window at all.
 */
#include "finance/ledger/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/ui/form_convenio_jardin.h"
#include "finance/ledger/ui/form_edicion_mensualidad.h"
#include "finance/ledger/ui/form_listados_pagos.h"
#include "finance/ledger/ui/form_mover_pago.h"
#include "finance/ledger/ui/form_tipos_de_pago.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Registering builds no window: each lambda runs when its factory is called, so every opening gets
// a fresh object. The lambdas capture nothing and ignore the OpenContext.
void registraVentanasCuotas(common::WindowOpener& ventanas)
{
    // The shell opens the editing window after reading the user's `ajustes`; the moving window,
    // whose menu item asks nothing of its own, checks the finance right again.
    ventanas.registerWindow(QStringLiteral("Form_Edicion_Mensualidad"), guardedFactory([](const OpenContext&) {
                                auto ventana = std::make_unique<Form_Edicion_Mensualidad>();
                                // The unique_ptr still owns the window here, so an exception in
                                // abre() destroys it instead of leaking it. Releasing before this
                                // call would lose that.
                                ventana->abre();
                                return ventana.release();
                            }));
    // The return type is spelled out because the two returns, nullptr and a Form_Mover_Pago
    // pointer, would not deduce to one type.
    ventanas.registerWindow(QStringLiteral("Form_Mover_Pago"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The check comes before the window is built: a refusal shows its
                                // message and returns nullptr, with nothing to clean up.
                                if (const auto rechazo = RechazoSinAccesoFinanzas()) {
                                    platform::dialogs().message(*rechazo);
                                    return nullptr;
                                }
                                auto ventana = std::make_unique<Form_Mover_Pago>();
                                ventana->abre();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Tipos_de_Pago"), guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Tipos_de_Pago>();
                                // The window is loaded before it is handed over, so the caller
                                // receives it already filled.
                                ventana->carga();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Convenio_jardin"), guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Convenio_jardin>();
                                ventana->carga();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Convenios"), guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Convenios>();
                                ventana->carga();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_pagos_alumnos_con_descuento_hermano"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_pagos_alumnos_con_descuento_hermano>();
                                ventana->carga();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Alumnos_Matriculados_Forma_Pago"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Alumnos_Matriculados_Forma_Pago>();
                                ventana->carga();
                                return ventana.release();
                            }));
}

}  // namespace kalmeo::finance
