#pragma once
// Form_Ingresos_Consulta ("Ingresos"): a period of receipt dates; "Consultar" shows what the
// approved receipts took in by year and month, "Imprimir" the same period through the window's own
// report control (template "ingresos"), "Salir" closes. Both pickers start at today.

#include "platform/database.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Ingresos_Consulta : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ingresos_Consulta(const QDate& hoy, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QDateEdit* dtp_inicio = nullptr;
    QDateEdit* dtp_termino = nullptr;
    QGroupBox* Frame2 = nullptr;
    platform::FlexGrid* grid = nullptr;
    QPushButton* cmd_consultar = nullptr;
    QPushButton* cmd_imprimir = nullptr;
    QPushButton* cmd_salir = nullptr;
    platform::report::ReportControl cr_ingresos;

    void cmd_consultar_Click();
    void cmd_imprimir_Click();

    // Fills the grid from a result with at least one row: a numbered row per record under the
    // column names in capitals, "Null" for a null value, each column as wide as its widest text.
    void CargaGrilla(const platform::RecordSet& rs, platform::FlexGrid& grilla);
};

}  // namespace kalmeo::finance
