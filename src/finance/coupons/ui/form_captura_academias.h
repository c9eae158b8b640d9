#pragma once
// Form_captura_academias ("Captura Academias"): loads the payment gateway's workbook of academy
// payments (finance/coupons/captura_academias.h).

#include <QWidget>

class QPushButton;

namespace kalmeo::finance {

class Form_captura_academias : public QWidget {
    Q_OBJECT
public:
    explicit Form_captura_academias(QWidget* parent = nullptr);

    QPushButton *Command1, *Command2;

    void Command1_Click();
};

}  // namespace kalmeo::finance
