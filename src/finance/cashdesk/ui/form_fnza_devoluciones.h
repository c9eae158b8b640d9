#pragma once
// Form_fnza_devoluciones ("Devoluciones"): finds an approved receipt by its printed number for the
// school or its pre-kinder unit, shows it with its payment lines, and after two reminders, a reason
// and a date refunds it; the refund voucher prints from the template "devoluciones".

#include "finance/cashdesk/devoluciones.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}
namespace kalmeo::platform::report {
class ReportControl;
}

namespace kalmeo::finance {

class Form_fnza_devoluciones : public QWidget {
    Q_OBJECT
public:
    explicit Form_fnza_devoluciones(QWidget* parent = nullptr);
    // The window after the access check, reasons filled; nullptr (after telling why) otherwise.
    static Form_fnza_devoluciones* Abre();
    // The report control the voucher goes to (the main window's unless a test gives another).
    void usaInforme(platform::report::ReportControl* control) { informe_ = control; }

    QGroupBox *Frame1, *Frame2, *Frame3;
    QLineEdit* Text_Boleta;
    QRadioButton *Option1, *Option2;
    QPushButton* Btn_Buscar;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    platform::FlexGrid* grilla_dtll_blta;
    QComboBox* Combo1;
    QDateEdit* DTPicker1;
    QPushButton *Command4, *Command5, *Command1, *Command2, *Command6, *Command3;

    void LimpiaPantalla();
    void BuscaBoleta();
    void Btn_Buscar_Click();
    void Command1_Click();  // "Otra Boleta"
    void Command2_Click();  // "Realizar Devolución"
    void Command4_Click();  // "Devolver"
    void Command6_Click();  // "Imprimir Comprobante"

private:
    bool carga();
    QString campus();

    // What the search found: the refund and the voucher act on it, never on the boxes.
    data::Folio folioBlta_ = 0;
    qint64 folioFisico_ = 0;
    QString colegio_;
    BoletaDevolucion boleta_;  // what the search found, named by the question and the word
    platform::report::ReportControl* informe_ = nullptr;
};

}  // namespace kalmeo::finance
