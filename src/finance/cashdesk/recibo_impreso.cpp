#include "finance/cashdesk/recibos_caja.h"

namespace kalmeo::finance {

QByteArray BytesBoletaImpresa(const CamposBoleta&, const TotalesCaja&)
{
    return {};
}

void ImprimeBoletaEnPuerto(const QByteArray&) {}

}  // namespace kalmeo::finance
