#include "finance/cheques/flujo_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

std::optional<platform::MessageRequest> ValidaVerFlujo(VerFlujo, const SeleccionFlujo&)
{
    throw std::logic_error("sin construir");
}

bool FiltraSeleccionFlujo(const SeleccionFlujo&)
{
    throw std::logic_error("sin construir");
}

data::FiltroFlujo FiltroDeSeleccion(const SeleccionFlujo&)
{
    throw std::logic_error("sin construir");
}

void crea_tabla_flujo(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void llena_tabla_flujo(const SeleccionFlujo&, const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void filtra_tabla_flujo(const SeleccionFlujo&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void totaliza_tabla_flujo(const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void coloca_marca(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void BuscaFlujo(VerFlujo, const SeleccionFlujo&, const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

platform::RecordSet LeeGrillaFlujo(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

platform::MessageRequest FlujoSinResultados()
{
    throw std::logic_error("sin construir");
}

bool abre_protesto(const SeleccionFlujo&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
