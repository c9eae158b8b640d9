#pragma once
// Form_Pagar_Mensualidad ("Pago de Mensualidades"): the payment window of the campuses that print
// their receipts on pre-printed forms on the dot-matrix printer, with the discount breakdown and
// "Abono 50%".

#include "finance/cashdesk/ui/ventana_pago.h"

namespace kalmeo::finance {

class Form_Pagar_Mensualidad : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad(QWidget* parent = nullptr);

    // "Abono 50%": the half to pay, and the boxes written in plain digits, without the blank the
    // totals carry, as the receipt then prints them.
    void Command1_Click() override;
};

}  // namespace kalmeo::finance
