#pragma once
// "Alumnos matriculados por fecha" (`Form_alumnos_patriculados_por_fecha`).

#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_alumnos_patriculados_por_fecha : public QWidget {
    Q_OBJECT
public:
    explicit Form_alumnos_patriculados_por_fecha(QWidget* parent = nullptr);

    void Command1_Click();
    // Into `ruta`, or a new file of the documents folder opened on the desktop.
    void Command2_Click(const QString& ruta = {});

    QDateEdit* dtp_desde;
    QDateEdit* dtp_hasta;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmd_salir;
    QLabel* lbl_proceso;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;
};

}  // namespace kalmeo::students
