#pragma once
// Form_Pagar_Mensualidad_tol ("Pago de Mensualidades"): the payment window of campus QRA001, whose fees may be fixed in UF: a UF frame, academy fees and collection charges, the accounting system's folio and the electronic receipt.

#include "finance/cashdesk/cargos_caja.h"
#include "finance/cashdesk/montos_caja.h"
#include "finance/cashdesk/ui/ventana_pago.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_Pagar_Mensualidad_tol : public VentanaPago {
    Q_OBJECT
public:
    explicit Form_Pagar_Mensualidad_tol(QWidget* parent = nullptr);

    // "Valor UF": the date whose UF value prices the UF fees, today at opening, and that value.
    QGroupBox* Frame_UF;
    QLineEdit* txt_uf;
    QDateEdit* dtp_fecha_uf;
    // The academy fee and collection charge entries, over the documents when shown (cargos_tol.cpp).
    QGroupBox* Frame_taller;
    QLineEdit* txt_taller;
    QLineEdit* txt_monto;
    QComboBox* cb_tipo_taller;
    QComboBox* cb_tipo_cliente;
    QPushButton* cmd_agregar;
    QPushButton* txt_salir;            // "Cerrar"
    QGroupBox* frame_gastos_cobranza;
    QLineEdit* txt_monto_cobranza;
    QPushButton* cmd_agregar_cobranza;
    QPushButton* cmd_salir_cobranza;   // "Cerrar"
    QPushButton* cmd_gastos_cobranza;  // "Multas"
    QPushButton* cmd_taller;           // "Agregar Taller"

    // The selection's values the receipt takes, as the hidden boxes write them.
    QString incor, matric, c_co, t_cu, taller, nombre_taller, txt_gastos_cobranza;
    const MontosOcultosTol& montosOcultos() const { return montos_; }

    QString textoMeses() override;
    // The preview as the base window fills it, the academy's text in place of the months when one
    // is selected.
    CamposBoleta camposBoleta() override;

    // The UF date changed by the cashier.
    void dtp_fecha_uf_Change();

    // The academy fee and the collection charge (cargos_tol.cpp).
    void cmd_taller_Click();
    void cmd_gastos_cobranza_Click();
    void cmd_agregar_Click();
    void cmd_agregar_cobranza_Click();

protected:
    void completaEmision(EmisionBoleta& e) override;
    void completaLibro(LibroBoleta& l) override;
    void ordenaDetalles(std::vector<FilaDetalleCaja>& filas) override;
    void muestraOcultos() override;
    void ActualizaCuotasUF() override;
    void valorUFCambiado() override;

private:
    void muestraValorUF();
    // While the receipt frame is shown in the months' place, what would reprice or add to the plan
    // (the UF date, the charges) waits.
    void bloqueaPlanAlEmitir();
    // The guardian's plan of the year priced at the UF date's value, for the UF years; the missing
    // value told after the commit.
    void repreciaUF();
    bool fechaUFRecienAplicada_ = false;  // while a date change's own reload runs
    // Builds the academy and collection-charge frames and their buttons (cargos_tol.cpp).
    void construyeCargos();
    // Stores the charge the frame holds; stored, hides the frame and reloads the plan.
    void agregaCargo(PedidoCargoCaja pedido, QWidget* marco);

    MontosOcultosTol montos_;
};

}  // namespace kalmeo::finance
