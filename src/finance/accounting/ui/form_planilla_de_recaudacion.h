#pragma once
// Form_planilla_de_recaudacion ("Planilla de recaudación"): two folio boxes and "Generar reporte",
// which builds the collection sheet of the range (finance/accounting/planilla_recaudacion.h) and
// shows it through the window's own report control.

#include "finance/accounting/ui/rango_folios_ui.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QPushButton;

namespace kalmeo::finance {

class Form_planilla_de_recaudacion : public QWidget {
    Q_OBJECT
public:
    explicit Form_planilla_de_recaudacion(QWidget* parent = nullptr);

    CajasRangoFolios cajas;
    QPushButton* Command1;
    platform::report::ReportControl CrystalReport1;

    void Command1_Click();
};

}  // namespace kalmeo::finance
