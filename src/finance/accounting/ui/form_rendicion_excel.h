#pragma once
// "Rendición Excel": the money rendition of a range of printed receipt folios
// (finance/accounting/rendicion_excel.h), one grid line per payment movement with its payment form
// and cheque, and the grid as a workbook with the totals of the listed lines beneath it ("Exportar
// Excel"). Nothing is written but this connection's work tables.

#include "finance/accounting/rendicion_excel.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_rendicion_excel : public QWidget {
    Q_OBJECT
public:
    explicit Form_rendicion_excel(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QGroupBox* Frame3;
    QLineEdit* txt_folio_inicial;
    QLineEdit* txt_folio_final;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QLabel* Label2;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Command2;
    QPushButton* cmd_salir;
    QProgressBar* pgbar;
    QLabel* Label1;

    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Command1_Click();
    void Command2_Click();

private:
    // The totals of the lines the grid shows, written under them by the export.
    TotalesRendicionExcel totales_;
};

}  // namespace kalmeo::finance
