// The cheque report window's printing: "Generar Reporte" and "Cuotas sin Cheque".

#include "finance/cheques/impresion_informe_cheques.h"
#include "finance/cheques/ui/form_informecheques.h"

#include <stdexcept>

namespace kalmeo::finance {

void Form_InformeCheques::cmd_GenerarReporte_Click()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::cmd_sincheque_Click()
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
