/*
 * Fills the window registry with the factories of the catalogue, parameter and printer windows,
 * each under the name the rest of the program opens it by. Registering builds nothing: a factory
 * runs when its window is wanted. Each one is wrapped by `guarded`, which turns an exception
 * thrown while building into a message and a null widget.
 */
#include "shell/ventanas.h"

#include "catalogs/form_ingreso_uf.h"
#include "catalogs/form_man_tab.h"
#include "catalogs/form_par_glo.h"
#include "catalogs/form_unieduc.h"
#include "common/avisos.h"
#include "common/form_impresoras.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shell/usuarios_perfiles_ventana.h"
#include "shell/window_registry.h"

#include <exception>

namespace kalmeo::shell {

namespace {

// A window whose load fails says so and does not open; the main window goes on.
template <typename Make>
WindowFactory guarded(Make make)
{
    // The return type is spelled out because the body returns both a concrete window pointer and
    // nullptr, which could not be deduced as one type. `make` is captured by copy, since the
    // factory outlives this call.
    return [make](const OpenContext& context) -> QWidget* {
        // Handlers are tried in order, so the database one stays ahead of the general one.
        try {
            return make(context);
        } catch (const platform::DbError& e) {
            common::AvisaErrorBD(e, context.name);
        } catch (const std::exception& e) {
            common::AvisaError(QString::fromLocal8Bit(e.what()), context.name, QStringLiteral("Error"));
        }
        return nullptr;
    };
}

}  // namespace

void registerProgramWindows(WindowRegistry& registry)
{
    using namespace kalmeo::catalogs;
    // The two table windows take the mode from the open context; the others ignore it.
    registry.registerWindow(QStringLiteral("Form_man_tab"),
                            guarded([](const OpenContext& c) { return creaFormManTab(c.mode); }));
    registry.registerWindow(QStringLiteral("Form_man_tab2"),
                            guarded([](const OpenContext& c) { return new Form_man_tab2(c.mode); }));
    registry.registerWindow(QStringLiteral("FORM_PAR_GLO"), guarded([](const OpenContext&) { return new FORM_PAR_GLO; }));
    registry.registerWindow(QStringLiteral("Form_Unieduc"), guarded([](const OpenContext&) { return new Form_Unieduc; }));
    registry.registerWindow(QStringLiteral("Form_IngresoUF"),
                            guarded([](const OpenContext&) { return new Form_IngresoUF; }));
    registry.registerWindow(QStringLiteral("Form_establecer_impresora"),
                            guarded([](const OpenContext&) { return new common::Form_establecer_impresora; }));
    registry.registerWindow(QStringLiteral("Form_cambiar_impresora_predeterminada"),
                            guarded([](const OpenContext&) { return new common::Form_cambiar_impresora_predeterminada; }));
}

}  // namespace kalmeo::shell
