#pragma once
// Form_importar_cheques ("Captura de chueques"): imports the accounting system's rendition workbook
// into the cheque register (finance/cheques/importar_rendicion.h). "Herramientas" offers it to
// administrators.

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kalmeo::finance {

class Form_importar_cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_importar_cheques(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* Label1;
    QPushButton* Command1;

    void Command1_Click();
};

}  // namespace kalmeo::finance
