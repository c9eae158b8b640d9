#pragma once
// The demo campus with its administrator logged in and the main window as the program shows it
// after the login (its commands and toolbars, maximised), for the tests that open every window.

#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/modos.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QMdiArea>

namespace kalmeo::shell {

inline void procesaEventos()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline void abreSesionAdmin(test::TestDatabase& db, Form_main& main)
{
    db.loadDemoData();
    common::ConexionBD = db.shared();
    auto& s = common::loginState();
    s.AnnoActual = QStringLiteral("2026");
    s.UsuarioActual = QStringLiteral("ADMIN");
    s.CargoUsuario = QStringLiteral("#ADM#");
    s.AccesoFinanzas = true;
    menu::modos() = menu::Modos{};
    instalaComandosMenus(main);
    instalaBarras(main);
    instalaComandosSueltos(main, nullptr);
    main.showMaximized();
}

inline void cierraSesionAdmin(Form_main& main)
{
    main.mdiArea()->closeAllSubWindows();
    procesaEventos();
    common::loginState() = common::LoginState{};
    menu::modos() = menu::Modos{};
    common::ConexionBD.reset();
}

}  // namespace kalmeo::shell
