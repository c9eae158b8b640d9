#pragma once
// "Observación" of the enrolment register (`Form_observacion_registro`): a student of the working
// year found by name or RUN, his remarks on the year's class-list rows and, at the campuses that
// show it, the school site of his enrolment.

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::students {

class BusquedaAlumnoUi;

class Form_observacion_registro : public QWidget {
    Q_OBJECT
public:
    explicit Form_observacion_registro(QWidget* parent = nullptr);

    void Command1_Click();
    void btnOtroProfesor_Click();

    BusquedaAlumnoUi* busqueda;
    QPlainTextEdit* txt_observacion;
    QComboBox* cb_ubicacion;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* btnOtroProfesor;
    QPushButton* btn_Cancelar;

private:
    void cargaObservacion();
};

}  // namespace kalmeo::students
