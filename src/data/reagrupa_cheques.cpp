#include "data/reagrupa_cheques.h"

#include <stdexcept>

namespace kalmeo::data {

const PerfilReagrupa& PerfilLlenarReducido()
{
    throw std::logic_error("sin construir");
}

const PerfilReagrupa& PerfilAgrupaTablaFlujo()
{
    throw std::logic_error("sin construir");
}

const PerfilReagrupa& PerfilAgrupaTablaReducido()
{
    throw std::logic_error("sin construir");
}

const PerfilReagrupa& PerfilAgrupaTablaInforme()
{
    throw std::logic_error("sin construir");
}

qint64 Reagrupa(const PerfilReagrupa&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::data
