#include "common/ui/avisos.h"

#include "common/rut.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::common {

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero)
{
    platform::msgBox(descripcion + QStringLiteral("\r\n") + origen, platform::Icon::Critical, numero);
}

void AvisaErrorBD(const platform::DbError& error, const QString& origen)
{
    AvisaError(error.message(), origen, QString::number(error.nativeCode()));
}

QString DigitoVerificador(const QString& cuerpo, bool avisar)
{
    if (cuerpo.isEmpty() && avisar)
        platform::msgBox(QStringLiteral("El RUT ingresado no es válido."), platform::Icon::None,
                         QStringLiteral("Atención"));
    return DigitoVerificador(cuerpo);
}

}  // namespace kalmeo::common
