/*
 * Registers the scholarship windows with the opener, each under the name it is opened by. A
 * factory runs when its window is asked for and passes through siAlcanza, which checks the user's
 * menu privilege before building anything.
 */
#include "finance/scholarships/ui/ventanas_becas.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_fichabeca.h"
#include "finance/scholarships/ui/form_informebecas.h"
#include "finance/scholarships/ui/form_ingreso_de_becas.h"
#include "finance/scholarships/ui/form_listafichabecas.h"
#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

#include <functional>
#include <memory>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

namespace {

// A window that asks again, as it opens, whether the user reaches its menu item.
QWidget* siAlcanza(const char* menu, const std::function<QWidget*()>& crea)
{
    // The check belongs here and not at registration, so it follows the privileges in force at
    // each opening. A refusal tells the user and gives nullptr, and crea is never called.
    if (!menu::AlcanzaMenu(QString::fromLatin1(menu))) {
        platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
        return nullptr;
    }
    return crea();
}

}  // namespace

// Scholarships: the application form and the applications list, the holders report, the change of
// kind and the former holders' payments.
void registraVentanasBecas(common::WindowOpener& ventanas)
{
    // The applications list opens this window by the same text and casts the result to
    // Form_fichabeca, so name and class have to change together with AbreFichaDesdeLista.
    ventanas.registerWindow(QStringLiteral("Form_fichabeca"), guardedFactory([](const OpenContext&) {
                                return siAlcanza("Fich_post_Bec", [] { return new Form_fichabeca; });
                            }));
    ventanas.registerWindow(QStringLiteral("Form_listafichabecas"), guardedFactory([](const OpenContext&) {
                                return siAlcanza("List_Fich_post_bec", [] { return new Form_listafichabecas; });
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_de_becas"), guardedFactory([](const OpenContext&) {
                                return siAlcanza("mnu_ingreso_becados", [] { return new Form_Ingreso_de_becas; });
                            }));
    ventanas.registerWindow(QStringLiteral("Form_InformeBecas"), guardedFactory([](const OpenContext& c) {
                                // The only factory here that uses the context, to pass the opening
                                // mode on. Capturing c by reference holds because siAlcanza calls
                                // the lambda before it returns.
                                return siAlcanza("proc_27", [&] { return new Form_InformeBecas(c.mode); });
                            }));
    ventanas.registerWindow(QStringLiteral("Form_pagos_alumnos_con_beca"), guardedFactory([](const OpenContext&) {
                                return siAlcanza("deudabeca", [] {
                                    // carga reads the database and may throw; until release hands
                                    // the window over, the unique_ptr deletes it on the way out.
                                    auto ventana = std::make_unique<Form_pagos_alumnos_con_beca>();
                                    ventana->carga();
                                    return ventana.release();
                                });
                            }));
}

}  // namespace kalmeo::finance
