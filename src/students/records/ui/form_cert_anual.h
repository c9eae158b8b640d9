#pragma once
// "Certificado " (`FormCertAnual`): the annual certificate of studies from the year's grades, for a
// student found by surname or for every active student of a course, on the template `cert_alu`.

#include "students/records/certificado_anual.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class FormCertAnual : public QWidget {
    Q_OBJECT
public:
    explicit FormCertAnual(QWidget* parent = nullptr);

    void CmbModalidad_Click();
    void Cmb_Grado_Click();
    void OptModo_Click();
    void txt_nom_alu_Change();
    void lst_nom_alu_Click(int fila);
    void BtnGenRep_Click();
    void btn_otro_alu_Click();

    QRadioButton* OptOptCur;
    QRadioButton* OptInd;
    QGroupBox* FrmCurso;
    QComboBox* CmbModalidad;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;
    QGroupBox* FrmAlumno;
    QLineEdit* txt_nom_alu;
    QListWidget* lst_nom_alu;
    QLineEdit* txt_rut_alu;
    QLineEdit* txt_cur_alu;
    QRadioButton* OptDesPan;
    QRadioButton* OptDesImp;
    QPushButton* BtnGenRep;
    QPushButton* btn_otro_alu;
    QPushButton* BtnConfImp;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* ProgBar1;
    QLabel* LblPG;
    QLabel* LblPGpalabras;
    QLabel* LblReligion;
    QLabel* LblRelPalabras;
    QLabel* LblPGrel;
    QLabel* Lblasistencia;
    QLabel* LblSitFin;
    QLabel* LblCurso;
    QLabel* LblModalidad;
    QLabel* LblObsFin;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limpiaValores();
    void muestra(const CertificadoAnual& c);
    void GenRep();

    bool busquedaActiva_ = true;
    QString codEnsActual_;
    std::optional<CertificadoAnual> actual_;
    DecretosCertificado decretos_;  // kept from one certificate to the next
};

}  // namespace kalmeo::students
