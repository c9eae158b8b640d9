#pragma once
// Form_libro_de_ventas ("Libro de ventas Kalmeo"): two dates and "Generar reporte", which first
// lists the cheque payments without their cheque and compares the receipts with the accounting
// system (a workbook each, only when there is something to show), then builds the sales book and
// shows it through the window's own report control (finance/accounting/libro_ventas.h).

#include "platform/ui/report/report_control.h"

#include <QStringList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::finance {

class Form_libro_de_ventas : public QWidget {
    Q_OBJECT
public:
    explicit Form_libro_de_ventas(QWidget* parent = nullptr);

    // Form_Load: both dates to today's.
    void Carga(const QDate& hoy);

    QLabel *Label1, *Label2;
    QDateEdit *dtp_inicio, *dtp_fin;
    QPushButton* Command1;
    QProgressBar* pgbar;
    platform::report::ReportControl CrystalReport1;
    QStringList librosAbiertos;  // the workbooks of the last click, for the tests

    void Command1_Click();
};

}  // namespace kalmeo::finance
