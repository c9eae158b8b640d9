#include "finance/cheques/informe_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

std::optional<platform::MessageRequest> ValidaVerInforme(const SeleccionInforme&)
{
    throw std::logic_error("sin construir");
}

std::optional<QString> EstadoDeTipoCheque(TipoCheque)
{
    throw std::logic_error("sin construir");
}

void crea_tabla_informe(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void llena_tabla_informe(const SeleccionInforme&, const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void filtra_tabla_informe(const SeleccionInforme&, const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void BuscaInforme(const SeleccionInforme&, const common::Avance&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

platform::RecordSet LeeGrillaInforme(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

platform::MessageRequest InformeSinResultados()
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
