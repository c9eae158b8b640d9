#include "finance/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "finance/ui/form_consultas_cheques.h"
#include "finance/ui/form_ingreso_cheques.h"
#include "finance/ui/form_pagar_mensualidad_elec.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad_elec"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Pagar_Mensualidad_elec>();
                                ventana->abre();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_Cheques"), guardedFactory([](const OpenContext&) {
                                return new Form_Ingreso_Cheques(PerfilIngreso::Principal);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_Cheques_tol"), guardedFactory([](const OpenContext&) {
                                return new Form_Ingreso_Cheques(PerfilIngreso::Campus);
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Ingreso de cheques (campus)"),
                                 QStringLiteral("Form_Ingreso_Cheques_tol"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_busqueda_cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_busqueda_cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Titular"),
                            guardedFactory([](const OpenContext&) { return new Form_Consulta_Titular; }));
    registraVentanasContratos(ventanas);
}

}  // namespace kalmeo::finance
