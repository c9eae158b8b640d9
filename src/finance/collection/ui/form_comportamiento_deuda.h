#pragma once
// "Comportamiento deuda": the debt behaviour analysis (finance/collection/comportamiento_deuda.h) as
// a student list ("Listar por alumnos") or a guardian list ("Listar por apoderados") in a grid, and
// the grid as a workbook ("Exportar Excel"). A list that finds nobody keeps the rows shown before.
// Nothing is written but the connection's own work tables.

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

enum class ListaComportamiento;

class Form_comportamiento_deuda : public QWidget {
    Q_OBJECT
public:
    explicit Form_comportamiento_deuda(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QPushButton* Command1;
    QPushButton* Command3;
    QGroupBox* Frame2;
    QLabel* Label2;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Command2;
    QProgressBar* pgbar;
    QPushButton* cmd_salir;

    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void lista(ListaComportamiento cual);
};

}  // namespace kalmeo::finance
