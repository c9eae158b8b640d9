#pragma once
// Form_InformeCheques, "Informe de Cheques": for one school year, the fee instalments paid by cheque
// with their cheques, for all or one student, guardian, bank or holder, or course, and one cheque
// type; listed in the grid, printed ("Generar Reporte") and the instalments without cheque printed
// ("Cuotas sin Cheque"). The window reads its boxes into a SeleccionInforme and calls the area
// (finance/cheques/informe_cheques.h); it runs no SQL.

#include "finance/cheques/informe_cheques.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

#include <vector>

class QCheckBox;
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

class Form_InformeCheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_InformeCheques(QWidget* parent = nullptr);
    ~Form_InformeCheques() override;

    // Form_Load, with the clock's year for the course cascade and the year boxes.
    void Carga(int agnoReloj);

    // frame_por "Buscar por".
    QGroupBox* frame_por;
    QRadioButton *opt_General, *opt_banco, *opt_apoderado, *opt_curso, *opt_alumno;
    // Frame5 "Tipos de Cheque".
    QGroupBox* Frame5;
    QRadioButton *opt_Todos, *opt_Protestados, *opt_Cobrados, *opt_SinCobrar;
    // frame_alumno "Alumno": cb_fec_alu, txt_Alumno, txt_Rut of the pickers.
    QGroupBox* frame_alumno;
    QPushButton* btn_ver_alumno;
    QCheckBox* chec_tod_alu;
    // frame_apoderado "Apoderado": cb_fec_apo, txt_Apoderados, txt_RutApo.
    QGroupBox* frame_apoderado;
    QPushButton* cmd_ver_apoderado;
    QCheckBox* chec_tod_apo;
    // frame_banco "Banco": cb_fec_ban, txt_Titular, cb_banco.
    QGroupBox* frame_banco;
    QPushButton* btn_ver_banco;
    QCheckBox* chec_tod_ban;
    // frame_curso "Selección por Curso": the course cascade with "Letra" shown.
    QGroupBox* frame_curso;
    QPushButton* Btn_Ver_Lista;
    QCheckBox* chec_tod_cur;
    // frame_todos "Todos": cb_fec_tod.
    QGroupBox* frame_todos;
    QPushButton* btn_ver_todos;
    // frame_listado_cheques "Listado de Cheques".
    QGroupBox* frame_listado_cheques;
    platform::FlexGrid* grid_listado_cheques;
    // frame_reporte "Reporte".
    QGroupBox* frame_reporte;
    QPushButton *cmd_GenerarReporte, *cmd_sincheque;
    QRadioButton *opt_Impresora, *opt_Pantalla;
    // Frame2 "Cancelar".
    QGroupBox* Frame2;
    QPushButton *cmd_limpiar, *cmd_Cancelar;
    // Frame1 "Progreso".
    QGroupBox* Frame1;
    QProgressBar* progreso;
    // frame_busqueda, shown while a search runs.
    QGroupBox* frame_busqueda;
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
    // The grid at two empty rows.
    void vaciaGrillaInforme();
    // The frames a search disables, in order.
    std::vector<QGroupBox*> marcosInforme() const;
    // The bar `progreso` as the searches move it.
    common::Avance avance() const;
};

}  // namespace kalmeo::finance
