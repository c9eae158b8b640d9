#pragma once
// "Procesando Espere": the contract worker's boxes and buttons, offered to administrators in
// "Herramientas" so that every button can run by hand, "Imprimir Uno" and "Aviso Honorarios" among
// them (nothing else presses them).

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_ContratoCreaVentana : public QWidget {
    Q_OBJECT
public:
    explicit Form_ContratoCreaVentana(QWidget* parent = nullptr);

    void pulsa(int boton);  // 1 to 8

private:
    QLineEdit* run_apo;
    QLineEdit* agno;
    QLineEdit* tpago;
    QLineEdit* codnumlet;
    QLineEdit* opm;
    std::array<QPushButton*, 8> botones_{};
};

}  // namespace kalmeo::finance
