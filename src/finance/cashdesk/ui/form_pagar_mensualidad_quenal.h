#pragma once
// Form_Pagar_Mensualidad_quenal ("Pago de Mensualidades"): the payment window of campus QRK001,
// which issues its receipts electronically through the accounting system, with hidden per-concept
// totals and "Salir".

#include "finance/cashdesk/montos_caja.h"
#include "finance/cashdesk/ui/ventana_pago.h"

namespace kalmeo::finance {

class Form_Pagar_Mensualidad_quenal : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad_quenal(QWidget* parent = nullptr);

    QString textoMeses() override;

    // The selection's per-concept figures the electronic receipt reads: hidden boxes with the text
    // it copies, and the values they were written from.
    QLineEdit* incor;
    QLineEdit* matric;
    QLineEdit* escol;
    QLineEdit* c_co;
    QLineEdit* t_cu;
    const MontosQuenal& montos() const { return montos_; }

protected:
    void muestraOcultos() override;

private:
    MontosQuenal montos_;
};

}  // namespace kalmeo::finance
