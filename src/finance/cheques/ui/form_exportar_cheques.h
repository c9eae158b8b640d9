#pragma once
// Form_exportar_cheques, "Exportar cheques por fecha de ingreso": the cheques taken in between two
// days, of every user or of the Encargado's, listed in the grid ("Listar cheques"), copied into a
// workbook ("Exportar Excel") and printed by the intake report ("Reporte de Ingreso de Cheques"),
// which reads the work table this window's last listing left on the main connection. Command4, for
// administrators only, writes the factoring workbook of the same days.

#include "common/ui/marco_listado.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QComboBox;
class QDateEdit;

namespace kalmeo::finance {

// The list frame's Frame1, Frame2 with Label2, MSFlexGrid1, pgbar, Command2 and cmd_salir are
// common::MarcoListado's.
class Form_exportar_cheques : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_exportar_cheques(QWidget* parent = nullptr);

    QLabel *Label1, *Label3, *Label5;
    QDateEdit *DTP_inicio, *DTP_hasta;
    QComboBox* cb_encargado;
    QPushButton *Command1, *Command3, *Command4;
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
