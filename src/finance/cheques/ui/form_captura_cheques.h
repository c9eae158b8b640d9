#pragma once
// Form_captura_cheques ("Captura de Rendición"): captures a cheque rendition workbook under the
// number the user types (finance/cheques/captura_cheques.h).

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace kalmeo::finance {

class Form_captura_cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_captura_cheques(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QPushButton *Command1, *Command2;

    void Command1_Click();

private:
    void capturaChequesDesde(const QString& ruta);
};

}  // namespace kalmeo::finance
