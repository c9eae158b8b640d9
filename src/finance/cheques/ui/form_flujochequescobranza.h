#pragma once
// Form_FlujoChequesCobranza, "Flujo de Cheques a Cobranza": the portfolio cheques that fall due
// between two dates, for one student, holder, bank, course or all, listed in the grid, printed
// ("Reporte General", "Reporte Reducido", the listing of cheques for factoring) and handed to the
// protest window ("Protestar Cheques", for the users that window admits). The window reads its boxes
// into a SeleccionFlujo and calls the area (finance/cheques/flujo_cheques.h); it runs no SQL.

#include "finance/cheques/flujo_cheques.h"
#include "finance/cheques/informes_flujo.h"
#include "finance/cheques/ui/panel_informe_cheques.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

#include <memory>

class QDateEdit;

namespace kalmeo::finance {

class SelectoresChequesUi;

class Form_FlujoChequesCobranza : public QWidget {
    Q_OBJECT
public:
    explicit Form_FlujoChequesCobranza(QWidget* parent = nullptr);

    // The opening, with the clock's year for the course cascade.
    void Carga(int agnoReloj);

    // frame_buscar "Buscar" with the options, frm_fecha "Fecha" (shown at all times) with the dates.
    QGroupBox *frame_buscar, *frm_fecha;
    QRadioButton *opt_alumno, *opt_banco, *opt_curso, *opt_todos, *opt_factoring;
    QDateEdit *dtp_FechaInicio, *dtp_FechaTermino;
    // The selection frames, one shown at a time in one place: frm_alumno "Alumno" (txt_Alumno, txt_Rut of
    // the pickers), frm_banco "Banco" (txt_Titular, txt_RutTitular, cb_banco), frm_curso "Selección por
    // Curso" (the course cascade) and frame_todos "Todos"; each with its "Ver" and, but the last, its
    // "all" box.
    QGroupBox *frm_alumno, *frm_banco, *frm_curso, *frame_todos;
    QCheckBox *chec_tod_alu, *chec_tod_ban, *chec_tod_cur;
    QPushButton *cmd_ver_alumno, *cmd_ver_banco, *Btn_Ver_Lista, *cmd_ver_todos;
    // frm_factoring "Listado de cheques a factoring": opt_vin(0) "Vinculados", opt_vin(1) "No Vinculados".
    QGroupBox* frm_factoring;
    QRadioButton* opt_vin[2];
    QPushButton* cmd_factoring;
    // The frames shown at all times (PanelInformeCheques): frm_listado "Listado de cheques" with the
    // grid, frame_reporte "Reporte" ("Protestar Cheques" beside the reports), frame_progreso
    // "Progreso", frame_cancelar "Cancelar"; and frame_busqueda with Label11, shown while a search runs.
    QGroupBox *frm_listado, *frame_reporte, *frame_progreso, *frame_cancelar, *frame_busqueda;
    platform::FlexGrid* grid_listado;
    QRadioButton *opt_Pantalla, *opt_Impresora;
    QPushButton *cmd_GenerarReporte, *cmd_ReporteReducido, *cmd_Protestar, *cmd_limpiar, *cmd_Cancelar;
    QProgressBar* progreso;
    QLabel* Label11;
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
    // With the school's name and address for the reports that print them.
    PedidoInformeFlujo pedidoInforme(bool conEstablecimiento) const;
    bool grillaConDatos() const;
    void imprime(const EleccionPlantilla& eleccion);

    std::unique_ptr<PanelInformeCheques> panel_;
};

}  // namespace kalmeo::finance
