#pragma once
// Form_informe_asistencia and Form_informe_atrasos, one window in two profiles: a year and a month
// (or "TODOS"), and "Exportar Excel", which writes each student's school days and percentage of the
// register (attendance/informes_anuales.h) to a workbook and opens it.

#include "attendance/informes_anuales.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace kalmeo::attendance {

class Form_informe_asistencia : public QWidget {
    Q_OBJECT
public:
    explicit Form_informe_asistencia(RegistroPorcentaje registro, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QComboBox* cb_agno;
    QComboBox* cb_mes;
    QPushButton* Command1;
    QProgressBar* pgBar;

    // Where the workbook goes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Command1_Click();

private:
    RegistroPorcentaje registro_;
};

}  // namespace kalmeo::attendance
