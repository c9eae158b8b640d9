#include "finance/cheques/reducido_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

void crea_tabla_reducido(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void llenar_reducido(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void agrupa_tabla_flujo(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void agrupa_tabla_reducido(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void agrupa_tabla_informe(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void PreparaReducido(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
