#include "reports/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "reports/ui/form_fechas.h"

namespace kalmeo::reports {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    // One window for every mode, each mode's frame in it.
    ventanas.registerWindow(QStringLiteral("FormFechas"),
                            guardedFactory([](const OpenContext& c) { return FormFechas::Abre(c); }));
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
