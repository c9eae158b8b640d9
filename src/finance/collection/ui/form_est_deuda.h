#pragma once
// The debt statistics window (caption "Form2"): a month and a year from the letters' debts by
// course, "Resumen Contable" (debts by course and fee month) and "Estimación de Morasidad" (the
// letters' debts by course and condition).

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace kalmeo::finance {

class Form_Est_deuda : public QWidget {
    Q_OBJECT
public:
    explicit Form_Est_deuda(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QComboBox* cbimes;
    QComboBox* cbiagno;
    QPushButton* Command1;
    QPushButton* Command2;

    void cbimes_Change();
    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
