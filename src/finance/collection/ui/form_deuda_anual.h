#pragma once
// "Deuda anual": the fee year, the mode ("Acumulado" up to a cut-off date, or "Rango de meses" of one
// calendar year) and "Generar", which runs the annual debt report (finance/collection/deuda_anual.h)
// and hands its workbook to the desktop.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

class Form_deuda_anual : public QWidget {
    Q_OBJECT
public:
    explicit Form_deuda_anual(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QRadioButton* opt_acumulado;
    QRadioButton* opt_rango;
    QGroupBox* Frame2;
    QLabel* Label1;
    QComboBox* cb_agno;
    QGroupBox* frame_acumulado;
    QLabel* Label2;
    QDateEdit* dtp_fecha;
    QGroupBox* frame_rango;
    QLabel* Label3;
    QComboBox* cb_agno_rango;
    QLabel* Label4;
    QComboBox* cb_desde;
    QLabel* Label5;
    QComboBox* cb_hasta;
    QProgressBar* pgbar;
    QProgressBar* pgbar2;
    QPushButton* cmd_generar;

    // Where "Generar" writes the workbook; empty: a new file in the documents folder, then opened.
    QString rutaPlanilla;

    void Form_Load();
    void opt_acumulado_Click();
    void opt_rango_Click();
    void cmd_generar_Click();
};

}  // namespace kalmeo::finance
