#pragma once
// Form_rendicion ("Form1"): two folio boxes and "Generar informe", which builds the rendition of the
// range (finance/accounting/rendicion.h) and shows its two reports, one after the other, through
// the window's own report control.

#include "finance/accounting/ui/rango_folios_ui.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QPushButton;

namespace kalmeo::finance {

class Form_rendicion : public QWidget {
    Q_OBJECT
public:
    explicit Form_rendicion(QWidget* parent = nullptr);

    CajasRangoFolios cajas;
    QPushButton* Command1;
    platform::report::ReportControl CrystalReport1;

    void Command1_Click();
};

}  // namespace kalmeo::finance
