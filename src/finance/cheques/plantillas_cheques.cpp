#include "finance/cheques/plantillas_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

QString FormulaPlantilla(const QString&, const QString&)
{
    throw std::logic_error("sin construir");
}

DatosEstablecimientoCheques LeeEstablecimientoCheques(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
