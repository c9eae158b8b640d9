#include "finance/cashdesk/cambio_folio_boleta.h"

namespace kalmeo::finance {

std::optional<qint64> LeeFolioTecleado(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 2147483647LL)
        return std::nullopt;
    return n;
}

ResultadoCambioFolio CambiaFolioBoleta(const PedidoCambioFolio&, platform::Connection&)
{
    return {};
}

}  // namespace kalmeo::finance
