#pragma once
// The results window in its curriculum mode ("Mantención de Sub Sectores"): a level's subjects in
// their order, moved, added, edited and deleted through a panel laid over the list, the sectors
// renamed, and the level's study plan of the working year.

#include "academic/courses/curriculo.h"
#include "students/admissions/ui/form_res_pos.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kalmeo::academic {

class Form_Res_Pos_Asi : public students::VentanaResPos {
    Q_OBJECT
public:
    explicit Form_Res_Pos_Asi(QWidget* parent = nullptr);

    void cmb_des_ens_subsec_Click();
    void cmb_num_gra_subsec_Click();
    void cmdEdSectores_Click(int indice);
    void cmdAceptaSectores_Click();
    void cerrarPanel();
    void btn_ace_sec_Click();
    void cmdPlanEst_Click(int indice);
    void modificaSector();
    void modificaSubsector();

    QComboBox* cmb_des_ens_subsec;
    QComboBox* cmb_num_gra_subsec;
    QLineEdit* txtPlan_Est[4];
    QPushButton* cmdPlanEst[2];
    platform::FlexGrid* grSectores;
    QPushButton* cmdEdSectores[5];
    QGroupBox* Frame_Sectores;
    QLineEdit* txt_cod_sec;
    QLineEdit* txt_nom_sec;
    QListWidget* lst_nom_sec;
    QLineEdit* txt_cod_subsec;
    QLineEdit* txt_nom_subsec;
    QListWidget* lst_sub_sec;
    QCheckBox* ChkPnivel;
    QRadioButton* OptSi;
    QRadioButton* OptNo;
    QPushButton* cmdAceptaSectores;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* lblCerrar;
    QMenu* mnuManejaGrilla;

    bool NivelElegido = false;
    bool AgregandoSubsector = false;
    bool CargandoSector = false;
    bool PlanModificado = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Nivel nivel() const;
    void muestraSubsectores(const std::vector<Subsector>& filas);
    void vaciaGrilla();
    void habilitaEdicion(bool si);
    void limpiaMarco();
    const Subsector* filaActual() const;
    void muestra(const ResultadoCurriculo& r);
    void buscaSector();
    void buscaSubsector();
    void eligeSector();
    void eligeSubsector();

    std::vector<Subsector> filas_;
};

}  // namespace kalmeo::academic
