/*
 * Thin entry points that each pick one regroup profile for data::Reagrupa on the caller's
 * connection, and one sequence that rebuilds the reduced table and then regroups it.
 */
#include "finance/cheques/reducido_cheques.h"

#include "data/flujo_cheques.h"
#include "data/reagrupa_cheques.h"

namespace kalmeo::finance {

void crea_tabla_reducido(platform::Connection& cn)
{
    data::CreaReducidoTemp(cn);
}

void llenar_reducido(platform::Connection& cn)
{
    data::Reagrupa(data::PerfilLlenarReducido(), cn);
}

void agrupa_tabla_flujo(platform::Connection& cn)
{
    data::Reagrupa(data::PerfilAgrupaTablaFlujo(), cn);
}

void agrupa_tabla_reducido(platform::Connection& cn)
{
    data::Reagrupa(data::PerfilAgrupaTablaReducido(), cn);
}

void agrupa_tabla_informe(platform::Connection& cn)
{
    data::Reagrupa(data::PerfilAgrupaTablaInforme(), cn);
}

void PreparaReducido(platform::Connection& cn)
{
    data::CreaReducidoTemp(cn);
    // The regroup comes last because it works on the rows this copy brings in.
    data::CopiaFlujoAReducidoTemp(cn);
    agrupa_tabla_reducido(cn);
}

}  // namespace kalmeo::finance
