#pragma once
// Form_captura_upago ("Captura Upago"): loads the payment gateway's workbook of collected fee
// payments (finance/collection/captura_upago.h).

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace kalmeo::finance {

class Form_captura_upago : public QWidget {
    Q_OBJECT
public:
    explicit Form_captura_upago(QWidget* parent = nullptr);
    // The window, once the payments a capture left queued went to the network's payments database
    // (or the user was told they still wait).
    static Form_captura_upago* Abre();

    QGroupBox* Frame2;
    QPushButton *Command1, *Command2;

    void Command1_Click();
};

}  // namespace kalmeo::finance
