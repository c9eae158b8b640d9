#pragma once
// Form_liberar_folios ("Liberar folios"): frees a short range of physical folios whose receipts
// are all null, for the users with the right to.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_liberar_folios : public QWidget {
    Q_OBJECT
public:
    explicit Form_liberar_folios(QWidget* parent = nullptr);

    QLineEdit *txt_inicial, *txt_final;
    QPushButton *cmd_eliminar, *cmd_salir;

    void cmd_eliminar_Click();
};

}  // namespace kalmeo::finance
