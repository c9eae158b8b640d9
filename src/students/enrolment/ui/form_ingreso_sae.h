#pragma once
// "Mantención SAE" (`Form_IngresoSae`): the list of students the admission system blocks from
// enrolment, with its entry boxes.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_IngresoSae : public QWidget {
    Q_OBJECT
public:
    explicit Form_IngresoSae(QWidget* parent = nullptr);

    void CargaListadoSae();
    void TxtRutAlumno_Change();
    void Grabar_Click();
    void Eliminar_Click();
    void Limpia();

    QLineEdit* TxtRutAlumno;
    QLineEdit* cl_nombre;
    QLineEdit* TxtCurso;
    QLineEdit* TxtAgno;  // "TxtAño"
    QPushButton* btn_nuevo;
    QPushButton* btn_grabar;
    QPushButton* btn_eliminar;
    QPushButton* btn_limpiar;
    QPushButton* btn_salir;
    platform::FlexGrid* grid_talleres;

private:
    bool reescribiendo_ = false;
};

}  // namespace kalmeo::students
