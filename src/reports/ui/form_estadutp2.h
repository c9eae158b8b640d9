#pragma once
// Form_EstadUTP2, the teacher comparison ("Unidad Técnico Pedagógica", offered in "Herramientas"):
// a subject, a teaching type, levels, the teachers to compare and a style; choosing a period shows
// the table window Form_Comparativo and loads it. Form_Comparativo prints what it shows.

#include "common/ui/window_opener.h"
#include "reports/listas_rendimiento.h"
#include "reports/rendimiento.h"

#include <QPointer>
#include <QString>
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

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

class Form_EstadUTP2;

class Form_Comparativo : public QWidget {
    Q_OBJECT
public:
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_Comparativo(QWidget* parent = nullptr);

    // What the comparison window hands over with every load: the window itself and the texts of its
    // subject, period and teaching-type selectors, which the report prints.
    void TomaSelectores(Form_EstadUTP2* origen, const QString& subsector, const QString& periodo, const QString& tipens);
    void btn_gen_reporte_Compprofe_Click();
    void btn_can_Compprofe_Click();

    QRadioButton* Opt_destino_compprofe[2];
    QPushButton* btn_gen_reporte_Compprofe;
    QPushButton* btn_can_Compprofe;
    QGroupBox* Frame_Tablacomp;
    platform::FlexGrid* Grd_compprofe;
    QLabel* lbl_periodo;

private:
    QPointer<Form_EstadUTP2> origen_;
    QString subsector_, periodo_, tipens_;
};

class Form_EstadUTP2 : public QWidget {
    Q_OBJECT
public:
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_EstadUTP2(QWidget* parent = nullptr);

    void Grillaprofesdisp();
    void Grillaprofescomp();
    // Lays out the table window's grid, loading that window first.
    void Grillainicial();
    void Cargaprofesdisp();

    void cmb_asig_Compprofe_Click();
    void cmb_mod_Compprofe_Click();
    void lst_niveles_Compprofe_Click();
    void chk_todos_niveles_rendcurso_Click();
    void Btn_agregaprofe_Click();
    void Btn_Quitaprofe_Click();
    void Opt_Estilo_Click();
    void cmb_per_Compprofe_Click();
    void Btn_limpiar_Compprofe_Click();
    // The table window in use (created and shown when there is none).
    Form_Comparativo* comparativo();

    QGroupBox* Frame_Compprofe;
    QComboBox* cmb_asig_Compprofe;
    QComboBox* cmb_mod_Compprofe;
    QListWidget* lst_niveles_Compprofe;
    QCheckBox* chk_todos_niveles_rendcurso;
    platform::FlexGrid* Grd_profesdisp;
    QLineEdit* txt_cont_prof_disp;
    QPushButton* Btn_agregaprofe;
    QPushButton* Btn_Quitaprofe;
    platform::FlexGrid* Grd_profescomp;
    QLineEdit* txt_cont_prof_comp;
    QListWidget* lst_rut_seleccionados;
    QRadioButton* Opt_Estilo[2];
    QComboBox* cmb_per_Compprofe;
    QPushButton* Btn_limpiar_Compprofe;
    QPushButton* btn_can_Compprofe;

    std::vector<SubsectorLista> ArrSubsectores;
    std::vector<TipoEnsenanzaLista> ArrEnsenanzas;
    std::vector<ProfesorComparado> ArrProfesDisp;  // data row r at index r - 1
    int NumPeriodo = 0;

private:
    std::vector<ProfesorComparado> comparados() const;
    void tomaSubsector(int indice);
    std::vector<PeriodoLista> periodos_;
    QPointer<Form_Comparativo> propio_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
