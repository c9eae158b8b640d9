#include "academic/ui/ventanas.h"

#include "academic/ui/form_consulta_notas.h"
#include "academic/ui/form_notas.h"
#include "common/ui/window_opener.h"

namespace kalmeo::academic {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Notas::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Consulta_Notas::Abre(); }));
}

}  // namespace kalmeo::academic
