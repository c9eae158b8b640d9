#include "support/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "support/ui/form_consultaapoderados.h"
#include "support/ui/form_consultagral.h"
#include "support/ui/form_consultamadrepadre.h"

namespace kalmeo::support {

void registraVentanas(common::WindowOpener& ventanas)
{
    using common::guardedFactory;
    using common::OpenContext;
    // The enquiry windows: "Consultas" > "Alumnos", "Apoderado" and "Madre - Padre", and each other's
    // entries with a chosen person.
    ventanas.registerWindow(QStringLiteral("Form_ConsultaGral"),
                            guardedFactory([](const OpenContext&) { return new Form_ConsultaGral; }));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaApoderados"),
                            guardedFactory([](const OpenContext&) { return new Form_ConsultaApoderados; }));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaMadrePadre"),
                            guardedFactory([](const OpenContext&) { return new Form_ConsultaMadrePadre; }));
}

}  // namespace kalmeo::support
