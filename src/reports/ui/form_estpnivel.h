#pragma once
// Form_Estpnivel, "Estadisticas de Prueba de Nivel": a year, a teaching type, some levels and a period
// give the level-test grid (reports/prueba_nivel.h); "Generar Informe" prints it ("Prom. Generales")
// or the year's `informe_PdN` by course or by subject.

#include "common/ui/window_opener.h"
#include "reports/ui/selectores_rendimiento.h"

#include <QString>
#include <QWidget>

namespace kalmeo::reports {

class Form_Estpnivel : public QWidget, public CursosRend {
    Q_OBJECT
public:
    // Nothing but the mode "rendimientocurso" sets the window up.
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_Estpnivel(QWidget* parent = nullptr);

    void Grillainicial();
    // The load: run by the period, the year and the test kind when the choice is complete.
    void cmb_per_rendcurso_Click() override;
    void Btn_gen_Rep_Rendcurso_Click() override;

    QGroupBox* Frame_Rendcurso;
    QComboBox* Combo_agno;
    QRadioButton* Option_PN;
    QRadioButton* Option_PIB;
    QRadioButton* Option3;  // "Por Cursos"
    QRadioButton* Option2;  // "Por Subsector"
    QRadioButton* Option1;  // "Prom. Generales"

    int NumSubsectores = 0;

private:
    void vaciaGrillaCursos() override;
    std::vector<bool> nivelesMarcados() const;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
