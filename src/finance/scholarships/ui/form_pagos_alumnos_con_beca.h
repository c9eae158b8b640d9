#pragma once
// Form_pagos_alumnos_con_beca, "Pagos 2025 alumnos con beca 2024" (the years are the campus's
// settings): the former full-scholarship holders' payments month by month, in a grid that
// "Exportar Excel" writes to an .xlsx.

#include <QDate>
#include <QWidget>

#include <functional>

class QFrame;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_pagos_alumnos_con_beca : public QWidget {
    Q_OBJECT
public:
    // `hoy` is the workstation's clock (tests fix it).
    explicit Form_pagos_alumnos_con_beca(std::function<QDate()> hoy = {}, QWidget* parent = nullptr);
    // Reads the years of the list and titles the window after them.
    void carga();

    QPushButton *Command1, *Command2, *cmd_salir;
    QFrame* Frame2;  // "En proceso"
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;

    void Command1_Click();
    // Writes the grid to `ruta` (a new file in the documents folder when empty) and opens it.
    void Command2_Click(const QString& ruta = {});

private:
    std::function<QDate()> hoy_;
};

}  // namespace kalmeo::finance
