#include "finance/bills/procesa_antiguos.h"

namespace kalmeo::finance {

ResultadoCorridaMasiva ProcesaAntiguos(const SeleccionMasiva&, int, qint64&, const QDate&, int, CorridaLetras&,
                                       DestinoLetras&, platform::Connection&, const std::function<void(int)>&)
{
    return {};
}

}  // namespace kalmeo::finance
