#pragma once
// "Formato de Contratos": the contract template of a school year, its header text and its numbered
// clauses, each clause edited in the dialog "Detalle de Linea" (Form_Contrato_linea). Labels are
// appended from the catalogue's list; "Vista Previa" shows the stored template.

#include <QDialog>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_ContratoForm;

class Form_Contrato_linea : public QDialog {
    Q_OBJECT
public:
    // orden 0: a new clause.
    Form_Contrato_linea(Form_ContratoForm* editor, int orden, const QString& cardinal, const QString& texto);

    void Aceptar_Click();

    QLabel* lbl_linea;
    QPlainTextEdit* txt_linea;
    QComboBox* imcbCab1;
    QPushButton* cmd_aceptar;
    QPushButton* cmd_cancelar;

private:
    Form_ContratoForm* editor_;
    int orden_;
};

class Form_ContratoForm : public QWidget {
    Q_OBJECT
public:
    explicit Form_ContratoForm(QWidget* parent = nullptr);

    int agnoact = 0;
    void actualizargrilla();
    void grabarCabecera();
    QString cabecera() const;

    void eligeAnno(const QString& texto);
    void Nuevo_Click();
    void Guardar_Click();
    void NuevaLinea_Click();
    void EditaLinea(int fila);
    void VistaPrevia_Click();

private:
    void llenaEtiquetas();
    void tomaTamanoCompleto();

    QGroupBox* frm_principal;
    QComboBox* cmbiango;
    QPlainTextEdit* txt_cabecera;
    QComboBox* imcbCab0;
    platform::FlexGrid* msfglineas;
    QPushButton* cmd_nuevo;
    QPushButton* cmd_guardar;
    QPushButton* cmd_nueva_linea;
    QPushButton* cmd_vista_previa;
    QLabel* Label3;
    QWidget* detalle_;
};

}  // namespace kalmeo::finance
