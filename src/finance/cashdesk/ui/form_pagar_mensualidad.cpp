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
    usaOpcionesFormaPago({QStringLiteral("Contado"), QStringLiteral("Cheque(s)"), QStringLiteral("P.A.T."),
                          QStringLiteral("T. Credito"), QStringLiteral("T. Debito")});
}

// "Emitir Boleta", "Imprimir Boleta" and "Agregar al Libro" of this window do nothing yet.
void Form_Pagar_Mensualidad::Command2_Click() {}
void Form_Pagar_Mensualidad::Command3_Click() {}
void Form_Pagar_Mensualidad::Command4_Click() {}

}  // namespace kalmeo::finance
