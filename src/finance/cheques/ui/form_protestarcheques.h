#pragma once
// Form_ProtestarCheques, "Protestar Cheques": the collection-flow list of portfolio cheques of a date
// range, of which the selected rows are protested, one cheque at a time. Nothing of the program
// opened it; "Herramientas" offers it with the range of the list it protests ("Fecha Inicio",
// "Fecha Termino"), which ProtestarListadoCheques builds.

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_ProtestarCheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_ProtestarCheques(QWidget* parent = nullptr);

    QDateEdit *dtp_inicio, *dtp_termino;
    QPushButton *cmd_Listar, *cmd_ProtestarCheques, *Command2;
    platform::FlexGrid* MSHFlexGrid_Cheques;

    // Rebuilds the list for the range and shows it; "La busqueda no arrojo resultados" when empty.
    void ProtestarListadoCheques();
    void cmd_ProtestarCheques_Click();
};

}  // namespace kalmeo::finance
