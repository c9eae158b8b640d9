#include "finance/cheques/informes_flujo.h"

#include <stdexcept>

namespace kalmeo::finance {

platform::MessageRequest FlujoSinDatosInforme()
{
    throw std::logic_error("sin construir");
}

std::optional<EleccionPlantilla> EligeInformeGeneralFlujo(const PedidoInformeFlujo&)
{
    throw std::logic_error("sin construir");
}

EleccionPlantilla EligeInformeReducido(const PedidoInformeFlujo&)
{
    throw std::logic_error("sin construir");
}

EleccionPlantilla EligeInformeFactoring(const PedidoInformeFlujo&, bool)
{
    throw std::logic_error("sin construir");
}

void ArmaListadoFactoring(const QDate&, const QDate&, bool, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
