#pragma once
// "Informes de Matriculas" (`Form_Informes_mat_prox_agno`): the enrolment report of a year, group
// and state on the main window's report control, and the continuing students' workbook.

#include "students/enrolment/informe_matriculas.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::students {

class Form_Informes_mat_prox_agno : public QWidget {
    Q_OBJECT
public:
    explicit Form_Informes_mat_prox_agno(QWidget* parent = nullptr);

    void Command2_Click();
    // Into `ruta`, or a new file of the documents folder opened on the desktop.
    void cmd_exportar_excel_Click(const QString& ruta = {});
    void OcultaFiltroMonto();
    void MuestraFiltroMonto();

    QComboBox* Cmb_Agno;
    QComboBox* Cmb_who;
    QComboBox* Cmb_Matr;
    QComboBox* Cmb_Reserva;
    QLabel* lbl_monto;
    QLabel* lbl_mayor;
    QLineEdit* txt_monto;
    QProgressBar* pgBar;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* cmd_exportar_excel;
    // Tests: the server's month where the campus reads it.
    std::optional<int> mesServidor;
    QString ultimaPlanilla;

private:
    void eligeGrupo();
    int primerAgno_ = 2011;
};

}  // namespace kalmeo::students
