#pragma once
// "Rendición Excel": the money rendition of a range of printed receipt folios
// (finance/accounting/rendicion_excel.h), one grid line per payment movement with its payment form
// and cheque, and the grid as a workbook with the totals of the listed lines beneath it ("Exportar
// Excel"). Nothing is written but this connection's work tables.

#include "common/ui/marco_listado.h"
#include "finance/accounting/rendicion_excel.h"

#include <QWidget>

class QLineEdit;

namespace kalmeo::finance {

class Form_rendicion_excel : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_rendicion_excel(QWidget* parent = nullptr);

    QGroupBox* Frame3;
    QLineEdit* txt_folio_inicial;
    QLineEdit* txt_folio_final;
    QPushButton* Command1;
    QLabel* Label1;

    void Command1_Click();
    void Command2_Click();

private:
    // The totals of the lines the grid shows, written under them by the export.
    TotalesRendicionExcel totales_;
};

}  // namespace kalmeo::finance
