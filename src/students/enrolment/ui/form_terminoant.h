#pragma once
// "Término anticipado de Año Escolar" (`Form_terminoant`): a student of the year of the server's
// date found by name or RUN, his course, guardian and state in the working year, and the early end
// of his school year recorded on his open class-list row or cancelled.

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class BusquedaAlumnoUi;

class Form_terminoant : public QWidget {
    Q_OBJECT
public:
    explicit Form_terminoant(QWidget* parent = nullptr);

    void CargaDatosAlumno();
    void cmb_aceptar_Click();
    void cmb_cancelar_Click();
    void cmb_cambia_Click();

    BusquedaAlumnoUi* busqueda;
    QPushButton* cmb_cambia;
    QLineEdit* txt_nivel_alu;
    QLineEdit* txt_letra_alu;
    QLineEdit* txt_mod_alu;
    QLineEdit* txt_apo_alu;
    QLineEdit* txt_estado_alu;
    QDateEdit* cb_fecha;
    QLineEdit* txt_motivo;
    QPushButton* cmb_aceptar;
    QPushButton* cmb_cancelar;
    QPushButton* cmb_calir;
};

}  // namespace kalmeo::students
