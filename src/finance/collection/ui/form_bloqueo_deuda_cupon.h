#pragma once
// "Motivos de Bloqueo por Deuda": the block reasons of the current students
// (finance/collection/bloqueo_deuda_cupon.h) in a grid, "Listar", "Exportar Excel" and "Salir".
// Offered in "Herramientas"; nothing is written but the connection's own work table.

#include "common/ui/marco_listado.h"

#include <QWidget>

class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// "Exportar Excel", "Salir" and the progress are the list windows' footer (common::PieListado).
class Form_bloqueo_deuda_cupon : public QWidget, public common::PieListado {
    Q_OBJECT
public:
    explicit Form_bloqueo_deuda_cupon(QWidget* parent = nullptr);

    QPushButton* Command1;
    platform::FlexGrid* MSFlexGrid1;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
