/*
 * Builds the shared payment window from a profile and overrides one button: the base class works
 * out the half payment, then six boxes are rewritten from the totals it leaves.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad.h"

#include <QGroupBox>
#include <QLineEdit>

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

void Form_Pagar_Mensualidad::Command1_Click()
{
    VentanaPago::Command1_Click();
    // isHidden() reads the frame's own flag, so the test holds even while the window itself is not
    // on screen.
    if (Frame_Emision->isHidden())
        return;  // nothing issued: the selection's own totals stand
    // Read after the base handler has run; taken earlier, the figures could be those from before
    // it.
    const TotalesCaja& t = totales();
    const std::pair<QLineEdit*, common::Pesos> cajas[] = {{Text3, t.aPagar}, {Text4, t.exencion}, {Text5, t.cuotas},
                                                          {Text6, t.abonos}, {Text8, t.becas},    {Text9, t.otras}};
    for (const auto& [caja, valor] : cajas)
        caja->setText(valor.texto());
}

}  // namespace kalmeo::finance
