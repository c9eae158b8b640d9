#include "finance/cheques/impresion_informe_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

platform::MessageRequest InformeSinDatosReporte()
{
    throw std::logic_error("sin construir");
}

platform::MessageRequest SinCuotasSinCheque()
{
    throw std::logic_error("sin construir");
}

std::optional<EleccionPlantilla> EligeInformeCheques(const SeleccionInforme&, const DatosEstablecimientoCheques&)
{
    throw std::logic_error("sin construir");
}

std::optional<EleccionPlantilla> EligeInformeSinCheque(const SeleccionInforme&)
{
    throw std::logic_error("sin construir");
}

void crea_tabla_sin_cheques(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

bool llenar_sin_cheque(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
