/*
 * Turns failures into critical message boxes and finds the name a window goes by in them.
 * AvisaExcepcion picks text and number from the exception's real type and goes through AvisaError
 * to avisoCritico; AtrapaEnVentana runs an action and reports what it throws under the window's
 * name. Both take a database error's kind from platform::kindOf.
 */
#include "common/ui/avisos.h"

#include "common/rut.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QGroupBox>
#include <QWidget>

namespace kalmeo::common {

namespace {
void avisoCritico(const QString& texto, const QString& titulo, platform::MessageKind tipo)
{
    platform::MessageRequest m;
    m.text = texto;
    m.title = titulo;
    m.icon = platform::Icon::Critical;
    m.kind = tipo;
    platform::dialogs().message(m);
}
}  // namespace

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero, platform::MessageKind tipo)
{
    // The number becomes the box's title; the origin goes on a second line under the description.
    avisoCritico(descripcion + QStringLiteral("\r\n") + origen, numero, tipo);
}

void AvisaErrorBD(const platform::DbError& error, const QString& origen)
{
    AvisaError(error.message(), origen, QString::number(error.nativeCode()), platform::kindOf(error));
}

void AvisaExcepcion(const std::exception& error, const QString& origen)
{
    // The order runs from known types to the fallback, which has no number to show, so its title
    // is "Error" and its kind Internal.
    if (const auto* db = dynamic_cast<const platform::DbError*>(&error))
        AvisaErrorBD(*db, origen);
    else if (const auto* conversion = dynamic_cast<const platform::ConversionError*>(&error))
        AvisaError(conversion->description(), origen, QString::number(conversion->number()));
    else if (const auto* archivo = dynamic_cast<const platform::FileError*>(&error))
        AvisaError(archivo->description() + QStringLiteral("\r\n") + archivo->path(), origen, QStringLiteral("75"));
    else
        AvisaError(QString::fromLocal8Bit(error.what()), origen, QStringLiteral("Error"), platform::MessageKind::Internal);
}

QString DigitoVerificador(const QString& cuerpo, bool avisar)
{
    // The notice does not end the call: an empty cuerpo still goes on to the one-argument
    // overload, whose result is returned.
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
        // DbError has to be caught ahead of std::exception, or its native code and kind would be
        // lost to the general handler.
        avisoCritico(e.message() + QStringLiteral("\r\n") + NombreVentana(ventana), QString::number(e.nativeCode()),
                     platform::kindOf(e));
    } catch (const std::exception& e) {
        avisoCritico(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + NombreVentana(ventana),
                     QStringLiteral("Error"), platform::MessageKind::Internal);
    }
}

QString NombreVentana(const QWidget* ventana)
{
    if (!ventana)
        return {};
    if (const QString titulo = ventana->windowTitle().trimmed(); !titulo.isEmpty())
        return titulo;
    // isHidden() is true only for a frame hidden explicitly, so a titled frame counts even while
    // its window has not been shown yet.
    for (const QGroupBox* marco : ventana->findChildren<QGroupBox*>())
        if (!marco->isHidden() && !marco->title().trimmed().isEmpty())
            return marco->title().trimmed();
    if (const QString nombre = ventana->accessibleName().trimmed(); !nombre.isEmpty())
        return nombre;
    // Last resort, and possibly empty too, when the window has no title, titled frame or
    // accessible name.
    return ventana->objectName();
}

}  // namespace kalmeo::common
