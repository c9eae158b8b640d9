#pragma once
// Form_Mover_Pago ("Mover Pagos de Mensualidades"): moves a payment booked against the wrong fee
// detail of a student to another detail. The user marks a paid detail as the source and an unpaid
// one as the target; "Mover Boleta" moves the credit with its receipts' links and movements
// (finance/ledger/mover_pago.h).

#include "finance/ledger/mover_pago.h"
#include "finance/ledger/ui/cabecera_apoderado.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

// The guardian, school and year heading (Frame_Apoderado … Combo1) comes from CabeceraApoderado.
class Form_Mover_Pago : public QWidget, public CabeceraApoderado {
    Q_OBJECT
public:
    explicit Form_Mover_Pago(QWidget* parent = nullptr);

    void abre();

    platform::FlexGrid* GrillaMens;
    QGroupBox* Frame_Alumnos;
    platform::FlexGrid* Grilla;
    QGroupBox* Frame_Detalle;
    platform::FlexGrid* GrillaDtll;
    platform::FlexGrid* GrillaBlta;
    QPushButton* Btn_MoverBoleta;
    QPushButton* Btn_Cancelar;

    BuscadorApoderado* buscador() const { return buscador_; }
    const std::vector<FilaMover>& detalles() const { return detalles_; }
    int origen() const;   // marked source row (from 1), 0 when none
    int destino() const;  // marked target row, 0 when none

    // Handlers, callable from tests.
    void eligeApoderado();
    void Combo1_Click();
    void ImageCombo2_Click();
    void Grilla_Click(int fila);
    void GrillaDtll_DblClick(int fila);
    void Btn_MoverBoleta_Click();

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void atrapa(const char* origen, const std::function<void()>& accion);
    int anno() const;
    QString colegio() const;
    void CargaColegios();
    void CargaMensualidades();
    void CargaAlumnos();
    void IniciaGrillaDtll();
    void IniciaGrillaBlta();
    void CargaDetalles();
    void MarcaOrigenDestino(int fila);
    void ColorGrillaDtll(int fila);
    void HabilitaMover();

    BuscadorApoderado* buscador_;
    std::vector<FilaMover> detalles_;
    std::vector<bool> DetalleOrigen;
    std::vector<bool> DetalleDestino;
    bool cargando_ = false;
};

}  // namespace kalmeo::finance
