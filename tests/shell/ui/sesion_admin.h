#pragma once
// The demo campus with its administrator logged in and the main window as the program shows it
// after the login (its commands and toolbars, maximised), for the tests that open every window.

#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/window_registry.h"
#include "testkit/fuera_de_pantalla.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStringList>

#include <optional>

namespace kalmeo::shell {

// Every box is answered at once (Ok, No, nothing typed); the messages are kept. With `muestra`, each
// is first shown as the program shows it, for a test that looks at where it opens.
class Respuestas final : public platform::Dialogs {
public:
    Respuestas() : previo_(platform::setDialogs(this)) {}
    ~Respuestas() override { platform::setDialogs(previo_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        textos << r.text;
        if (muestra)
            test::MuestraCaja(r);
        return r.buttons == platform::Buttons::Ok ? platform::Answer::Ok : platform::Answer::No;
    }
    std::optional<QString> input(const platform::InputRequest& r) override
    {
        if (muestra)
            test::MuestraCaja(r);
        return std::nullopt;
    }
    std::optional<QString> file(const platform::FileRequest& r) override
    {
        if (muestra)
            test::MuestraCaja(r);
        return std::nullopt;
    }

    QStringList textos;
    bool muestra = false;

private:
    platform::Dialogs* previo_;
};

inline void procesaEventos()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Closes every window, deletes them now and leaves the menus' modes as the login sets them.
// The windows of their own outside the work area, closed too.
inline void cierraLasSueltas(Form_main& main)
{
    for (const QString& nombre : WindowRegistry::knownWindows())
        if (QWidget* w = main.registry().isTopLevel(nombre) ? main.registry().widget(nombre) : nullptr)
            w->close();
}

inline void cierraLasVentanas(Form_main& main)
{
    cierraLasSueltas(main);
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu::modos() = menu::Modos{};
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
    cierraLasSueltas(main);
    main.mdiArea()->closeAllSubWindows();
    procesaEventos();
    common::loginState() = common::LoginState{};
    menu::modos() = menu::Modos{};
    common::ConexionBD.reset();
}

}  // namespace kalmeo::shell
