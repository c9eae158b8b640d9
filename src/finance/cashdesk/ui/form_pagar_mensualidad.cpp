#include "finance/cashdesk/ui/form_pagar_mensualidad.h"

namespace kalmeo::finance {

Form_Pagar_Mensualidad::Form_Pagar_Mensualidad(QWidget* parent) : VentanaPago({"Form_Pagar_Mensualidad", VarianteCaja::Base}, parent) {}

// The receipt's steps of this window come with its receipt issue.
void Form_Pagar_Mensualidad::Command2_Click() {}
void Form_Pagar_Mensualidad::Command3_Click() {}
void Form_Pagar_Mensualidad::Command4_Click() {}

}  // namespace kalmeo::finance
