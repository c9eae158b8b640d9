/*
 * Shows caught failures in a critical message box; the database variant takes text and native code
 * from the error and passes them to the general one.
 */
#include "common/avisos.h"

#include "platform/dialogs.h"

namespace kalmeo::common {

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero)
{
    platform::msgBox(descripcion + QStringLiteral("\r\n") + origen, platform::Icon::Critical, numero);
}

void AvisaErrorBD(const platform::DbError& error, const QString& origen)
{
    AvisaError(error.message(), origen, QString::number(error.nativeCode()));
}

}  // namespace kalmeo::common
