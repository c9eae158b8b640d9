#pragma once
// Form_enmendados_rescatados, "Liberar enmendados": lifts one guardian's cheque blocks (the amended
// and rescued registers, the blacklist's protest entries here and in the shared database).

#include <QWidget>

class QPushButton;

namespace kalmeo::finance {

enum class Liberacion;

class Form_enmendados_rescatados : public QWidget {
    Q_OBJECT
public:
    explicit Form_enmendados_rescatados(QWidget* parent = nullptr);

    QPushButton *Command1, *Command3, *Command4, *Command2;

    void libera(Liberacion que);
};

}  // namespace kalmeo::finance
