/*
 * Hands the window opener a factory for each cash-desk window, keyed by name, and lists some of
 * them as tools under "Finanzas". The checks sit inside the factories, so they judge the login
 * state when a window is opened, not when it is registered. A factory gives back a new window, or
 * nullptr when access is refused, the user cancels or the window's loading step reports failure.
 * Windows that need such a step stay in a unique_ptr until it is done and are then released to the
 * caller. The RUT correction uses the same mechanism although it only runs dialogs.
 */
#include "finance/cashdesk/ui/ventanas.h"
#include "finance/shared/ui/acceso.h"

#include "common/ui/window_opener.h"
#include "common/login_state.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/corrije_rut.h"
#include "finance/cashdesk/ui/form_boletas_anular.h"
#include "finance/cashdesk/ui/form_cajas.h"
#include "finance/cashdesk/ui/form_boletasmasivo.h"
#include "finance/cashdesk/ui/form_boletas_becas100.h"
#include "finance/cashdesk/ui/form_informes_boletas.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "finance/cashdesk/ui/form_ingresos_consulta.h"
#include "finance/cashdesk/ui/form_academias_masivo.h"
#include "finance/cashdesk/ui/form_boletas_talleres.h"
#include "finance/cashdesk/ui/form_informe_talleres.h"
#include "finance/cashdesk/ui/form_liberar_folios.h"
#include "finance/cashdesk/ui/form_pagos_presenciales.h"
#include "finance/cashdesk/ui/form_cajas_mantencion.h"
#include "finance/cashdesk/ui/form_edicion_boletas.h"
#include "finance/cashdesk/ui/form_fnza_devoluciones.h"
#include "finance/cashdesk/ui/form_manejocajas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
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
    // The refusal is told here, so a factory that gets false just returns nullptr; a box of its
    // own would tell the user twice.
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
    return false;
}

// "Corrección de RUT de apoderado": asks the two RUTs, corrects, tells; no window stays open.
QWidget* corrijeRutApoderado(const OpenContext& c)
{
    // Checked before the first question, so a user without the right is never asked for a RUT.
    if (!AdministradorHerramientas())
        return nullptr;
    // An empty optional is a cancelled dialog, and a text of blanks only is treated the same way:
    // the correction ends without a message and nothing is changed.
    const std::optional<QString> actual =
        platform::dialogs().input({QStringLiteral("RUT actual del apoderado"), c.caption, {}, false});
    if (!actual || actual->trimmed().isEmpty())
        return nullptr;
    // The second question comes only after the first has a usable answer. Cancelling here also
    // drops the RUT already typed.
    const std::optional<QString> nuevo =
        platform::dialogs().input({QStringLiteral("RUT nuevo del apoderado"), c.caption, {}, false});
    if (!nuevo || nuevo->trimmed().isEmpty())
        return nullptr;
    try {
        // The trimming above only tests for blanks: CorrijeRut receives both texts as they were
        // typed. The connection pointer is dereferenced here, so the program must be connected
        // before this tool is opened.
        const ResultadoCorrijeRut r = CorrijeRut(*actual, *nuevo, *common::ConexionBD);
        // Three outcomes are kept apart: a refusal comes back as a text inside the result, a
        // success as a count of rows, and a failure as an exception caught below.
        if (r.rechazo)
            platform::dialogs().message(*r.rechazo);
        else
            platform::msgBox(QStringLiteral("RUT corregido en %1 filas.").arg(r.filas), platform::Icon::Information,
                             c.caption);
    } catch (const ErrorFinanzas& e) {
        // An ErrorFinanzas already carries a text fit for the user, so it is shown as it stands,
        // unlike the driver's message in the next handler.
        platform::msgBox(e.descripcion(), platform::Icon::Critical, c.caption);
    } catch (const platform::DbError& e) {
        // The driver's words go to the text log only; the box says what happened in the program's.
        if (!common::logFilePath().isEmpty())
            common::Log_AddAnotacion(QStringLiteral("Corrección de RUT %1 -> %2: %3")
                                         .arg(actual->trimmed(), nuevo->trimmed(), e.driverMessage()),
                                     true);
        // The box promises that no RUT was corrected. That holds only while CorrijeRut leaves
        // nothing half done when it throws a DbError, so a change there must keep its work all or
        // nothing.
        platform::msgBox(QStringLiteral("La base de datos no pudo corregir el RUT (error %1); no se corrigió ningún "
                                        "RUT. Intente de nuevo o avise al administrador.")
                             .arg(e.nativeCode()),
                         platform::Icon::Critical, c.caption);
    }
    return nullptr;
}

