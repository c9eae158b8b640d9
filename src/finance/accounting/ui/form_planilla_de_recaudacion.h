#pragma once
// Form_planilla_de_recaudacion ("Planilla de recaudación"): two folio boxes and "Generar reporte",
// which builds the collection sheet of the range (finance/accounting/planilla_recaudacion.h) and
// shows it through the window's own report control.

#include "finance/accounting/ui/rango_folios_ui.h"

namespace kalmeo::finance {

class Form_planilla_de_recaudacion : public VentanaRangoFolios {
    Q_OBJECT
public:
    explicit Form_planilla_de_recaudacion(QWidget* parent = nullptr);

    void Command1_Click();
};

}  // namespace kalmeo::finance
