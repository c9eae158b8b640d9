#include "reports/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "reports/ui/form_estadutp.h"
#include "reports/ui/form_estadutp2.h"
#include "reports/ui/form_estpnivel.h"
#include "reports/ui/form_comprom_apo.h"
#include "reports/ui/form_comprom_docu.h"
#include "reports/ui/form_consolidado_calificaciones.h"
#include "reports/ui/form_fechas.h"
#include "reports/ui/form_infonotas.h"
#include "reports/ui/form_promedios_cuartos_medios.h"

namespace kalmeo::reports {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    // One window for every mode, each mode's frame in it.
    ventanas.registerWindow(QStringLiteral("FormFechas"),
                            guardedFactory([](const OpenContext& c) { return FormFechas::Abre(c); }));
    // The performance statistics in the mode their menu item sets, the teacher comparison (offered in
    // "Herramientas") and its table window.
    ventanas.registerWindow(QStringLiteral("Form_EstadUTP"),
                            guardedFactory([](const OpenContext& c) { return Form_EstadUTP::Abre(c); }));
    ventanas.registerWindow(QStringLiteral("Form_EstadUTP2"),
                            guardedFactory([](const OpenContext& c) { return Form_EstadUTP2::Abre(c); }));
    ventanas.registerWindow(QStringLiteral("Form_Comparativo"),
                            guardedFactory([](const OpenContext& c) { return Form_Comparativo::Abre(c); }));
    // The level tests in the mode their menu item sets; the commitments, which the shell opens once it
    // has connected the previous year's database.
    ventanas.registerWindow(QStringLiteral("Form_Estpnivel"),
                            guardedFactory([](const OpenContext& c) { return Form_Estpnivel::Abre(c); }));
    ventanas.registerWindow(QStringLiteral("Form_Comprom_Apo"),
                            guardedFactory([](const OpenContext&) { return new Form_Comprom_Apo; }));
    ventanas.registerWindow(QStringLiteral("Form_Comprom_Docu"),
                            guardedFactory([](const OpenContext&) { return new Form_Comprom_Docu; }));
    ventanas.registerWindow(QStringLiteral("Form_InfoNotas"),
                            guardedFactory([](const OpenContext&) { return new Form_InfoNotas; }));
    ventanas.registerWindow(QStringLiteral("Form_promedios_cuartos_medios"),
                            guardedFactory([](const OpenContext&) { return new Form_promedios_cuartos_medios; }));
    ventanas.registerWindow(QStringLiteral("Form_Consolidado_Calificaciones"),
                            guardedFactory([](const OpenContext&) { return new Form_Consolidado_Calificaciones; }));
    // Its frames that no menu item reaches, under their captions.
    const std::pair<const char*, const char*> herramientas[] = {
        {"vacantes", "Proyección de Vacantes"},
        {"matnuevos", "Alumnos nuevos"},
        {"revision", "Datos para revisión Cuponeras"},
    };
    for (const auto& [modo, titulo] : herramientas)
        ventanas.registerToolWindow({QStringLiteral("Admisión y matrícula"), QString::fromUtf8(titulo),
                                     QStringLiteral("FormFechas"), QString::fromLatin1(modo)});
}

}  // namespace kalmeo::reports
