#include "finance/cashdesk/ui/form_pagar_mensualidad.h"

namespace kalmeo::finance {

Form_Pagar_Mensualidad::Form_Pagar_Mensualidad(QWidget* parent)
    : VentanaPago({.nombre = "Form_Pagar_Mensualidad",
                   .variante = VarianteCaja::Base,
                   .descuentos = true,
                   .totalesBecas = false,
                   .textoCommand1 = "Abono 50%",
                   .dosColumnas = true,
                   .totalesConSigno = true,
                   .diezCheques = kDiezChequesImpresa},
                  parent)
{
    setObjectName(QStringLiteral("Form_Pagar_Mensualidad"));
    usaNombresImpresos();
    usaOpcionesFormaPago();
}

}  // namespace kalmeo::finance
