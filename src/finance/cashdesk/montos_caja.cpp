#include "finance/cashdesk/montos_caja.h"

namespace kalmeo::finance {

QString TextoOculto(qint64 valor)
{
    return QString::number(valor);
}

std::vector<int> NumerosOrdenTol(const std::vector<FilaDetalleCaja>& filas)
{
    return std::vector<int>(filas.size(), 0);
}

void OrdenaDetallesTol(std::vector<FilaDetalleCaja>&) {}

MontosOcultosTol CalculaMontosTol(const std::vector<FilaDetalleCaja>&, const SeleccionCaja&)
{
    return {};
}

MontosQuenal CalculaMontosQuenal(const std::vector<FilaDetalleCaja>&, const SeleccionCaja&)
{
    return {};
}

}  // namespace kalmeo::finance
