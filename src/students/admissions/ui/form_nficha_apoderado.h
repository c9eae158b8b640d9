#pragma once
// "Asignación o Ingreso de Apoderado": the guardian of the hub's applicant.

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class EntradaRut;

class Form_NFicha_Apoderado : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Apoderado(QWidget* parent = nullptr);
    ~Form_NFicha_Apoderado() override;

    void Command4_Click();           // the guardian search
    void Command2_Click(int indice); // 0 "&Madre", 1 "&Padre"
    void Command1_Click();           // save

    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QLineEdit* ci_apo;
    QLineEdit* dig_apo;
    QLineEdit* apepat_apo;
    QLineEdit* apemat_apo;
    QLineEdit* nom_apo;
    QLineEdit* dir_apo;
    QComboBox* cmbcomuna_apo;
    QComboBox* cmbeduca_apo;
    QLineEdit* ocu_apo;
    QLineEdit* empresa_apo;
    QLineEdit* fono_apo;
    QLineEdit* fonotra_apo;
    QLabel* LblTipoF;
    QLineEdit* cel_apo;
    QLineEdit* email_apo;
    QLineEdit* txt_telefono_adicional_1;
    QLineEdit* txt_telefono_adicional_2;
    QComboBox* cmb_apoparen;
    QComboBox* cmb_apotipo;
    QComboBox* cmb_apocon;
    QPushButton* Command4;
    std::array<QPushButton*, 2> Command2{};
    QPushButton* Command1;
    QPushButton* Command3;
    EntradaRut* entradaRut;
};

}  // namespace kalmeo::students
