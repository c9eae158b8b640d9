#pragma once
// The change frame `frame_cheques` of the two cheque windows, one class with two profiles: the
// management window's (the collection state estado_chq: descriptions of fnza_cod_estado_chq, the
// rules and the password) and the follow-up window's (the numeric follow-up state, with the factoring
// company or return reason picker). It reads the picked cheque from the window's grid (column 1 the
// folio, 2 to 5 and 8 its labels) and writes the outcome back into columns 8 to 10.

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

enum class PerfilCambioEstado { Cobro, Seguimiento };

// Where the frame reads the picked cheque in its window's grid (the folio is column 1), and where it
// writes the outcome; the defaults are the two cheque windows' layout.
struct ColumnasCambioEstado {
    int ctaCte = 2, numero = 3, monto = 4, fecha = 5;
    int estado = 8, factoring = 9, devuelto = 10;
};

class MarcoCambioEstado : public QGroupBox {
    Q_OBJECT
public:
    MarcoCambioEstado(PerfilCambioEstado perfil, platform::FlexGrid* grilla, QWidget* parent = nullptr,
                      ColumnasCambioEstado columnas = {});

    QLabel *lbl_cta_cte, *lbl_numero_cheque, *lbl_monto, *lbl_fecha, *lbl_estado, *lbl_datos;
    QComboBox *cb_estado, *cb_datos;
    QPushButton *cmd_CambiarEstado, *cmd_Salir;

    // Fills cb_estado once, as the window opens.
    void llenaEstados();
    // The grid's double click: opens the frame for a row that holds a cheque.
    void abre(int fila);
    void cb_estado_Click();
    void cmd_CambiarEstado_Click();
    void cmd_Salir_Click();

    int filaCheque() const { return fila_; }

signals:
    // The frame opened or closed: the window disables or enables its other frames.
    void abierto(bool abierto);

private:
    void creceVentana();

    PerfilCambioEstado perfil_;
    platform::FlexGrid* grilla_;
    ColumnasCambioEstado col_;
    int fila_ = -1;
};

}  // namespace kalmeo::finance
