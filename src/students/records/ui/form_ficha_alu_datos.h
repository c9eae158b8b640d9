#pragma once
// "Formulario de Edicion Alumno": the personal data of a current pupil, from the record hub.

#include "students/records/ficha_alu_editores.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class EntradaRut;

class Form_Ficha_Alu_Datos : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_Alu_Datos(QWidget* parent = nullptr);
    ~Form_Ficha_Alu_Datos() override;

    void Command3_Click();  // the search
    void Command1_Click();  // "&Grabar"
    void CboTipoF_Click();
    void cb_ext_pais_Click();
    void muestraEdad();

    QLineEdit* txtRut;
    QLineEdit* guion;
    QPushButton* Command3;
    QLineEdit* ape_pat;
    QLineEdit* ape_mat;
    QLineEdit* nombre;
    QDateEdit* fec_nac;
    QComboBox* sexo;
    QLineEdit* edad;
    QComboBox* extran;
    QLineEdit* txt_dni;
    QComboBox* cb_ext_pais;
    QComboBox* cb_ext_ciudad;
    QLineEdit* direccion;
    QComboBox* cmbcomuna;
    QLineEdit* fono;
    QLineEdit* clprocede;
    QLineEdit* email;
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
    QComboBox* cb_solidario;
    QComboBox* cb_integrado;
    QComboBox* cb_junaeb;
    QComboBox* cb_diferencial;
    QPushButton* Command1;
    QPushButton* Command2;
    EntradaRut* entradaRut;

private:
    void limpia();
    DatosFichaAlumno leeVentana();
    QString run_;  // the RUN of the last search; empty before one
    std::optional<DatosFichaAlumno> cargado_;  // the row the search showed; none for a new record
    bool cerrando_ = false;
};

}  // namespace kalmeo::students
