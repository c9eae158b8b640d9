#pragma once
// "Generar Contrato": the next-year contract of one returning guardian, by his RUT.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_contrato_antiguos : public QWidget {
    Q_OBJECT
public:
    explicit Form_contrato_antiguos(QWidget* parent = nullptr);

    void Command1_Click();
    platform::report::ReportControl& informe() { return cr_circular; }

private:
    QLineEdit* txt_rut;
    QPushButton* Command1;
    QPushButton* Command2;
    platform::report::ReportControl cr_circular;
};

}  // namespace kalmeo::finance
