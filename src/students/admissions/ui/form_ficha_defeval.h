/*
 * Declares the window that keeps the admission test dates: the grid feeds the deletion, and the
 * panel inside frmFecha feeds the save.
 */
#pragma once
// "Definicion de Fechas de Evaluación": the admission test dates.

#include <QWidget>

#include <array>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Ficha_DefEval : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_DefEval(QWidget* parent = nullptr);
    void MuestraFechas();
    void Command1_Click();
    void btn_aceptar_Click();
    void Command3_Click();
    void fechaevalfinal_DateClick(const QDate& fecha);

    platform::FlexGrid* msfgfeceval;
    QLabel* picBOX;
    QPushButton* Command1;
    QPushButton* Command3;
    QGroupBox* frmFecha;
    QCalendarWidget* fechaevalfinal;
    // Element 0 holds the date as dd-MM-yyyy and is parsed on saving; element 1 shows it in long
    // form and is not read back.
    std::array<QLabel*, 2> lblFecha{};
    QComboBox* cmbHora;
    QComboBox* cmbagno;
    QLineEdit* Text1;
    QPushButton* btn_aceptar;
    QPushButton* btn_cancelar;
};

}  // namespace kalmeo::students
