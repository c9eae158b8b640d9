#include "shell/ui/procesos.h"

#include "common/ui/conectar.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/ui/traducciones.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "platform/workbook_reader.h"
#include "shell/ui/aplicacion.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/frm_login.h"
#include "shell/ui/icono.h"
#include "shell/login.h"

#include <QApplication>
#include <QMdiArea>

namespace kalmeo::shell {

namespace {
const QString kIniProcesos = QStringLiteral("KALMEO.INI");
const QString kSection = QStringLiteral("Servidor");
}  // namespace

void guardaServidor(const QString& servidor)
{
    common::GuardaServidorIni(servidor);
}

Procesos::Procesos() = default;
Procesos::~Procesos() = default;

bool Procesos::Main()
{
    auto& state = common::loginState();
    state.RutaApp = platform::programFolder();
    state.ServidorBD = common::LeeIni(kIniProcesos, kSection, QStringLiteral("IP"), QString());
    if (state.ServidorBD.trimmed().isEmpty()) {
        state.ServidorBD = platform::inputBox(QStringLiteral("Ingrese IP del Servidor"), QStringLiteral("IP Servidor"));
        guardaServidor(state.ServidorBD);
    }
    state.NombreBD = common::LeeIni(kIniProcesos, kSection, QStringLiteral("Base de Datos"), QString());
    state.NombreBDIni = state.NombreBD;
    // The most a part of a workbook being read may inflate to, in MB; the program's value (256) when
    // the workstation sets none or no sensible one.
    bool megas = false;
    const qint64 limite = common::LeeIni(kIniProcesos, QStringLiteral("Archivos"), QStringLiteral("LimiteLibroMB"), {})
                              .trimmed()
                              .toLongLong(&megas);
    platform::setWorkbookMemberLimit(megas && limite > 0 && limite <= 16384 ? limite * 1024 * 1024 : 0);

    frmLogin login(state.ServidorBD, [this](const QString& caption) {
        // The first accepted login loads the main window; later ones find it loaded.
        if (!main_) {
            auto window = std::make_unique<Form_main>();
            window->cargar();
            main_ = std::move(window);
        }
        main_->setWindowTitle(caption);
        main_->setUserLabel(common::loginState().NombreUsuario);
        main_->HabilitaMenus(true);
    });
    login.exec();
    if (!login.LoginSucceeded)
        return false;
    main_->AplicaPrivilegios(state.PrivilegiosUsuario);
    // The desk takes the screen's work area: the windows inside it are made to fit that.
    main_->showMaximized();
    return true;
}

bool Procesos::CierraSesion()
{
    common::loginState().CargoUsuario.clear();
    if (main_) {
        // Nothing the last user had open is left for the next one.
        main_->mdiArea()->closeAllSubWindows();
        main_->hide();
    }
    if (common::ConexionBD)
        common::ConexionBD->close();
    return Main();
}

int runProgram(int argc, char* argv[])
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(platform::programTitle());
    QApplication::setApplicationVersion(versionPrograma());
    QApplication::setWindowIcon(iconoPrograma());
    common::CargaTraduccionesQt(app);
    Procesos procesos;
    if (!procesos.Main())
        return 0;
    Form_main& main = *procesos.mainWindow();
    instalaComandosMenus(main);
    instalaBarras(main);
    instalaComandosSueltos(main, &procesos);
    return app.exec();
}

}  // namespace kalmeo::shell
