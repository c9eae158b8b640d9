#pragma once
// Form_Estpnivel, "Estadisticas de Prueba de Nivel": a year, a teaching type, some levels and a period
// give the level-test grid (reports/prueba_nivel.h); "Generar Informe" prints it ("Prom. Generales")
// or the year's `informe_PdN` by course or by subject.

#include "common/ui/window_opener.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

class Form_Estpnivel : public QWidget {
    Q_OBJECT
public:
    // Nothing but the mode "rendimientocurso" sets the window up.
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_Estpnivel(QWidget* parent = nullptr);

    void Grillainicial();
    void cmb_mod_rendcurso_Click();
    void lst_niveles_rendcurso_Click();
    void chk_todos_niveles_rendcurso_Click();
    // The load: run by the period, the year and the test kind when the choice is complete.
    void cmb_per_rendcurso_Click();
    void Btn_limpiar_Rendcurso_Click();
    void Btn_gen_Rep_Rendcurso_Click();

    QGroupBox* Frame_Rendcurso;
    QComboBox* Combo_agno;
    QComboBox* cmb_mod_rendcurso;
    QComboBox* cmb_per_rendcurso;
    QListWidget* lst_niveles_rendcurso;
    QCheckBox* chk_todos_niveles_rendcurso;
    QRadioButton* Option_PN;
    QRadioButton* Option_PIB;
    QRadioButton* Option3;  // "Por Cursos"
    QRadioButton* Option2;  // "Por Subsector"
    QRadioButton* Option1;  // "Prom. Generales"
    QRadioButton* Opt_destino_rendcurso[2];
    QPushButton* Btn_limpiar_Rendcurso;
    QPushButton* Btn_gen_Rep_Rendcurso;
    QPushButton* Btn_can_Rep_Rendcurso;
    platform::FlexGrid* grd_rendcurso;

    int NumSubsectores = 0;

private:
    std::vector<bool> nivelesElegidos() const;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
