#include "finance/cashdesk/recibos_caja.h"

namespace kalmeo::finance {

QString CalculaMesesQuenal(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, int mesCuotaCero,
                           const QString& codColegio)
{
    return CalculaMeses(filas, seleccion, mesCuotaCero, codColegio);
}

QStringList LineasComas(const DocumentoVenta&, const std::array<ImporteProducto, 5>&)
{
    return {};
}

}  // namespace kalmeo::finance
