#pragma once
// "Datos de Padres": the mother and the father of the hub's applicant, the family, and the
// siblings panel.

#include "students/admissions/padres.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class EntradaRut;

class Form_NFicha_Padres : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Padres(QWidget* parent = nullptr,
                                HubFicha hub = HubInscripcion("Form_NFicha_Padres", "Datos de Padres", "&Guardar"));
    ~Form_NFicha_Padres() override;

    // One parent's frame.
    struct Marco {
        QGroupBox* marco;
        QLineEdit *ci, *dig, *nom, *apepat, *apemat, *dir, *fono, *cel, *fonotra, *empresa, *ocu, *correo;
        QComboBox *cmbcomuna, *cmbeduca;
        QLabel* prefijo;
        EntradaRut* entrada;
        bool cargado = false;  // the data boxes hold a stored guardian's row
        std::optional<Apoderado> leido;  // that row as it was loaded
    };
    Marco madre{}, padre{};

    void busca(Progenitor quien);  // Command4 (mother) / Command5 (father)
    void Command3_Click();         // save
    void copia(Progenitor destino); // Command2 / Command1
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void CargaHermanos();

    // The family as stored and as the boxes showed it after the load.
    std::optional<data::FilaFamilia> familiaLeida_, familiaMostrada_;
    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QGroupBox* Familia;
    QComboBox* cmb_famaluvive;
    QComboBox* cmb_famestado;
    QComboBox* cmb_famcasa;
    QComboBox* cmb_famviv;
    QLineEdit* fam_ingreso;
    QGroupBox* FrameHermanos;
    QPushButton* Command6;
    QGroupBox* PanelHermanos;
    QLineEdit* hmNom;
    QLineEdit* hmPAT;
    QLineEdit* hmMAT;
    QDateEdit* hmodate;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    platform::FlexGrid* gridHem;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command10;

private:
    HubFicha hub_;
    Marco creaMarco(Progenitor quien);
    Marco& marco(Progenitor quien) { return quien == Progenitor::Madre ? madre : padre; }
    void llena(Marco& m, const Apoderado& a);
    FormularioPadre lee(const Marco& m) const;
    data::FilaFamilia familia() const;
    std::vector<Hermano> hermanos_;
};

}  // namespace kalmeo::students
