#pragma once
// Form_BoletasMasivoBecas100 ("IMPRESIÓN DE BOLETAS X BECAS 100% AÑO ESCOLAR …"): an administrator
// picks a year and a month and types the first blank form's folio; "Mostrar Boletas" lists the
// month's full-scholarship fee details not yet receipted, numbered from that folio; a click on a row
// takes it as the first or last of the range (or, on the due-date column, changes that row's due
// date); "Imprimir" sends the range's receipts to LPT1 and "Agregar al libro" books them, one
// transaction per row. The rows the buttons act on are the window's own list of the last query,
// never the grid's cells.

#include "finance/cashdesk/becas100.h"
#include "finance/cashdesk/ui/ventana_boletas_rango.h"

#include <vector>

class QComboBox;

namespace kalmeo::finance {

// The totals, the range, the two frames a click opens and the progress are VentanaBoletasRango's.
class Form_BoletasMasivoBecas100 : public VentanaBoletasRango {
    Q_OBJECT
public:
    explicit Form_BoletasMasivoBecas100(QWidget* parent = nullptr);

    const std::vector<FilaBeca100>& filas() const { return filas_; }
    // The window's state, as the program names it (grid rows from 1).
    int FilaSeleccionada = 0;
    QString FolioSeleccionado;
    int FilaInicial = 0, FilaFinal = 0;

    QComboBox *cb_agno, *Cmb_Mes;
    QLineEdit *Txt_Folio_Disp, *Txt_Folio_0, *Txt_Folio_1;
    QPushButton *Btn_Consultar, *Btn_Folio_Sel_0, *Btn_Folio_Sel_1;
    platform::FlexGrid* MSFlexGrid1;

    // The handlers, for the tests as for the clicks.
    void Btn_Consultar_Click();
    void MSFlexGrid1_Click(int fila, int columna);
    void Btn_Imprimir_Click() override;
    void Btn_Agregar_Click() override;

private:
    void iniciaGrilla();
    void ocupado(bool si) override;
    QString TomaFolio(int indice) override;
    bool FijaVencimiento(int fila, const QDate& fecha) override;
    RangoMasivo rango() const;
    bool rangoValido();
    void agregaAlLibro();

    std::vector<FilaBeca100> filas_;
};

}  // namespace kalmeo::finance
