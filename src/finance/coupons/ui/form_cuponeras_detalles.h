#pragma once
// "Infomes de Cuponeras Detallados": the lists of coupon books sent to the bank, with or without
// their coupons, for a school or its annex, narrowed by course or guardian, bank, generation dates
// and instalments. It only reads.

#include "finance/coupons/envios_cuponeras.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Cuponeras_detalles : public QWidget {
    Q_OBJECT
public:
    explicit Form_Cuponeras_detalles(QWidget* parent = nullptr);

    QGroupBox* Frame_Establecimiento = nullptr;
    QComboBox* Cmb_Anho_Cup = nullptr;
    QComboBox* Cmb_Colegio_Cup = nullptr;
    QComboBox* Cmb_Part_Cup = nullptr;
    QCheckBox* Chk_Empresa[2] = {};
    QLineEdit* Txt_CuentaCte = nullptr;
    QLineEdit* Txt_CodConvBci = nullptr;
    QRadioButton* Opt_Tipo_Bus[3] = {};
    QGroupBox* Frame_bus[3] = {};  // (1) and (2) as the program numbers them
    QComboBox* cmb_modalidad = nullptr;
    QListWidget* lst_cursosinf = nullptr;
    QCheckBox* chk_todos_cursos = nullptr;
    QRadioButton* Opt_busqueda_caj[2] = {};
    QGroupBox* Frame_datos_busqueda = nullptr;
    QRadioButton* opt_criterio[2] = {};
    QLineEdit* txt_crit_busqueda[2] = {};
    QListWidget* lst_busq_caja[2] = {};
    QGroupBox* Frame_DatosApod = nullptr;
    QLineEdit* Txt_NomApo = nullptr;
    QLineEdit* Txt_RutApo = nullptr;
    QComboBox* cmb_banco = nullptr;
    QComboBox* cmb_fecha_des = nullptr;
    QComboBox* cmb_fecha_has = nullptr;
    QLabel* lbl_fec_has = nullptr;
    QGroupBox* Frame_cuotas = nullptr;
    QComboBox* cmb_cuota_des = nullptr;
    QComboBox* cmb_cuota_has = nullptr;
    QLabel* lbl_cuo_has = nullptr;
    QCheckBox* Chk_Detallado = nullptr;
    QPushButton* Btn_Gen_Reporte = nullptr;
    QPushButton* Btn_Can_Cup = nullptr;

    // The choices the window shows, as the report will take them.
    SeleccionEnvios Seleccion() const;

private:
    void carga();
    void eligeColegio();
    void eligeEmpresa();
    void eligeModo();
    void eligeModalidad();
    void todosLosCursos();
    void busca(int criterio, const QString& texto);
    void eligeBusqueda();
    void eligeCriterio(int criterio);
    void eligeResultado(int criterio);
    void eligeCuotaDesde();
    void eligeFechaDesde();
    void generaReporte();

    QStringList colegios_, anexos_;
    QStringList cuotas_;        // coupon numbers of the "De" list's entries, "TODAS" aside
    QStringList cuotasHasta_;
    QList<QDate> fechas_;
    QList<CursoEnvio> cursos_;
    std::vector<QStringList> resultados_;
    common::CajaBusqueda* cajas_[2] = {};
    QString unidad_;
    bool alternativa_ = false;
    bool cargado_ = false;
};

}  // namespace kalmeo::finance
