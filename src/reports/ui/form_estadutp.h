#pragma once
// Form_EstadUTP, "Unidad Técnico Pedagógica": the teacher's performance in one subject (mode
// "rendimientoprof") or every course of some levels (mode "rendimientocurso"). The window picks, the
// core computes (reports/rendimiento.h) and the grid shows; "Generar Informe" prints the grid.

#include "common/ui/window_opener.h"
#include "reports/rendimiento.h"
#include "reports/listas_rendimiento.h"

#include <QString>

#include <optional>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

class Form_EstadUTP : public QWidget {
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
    void txt_nom_asi_prof_Change();
    void lst_nom_asi_prof_DblClick();
    void cmb_asig_impart_Click();
    void cmb_asig_exist_Click();
    void cmb_profes_asig_Click();
    void cmb_Periodo_Click(QComboBox* periodo);
    void Btn_Limpiar_Click();
    void Btn_Gen_Reporte_Click();
    // Course mode.
    void cmb_mod_rendcurso_Click();
    void lst_niveles_rendcurso_Click();
    void chk_todos_niveles_rendcurso_Click();
    void cmb_per_rendcurso_Click();
    void Combo1_Click();
    void Btn_limpiar_Rendcurso_Click();
    void Btn_gen_Rep_Rendcurso_Click();

    QGroupBox* Frame_Rendimientoprofes;
    QComboBox* cb_agno;
    QRadioButton* Opt_profeasig[2];
    QGroupBox* Frame_profeasig[2];
    QLineEdit* txt_nom_asi_prof;
    QListWidget* lst_nom_asi_prof;
    QComboBox* cmb_asig_impart;
    QComboBox* cmb_Periodo_Prof;
    QComboBox* cmb_asig_exist;
    QComboBox* cmb_profes_asig;
    QComboBox* cmb_Periodo_subsec;
    QRadioButton* Opt_destino[2];
    QPushButton* Btn_Limpiar;
    QPushButton* Btn_Gen_Reporte;
    QPushButton* btn_can_EstadUtp;
    platform::FlexGrid* Grd_rendimiento;

    QGroupBox* Frame_Rendcurso;
    QComboBox* Combo1;
    QComboBox* cmb_mod_rendcurso;
    QListWidget* lst_niveles_rendcurso;
    QCheckBox* chk_todos_niveles_rendcurso;
    QComboBox* cmb_per_rendcurso;
    QRadioButton* Opt_destino_rendcurso[2];
    QPushButton* Btn_limpiar_Rendcurso;
    QPushButton* Btn_gen_Rep_Rendcurso;
    QPushButton* Btn_can_Rep_Rendcurso;
    platform::FlexGrid* grd_rendcurso;

    // The window's state, as the computations and reports read it.
    std::vector<SubsectorLista> ArrSubsectores;
    std::vector<QString> ArrProfesores;
    QString CodSector, NomAsignatura, RutProfesor, NomProfesor, NumPeriodo, DesPeriodo, BuscaProfesor;
    int CodAsignatura = 0;
    std::vector<CursoClave> ArrCursos;
    int NumAsignaturas = 0;
    std::vector<AsignaturaRend> ArrAsignaturas;
    std::vector<CursoRend> ArrCursosRend;

private:
    void armaProfesor();
    void armaCursos();
    void llenaPeriodos(QComboBox* combo);
    std::optional<int> annoElegido(QComboBox* combo);
    // The chosen subject's codes and name taken from the list's position; the year, or none.
    std::optional<int> tomaSubsector(QComboBox* combo);
    std::vector<PeriodoLista> periodos_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
