#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

namespace kalmeo::finance {

Form_Pagar_Mensualidad_tol::Form_Pagar_Mensualidad_tol(QWidget* parent) : VentanaPago({"Form_Pagar_Mensualidad_tol", VarianteCaja::Tol}, parent) {}

// The receipt's steps of this window come with its receipt issue.
void Form_Pagar_Mensualidad_tol::Command2_Click() {}
void Form_Pagar_Mensualidad_tol::Command3_Click() {}
void Form_Pagar_Mensualidad_tol::Command4_Click() {}

}  // namespace kalmeo::finance
