#include "finance/ui/ventanas.h"

#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "finance/correcciones_plan.h"
#include "finance/ui/form_carga_convenios.h"
#include "finance/ui/form_cheques.h"
#include "finance/ui/form_consultas_cheques.h"
#include "finance/ui/form_convenio_jardin.h"
#include "finance/ui/form_edicion_mensualidad.h"
#include "finance/ui/form_gestioncuponeras.h"
#include "finance/ui/form_ingreso_cheques.h"
#include "finance/ui/form_listados_pagos.h"
#include "finance/ui/form_mover_pago.h"
#include "finance/ui/form_pagar_mensualidad_elec.h"
#include "finance/ui/form_tipos_de_pago.h"
#include "finance/ui/herramientas_cuponeras.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

namespace {

// The windows only "Herramientas" offers ask again who opens them, whatever way they were reached.
bool conAccesoHerramientas()
{
    if (common::loginState().CargoUsuario == QLatin1String("#ADM#"))
        return true;
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
    return false;
}

}  // namespace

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
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_Cheques_tol"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!conAccesoHerramientas())
                                    return nullptr;
                                return new Form_Ingreso_Cheques(PerfilIngreso::Campus);
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Ingreso de cheques"),
                                 QStringLiteral("Form_Ingreso_Cheques_tol"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_Cheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!conAccesoHerramientas())
                                    return nullptr;
                                return new Form_Cheques;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Administración de Documentos según Boleta"),
                                 QStringLiteral("Form_Cheques"), QString()});
    // The shell opens the editing window after reading the user's `ajustes`; the moving window,
    // whose menu item asks nothing of its own, checks the finance right again.
    ventanas.registerWindow(QStringLiteral("Form_Edicion_Mensualidad"), guardedFactory([](const OpenContext&) {
                                auto ventana = std::make_unique<Form_Edicion_Mensualidad>();
                                ventana->abre();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Mover_Pago"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (const auto rechazo = RechazoSinAccesoFinanzas()) {
                                    platform::dialogs().message(*rechazo);
                                    return nullptr;
                                }
                                auto ventana = std::make_unique<Form_Mover_Pago>();
                                ventana->abre();
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_busqueda_cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_busqueda_cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Titular"),
                            guardedFactory([](const OpenContext&) { return new Form_Consulta_Titular; }));
    ventanas.registerWindow(QStringLiteral("Form_Tipos_de_Pago"), guardedFactory([](const OpenContext&) -> QWidget* {
                                auto ventana = std::make_unique<Form_Tipos_de_Pago>();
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
    ventanas.registerWindow(QStringLiteral("Form_GestionCuponeras"),
                            guardedFactory([](const OpenContext&) { return new Form_GestionCuponeras; }));
    ventanas.registerWindow(QStringLiteral("Form_Carga_Convenios"),
                            guardedFactory([](const OpenContext&) { return new Form_Carga_Convenios; }));
    registraHerramientasCuponeras(ventanas);
    registraVentanasContratos(ventanas);
}

}  // namespace kalmeo::finance
