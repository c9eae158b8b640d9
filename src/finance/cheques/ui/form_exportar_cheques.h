#pragma once
// Form_exportar_cheques, "Exportar cheques por fecha de ingreso": the cheques taken in between two
// days, of every user or of the Encargado's, listed in the grid ("Listar cheques"), copied into a
// workbook ("Exportar Excel") and printed by the intake report ("Reporte de Ingreso de Cheques"),
// which reads the work table this window's last listing left on the main connection. Command4, for
// administrators only, writes the factoring workbook of the same days.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_exportar_cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_exportar_cheques(QWidget* parent = nullptr);

    QGroupBox *Frame1, *Frame2;
    QLabel *Label1, *Label2, *Label3, *Label5;
    QDateEdit *DTP_inicio, *DTP_hasta;
    QComboBox* cb_encargado;
    QPushButton *Command1, *Command2, *Command3, *Command4, *cmd_salir;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;
    platform::report::ReportControl c_r;

    void Command1_Click();
    // The workbooks go to `ruta` (a new file of the documents folder, then opened, when empty).
    void Command2_Click(const QString& ruta = {});
    void Command3_Click();
    void Command4_Click(const QString& ruta = {});

private:
    void Form_Load();
};

}  // namespace kalmeo::finance
