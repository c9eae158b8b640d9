#include "data/flujo_cheques.h"

#include <stdexcept>

namespace kalmeo::data {

void CreaFlujoChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 LlenaFlujoChequesTemp(const QDate&, const QDate&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 FiltraFlujoChequesTemp(const FiltroFlujo&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

GruposFlujo TotalizaFlujoChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void MarcaFlujoChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void ArmaFlujoChequesTemp(const FiltroFlujo&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void CreaReducidoTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 CopiaFlujoAReducidoTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::data
