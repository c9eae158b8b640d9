#include "finance/cashdesk/recibos_caja.h"

namespace kalmeo::finance {

QString CalculaMesesTol(const std::vector<FilaDetalleCaja>&, const SeleccionCaja&, int, const QString&, int agno)
{
    return QStringLiteral("_") + QString::number(agno);
}

QString MesesDocumentoTol(const QString& meses, const QString&, common::Pesos)
{
    return meses;
}

QStringList LineasDocumentoTol(const DocumentoVenta&, const std::array<ImporteProducto, 5>&)
{
    return {};
}

}  // namespace kalmeo::finance
