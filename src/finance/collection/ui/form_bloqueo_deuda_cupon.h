#pragma once
// "Motivos de Bloqueo por Deuda": the block reasons of the current students
// (finance/collection/bloqueo_deuda_cupon.h) in a grid, "Listar", "Exportar Excel" and "Salir".
// Offered in "Herramientas"; nothing is written but the connection's own work table.

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_bloqueo_deuda_cupon : public QWidget {
    Q_OBJECT
public:
    explicit Form_bloqueo_deuda_cupon(QWidget* parent = nullptr);

    QPushButton* Command1;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Command2;
    QProgressBar* pgbar;
    QPushButton* cmd_salir;

    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
