/*
 * Registers the cheque windows with the program's window opener, each under the text name it is
 * opened by, and adds tool entries for some of them. Registration only hands over factories: a
 * window is built when its factory runs, a new one each time. Factories that need a tools
 * administrator ask AdministradorHerramientas() at that moment and return nullptr when the answer
 * is no. The two report windows are also loaded with the clock's year before they are handed over.
 */
#include "finance/cheques/ui/ventanas.h"

#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "finance/cheques/ui/form_captura_cheques.h"
#include "finance/cheques/ui/form_cheques.h"
#include "finance/cheques/ui/form_consultas_cheques.h"
#include "finance/cheques/ui/form_enmendados_rescatados.h"
#include "finance/cheques/ui/form_exportar_cheques.h"
#include "finance/cheques/ui/form_factoring.h"
#include "finance/cheques/ui/form_flujochequescobranza.h"
#include "finance/cheques/ui/form_gestion_cheques.h"
#include "finance/cheques/ui/form_importar_cheques.h"
#include "finance/cheques/ui/form_ingreso_registros.h"
#include "finance/cheques/ui/form_informecheques.h"
#include "finance/cheques/ui/form_ingreso_cheques.h"
#include "finance/cheques/ui/form_listado_cheques_factoring.h"
#include "finance/cheques/ui/form_mantenedor_factoring.h"
#include "finance/cheques/ui/form_protestarcheques.h"
#include "finance/cheques/ui/form_seguimiento_cheques.h"
#include "finance/shared/ui/acceso.h"
#include "platform/ui/dialogs.h"

#include <tuple>

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;


// The factories outlive this call, so they hold no reference to `ventanas` or to a local; the one
// value they need, the profile in the loop below, is captured by copy. A new factory must do the
// same.
void registraVentanasCheques(common::WindowOpener& ventanas)
{
    // One class serves two names, told apart by the profile. This name opens the Principal
    // profile; its factory makes no administrator test and it gets no tool entry here.
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_Cheques"), guardedFactory([](const OpenContext&) {
                                return new Form_Ingreso_Cheques(PerfilIngreso::Principal);
                            }));
    // The return type is written out because the lambda returns nullptr on one path and a window
    // on the other, and the compiler can't deduce one type from both.
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_Cheques_tol"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // Tested inside the factory and not around the registration, so
                                // the name is always registered and the right is read at each
                                // opening, whichever way the window is asked for.
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_Ingreso_Cheques(PerfilIngreso::Campus);
                            }));
    // The third text repeats the name registered just above and ties the entry to its window.
    // Renaming one without the other breaks the entry, and nothing checks it at compile time.
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Ingreso de cheques"),
                                 QStringLiteral("Form_Ingreso_Cheques_tol"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_Cheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_Cheques;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Administración de Documentos según Boleta"),
                                 QStringLiteral("Form_Cheques"), QString()});
    // With a single return the lambda's type is deduced, so no return type is written. Adding an
    // administrator test here would also need "-> QWidget*", as in the factories that have one.
    ventanas.registerWindow(QStringLiteral("Form_captura_cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_captura_cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_Seguimiento_Cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_Seguimiento_Cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_listado_cheques_factoring"),
                            guardedFactory([](const OpenContext&) { return new Form_listado_cheques_factoring; }));
    ventanas.registerWindow(QStringLiteral("Form_mantenedor_factoring"),
                            guardedFactory([](const OpenContext&) { return new Form_mantenedor_factoring; }));
    ventanas.registerWindow(QStringLiteral("Form_Factoring"),
                            guardedFactory([](const OpenContext&) { return new Form_Factoring; }));
    // Same pattern as Form_Cheques: test first, build second, so a refused opening never runs the
    // window's constructor.
    ventanas.registerWindow(QStringLiteral("Form_Gestion_Cheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_Gestion_Cheques;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Gestion de Cheques"),
                                 QStringLiteral("Form_Gestion_Cheques"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_importar_cheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_importar_cheques;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Captura de chueques"),
                                 QStringLiteral("Form_importar_cheques"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_ProtestarCheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_ProtestarCheques;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Protestar Cheques"),
                                 QStringLiteral("Form_ProtestarCheques"), QString()});
    // The two register windows differ only in name, title and profile, so one pass of the loop
    // makes the factory and the tool entry for each. A further profile needs just another tuple.
    for (const auto& [nombre, titulo, perfil] :
         {std::tuple{"Form_IngresoEnmendados", "Mantención de Cheques Enmendados", PerfilRegistro::Enmendados},
          std::tuple{"Form_IngresoRescatados", "Mantención de Cheques Rescatados", PerfilRegistro::Rescatados}}) {
        // A plain copy for the lambda to capture: `perfil` is a structured binding, which C++
        // before C++20 can't capture, and the tuple it refers to is gone once the loop ends.
        const PerfilRegistro p = perfil;
        ventanas.registerWindow(QString::fromLatin1(nombre), guardedFactory([p](const OpenContext&) -> QWidget* {
                                    if (!AdministradorHerramientas())
                                        return nullptr;
                                    return new Form_IngresoRegistroCheques(p);
                                }));
        // The title goes through fromUtf8 because it holds an accented letter ("Mantención"),
        // which fromLatin1 would turn into two wrong characters. The names are plain ASCII, where
        // both give the same text.
        ventanas.registerToolWindow(
            {QStringLiteral("Finanzas"), QString::fromUtf8(titulo), QString::fromLatin1(nombre), QString()});
    }
    ventanas.registerWindow(QStringLiteral("Form_enmendados_rescatados"),
                            guardedFactory([](const OpenContext&) { return new Form_enmendados_rescatados; }));
    ventanas.registerWindow(QStringLiteral("Form_exportar_cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_exportar_cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_busqueda_cheques"),
                            guardedFactory([](const OpenContext&) { return new Form_busqueda_cheques; }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Titular"),
                            guardedFactory([](const OpenContext&) { return new Form_Consulta_Titular; }));
    // "Herramientas" lists both among its unbound commands; each checks that access again here.
    ventanas.registerWindow(QStringLiteral("Form_FlujoChequesCobranza"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                auto* w = new Form_FlujoChequesCobranza;
                                // The year is taken at each opening, so a program left running
                                // over New Year loads the new year in the next window it opens.
                                // Carga runs before the window is returned, so the opener receives
                                // it already loaded.
                                w->Carga(QDate::currentDate().year());
                                return w;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_InformeCheques"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                // Same order as the cobranza window above: test, build, load,
                                // return. Carga is a separate step from the constructor, so a
                                // factory that left it out would hand over a window that had not
                                // been loaded.
                                auto* w = new Form_InformeCheques;
                                w->Carga(QDate::currentDate().year());
                                return w;
                            }));
}

}  // namespace kalmeo::finance
