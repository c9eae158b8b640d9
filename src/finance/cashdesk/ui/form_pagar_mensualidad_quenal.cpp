#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"

namespace kalmeo::finance {

Form_Pagar_Mensualidad_quenal::Form_Pagar_Mensualidad_quenal(QWidget* parent) : VentanaPago({"Form_Pagar_Mensualidad_quenal", VarianteCaja::Quenal}, parent) {}

// The receipt's steps of this window come with its receipt issue.
void Form_Pagar_Mensualidad_quenal::Command2_Click() {}
void Form_Pagar_Mensualidad_quenal::Command3_Click() {}
void Form_Pagar_Mensualidad_quenal::Command4_Click() {}

}  // namespace kalmeo::finance
