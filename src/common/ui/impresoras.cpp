#include "common/ui/impresoras.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/printing/drawing_surface.h"

namespace kalmeo::common {

using platform::Icon;

QString IPDeEquipo(const QString& nombre)
{
    const QString direccion = DireccionDeEquipo(nombre);
    if (direccion.isEmpty())
        platform::msgBox(QStringLiteral("Error"));
    return direccion;
}

// --- Form_cambiar_impresora_predeterminada ---------------------------------------------------------

bool EstablecePredeterminada(const QString& impresora)
{
    if (const auto falla = FijaImpresoraPredeterminada(impresora)) {
        platform::msgBox(QStringLiteral("error: ") + QString::number(falla->numero) + QStringLiteral("\r")
                         + QStringLiteral("Description: ") + falla->descripcion);
        return false;
    }
    platform::printer().setDeviceName(impresora);
    platform::msgBox(QStringLiteral("La impresora se cambió correctamente"), Icon::Information);
    return true;
}

QString textoPaginaPrueba()
{
    return QStringLiteral("Esta es una prueba de la impresora, para cambiar \r\n"
                          "la impresora prederterminada debe seleccionar \r\n"
                          "una impresora del listado, y a continuación hacer \r\n"
                          "doble click en el boton 'seleccionar la impresora  y establecer como predeterminada'\r\n");
}

bool imprimePaginaPrueba(const QString& texto)
{
    auto& impresora = platform::printer();
    try {
        impresora.print(texto);
        impresora.endDoc();
        return true;
    } catch (const platform::PrintError& e) {
        try {
            impresora.endDoc();
        } catch (const platform::PrintError&) {
            // The first failure is the one worth telling.
        }
        platform::msgBox(e.description(), Icon::Critical);
        return false;
    }
}

}  // namespace kalmeo::common
