#pragma once
// "Apoderado (NO se puede cambiar el RUT)": the guardian of the record hub's student.

#include "students/admissions/apoderado.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class Form_Ficha_Alu_Apoderado : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_Alu_Apoderado(QWidget* parent = nullptr);
    ~Form_Ficha_Alu_Apoderado() override;

    void Command4_Click();  // the guardian load
    void Command2_Click();  // "&Madre"
    void Command1_Click();  // "&Aceptar"

    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QLineEdit* ci_apo;
    QLineEdit* dig_apo;
    QLineEdit* nom_apo;
    QLineEdit* apepat_apo;
    QLineEdit* apemat_apo;
    QLineEdit* dir_apo;
    QComboBox* cmbcomuna_apo;
    QLineEdit* fono_apo;
    QLabel* LblTipoC;
    QLineEdit* cel_apo;
    QLineEdit* fonotra_apo;
    QLineEdit* empresa_apo;
    QLineEdit* ocu_apo;
    QComboBox* cmbeduca_apo;
    QLineEdit* email_apo;
    QLineEdit* txt_telefono_adicional_1;
    QLineEdit* txt_telefono_adicional_2;
    QComboBox* cmb_apoparen;
    QComboBox* cmb_apotipo;
    QComboBox* cmb_apocon;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command1;
    QPushButton* Command3;

private:
    void limpia();
    std::optional<Apoderado> cargado_;  // the row the last load showed
};

}  // namespace kalmeo::students
