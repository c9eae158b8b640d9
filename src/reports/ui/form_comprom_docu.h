#pragma once
// Form_Comprom_Docu, "Compromiso Docente": the teacher mode of the performance statistics on the
// previous school year's database. A teacher found by surname, one of the teacher's subjects of that
// year and a period give the teacher grid of that year (reports/compromiso.h), printed on
// `Comprom_Doc` with the title "COMPROMISO DOCENTE ".

#include "reports/ui/selectores_rendimiento.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace kalmeo::reports {

struct AsignaturaAnterior;

class Form_Comprom_Docu : public QWidget, public ProfesorRend {
    Q_OBJECT
public:
    explicit Form_Comprom_Docu(QWidget* parent = nullptr);
    ~Form_Comprom_Docu() override;

    void Grillainicial();
    void lst_nom_asi_prof_DblClick() override;
    void cmb_asig_impart_Click() override;
    void cmb_Periodo_Prof_Click();
    void btn_gen_reporte_Click();
    void Btn_limpiar_Click();

    QGroupBox* Frame_Rendimientoprofes;
    QPushButton* btn_gen_reporte;
    QPushButton* Btn_limpiar;

private:
    std::vector<AsignaturaAnterior> subsectores_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
