#include "data/sin_cheques.h"

#include <stdexcept>

namespace kalmeo::data {

void CreaAluSinChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 LlenaAluSinChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::data
