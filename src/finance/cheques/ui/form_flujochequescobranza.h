#pragma once
// Form_FlujoChequesCobranza, "Flujo de Cheques a Cobranza": the portfolio cheques that fall due
// between two dates, for one student, holder, bank, course or all, listed in the grid, printed
// ("Reporte General", "Reporte Reducido", the listing of cheques for factoring) and handed to the
// protest window ("Protestar Cheques", for the users that window admits). The window reads its boxes
// into a SeleccionFlujo and calls the area (finance/cheques/flujo_cheques.h); it runs no SQL.

#include "common/avance.h"
#include "finance/cheques/flujo_cheques.h"
#include "finance/cheques/informes_flujo.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class SelectoresChequesUi;

class Form_FlujoChequesCobranza : public QWidget {
    Q_OBJECT
public:
    explicit Form_FlujoChequesCobranza(QWidget* parent = nullptr);
    ~Form_FlujoChequesCobranza() override;

    // The opening, with the clock's year for the course cascade.
    void Carga(int agnoReloj);

    // frame_buscar "Buscar".
    QGroupBox* frame_buscar;
    QRadioButton *opt_alumno, *opt_banco, *opt_curso, *opt_todos, *opt_factoring;
    // frm_fecha "Fecha", shown at all times.
    QGroupBox* frm_fecha;
    QDateEdit *dtp_FechaInicio, *dtp_FechaTermino;
    // frm_alumno "Alumno": txt_Alumno, txt_Rut of the pickers.
    QGroupBox* frm_alumno;
    QCheckBox* chec_tod_alu;
    QPushButton* cmd_ver_alumno;
    // frm_banco "Banco": txt_Titular, txt_RutTitular, cb_banco of the pickers.
    QGroupBox* frm_banco;
    QCheckBox* chec_tod_ban;
    QPushButton* cmd_ver_banco;
    // frm_curso "Selección por Curso": the pickers' course cascade.
    QGroupBox* frm_curso;
    QCheckBox* chec_tod_cur;
    QPushButton* Btn_Ver_Lista;
    // frame_todos "Todos".
    QGroupBox* frame_todos;
    QPushButton* cmd_ver_todos;
    // frm_factoring "Listado de cheques a factoring": opt_vin(0) "Vinculados", opt_vin(1) "No Vinculados".
    QGroupBox* frm_factoring;
    QRadioButton* opt_vin[2];
    QPushButton* cmd_factoring;
    // frm_listado "Listado de cheques".
    QGroupBox* frm_listado;
    platform::FlexGrid* grid_listado;
    // frame_reporte "Reporte"; "Protestar Cheques" beside the reports.
    QGroupBox* frame_reporte;
    QRadioButton *opt_Pantalla, *opt_Impresora;
    QPushButton *cmd_GenerarReporte, *cmd_ReporteReducido, *cmd_Protestar;
    // frame_progreso "Progreso".
    QGroupBox* frame_progreso;
    QProgressBar* progreso;
    // frame_busqueda, shown while a search runs.
    QGroupBox* frame_busqueda;
    QLabel* Label11;
    // frame_cancelar "Cancelar".
    QGroupBox* frame_cancelar;
    QPushButton *cmd_limpiar, *cmd_Cancelar;
    // The pickers (their boxes and lists: lst_Alumnos, lst_RutAlumno, lst_Titular, lst_RutTitular).
    SelectoresChequesUi* selectores;
    // The report control.
    platform::report::ReportControl cr_flujocheques;

    // The window's procedures.
    void oculta_frame();
    void limpia_campos();
    void llena_grilla();
    void Ver(VerFlujo ver);
    void abre_protesto();
    SeleccionFlujo seleccion() const;

    // The report buttons.
    void cmd_GenerarReporte_Click();
    void cmd_ReporteReducido_Click();
    void cmd_factoring_Click();

private:
    void dispone();
    void vaciaGrilla();
    common::Avance avance();
    void muestraBusqueda(bool mostrar);
    // With the school's name and address for the reports that print them.
    PedidoInformeFlujo pedidoInforme(bool conEstablecimiento) const;
    bool grillaConDatos() const;
    void imprime(const EleccionPlantilla& eleccion);
};

}  // namespace kalmeo::finance
