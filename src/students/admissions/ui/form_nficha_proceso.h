#pragma once
// "Proceso de Inscripción, Postulación y Matrícula": the applicant in hand, where the admission
// stands, the step buttons, the application frame "Postulación" with its test dates, and the
// annulment of a withdrawal.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_NFicha_PRoceso : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_PRoceso(QWidget* parent = nullptr);
    ~Form_NFicha_PRoceso() override;

    // The refresh of the step buttons and the state sentence (the window's activation).
    void refresca();
    // Steps 3 to 5 of the refresh: the buttons after the application, the sentence left alone.
    void refrescaPasos();
    // A window this one handed the applicant to gives it back its input when it closes.
    void devuelveControl(QWidget* abierta);

    void btnProcIns_Click();
    void btn_post_Click();
    void Command4_Click();
    void Command5_Click();
    void txtAnularRenuncia_Click();
    void cm_agno_pos_Click();
    void cmb_ens_Click();
    void Command1_Click();
    void msfeceval_Click(int fila);
    void btn_Cerrar_Click();
    void Command2_Click();
    void Command3_Click();

    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QLineEdit* clEstado;
    QPushButton* btnProcIns;
    QPushButton* btn_post;
    QPushButton* Command4;
    QPushButton* Command5;
    std::array<QFrame*, 7> lnPPos{};
    QGroupBox* modo;
    QLineEdit* txtRun;
    QPushButton* txtAnularRenuncia;

    QGroupBox* Frame_Postulacion;
    QComboBox* cm_agno_pos;
    QComboBox* cmb_ens;
    QComboBox* cmb_numgra;
    QComboBox* cmb_jornada;
    QCheckBox* checkrep;
    QLineEdit* edad;
    QLineEdit* Fec_Ins;
    QLineEdit* fec_prueba;
    QLineEdit* Fec_hora;
    QLineEdit* txt_enc_alu;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* btnRenunciar;
    QGroupBox* frmFecEval;
    platform::FlexGrid* msfeceval;
    QPushButton* btn_Cerrar;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void llenaTipos(int edad);
    void llenaGrados();
    int edadPara(int anno);
    void habilitaPostular();
    void muestraLineas(std::initializer_list<int> lineas, bool visibles);
    bool marcoConectado_ = false;
};

}  // namespace kalmeo::students
