#include "reports/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "reports/ui/form_fechas.h"

namespace kalmeo::reports {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    // One window for every mode: the report-card frame for "notas", the placeholder otherwise.
    ventanas.registerWindow(QStringLiteral("FormFechas"),
                            guardedFactory([](const OpenContext& c) { return FormFechas::Abre(c); }));
    // Its vacancy frame, which no menu item reaches, for the vacancy projection.
    ventanas.registerToolWindow({QStringLiteral("Admisión y matrícula"), QStringLiteral("Proyección de Vacantes"),
                                 QStringLiteral("FormFechas"), QStringLiteral("vacantes")});
}

}  // namespace kalmeo::reports
