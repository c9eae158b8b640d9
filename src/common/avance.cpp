#include "common/avance.h"

#include <stdexcept>

namespace kalmeo::common {

qint64 PasoAvance(qint64, int, RedondeoPaso)
{
    throw std::logic_error("sin construir");
}

int UnidadesAvance(qint64, int, RedondeoPaso)
{
    throw std::logic_error("sin construir");
}

void Avance::suma(int) const
{
    throw std::logic_error("sin construir");
}

void Avance::etapa(int) const
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::common
