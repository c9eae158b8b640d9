/*
 * Forwards the rows of a generation run to the bills list window, found by its name. IniciaCorrida
 * has to come first in a run: it looks the window up afresh, and when none is open destino_ stays
 * null until the first row opens one.
 */
#include "finance/bills/ui/hacia_letras_datos.h"

#include "common/ui/window_opener.h"

#include <stdexcept>

namespace kalmeo::finance {

namespace {

const QString kVentanaDatos = QStringLiteral("Form_Letras_Datos");

}  // namespace

void HaciaLetrasDatos::IniciaCorrida()
{
    destino_ = dynamic_cast<DestinoLetras*>(common::findWindow(kVentanaDatos));
    if (destino_)
        destino_->IniciaCorrida();
}

void HaciaLetrasDatos::Lista_Letra(const FilaLetra& nueva)
{
    abierto().Lista_Letra(nueva);
}

void HaciaLetrasDatos::Lista_LetraRep(const FilaLetra& guardada)
{
    abierto().Lista_LetraRep(guardada);
}

DestinoLetras& HaciaLetrasDatos::abierto()
{
    if (!destino_)
        destino_ = dynamic_cast<DestinoLetras*>(common::openWindow(kVentanaDatos));
    // Null here means that the window did not open or that it is not a DestinoLetras.
    if (!destino_)
        throw std::runtime_error("No se pudo abrir la lista de letras de cambio.");
    return *destino_;
}

}  // namespace kalmeo::finance
