#pragma once
// Form_InformeCheques, "Informe de Cheques": for one school year, the fee instalments paid by cheque
// with their cheques, for all or one student, guardian, bank or holder, or course, and one cheque
// type; listed in the grid, printed ("Generar Reporte") and the instalments without cheque printed
// ("Cuotas sin Cheque"). The window reads its boxes into a SeleccionInforme and calls the area
// (finance/cheques/informe_cheques.h); it runs no SQL.

#include "finance/cheques/informe_cheques.h"
#include "finance/cheques/ui/panel_informe_cheques.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kalmeo::finance {

class SelectoresChequesUi;

class Form_InformeCheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_InformeCheques(QWidget* parent = nullptr);

    // Form_Load, with the clock's year for the course cascade and the year boxes.
    void Carga(int agnoReloj);

    // frame_por "Buscar por" and Frame5 "Tipos de Cheque", with their options.
    QGroupBox *frame_por, *Frame5;
    QRadioButton *opt_General, *opt_banco, *opt_apoderado, *opt_curso, *opt_alumno;
    QRadioButton *opt_Todos, *opt_Protestados, *opt_Cobrados, *opt_SinCobrar;
    // The selection frames, one shown at a time in one place: frame_alumno "Alumno" (cb_fec_alu,
    // txt_Alumno, txt_Rut of the pickers), frame_apoderado "Apoderado" (cb_fec_apo, txt_Apoderados,
    // txt_RutApo), frame_banco "Banco" (cb_fec_ban, txt_Titular, cb_banco), frame_curso "Selección por
    // Curso" (the course cascade with "Letra" shown) and frame_todos "Todos" (cb_fec_tod); each with
    // its "Ver" and, but the last, its "all" box.
    QGroupBox *frame_alumno, *frame_apoderado, *frame_banco, *frame_curso, *frame_todos;
    QPushButton *btn_ver_alumno, *cmd_ver_apoderado, *btn_ver_banco, *Btn_Ver_Lista, *btn_ver_todos;
    QCheckBox *chec_tod_alu, *chec_tod_apo, *chec_tod_ban, *chec_tod_cur;
    // The frames shown at all times (PanelInformeCheques): frame_listado_cheques "Listado de Cheques"
    // with the grid, frame_reporte "Reporte", Frame1 "Progreso", Frame2 "Cancelar"; and frame_busqueda
    // with lbl_busqueda, shown while a search runs.
    QGroupBox *frame_listado_cheques, *frame_reporte, *Frame1, *Frame2, *frame_busqueda;
    platform::FlexGrid* grid_listado_cheques;
    QPushButton *cmd_GenerarReporte, *cmd_sincheque, *cmd_limpiar, *cmd_Cancelar;
    QRadioButton *opt_Impresora, *opt_Pantalla;
    QProgressBar* progreso;
    QLabel* lbl_busqueda;
    // The pickers (lists lst_Alumnos, lst_RutAlumno, lst_Apoderados, lst_RutApoderado, lst_Titular;
    // the hidden report year lbl_agno).
    SelectoresChequesUi* selectores;
    // The report control.
    platform::report::ReportControl cr_InformeCheques;

    // The window's procedures.
    void limpia_campos();
    void oculta_frames();
    void deshabilita_frames();
    void habilita_frames();
    void llena_grilla();
    void Ver();
    SeleccionInforme seleccion() const;
    // Whether the grid lists a row (the print guard).
    bool grillaConFilas() const;

    // The printing (form_informecheques_impresion.cpp).
    void cmd_GenerarReporte_Click();
    void cmd_sincheque_Click();

private:
    void colocaControlesInforme();
    // The tab key's order, as the window reads.
    void ordenTabInforme();
    // A search option's click: clearing, its frame shown, "Cuotas sin Cheque" but under "Por Banco".
    void eligeOpcion(QRadioButton* opcion);
    // The frames a search disables, in order.
    std::vector<QGroupBox*> marcosInforme() const;

    std::unique_ptr<PanelInformeCheques> panel_;
};

}  // namespace kalmeo::finance
