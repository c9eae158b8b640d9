#pragma once
// Form_Pagar_Mensualidad_tol ("Pago de Mensualidades"): the payment window of campus QRA001, whose fees may be fixed in UF: a UF frame, academy fees and collection charges, the accounting system's folio and the electronic receipt.

#include "finance/cashdesk/ui/ventana_pago.h"

namespace kalmeo::finance {

class Form_Pagar_Mensualidad_tol : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad_tol(QWidget* parent = nullptr);

    void Command2_Click() override;
    void Command3_Click() override;
    void Command4_Click() override;
};

}  // namespace kalmeo::finance