// Builds the factory shared by the payment windows. Ventana needs a constructor without arguments
// and an abre() method; whatever abre() may return is not looked at, so once it comes back without
// throwing, the window is handed over.
template <typename Ventana>
common::WindowFactory ventanaPago()
{
    return guardedFactory([](const OpenContext&) -> QWidget* {
        // Held by the unique_ptr while abre() runs: if that throws, the window is destroyed
        // instead of leaking.
        auto ventana = std::make_unique<Ventana>();
        ventana->abre();
        // From here on the caller owns the window.
        return ventana.release();
    });
}

}  // namespace

// The names given here are the keys by which windows are opened, so renaming one means changing
// each place that opens it, including the tool entries below.
void registraVentanasCaja(common::WindowOpener& ventanas)
{
    // One window class serves both names; the variant passed to its constructor is what tells the
    // printed receipts from the electronic ones.
    for (const auto& [nombre, variante] : {std::pair{"Form_BoletasMasivo", VarianteMasivo::Impresa},
                                           std::pair{"Form_BoletasMasivo_elec", VarianteMasivo::Electronica}}) {
        // A plain copy for the lambda to capture by value. The factory outlives this loop, so a
        // reference to the loop's variable would dangle by the time a window is opened.
        const VarianteMasivo v = variante;
        ventanas.registerWindow(QString::fromLatin1(nombre), guardedFactory([v](const OpenContext&) -> QWidget* {
                                    // Asked before the window is built, so a refused user causes
                                    // no construction work.
                                    if (!conAccesoFinanzasCaja())
                                        return nullptr;
                                    return new Form_BoletasMasivo(v);
                                }));
    }
    ventanas.registerWindow(QStringLiteral("CorrijeRut"), guardedFactory(corrijeRutApoderado));
    // The third text must match the name registered just above, since it is what ties the tool
    // entry to its factory.
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Corrección de RUT de apoderado"),
                                 QStringLiteral("CorrijeRut"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_ManejoCajas"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_ManejoCajas; }));
    ventanas.registerWindow(QStringLiteral("Form_cajas_mantencion"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_cajas_mantencion; }));
    ventanas.registerWindow(QStringLiteral("Form_Boletas_Anular"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // When carga() answers false, leaving the factory destroys the
                                // window that was built, so nothing half loaded reaches the
                                // caller.
                                auto ventana = std::make_unique<Form_Boletas_Anular>();
                                // Without a campus or a reason there is nothing to annul with.
                                if (!ventana->carga())
                                    return nullptr;
                                return ventana.release();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_edicion_boletas"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_edicion_boletas; }));
    ventanas.registerWindow(QStringLiteral("Form_academias_masivo"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_academias_masivo; }));
    ventanas.registerWindow(QStringLiteral("Form_informe_talleres"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_informe_talleres; }));
    // The order of the two tests matters: for a user whose post is "#ADM#" the second is never
    // evaluated, so an administrator without finance access gets in and sees no refusal box.
    ventanas.registerWindow(QStringLiteral("Form_boletas_talleres"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Offered under "Herramientas": administrators, or the finance users.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#") &&
                                    !conAccesoFinanzasCaja())
                                    return nullptr;
                                auto ventana = std::make_unique<Form_boletas_talleres>();
                                // Here the result of abre() decides: false discards the window.
                                // The payment windows further down ignore theirs, so this factory
                                // cannot be swapped for ventanaPago.
                                if (!ventana->abre())
                                    return nullptr;
                                return ventana.release();
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Boletas Talleres Deportivos"),
                                 QStringLiteral("Form_boletas_talleres"), QString()});
    ventanas.registerWindow(QStringLiteral("Form_liberar_folios"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_liberar_folios; }));
    ventanas.registerWindow(QStringLiteral("Form_Pagos_PresencialesV2"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_Pagos_PresencialesV2; }));
    ventanas.registerWindow(QStringLiteral("Form_Listado_Pagos_PresencialesV2"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                return new Form_Listado_Pagos_PresencialesV2;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_informe_boletas_emitidas"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_informe_boletas_emitidas; }));
    // The finance reports window: each mode asks again, as the window opens, whether the user reaches
    // the menu item that opens it (the modes no menu item sets: the finance users).
    ventanas.registerWindow(QStringLiteral("Form_InformesFnza"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                // Turns the mode into the menu item whose right is needed:
                                // kModoPagosCurso gives "Fnza_17", so the user must reach that
                                // item. A mode not named here leaves the text empty and falls to
                                // the general check. A new mode with its own menu item needs a
                                // line here, or it will be judged by the general rule.
                                const QString item = c.mode == QLatin1String(kModoConsultaBoletas) ? QStringLiteral("Fnza_27")
                                                     : c.mode == QLatin1String(kModoPagosCurso)    ? QStringLiteral("Fnza_17")
                                                                                                   : QString();
                                if (item.isEmpty()) {
                                    // AdmiteHerramientas goes first because conAccesoFinanzasCaja
                                    // shows a box when it refuses; users let in by the first test
                                    // must not see it.
                                    if (!AdmiteHerramientas() && !conAccesoFinanzasCaja())
                                        return nullptr;
                                } else if (!menu::AlcanzaMenu(item)) {
                                    // In this branch the refusal has to be told here, whereas in
                                    // the branch above conAccesoFinanzasCaja has already done it.
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                // The same mode that chose the check is passed on, so the window
                                // opens in the mode the user was cleared for.
                                return new Form_InformesFnza(c.mode);
                            }));
    // The income query ("Calculadora" of the Consultas menu) asks again for its menu item.
    ventanas.registerWindow(QStringLiteral("Form_Ingresos_Consulta"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("Hrm_4"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                // The date is asked for at each opening, through the database
                                // connection, and not once at registration, so a session left
                                // running does not keep an old day.
                                return new Form_Ingresos_Consulta(common::Reloj::Hoy(*common::ConexionBD));
                            }));
    ventanas.registerWindow(QStringLiteral("Form_boletas_por_rango"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return new Form_boletas_por_rango; }));
    // The 2004 cash desk: no menu opens it; "Herramientas" offers it to administrators, and it asks
    // again when it opens, however it was reached.
    ventanas.registerWindow(QStringLiteral("Form_Cajas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                // Built only after the administrator check, and dropped again if
                                // carga() fails.
                                auto ventana = std::make_unique<Form_Cajas>();
                                if (!ventana->carga())
                                    return nullptr;
                                return ventana.release();
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Consulta e Ingresos de Pago año 2004"),
                                 QStringLiteral("Form_Cajas"), QString()});
    // Receipt refunds: only "Herramientas" opens them; the window asks again for the access.
    ventanas.registerWindow(QStringLiteral("Form_fnza_devoluciones"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // Abre() does both the check and the construction, so its result
                                // is passed on as it comes.
                                return Form_fnza_devoluciones::Abre();
                            }));
    // The full-scholarship receipts: no menu opens them either.
    ventanas.registerWindow(QStringLiteral("Form_BoletasMasivoBecas100"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_BoletasMasivoBecas100;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("IMPRESIÓN DE BOLETAS X BECAS 100%"),
                                 QStringLiteral("Form_BoletasMasivoBecas100"), QString()});
    // The payment windows of the campuses: each opens once and runs its opening; QRA001's stands on
    // its own beside the main window.
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad_elec"), ventanaPago<Form_Pagar_Mensualidad_elec>());
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad"), ventanaPago<Form_Pagar_Mensualidad>());
    ventanas.registerWindow(QStringLiteral("Form_Pagar_Mensualidad_quenal"), ventanaPago<Form_Pagar_Mensualidad_quenal>());
    // The factory is made like the other three; only the registration call differs, and that is
    // what sets this window apart from them.
    ventanas.registerTopLevelWindow(QStringLiteral("Form_Pagar_Mensualidad_tol"), ventanaPago<Form_Pagar_Mensualidad_tol>());
}

}  // namespace kalmeo::finance
