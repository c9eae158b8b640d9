#pragma once
// Form_Mover_Pago ("Mover Pagos de Mensualidades"): moves a payment booked against the wrong fee
// detail of a student to another detail. The user marks a paid detail as the source and an unpaid
// one as the target; "Mover Boleta" moves the credit with its receipts' links and movements
// (finance/ledger/mover_pago.h).

#include "finance/ledger/mover_pago.h"
#include "finance/ledger/ui/ventana_correccion.h"

#include <vector>

class QPushButton;

namespace kalmeo::finance {

// The heading, students, month rows and details come from VentanaCorreccion.
class Form_Mover_Pago : public VentanaCorreccion {
    Q_OBJECT
public:
    explicit Form_Mover_Pago(QWidget* parent = nullptr);

    void abre();

    platform::FlexGrid* GrillaBlta;
    QPushButton* Btn_MoverBoleta;
    QPushButton* Btn_Cancelar;

    const std::vector<FilaMover>& detalles() const { return detalles_; }
    int origen() const;   // marked source row (from 1), 0 when none
    int destino() const;  // marked target row, 0 when none

    // Handlers, callable from tests.
    void eligeApoderado() override;
    void Combo1_Click() override;
    void GrillaDtll_DblClick(int fila);
    void Btn_MoverBoleta_Click();

private:
    void CargaMensualidades() override;
    void IniciaGrillaDtll() override;
    void IniciaGrillaBlta();
    void CargaDetalles() override;
    void MuestraAlumno() override;
    void EligeDetalle(int fila) override { GrillaDtll_DblClick(fila); }
    void MarcaOrigenDestino(int fila);
    void ColorGrillaDtll(int fila);
    void HabilitaMover();

    std::vector<FilaMover> detalles_;
    std::vector<bool> DetalleOrigen;
    std::vector<bool> DetalleDestino;
};

}  // namespace kalmeo::finance
