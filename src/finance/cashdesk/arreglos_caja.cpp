#include "finance/cashdesk/arreglos_caja.h"

#include "data/mensualidades.h"

namespace kalmeo::finance {

ResultadoArreglos ArreglaLibroAlAbrir(VarianteCaja variante, const AjustesCaja& ajustes, platform::Connection& cn,
                                      const GanchoArreglo&)
{
    ResultadoArreglos r;
    if (variante == VarianteCaja::Electronica)
        r.sentencias = data::ArreglaLibroCaja(ajustes.annoArregloEstados, ajustes.annoArregloExenciones, cn).sentencias;
    return r;
}

}  // namespace kalmeo::finance
