/*
 * Gives the base payment window its name and the electronic variant, leaving the other profile
 * fields at their defaults.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"

namespace kalmeo::finance {

Form_Pagar_Mensualidad_elec::Form_Pagar_Mensualidad_elec(QWidget* parent)
    : VentanaPago({"Form_Pagar_Mensualidad_elec", VarianteCaja::Electronica}, parent)
{
    setObjectName(QStringLiteral("Form_Pagar_Mensualidad_elec"));
}

}  // namespace kalmeo::finance
