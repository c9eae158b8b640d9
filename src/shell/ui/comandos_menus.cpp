#include "shell/ui/comandos_menus.h"

#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "menu/menu_tree.h"
#include "menu/modos.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "reports/ui/becados_excel.h"
#include "reports/ui/informes.h"
#include "shell/ui/form_acercade.h"
#include "shell/ui/form_main.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <exception>

namespace kalmeo::shell {

std::optional<QString> FuentePrograma::pideCodigo(const platform::InputRequest& pedido)
{
    return platform::dialogs().input(pedido);
}

namespace {

// Where a failure happened, as the user knows the place: the menu item's caption, never its name.
QString origen(const QString& item)
{
    const menu::MenuItem* entrada = menu::findMenuItem(item);
    return entrada ? QString(entrada->caption).remove(QLatin1Char('&')) : QString();
}

// The failure as the program reports it: description, line break, source; titled with its number.
template <typename Run>
void protegido(const QString& item, Run run)
{
    try {
        run();
    } catch (const platform::DbError& e) {
        common::AvisaError(e.message(), origen(item), QString::number(e.nativeCode()));
    } catch (const std::exception& e) {
        common::AvisaError(QString::fromUtf8(e.what()), origen(item), QStringLiteral("Error"));
    }
}

// The final records window shows its main frame only, its size taken from that frame.
void muestraMarcoPrincipal(QMdiSubWindow* ventana)
{
    QWidget* contenido = ventana ? ventana->widget() : nullptr;
    QWidget* principal = contenido ? contenido->findChild<QWidget*>(QStringLiteral("fraPrincipal")) : nullptr;
    if (!principal)
        return;
    const double pxPorTwip = contenido->logicalDpiX() / 1440.0;
    principal->move(0, 0);
    principal->setVisible(true);
    if (auto* botones = contenido->findChild<QWidget*>(QStringLiteral("fraBotPro")))
        botones->setVisible(true);
    ventana->resize(principal->width() + qRound(130 * pxPorTwip), principal->height() + qRound(430 * pxPorTwip));
    common::CentraFormulario(ventana);
}

void ejecuta(Form_main& main, const QString& item, const menu::Decision& d)
{
    if (d.busquedaActiva)
        menu::modos().BusquedaActiva = 1;
    switch (d.tipo) {
    case menu::Decision::Tipo::Nada:
        return;
    case menu::Decision::Tipo::Mensaje:
        platform::dialogs().message(d.mensaje);
        return;
    case menu::Decision::Tipo::Propio:
        if (item == QLatin1String("becados_ex"))
            reports::listadoBecadosExcel(common::loginState().AnnoActual.toInt());
        else if (item == QLatin1String("informes_11"))
            reports::informeAlumnosEximidos();
        else if (item == QLatin1String("informes_666"))
            reports::informeReprobacion();
        return;
    case menu::Decision::Tipo::Abrir: {
        if (!d.modoGlobal.isEmpty())
            if (QString* slot = menu::modos().slot(d.modoGlobal))
                *slot = d.modoValor;
        // Menus off goes with the window: it holds them off until it closes, even when it was open.
        QMdiSubWindow* ventana = main.registry().open(d.ventana, OpenOptions{std::nullopt, d.menusOff});
        if (item == QLatin1String("informes_23"))
            muestraMarcoPrincipal(ventana);
        return;
    }
    }
}

}  // namespace

void instalaComandosMenus(Form_main& main, menu::FuenteComandos& fuente)
{
    for (const QString& item : menu::itemsConComando()) {
        main.setCommand(item, [&main, &fuente, item] {
            protegido(item, [&] {
                if (const auto decision = menu::decideComando(item, fuente))
                    ejecuta(main, item, *decision);
            });
        });
    }
    registraAcercaDe(main);
}

QString leeCodigoCampus(menu::CampusCodeRead lectura)
{
    // The main window's own dispatch cannot stop on a failure: it is reported here, and the command
    // goes on to its default window.
    try {
        FuentePrograma fuente;
        return fuente.codigoCampus(lectura);
    } catch (const platform::DbError& e) {
        common::AvisaError(e.message(), QStringLiteral("CODVQ"), QString::number(e.nativeCode()));
        return {};
    }
}

void instalaComandosMenus(Form_main& main)
{
    static FuentePrograma fuente;
    instalaComandosMenus(main, fuente);
    main.setCampusCodeReader(leeCodigoCampus);
}

}  // namespace kalmeo::shell
