#pragma once
// "Decretos de evaluación y promoción" (`FormDecProm`): the campus's promotion criteria, one grid
// row each, with the teaching type and levels, the subject exceptions and the decree codes of the
// selected one. Each criterion keeps its own model; the one set of controls shows the selected
// criterion's. "Grabar" replaces every stored criterion with what the window shows.

#include "students/records/criterios_editor.h"
#include "students/records/promocion.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class FormDecProm : public QWidget {
    Q_OBJECT
public:
    explicit FormDecProm(QWidget* parent = nullptr);

    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void BtnAddGrid1_Click();
    void BtnSubGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    void CargaDecProm_Click();
    void BtnAceValoresCrit_Click();
    void BtnGraCri_Click();
    void chkNingunaExc_Click();
    void chk_Todos_cod_Click();
    void chk_todos_niveles_Click();
    void cmb_cod_ens_Click();
    void lst_niveles_Click(int item);
    void lst_DecProm_Click();
    void HabilitarGrbar();

    QGroupBox* FrmCriterio;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* BtnAddGrid1;
    QPushButton* BtnSubGrid1;
    QGroupBox* FrmExcepciones;
    platform::FlexGrid* MSFlexGrid2;
    QPushButton* Command1;
    QPushButton* Command2;
    QCheckBox* chkNingunaExc;
    QGroupBox* FrmCodIntervienen;
    QPushButton* CargaDecProm;
    QListWidget* lst_DecProm;
    QCheckBox* chk_Todos_cod;
    QGroupBox* FrmNivAplica;
    QComboBox* cmb_cod_ens;
    QListWidget* lst_niveles;
    QCheckBox* chk_todos_niveles;
    QWidget* PicValoresCrit;
    QGroupBox* FrmValoresCrit;
    QComboBox* CmdValoresCrit;
    QPushButton* BtnAceValoresCrit;
    QPushButton* BtnCanValoresCrit;
    QPushButton* BtnGraCri;
    QPushButton* BtnCanCri;

private:
    // What a criterion holds beyond its grid row.
    struct ModeloCriterio {
        int tipo = -1;  // in the teaching-type combo
        std::vector<NivelCriterio> niveles;
        std::vector<DecretoCriterio> decretos;
        bool ninguno = false;
        std::vector<LineaExcepcion> lineas;  // at least one, blank when nothing is listed
    };
    ModeloCriterio& modelo();
    int seleccionado() const;
    ModeloCriterio modeloNuevo(bool conDecretos);
    void eligeTipo(ModeloCriterio& m, int tipo);
    void muestraCriterio();
    void muestraModelo();
    void pintaExcepciones();
    void actualizaHabilitados();
    void MuestraPicValoresCrit();
    bool celdasLlenas(int fila) const;
    bool lineaCompleta(const LineaExcepcion& l) const;
    QString codDes(const ModeloCriterio& m) const;
    QStringList nivelesElegidos(const ModeloCriterio& m) const;
    CriterioGuardado criterioDeFila(int fila) const;

    TiposEnsenanza tipos_;
    QStringList decretosEva_;
    std::vector<CriterioGuardado> cargados_;
    std::vector<ModeloCriterio> modelos_;  // by grid row, from 0
    int destino_ = 1;                      // the picker serves the criteria grid (1) or the exceptions (2)
    bool cambiandoNinguno_ = false;
};

}  // namespace kalmeo::students
