#pragma once
// "Deuda bloqueos": a student's RUT, "Mostrar deuda" (every block reason of the student and the
// guardian, finance/collection/deuda_bloqueos.h, one grid row each), "Exportar Excel" and "Salir".
// Nothing is written.

#include "common/ui/marco_listado.h"

#include <QWidget>

class QLineEdit;

namespace kalmeo::finance {

class Form_deuda_bloqueos : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_deuda_bloqueos(QWidget* parent = nullptr);

    QGroupBox* Frame3;
    QLabel* Label3;
    QLineEdit* txt_ci_alu;
    QPushButton* Command1;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
