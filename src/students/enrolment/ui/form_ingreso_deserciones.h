#pragma once
// "Ingreso Deserciones" (`Form_ingreso_deserciones`): last year's students of a course who are in
// no course of the chosen year, the reason of each as recorded, a new reason, an annotation beside
// it, and the list as a workbook.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::students {

class Form_ingreso_deserciones : public QWidget {
    Q_OBJECT
public:
    explicit Form_ingreso_deserciones(QWidget* parent = nullptr);

    void Command1_Click();
    void Nueva();
    void cmd_grabar_Click();
    void cmdPlanEst_Click();
    void Command2_Click();

    common::SelectorCursoUi* cascada;
    QPushButton* Command1;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* cmdEdSectores;
    QPushButton* Command2;
    QProgressBar* pgBar;
    QPushButton* cmd_salir;
    QGroupBox* Frame_agregar;
    QLineEdit* txt_rut;
    QLineEdit* txt_nombre;
    QLineEdit* txt_curso;
    QPlainTextEdit* txt_motivo;
    QPushButton* cmd_grabar;
    QPushButton* cmd_cerrar;
    QComboBox* cb_observacion;
    QPlainTextEdit* txt_observacion;
    QPushButton* cmdPlanEst_0;
    QPushButton* cmdPlanEst_1;

private:
    bool listado_ = false;  // the grid holds a list
};

}  // namespace kalmeo::students
