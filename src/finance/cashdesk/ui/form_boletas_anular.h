#pragma once
// Form_Boletas_Anular ("Anulacion de Boletas"): annuls printed receipts of a campus by physical
// folio, one or a range, with a reason, a date and whether both paper copies are at hand.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

class Form_Boletas_Anular : public QWidget {
    Q_OBJECT
public:
    explicit Form_Boletas_Anular(QWidget* parent = nullptr);
    // Fills the campus and reason lists; false (after telling why) when the window cannot work.
    bool carga();

    QComboBox *Combo_Colegio, *Combo_Anulacion;
    QLabel *Label_Colegio, *Lbl_Ult_Fola;
    QRadioButton *Opt_AnulBol0, *Opt_AnulBol1;
    QGroupBox *Frame_TipAnul0, *Frame_TipAnul1, *fraBotones;
    QLineEdit *Txt_AnulBol, *Txt_FolioINI_anu, *Txt_FolioFIN_anu;
    QDateEdit* Dtp_Fech_Anul;
    QProgressBar* Progreso;
    QPushButton *Btn_Anular, *btn_can_anulbol;

    void Btn_Anular_Click();
    void Combo_Colegio_Click();

private:
    void AnularBoletas(qint64 primero, qint64 ultimo, const QString& colegio);
    QStringList codigosColegio_, codigosMotivo_;
};

}  // namespace kalmeo::finance
