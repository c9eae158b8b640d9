#include "finance/scholarships/ui/ventanas_becas.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_ingreso_de_becas.h"
#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Scholarships: the application form and the applications list, the holders report, the change of
// kind and the former holders' payments.
void registraVentanasBecas(common::WindowOpener& ventanas)
{
    (void)ventanas;
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_de_becas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("mnu_ingreso_becados"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_Ingreso_de_becas;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_pagos_alumnos_con_beca"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("deudabeca"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                auto ventana = std::make_unique<Form_pagos_alumnos_con_beca>();
                                ventana->carga();
                                return ventana.release();
                            }));
}

}  // namespace kalmeo::finance
