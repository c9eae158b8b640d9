#include "common/ui/avisos.h"

#include "common/rut.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QWidget>

namespace kalmeo::common {

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero)
{
    platform::msgBox(descripcion + QStringLiteral("\r\n") + origen, platform::Icon::Critical, numero);
}

void AvisaErrorBD(const platform::DbError& error, const QString& origen)
{
    AvisaError(error.message(), origen, QString::number(error.nativeCode()));
}

void AvisaExcepcion(const std::exception& error, const QString& origen)
{
    if (const auto* db = dynamic_cast<const platform::DbError*>(&error))
        AvisaErrorBD(*db, origen);
    else if (const auto* conversion = dynamic_cast<const platform::ConversionError*>(&error))
        AvisaError(conversion->description(), origen, QString::number(conversion->number()));
    else if (const auto* archivo = dynamic_cast<const platform::FileError*>(&error))
        AvisaError(archivo->description() + QStringLiteral("\r\n") + archivo->path(), origen, QStringLiteral("75"));
    else
        AvisaError(QString::fromLocal8Bit(error.what()), origen, QStringLiteral("Error"));
}

QString DigitoVerificador(const QString& cuerpo, bool avisar)
{
    if (cuerpo.isEmpty() && avisar)
        platform::msgBox(QStringLiteral("El RUT ingresado no es válido."), platform::Icon::None,
                         QStringLiteral("Atención"));
    return DigitoVerificador(cuerpo);
}

void AtrapaEnVentana(QWidget* ventana, const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message() + QStringLiteral("\r\n") + ventana->windowTitle(), platform::Icon::Critical,
                         QString::number(e.nativeCode()));
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + ventana->windowTitle(),
                         platform::Icon::Critical, QStringLiteral("Error"));
    }
}

}  // namespace kalmeo::common
