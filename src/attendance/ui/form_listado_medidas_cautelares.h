#pragma once
// Form_listado_medidas_cautelares: every precautionary measure with its student's course of the
// listing's year ("Todos"), or one student's measures ("Por Alumno"); read only, with the export.

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class BusquedaAlumnoMedidas;

class Form_listado_medidas_cautelares : public QWidget {
    Q_OBJECT
public:
    explicit Form_listado_medidas_cautelares(QWidget* parent = nullptr);

    QRadioButton* opt_todos;
    QRadioButton* opt_alumno;
    QGroupBox* Frame_todos;
    QPushButton* Command1;
    BusquedaAlumnoMedidas* Frame_alumno;
    platform::FlexGrid* MSFlexGrid1;
    QLabel* lbl_proceso;
    QPushButton* Command2;
    QPushButton* cmd_salir;
    QProgressBar* pgbar;

    void Command1_Click();
    void btn_Ver_Click();
    void exporta(const QString& ruta = {});
};

}  // namespace kalmeo::attendance
