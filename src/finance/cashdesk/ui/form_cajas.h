#pragma once
// Form_Cajas ("Consulta e Ingresos de Pago año 2004"): the cash desk of the school year 2004 on the
// legacy year database. The cashier finds a guardian (or a student and through the student the
// guardian), selects one of the guardian's 2004 students, chooses the months to pay, types the
// physical receipt's folio and books it ("Agregar al libro"); the payments made show below.

#include "finance/cashdesk/caja_2004.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Cajas : public QWidget {
    Q_OBJECT
public:
    explicit Form_Cajas(QWidget* parent = nullptr);

    // Reads the agreement and campus codes and sets the defaults; false when the legacy database
    // cannot be read (the window is not opened).
    bool carga();

    QGroupBox *Frame_datos_busqueda, *Frame_Apo_Caja, *Frame_Alu_Caja, *Frame_SeccionPagos, *Frame_Pagando,
        *Frame_BolEmitidas, *Frame_Ult_Folio, *Frame_BuscarPor;
    QLineEdit* txt_crit_busqueda[2];
    QListWidget* lst_busq_caja[2];
    QRadioButton* opt_criterio[2];
    QRadioButton* Opt_busqueda_caj[2];
    QRadioButton* Opt_Muestra_Pagos[2];
    QPushButton *btn_can_busqueda, *Btn_Agregar, *Btn_CargaPagos, *Btn_Cancelar;
    QLineEdit *txt_nomapo_caja, *txt_rutapo_caja, *txt_digapo_caja, *txt_situacion_actual, *txt_arancel_col;
    QLineEdit *Txt_MontoIdeal, *Txt_MontoPagado, *txt_Monto_Pago, *txt_folio_disp;
    QLabel *lbl_Nmatriculados, *Lbl_Ult_Fola, *Lbl_Ult_FolaPart;
    QComboBox *Cmb_mes_pago, *Cmb_mes_pago2, *cmb_mes_consulta;
    QDateEdit* Dtp_Fec_emision;
    QCheckBox* Chk_Nula;
    platform::FlexGrid *Grd_alumat_caja, *Grd_Cuotas_Alu, *grd_tabla_pagos;

    // The steps the window's events run, callable from tests as a click would.
    void Opt_busqueda_caj_Click(int indice);
    void opt_criterio_Click(int indice);
    void btn_can_busqueda_Click();
    void lst_busq_caja_DblClick(int indice);
    void Grd_alumat_caja_Click(int fila);
    void Cmb_mes_pago_Click();
    void Cmb_mes_pago2_Click();
    void Btn_Agregar_Click();
    void Btn_CargaPagos_Click();

    const AlumnoCaja2004* alumnoSeleccionado() const;
    bool soloUnMes() const { return unMes_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void buscar(int indice, const QString& texto);
    void terminaBusqueda();
    void Creagrupo(int posicion);
    void IniGrillaMat();
    void AluMatenGrilla(const QString& rutApo);
    void IniGrillaCuotasAlu();
    int TraecuotasGrilla(const AlumnoCaja2004& alumno);
    void MesesdePago();
    void RefrescaFolios();
    void CargaDeuda(const QString& rutApo);
    void IniciaTablaPagos();
    void montosEnCero();
    // Runs a step of the window, showing a database failure the way the program reports one.
    template <typename F>
    void protegido(F&& paso);

    common::CajaBusqueda* busqueda_[2] = {nullptr, nullptr};
    InicioCaja2004 inicio_;
    bool cargado_ = false;
    ObjetivoCaja2004 objetivo_ = ObjetivoCaja2004::Apoderado;
    std::vector<EncontradoCaja2004> resultados_;
    QString rutApo_;
    std::vector<AlumnoCaja2004> alumnos_;
    int filaAlumno_ = 0;
    bool alumnoSel_ = false;
    // Kept by RUT: the choice of a guardian reloads the payments view for the student selected
    // before, while the students grid already lists the new guardian's.
    QString ciAluSel_;
    QString convenio_;
    CuotasAlumno2004 plan_;
    int primera_ = 0, ultima_ = 0;
    bool unMes_ = false;
    std::vector<qint64> cuotasConsulta_;
};

}  // namespace kalmeo::finance
