#pragma once
// "Datos de Alumno": the student data of the applicant file.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class EntradaRut;

class Form_NFicha_Alumno : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Alumno(QWidget* parent = nullptr);

    QString ci_busqueda;
    bool existe_postulante = false;

    void Command3_Click();  // the search
    void Command1_Click();  // save
    void CboTipoF_Click();
    void cb_ext_pais_Click();
    void muestraEdad();

    QLineEdit* txtRut;
    QLineEdit* guion;
    QLineEdit* ape_pat;
    QLineEdit* ape_mat;
    QLineEdit* nombre;
    QDateEdit* fec_nac;
    QLineEdit* edad;
    QComboBox* sexo;
    QComboBox* extran;
    QComboBox* cbxAgno;
    QDateEdit* DTPicker1;
    QComboBox* cb_ext_pais;
    QComboBox* cb_ext_ciudad;
    QLineEdit* txt_dni;
    QPushButton* Command3;
    QLineEdit* direccion;
    QComboBox* cmbcomuna;
    QLineEdit* region;
    QLineEdit* fono;
    QLineEdit* email;
    QLineEdit* clprocede;
    QLineEdit* enfermedades;
    QLineEdit* tratamiento;
    QLineEdit* alergias;
    QLineEdit* emegencia;
    QComboBox* CboTipoF;
    QLabel* LblTipoT;
    QLineEdit* fono_eme;
    QComboBox* cmb_alucar;
    QComboBox* cmb_eximreg;
    QComboBox* cmb_indi;
    QComboBox* cmb_embara;
    QPushButton* Command1;
    QPushButton* Command2;
    EntradaRut* entradaRut;
};

}  // namespace kalmeo::students
