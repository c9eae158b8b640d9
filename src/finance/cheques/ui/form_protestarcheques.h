#pragma once
// Form_ProtestarCheques, "Protestar Cheques": the collection-flow list of portfolio cheques, of which
// the selected rows are protested, one cheque at a time, each read again under its lock; those that
// changed since the listing are left and named in one message at the end. The collection-flow
// window opens it modally on the list its selection left ("Protestar Cheques" there); "Herramientas"
// offers it with a range of its own ("Fecha Inicio", "Fecha Termino"), for which
// ProtestarListadoCheques builds the list.

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
class RecordSet;
}

namespace kalmeo::finance {

// Where the list comes from: a range typed here, or the collection flow's last selection.
enum class ListadoProtesto { Rango, DelFlujo };

class Form_ProtestarCheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_ProtestarCheques(QWidget* parent = nullptr);
    // DelFlujo: no range of its own; ListaDelFlujo() shows the flow's list.
    explicit Form_ProtestarCheques(ListadoProtesto origen, QWidget* parent = nullptr);

    // The collection flow's road: the window over the list the flow left on the main connection,
    // modal, until it is closed.
    static void MuestraDelFlujo(QWidget* padre);

    QGroupBox* frame_rango;
    QDateEdit *dtp_inicio, *dtp_termino;
    QPushButton *cmd_Listar, *cmd_ProtestarCheques, *Command2;
    platform::FlexGrid* MSHFlexGrid_Cheques;

    // Rebuilds the list for the range and shows it; "La busqueda no arrojo resultados" when empty.
    void ProtestarListadoCheques();
    // Shows the list as the collection flow left it, without building it again.
    void ListaDelFlujo();
    void cmd_ProtestarCheques_Click();

private:
    void muestraLista(const platform::RecordSet& rs);
};

}  // namespace kalmeo::finance
