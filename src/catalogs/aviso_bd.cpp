/*
 * Turns a DbError into one message box and returns nothing, so what happens next is the caller's
 * decision.
 */
#include "catalogs/aviso_bd.h"

#include "platform/dialogs.h"

namespace kalmeo::catalogs {

void AvisaErrorBD(const platform::DbError& error, const QString& origen)
{
    platform::msgBox(error.message() + QStringLiteral("\r\n") + origen, platform::Icon::Critical,
                     QString::number(error.nativeCode()));
}

}  // namespace kalmeo::catalogs
