#pragma once
// Form_Letras_Datos ("Impresión de Letras de Cambio"): where a generation run of the bills window
// lists its bills. Above, the live bills already stored for the run's guardians; below, the new
// bills ready to print. A stored bill is annulled or prepared for a reprint under another folio in
// "Tratamiento de Letra"; "&Imprimir" stores and prints the bills below.
//
// The rows are kept as FilaLetra, whole; the grids only show their cells. Each grid has the
// heading row, the bills from row 1 and one empty last row.

#include "finance/bills/fila_letra.h"

#include <QElapsedTimer>
#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Letras_Datos : public QWidget, public DestinoLetras {
    Q_OBJECT
public:
    explicit Form_Letras_Datos(QWidget* parent = nullptr);

    void IniciaCorrida() override;
    void Lista_Letra(const FilaLetra& nueva) override;
    void Lista_LetraRep(const FilaLetra& guardada) override;

    // The rows behind each grid, in grid order (row 1 is the first).
    const std::vector<FilaLetra>& letrasNuevas() const { return nuevas_; }
    const std::vector<FilaLetra>& letrasExistentes() const { return existentes_; }
    // The row of Grd_Datos_Letras_Rep the frame treats; 0 when none.
    int filaTratada() const { return filaTratada_; }

    // The rows listed since the grids were last drawn, drawn now (the window does it when it is
    // painted and when the events come back after a run).
    void muestraFilas();

    void Grd_Datos_Letras_Rep_DblClick(int fila);
    void Btn_Anular_Letra_Click();
    void Btn_Cancelar_Letra_Click();
    void Btn_Reimprimir_Click();
    void Btn_Imprimir_Click();

    QGroupBox *Frame_Letras_Procesadas, *Frame_Tratamiento_Letra;
    platform::FlexGrid *Grd_Datos_Letras_Rep, *Grd_Datos_Letras;
    QLabel* Lbl_Nro_Folio;
    QLineEdit* lbl_folio_nuevo;  // the new physical folio of a reprint, typed
    QPushButton *Btn_Anular_Letra, *Btn_Reimprimir, *Btn_Cancelar_Letra, *Btn_Imprimir, *Btn_Cerrar;

private:
    void IniGrillaLetras();
    void IniGrillaLetras_Rep();
    void agrega(std::vector<FilaLetra>& filas, const FilaLetra& fila);
    void quitaTratada();

    std::vector<FilaLetra> nuevas_, existentes_;
    int filaTratada_ = 0;
    bool porMostrar_ = false;
    QElapsedTimer pintado_;
};

}  // namespace kalmeo::finance
