#pragma once
// The student panel of the applicant file (`Form_NFicha_Alumno`) and of the student record
// (`Form_Ficha_Alu_Datos`): the personal data, the address, the health and emergency contact and
// the other particulars, each box named as its control. What the two windows show differently (the
// rows and their order, the captions and their required marks, the boxes only one of them has, the
// entry rules of the RUN) is the window's profile; the search and the save stay the window's.

#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

enum class CampoAlumno {
    Rut, ApellidoPaterno, ApellidoMaterno, Nombres, Nacimiento, Edad, Sexo, Extranjero, AgnoPostulacion,
    FechaPostulacion, Pais, Ciudad, Dni, Direccion, Comuna, Provincia, Fono, Email, Colegio, Enfermedades,
    Tratamiento, Alergias, Emergencia, TipoFono, FonoEmergencia, Carne, Religion, Indigena, Solidario, Integrado,
    Junaeb, Diferencial,
};

// A row of the panel: its box, its caption and whether the caption carries the required mark.
struct FilaPanelAlumno {
    CampoAlumno campo;
    const char* rotulo;
    bool obligatorio = false;
};

struct PerfilPanelAlumno {
    QString marca;  // after the caption of a required row
    std::vector<FilaPanelAlumno> personales, direccion, salud, otros;
    QString tituloSalud;
    QDate nacimientoMinimo;
    bool buscarJuntoAlRut = false;  // "&Buscar" beside the RUN; hidden otherwise
    bool digitoEstricto = false;    // the body takes digits and blanks, the digit one upper-case character
    bool tipoVaciaNumero = false;   // choosing the phone type empties the emergency number
    bool otrosAlAncho = false;      // "Otros Antecedentes" spans both columns
    EntradaRut::Mensajes mensajesRut;
};

class PanelAlumno : public QWidget {
    Q_OBJECT
public:
    PanelAlumno(const PerfilPanelAlumno& perfil, QWidget* ventana);

    // The lists of communes and countries, and the boxes limited to their columns.
    void carga(platform::Connection& cn);
    // Every box as a new record starts.
    void limpia();
    // The data found, with the names of its country, city and commune.
    void muestra(const DatosFichaAlumno& d, const QString& pais, const QString& ciudad, const QString& comuna);
    // What the boxes hold; the codes of the country, city and commune are left to the caller.
    DatosFichaAlumno lee() const;
    // The RUN of the hub's student, which the window may not change.
    void fijaRun(const QString& cuerpo, const QString& digito);
    // A male student is never recorded as pregnant.
    void embarazoSegunSexo();

    void CboTipoF_Click();
    void cb_ext_pais_Click();
    void muestraEdad();

signals:
    // The search of the RUN shown: its check digit confirmed, or "&Buscar".
    void buscar();

public:
    // The boxes of the rows the profile has; the others are null.
    QLineEdit* txtRut = nullptr;
    QLineEdit* guion = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* ape_pat = nullptr;
    QLineEdit* ape_mat = nullptr;
    QLineEdit* nombre = nullptr;
    QDateEdit* fec_nac = nullptr;
    QLineEdit* edad = nullptr;
    QComboBox* sexo = nullptr;
    QComboBox* extran = nullptr;
    QComboBox* cbxAgno = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* cb_ext_pais = nullptr;
    QComboBox* cb_ext_ciudad = nullptr;
    QLineEdit* txt_dni = nullptr;
    QLineEdit* direccion = nullptr;
    QComboBox* cmbcomuna = nullptr;
    QLineEdit* region = nullptr;
    QLineEdit* fono = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* clprocede = nullptr;
    QLineEdit* enfermedades = nullptr;
    QLineEdit* tratamiento = nullptr;
    QLineEdit* alergias = nullptr;
    QLineEdit* emegencia = nullptr;
    QComboBox* CboTipoF = nullptr;
    QLabel* LblTipoT = nullptr;
    QLineEdit* fono_eme = nullptr;
    QComboBox* cmb_alucar = nullptr;
    QComboBox* cmb_eximreg = nullptr;
    QComboBox* cmb_indi = nullptr;
    QComboBox* cmb_embara = nullptr;
    QComboBox* cb_solidario = nullptr;
    QComboBox* cb_integrado = nullptr;
    QComboBox* cb_junaeb = nullptr;
    QComboBox* cb_diferencial = nullptr;
    EntradaRut* entradaRut = nullptr;

private:
    void agregaFila(QFormLayout& forma, QWidget* grupo, const FilaPanelAlumno& fila);
    QWidget* ventana_;
    PerfilPanelAlumno perfil_;
};

}  // namespace kalmeo::students
