#pragma once
// "CRM Interesados": a family that asks for a place at the office, by telephone or by mail.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class Form_CRM_Interesados : public QWidget {
    Q_OBJECT
public:
    explicit Form_CRM_Interesados(QWidget* parent = nullptr);
    void Command1_Click();
    void verificaDigito(bool apoderado);

    QLineEdit *txtRut, *txtVerif, *txtNombre, *txt_ape_pat, *txtApe_Mat, *txtDir, *txtTel, *txtComuna, *txtCol_proc;
    QDateEdit *dtpFec_Nac, *dtpFec_Pos;
    QComboBox *cbxCurso, *cbxColegio, *cbxMedio, *cbxAgno, *cbxEnc1, *cbxEnc2;
    QLineEdit *txtRut_Apo, *txtVerifApo, *txtNom_Apo, *txtApe_Apo, *txtApe_Mat_Apo, *txtCel, *txtCorreo;
    QPushButton *Command1, *Cerrar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace kalmeo::students
