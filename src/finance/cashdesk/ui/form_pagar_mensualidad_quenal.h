#pragma once
// Form_Pagar_Mensualidad_quenal ("Pago de Mensualidades"): the payment window of campus QRK001, which issues its receipts electronically through the accounting system, with hidden per-concept totals and "Salir".

#include "finance/cashdesk/ui/ventana_pago.h"

namespace kalmeo::finance {

class Form_Pagar_Mensualidad_quenal : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad_quenal(QWidget* parent = nullptr);

    void Command2_Click() override;
    void Command3_Click() override;
    void Command4_Click() override;
};

}  // namespace kalmeo::finance
