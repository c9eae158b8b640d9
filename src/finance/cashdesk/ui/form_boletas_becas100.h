#pragma once
// Form_BoletasMasivoBecas100 ("IMPRESIÓN DE BOLETAS X BECAS 100% AÑO ESCOLAR …"): an administrator
// picks a year and a month and types the first blank form's folio; "Mostrar Boletas" lists the
// month's full-scholarship fee details not yet receipted, numbered from that folio; a click on a row
// takes it as the first or last of the range (or, on the due-date column, changes that row's due
// date); "Imprimir" sends the range's receipts to LPT1 and "Agregar al libro" books them, one
// transaction per row. The rows the buttons act on are the window's own list of the last query,
// never the grid's cells.

#include "finance/cashdesk/becas100.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_BoletasMasivoBecas100 : public QWidget {
    Q_OBJECT
public:
    explicit Form_BoletasMasivoBecas100(QWidget* parent = nullptr);

    const std::vector<FilaBeca100>& filas() const { return filas_; }
    // The window's state, as the program names it (grid rows from 1).
    int FilaSeleccionada = 0;
    QString FolioSeleccionado;
    int FilaInicial = 0, FilaFinal = 0;

    QComboBox *cb_agno, *Cmb_Mes;
    QLineEdit *Txt_Folio_Disp, *txt_tot_boletas, *Txt_Monto_Detalle, *txt_tot_pesos, *Txt_Folio_0, *Txt_Folio_1;
    QPushButton *Btn_Consultar, *Btn_Folio_Sel_0, *Btn_Folio_Sel_1, *Btn_Cancelar, *btn_camb_fecha,
        *btn_canc_camb_fecha, *Btn_Imprimir, *Btn_Agregar;
    QGroupBox *Frame_Totales, *Frame_Tipo_Folio, *Frame_Camb_Fecha, *Frame_Imp_Agrega;
    QLabel *lbl_boleta, *Lbl_Ult_Fola;
    QDateEdit *DT_Camb_Fecha, *DTP_Fec_Emision;
    QProgressBar* ProgBar_Boletas;
    platform::FlexGrid* MSFlexGrid1;

    // The handlers, for the tests as for the clicks.
    void Btn_Consultar_Click();
    void MSFlexGrid1_Click(int fila, int columna);
    void Btn_Folio_Sel_Click(int indice);
    void btn_camb_fecha_Click();
    void Btn_Imprimir_Click();
    void Btn_Agregar_Click();

private:
    void iniciaGrilla();
    void ocupado(bool si);
    RangoMasivo rango() const;
    bool rangoValido();
    void agregaAlLibro();

    std::vector<FilaBeca100> filas_;
    int filaFecha_ = 0;
};

}  // namespace kalmeo::finance
