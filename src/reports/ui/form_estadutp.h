#pragma once
// Form_EstadUTP, "Unidad Técnico Pedagógica": the teacher's performance in one subject (mode
// "rendimientoprof") or every course of some levels (mode "rendimientocurso"). The window picks, the
// core computes (reports/rendimiento.h) and the grid shows; "Generar Informe" prints the grid.

#include "common/ui/window_opener.h"
#include "reports/ui/selectores_rendimiento.h"

#include <optional>
#include <QWidget>

namespace kalmeo::reports {

class Form_EstadUTP : public QWidget, public ProfesorRend, public CursosRend {
    Q_OBJECT
public:
    static QWidget* Abre(const common::OpenContext& contexto);
    // The window set up for its mode ("rendimientoprof" or "rendimientocurso").
    explicit Form_EstadUTP(const QString& modo, QWidget* parent = nullptr);

    void Grillainicial();
    void Grillainicial2();
    void LlenaComboAnnos();

    // Teacher mode.
    void Opt_profeasig_Click(int indice);
    void lst_nom_asi_prof_DblClick() override;
    void cmb_asig_impart_Click() override;
    void cmb_asig_exist_Click();
    void cmb_profes_asig_Click();
    void cmb_Periodo_Click(QComboBox* periodo);
    void Btn_Limpiar_Click();
    void Btn_Gen_Reporte_Click();
    // Course mode.
    void cmb_per_rendcurso_Click() override;
    void Combo1_Click();
    void Btn_gen_Rep_Rendcurso_Click() override;

    QGroupBox* Frame_Rendimientoprofes;
    QComboBox* cb_agno;
    QRadioButton* Opt_profeasig[2];
    QGroupBox* Frame_profeasig[2];
    QComboBox* cmb_asig_exist;
    QComboBox* cmb_profes_asig;
    QComboBox* cmb_Periodo_subsec;
    QPushButton* Btn_Limpiar;
    QPushButton* Btn_Gen_Reporte;

    QGroupBox* Frame_Rendcurso;
    QComboBox* Combo1;

    // The window's state, as the computations and reports read it.
    std::vector<SubsectorLista> ArrSubsectores;
    QString NumPeriodo;
    int NumAsignaturas = 0;
    std::vector<AsignaturaRend> ArrAsignaturas;
    std::vector<CursoRend> ArrCursosRend;

private:
    void armaProfesor();
    void armaCursos();
    void vaciaGrillaCursos() override;
    void llenaPeriodos(QComboBox* combo);
    std::optional<int> annoElegido(QComboBox* combo);
    // The chosen subject's codes and name taken from the list's position; the year, or none.
    std::optional<int> tomaSubsector(QComboBox* combo);
    std::vector<PeriodoLista> periodos_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
