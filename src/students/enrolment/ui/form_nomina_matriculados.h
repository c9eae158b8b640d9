#pragma once
// "Nomina Alumnos Matriculados" (`Form_nomina_matriculados`): the roll of a year's enrolled
// students by fee detail, listed in a grid and handed to the spreadsheet.

#include <QWidget>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_nomina_matriculados : public QWidget {
    Q_OBJECT
public:
    explicit Form_nomina_matriculados(QWidget* parent = nullptr);

    void Listar_Click();
    // Into `ruta`, or a new file of the documents folder opened on the desktop.
    void Exportar_Click(const QString& ruta = {});

    QComboBox* cb_agno;
    QPushButton* cmd_listar;
    QPushButton* cmd_exportar;
    QPushButton* cmd_salir;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;
    QString ultimaPlanilla;
};

}  // namespace kalmeo::students
