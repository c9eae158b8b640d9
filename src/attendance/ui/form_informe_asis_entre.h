#pragma once
// Form_informe_asis_entre ("Informe Asistencia"): attendance between two dates, per student with
// its risk category and per course, in two workbooks (attendance/informes_anuales.h).

#include "attendance/informes_anuales.h"

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::attendance {

class Form_informe_asis_entre : public QWidget {
    Q_OBJECT
public:
    explicit Form_informe_asis_entre(QWidget* parent = nullptr);

    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QPushButton* cmd_generar;
    QPushButton* cmd_salir;
    QProgressBar* pgbar;
    QProgressBar* pgbar2;

    // Where the two workbooks go; empty: new files in the documents folder, then opened.
    RutasEntre rutas;

    void cmd_generar_Click();
};

}  // namespace kalmeo::attendance
