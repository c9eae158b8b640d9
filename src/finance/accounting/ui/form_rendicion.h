#pragma once
// Form_rendicion ("Form1"): two folio boxes and "Generar informe", which builds the rendition of the
// range (finance/accounting/rendicion.h) and shows its two reports, one after the other, through
// the window's own report control.

#include "finance/accounting/ui/rango_folios_ui.h"

namespace kalmeo::finance {

class Form_rendicion : public VentanaRangoFolios {
    Q_OBJECT
public:
    explicit Form_rendicion(QWidget* parent = nullptr);

    void Command1_Click();
};

}  // namespace kalmeo::finance
