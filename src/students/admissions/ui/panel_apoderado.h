#pragma once
// The guardian panel of the applicant file (`Form_NFicha_Apoderado`) and of the student record
// (`Form_Ficha_Alu_Apoderado`): the student it is for, the guardian's RUT with the buttons that
// bring the mother's or the father's, the guardian's data and the relationship, each box named as
// its control. The rows and their order, the captions and their required marks, the widths and the
// buttons are the window's profile; the searches and the saves stay the window's.

#include "students/admissions/apoderado.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

enum class CampoApoderado {
    Rut, Nombres, ApellidoPaterno, ApellidoMaterno, Direccion, Comuna, NivelEducacional, Ocupacion, Empresa, Fono,
    FonoTrabajo, Celular, Email, Adicional1, Adicional2,
    // The relationship frame.
    Parentesco, Tipo, Convenio,
};

struct FilaPanelApoderado {
    CampoApoderado campo;
    const char* rotulo;
    bool obligatorio = false;
};

struct PerfilPanelApoderado {
    QString marca;  // after the caption of a required row
    const char* rotuloRun = "RUN:";
    const char* rotuloAlumno = "Alumno:";
    int largoRunAlumno = 0;   // 0: not limited
    QString aviso;            // a bold line under the student; empty: none
    QString grupo;            // the frame of the guardian's rows; empty: they follow the student's
    std::vector<FilaPanelApoderado> filas;
    std::vector<FilaPanelApoderado> parentesco;  // a relationship box left out is kept hidden
    const char* prefijoCelular = "LblTipoF";     // the name of the mobile's prefix
    int largoRut = 8;
    int largoFono = 10;
    int largoCelular = 9;     // 0: not limited
    bool rutFijo = false;     // the RUT is the student's guardian's and cannot be typed
    bool buscarJuntoAlRut = true;  // "&Buscar" beside the RUT; hidden otherwise
    bool celularALaIzquierda = true;  // the mobile keeps its width, to the left of its row
    // "Command2(0)", "Command2(1)"…: the buttons beside the RUT that bring a parent's, their captions.
    std::vector<const char*> padres;
    std::vector<CampoApoderado> mayusculas;  // the boxes whose letters go in in upper case
    // The entry rules of the RUT pair, where it can be typed.
    std::optional<EntradaRut::Mensajes> mensajesRut;
};

class PanelApoderado : public QWidget {
    Q_OBJECT
public:
    PanelApoderado(const PerfilPanelApoderado& perfil, QWidget* ventana);

    // The code lists, the boxes limited to their columns and the defaults.
    void carga(platform::Connection& cn);
    // The guardian's boxes empty and the lists on their defaults.
    void limpia();
    // The stored guardian; his mobile and his type are the window's to show.
    void muestra(const Apoderado& a);
    // What the boxes hold for the save of the student's guardian.
    FormularioApoderado formulario() const;
    // A stored RUT in its two boxes, split before its dash.
    void ponRut(const QString& rut);
    // The guardian of the RUT in the boxes or, when both are empty, of the student's link
    // (`vinculo`, read only then), whose relationship is chosen; his stored row shown. The row, or
    // nothing when there is no link or no row.
    std::optional<Apoderado> busca(const std::function<std::optional<VinculoApoderado>()>& vinculo,
                                   platform::Connection& cn);

signals:
    // The search of the RUT shown: its check digit confirmed, or "&Buscar".
    void buscar();

public:
    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QLineEdit* ci_apo;
    QLineEdit* dig_apo;
    QPushButton* Command4;
    std::vector<QPushButton*> Command2;
    QLineEdit* nom_apo;
    QLineEdit* apepat_apo;
    QLineEdit* apemat_apo;
    QLineEdit* dir_apo;
    QComboBox* cmbcomuna_apo;
    QComboBox* cmbeduca_apo;
    QLineEdit* ocu_apo;
    QLineEdit* empresa_apo;
    QLineEdit* fono_apo;
    QLineEdit* fonotra_apo;
    QLabel* prefijo;  // LblTipoF or LblTipoC
    QLineEdit* cel_apo;
    QLineEdit* email_apo;
    QLineEdit* txt_telefono_adicional_1;
    QLineEdit* txt_telefono_adicional_2;
    QComboBox* cmb_apoparen;
    QComboBox* cmb_apotipo;
    QComboBox* cmb_apocon;
    EntradaRut* entradaRut = nullptr;  // where the profile has entry rules

private:
    void agregaFila(QFormLayout& forma, QWidget* grupo, const FilaPanelApoderado& fila);
    QLineEdit* caja(QWidget* grupo, const char* nombre, int largo);
    PerfilPanelApoderado perfil_;
};

}  // namespace kalmeo::students
