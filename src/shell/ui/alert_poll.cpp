/*
 * Shows one information box asking the user to close and reopen the program, either directly or
 * only when hayVersionNueva answers true; nothing is kept between calls.
 */
#include "shell/ui/alert_poll.h"

#include "platform/ui/dialogs.h"

namespace kalmeo::shell {

void muestraAvisoVersion()
{
    platform::msgBox(QStringLiteral("Se encuentra disponible una nueva versión de Kalmeo.\r\n"
                                    "Por favor cierre Kalmeo y abralo nuevamente para actualizar esta versión."),
                     platform::Icon::Information, QStringLiteral("Hay una nueva actualización disponible"));
}

void VerificaActualizacion()
{
    if (hayVersionNueva())
        muestraAvisoVersion();
}

}  // namespace kalmeo::shell
