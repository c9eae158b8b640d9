#pragma once
// Form_mant_ntcr ("Mantencion Notas de Creditos Emitidas"): finds credit notes by date, guardian,
// folio or as those not issued; annuls a line or a whole note, giving the amounts back to the fee
// details; registers a null note for an unused folio. Each confirmation panel acts on what was
// clicked when it opened, whatever is clicked before its "Aceptar".

#include "finance/cashdesk/ntcr_mantencion.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

class Form_mant_ntcr : public QWidget {
    Q_OBJECT
public:
    explicit Form_mant_ntcr(QWidget* parent = nullptr);
    void abre();
    BuscadorApoderado* buscador() const { return buscador_; }

    QRadioButton* Option1[4];
    QCheckBox* Check1;
    QGroupBox *Frame_Fecha, *Frame_Apoderado, *Frame_Folio, *Frame_NoEmitidas;
    QDateEdit *DTPicker1, *DTPicker2;
    QPushButton* Command1;
    QLineEdit *Text1, *Text2;
    QListWidget *List1, *List2;
    QPushButton* Command3;
    QLineEdit* Text4;
    QComboBox* ImageCombo2;
    QPushButton *Command6, *Command7;
    platform::FlexGrid *grillantcr, *GrillaDetaNtcr;
    QGroupBox* Frame_AnularDetalle;
    QPushButton *Command4, *Command5;
    QPushButton* Command10;
    QGroupBox* Frame_AnularNota;
    QPushButton *Command8, *Command9;
    QPushButton* Command11;
    QGroupBox* Frame_Nula;
    QLineEdit* Text3;
    QDateEdit* DTPicker3;
    QComboBox* ImageCombo1;
    QPushButton *Command12, *Command13, *Command2;
    QLabel* Label8;

    void Option1_Click(int indice);
    void Command1_Click();
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void grillantcr_Click(int fila);
    void GrillaDetaNtcr_Click(int fila);
    void Command4_Click();
    void Command5_Click();
    void Command10_Click();
    void Command8_Click();
    void Command9_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();

private:
    void atrapa(const char* origen, const std::function<void()>& accion);
    void limpia_datos();
    void FormateaGrillaNtcr();
    void CargaGrillaNtcr(const FiltroNotas& f);
    void FormateaGrillaDetalle();
    void CargaGrillaDetalle();

    BuscadorApoderado* buscador_;
    // The targets fixed when a panel opened: the note (Label8), the line and the amount shown.
    qint64 lineaPanel_ = 0;
    QString montoNotaPanel_;
};

}  // namespace kalmeo::finance
