/*
 * Ties window names to the factories that build them, so the rest of the program can open contract
 * windows by name without including their classes. Registering builds no window: each factory runs
 * when the opener calls it and returns a new one. Three of the factories first check the user's
 * role and return null after a message if it is not the administrators'. Two windows are also
 * registered as tool windows, which refer to them by the same name string.
 */
#include "finance/contracts/ui/ventanas_contratos.h"

#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/ui/form_avisos.h"
#include "finance/contracts/ui/form_circular_matricula.h"
#include "finance/contracts/ui/form_contrato_antiguos.h"
#include "finance/contracts/ui/form_contratocrea.h"
#include "finance/contracts/ui/form_contratoform.h"
#include "finance/contracts/ui/form_imprimir_contrato_apoderado.h"
#include "finance/contracts/ui/form_listado_cartas.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Education contracts. The worker's own window is for administrators, however it is reached.
void registraVentanasContratos(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_ContratoForm"),
                            guardedFactory([](const OpenContext&) { return new Form_ContratoForm; }));
    ventanas.registerWindow(QStringLiteral("Form_Imprimir_Contrato_Apoderado"),
                            guardedFactory([](const OpenContext&) { return new Form_Imprimir_Contrato_Apoderado; }));
    // QRA001 and QRK001: their contract worker, and the printing window with their profile.
    RegistraContratoCampus();
    // The same class as the registration above, given another profile. The profile is built anew
    // for each window, and the window's object name comes from it rather than from the name
    // registered here.
    ventanas.registerWindow(QStringLiteral("Form_Imprimir_Contrato_Apoderado_tol"), guardedFactory([](const OpenContext&) {
                                return new Form_Imprimir_Contrato_Apoderado(PerfilImpresionContratoCampus());
                            }));
    ventanas.registerWindow(QStringLiteral("Form_avisos"), guardedFactory([](const OpenContext&) { return new Form_avisos; }));
    // Nothing in the program opens the notices but "Herramientas"; the window checks again whoever
    // asks for it.
    ventanas.registerWindow(QStringLiteral("Form_Listado_cartas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The role is read when the window is asked for, not when it is
                                // registered, so it is that of the user logged in at that moment.
                                // The explicit QWidget* return type is needed because the two
                                // returns, nullptr and a form pointer, would not deduce to one
                                // type.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                                                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
                                    // Null tells the opener that no window was made; the user has
                                    // already been told why.
                                    return nullptr;
                                }
                                return new Form_Listado_cartas;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_circular_matricula"),
                            guardedFactory([](const OpenContext&) { return new Form_circular_matricula; }));
    ventanas.registerWindow(QStringLiteral("Form_ContratoCrea"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Checked inside the factory so that the tool window entry below,
                                // which goes by this name, meets the same refusal as a direct
                                // opening.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                                                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
                                    return nullptr;
                                }
                                return new Form_ContratoCreaVentana;
                            }));
    // The third string must stay equal to the name registered just above; renaming one without the
    // other breaks the link.
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Procesando Espere"),
                                 QStringLiteral("Form_ContratoCrea"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_contrato_antiguos"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Same check as for the other two restricted windows. The role
                                // test and the message are written out in each factory, so a
                                // change to either has to be made in all three.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                                                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
                                    return nullptr;
                                }
                                return new Form_contrato_antiguos;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Generar Contrato"),
                                 QStringLiteral("Form_contrato_antiguos"), QString()});
}

}  // namespace kalmeo::finance
