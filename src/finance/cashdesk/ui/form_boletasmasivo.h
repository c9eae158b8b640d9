#pragma once
// Form_BoletasMasivo ("Emisión Boletas Masivo") and its electronic variant Form_BoletasMasivo_elec:
// one window with a variant profile. A finance user picks a campus, a company and a source,
// downloads the month's reported payments, which the matching turns into receipt lines with new
// folios, picks a range of folios on the grid, issues it ("Imprimir": the dot-matrix printer, or
// the receipt pages and the accounting import file) and adds it to the book. The anomalies of the
// matching open Form_BoletasMasivo_Dialog by themselves.
//
// While a download, a run or a booking works, the window's actions are off; the runs and the
// booking use the company, source and payment type of the download that filled the grid.

#include "finance/cashdesk/boletas_masivas.h"
#include "finance/cashdesk/descarga_pagos.h"
#include "finance/cashdesk/ui/ventana_boletas_rango.h"

#include <QPointer>

#include <vector>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace kalmeo::finance {

class Form_BoletasMasivo_Dialog;

// The totals, the range, the two frames a click opens and the progress are VentanaBoletasRango's.
class Form_BoletasMasivo : public VentanaBoletasRango {
    Q_OBJECT
public:
    explicit Form_BoletasMasivo(VarianteMasivo variante, QWidget* parent = nullptr);
    ~Form_BoletasMasivo() override;

    VarianteMasivo variante() const { return variante_; }
    const std::vector<LineaMasiva>& lineas() const { return lineas_; }
    // The window's own state, as the Parts name it.
    QString NomEmpresa, CodColegioEmpresa, CodConvEmpresa, TipoEmpresa, CodBanco, TipoPago = QStringLiteral("icup");
    bool EsPreKinder = false;
    int FilaFolioInicial = 0, FilaFolioFinal = 0;

    QComboBox *Cmb_Colegio_Cup, *Cmb_Part_Cup, *Cmb_Banco, *Cmb_anho, *Cmb_Mes, *Cmb_del_dia, *Cmb_al_dia, *Cmb_TipoPago;
    QLineEdit *Txt_CodConvBci, *Txt_CodConvBci_Part, *Txt_Cod_Pac, *Txt_Folio_Disp;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5 = nullptr;
    QGroupBox *Frm_Des_Pago, *Frame_Criterios, *Frame_Dtll_Pago;
    QPushButton *Btn_Consultar, *Btn_Salir, *Btn_VerSucesos, *Btn_Informe_pagos_banco, *Btn_Ver_Libro;
    QPushButton *Btn_Folio_Sel0, *Btn_Folio_Sel1, *Btn_Cerrar_Dtll;
    QListWidget* lst_Tareas;
    QLabel* lbl_conexion_ext;
    QLineEdit *Txt_Folio0, *Txt_Folio1;
    QPlainTextEdit* Txt_TextoLog;
    platform::FlexGrid *Grd_pagos_bci, *Grd_Dtll_Pago;

    // The operations behind the buttons, for the tests as for the clicks.
    void Btn_Consultar_Click();
    void Btn_Imprimir_Click() override;
    void Btn_Agregar_Click() override;
    void Btn_VerSucesos_Click();
    void Btn_Informe_pagos_banco_Click();
    void Btn_Ver_Libro_Click();
    void Grd_pagos_bci_DblClick(int fila, int columna);
    // The matching of a set of payments (the download's last step).
    void Desglosa(const std::vector<PagoInformado>& pagos);

    Form_BoletasMasivo_Dialog* dialogo() const { return dialogo_; }

private:
    struct DescargaHecha {
        VarianteMasivo variante;
        FuentePagos fuente = FuentePagos::BCI;
        QString colegioEmpresa, convenioEmpresa, tipoPago, tipoEmpresa, empresa, mes;
    };

    void eligeCampus(int indice);
    void eligeEmpresa(bool prekinder);
    void eligeDia();
    FuentePagos fuente() const;
    void IniciaGrilla();
    void llenaGrilla();
    void ocupado(bool si) override;
    QString TomaFolio(int indice) override;
    bool FijaVencimiento(int fila, const QDate& fecha) override;
    bool agregaAlLibro(bool desdeImpresion);
    RangoMasivo rango() const;
    void muestraSucesos();

    VarianteMasivo variante_;
    PerfilMasivo perfil_;
    std::vector<CodigoNombreMasivo> campuses_, anexos_, bancos_;
    std::vector<LineaMasiva> lineas_;
    DescargaHecha descarga_;
    int filaFolio_ = 0;
    QPointer<Form_BoletasMasivo_Dialog> dialogo_;
};

// "Sucesos Registrados en Archivo …": the anomalies of the last matching, shown and printed on the
// dot-matrix printer; closing it makes the opener's "Ver Anomalías" visible.
class Form_BoletasMasivo_Dialog : public QWidget {
    Q_OBJECT
public:
    explicit Form_BoletasMasivo_Dialog(Form_BoletasMasivo* abridor, QWidget* parent = nullptr);
    QPlainTextEdit* Txt_Sucesos;
    QPushButton *Btn_Imprimir_Sucesos, *Btn_Ocultar;
    void Btn_Imprimir_Sucesos_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<Form_BoletasMasivo> abridor_;
};

}  // namespace kalmeo::finance
