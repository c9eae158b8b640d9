#pragma once
// Form_Pagar_Mensualidad_elec ("Pago de Mensualidades"): the payment window of the campuses that
// issue electronic receipts. "Emitir Boleta" proposes the folio over the accounting system's,
// "Imprimir Boleta" hands the sales document to the accounting system's connector, "Agregar al
// Libro" records the receipt once the accounting system holds it.

#include "finance/cashdesk/ui/ventana_pago.h"

namespace kalmeo::finance {

class Form_Pagar_Mensualidad_elec : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad_elec(QWidget* parent = nullptr);
};

}  // namespace kalmeo::finance
