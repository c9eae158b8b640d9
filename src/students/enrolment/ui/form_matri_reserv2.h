/*
 * Declares a form that gathers payment-type rows from a grid. Its state is one vector of those
 * rows and one flag, which starts false.
 */
#pragma once
// "Tipos de pago alumnos nuevos" (`Form_MatriReserv2`) with its control report `MatFinal2`.

#include "students/enrolment/tipos_pago_nuevos.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_MatriReserv2 : public QWidget {
    Q_OBJECT
public:
    explicit Form_MatriReserv2(QWidget* parent = nullptr);
    ~Form_MatriReserv2() override;
    void IniciaGrilla();
    void CargaAlumnos();
    // Connecting a button's clicked signal straight to this member would pass the checked value,
    // false for a plain button, in place of the default true.
    void Btn_Gra_cap_Click(bool conConfirmacion = true);
    void BtnGenRep_Click();
    void Btn_limpiar_Click();

    QComboBox* Cmb_Cod_ens;
    QComboBox* Cmb_Grado;
    QComboBox* cmb_jor_tip_nuevo;
    QLabel* lbl_fecha;
    platform::FlexGrid* CoolFlex1;
    QProgressBar* ProgBar1;
    QLabel* lbl_Num_Alu;
    QPushButton* Btn_Gra_cap;
    QPushButton* Btn_limpiar;
    QPushButton* Btn_Sal_Cap;
    QPushButton* BtnGenRep;
    QRadioButton* OptDesMAt_0;
    QRadioButton* OptDesMAt_1;
    QPushButton* Command2;

private:
    // Returns a separate vector by value and, being const, cannot change filas_ itself.
    std::vector<FilaTipoPago> filasDeGrilla() const;
    std::vector<FilaTipoPago> filas_;
    bool marcando_ = false;
};

}  // namespace kalmeo::students
