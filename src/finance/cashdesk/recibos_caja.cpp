/*
 * Splits a receipt's selected fee rows among five products by exact, case-sensitive concept code;
 * a code that matches none falls to the last.
 */
#include "finance/cashdesk/recibos_caja.h"

namespace kalmeo::finance {

std::array<ImporteProducto, 5> ImportesProductos(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s)
{
    std::array<ImporteProducto, 5> r{};
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        const FilaDetalleCaja& f = filas[i];
        const QString& c = f.concepto;  // as the hidden values read it
        size_t producto = 4;
        if (c == QLatin1String("inco"))
            producto = 0;
        else if (c == QLatin1String("ct00"))
            producto = 1;
        else if (c == QLatin1String("esco"))
            producto = 2;
        else if (c.startsWith(QLatin1String("aca")))
            producto = 3;
        ImporteProducto& p = r[producto];
        // A row with cuota 100000 and aPagar 80000 adds 100000 to the amount and 20000 to the
        // discount, still netting 80000; other products would add just the 80000.
        if (producto == 1 || producto == 2) {
            p.monto += f.cuota;
            p.descuento += f.cuota - f.aPagar;
        } else {
            p.monto += f.aPagar;
        }
    }
    return r;
}

}  // namespace kalmeo::finance
