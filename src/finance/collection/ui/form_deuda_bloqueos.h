#pragma once
// "Deuda bloqueos": a student's RUT, "Mostrar deuda" (every block reason of the student and the
// guardian, finance/collection/deuda_bloqueos.h, one grid row each), "Exportar Excel" and "Salir".
// Nothing is written.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_deuda_bloqueos : public QWidget {
    Q_OBJECT
public:
    explicit Form_deuda_bloqueos(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QGroupBox* Frame3;
    QLabel* Label3;
    QLineEdit* txt_ci_alu;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QLabel* Label2;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Command2;
    QPushButton* cmd_salir;
    QProgressBar* pgbar;

    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
