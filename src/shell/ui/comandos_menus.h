#pragma once
// The commands of the menus Procesos, Administración de Datos, Configuración, Consultas, Informes and
// Finanzas on the main window: each one acts on what menu/comandos_menus.h decides, and the items
// that do their own job run the reports' launchers (the scholarship workbook, the exempted-students
// and reprobation reports).

#include "menu/comandos_menus.h"

namespace kalmeo::shell {

class Form_main;

// The program's source: the main connection, the protected settings and the masked input box.
class FuentePrograma final : public menu::FuenteBaseDatos {
public:
    std::optional<QString> pideCodigo(const platform::InputRequest& pedido) override;
};

// The campus code as the dispatching commands read it, on the main connection; a failure is
// reported and reads as no code.
QString leeCodigoCampus(menu::CampusCodeRead lectura);

// Puts every command of these menus on the main window, registers the about box and gives the main
// window leeCodigoCampus for the dispatching commands that are not installed here (the buttons).
void instalaComandosMenus(Form_main& main);
// The same with another source (tests).
void instalaComandosMenus(Form_main& main, menu::FuenteComandos& fuente);

}  // namespace kalmeo::shell
