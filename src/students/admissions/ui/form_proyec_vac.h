#pragma once
// Form_Proyec_Vac: next year's vacancy projection of a teaching type and shift in one of three
// scenarios (given by its opener), the authorised maximum of "Capac.dat", the editing of a level's
// number of courses, and the report of what the grid shows.

#include "common/ui/apertura_vacantes.h"
#include "common/ui/window_opener.h"
#include "students/admissions/proyeccion.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Proyec_Vac : public QWidget, public common::RecibeAperturaVacantes {
    Q_OBJECT
public:
    // nullptr when the user may not open it (after a message).
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_Proyec_Vac(QWidget* parent = nullptr);
    void prellena(const common::AperturaVacantes& apertura) override;

    void cmb_mod_proy_Click();
    void btn_calc_proy_Click();
    void Grd_proyec_Click(int fila, int columna);
    void btn_acep_cursos_Click();
    void btn_can_cursos_Click();
    void Btn_Limpiar_Click();
    void btn_gen_rep_Click();

    int escenario() const { return escenario_; }
    const GrillaProyeccion& grilla() const { return grilla_; }

    QGroupBox* Frame_proyec;
    QGroupBox* frame_criterios;
    QComboBox* cmb_mod_proy;
    QComboBox* cmb_jor_proy;
    QLineEdit* txt_alu_cur;
    QPushButton* btn_calc_proy;
    QPushButton* Btn_Limpiar;
    QLineEdit* txt_autoriz[2];
    QLineEdit* txt_actuales[2];
    QLineEdit* txt_estado[2];
    QGroupBox* Frame_Esc1;
    platform::FlexGrid* Grd_proyec;
    QGroupBox* frame_ncursos;
    QLineEdit* txt_ncursos;
    QPushButton* btn_acep_cursos;
    QPushButton* btn_can_cursos;
    QGroupBox* frame_salida;
    QRadioButton* Opt_destino_proyec[2];
    QPushButton* btn_gen_rep;
    QPushButton* btn_Cancelar;

private:
    void muestraGrilla();
    int escenario_ = 0;
    int alumnosCalculo_ = 0;  // the students per course of the last calculation
    int filaEditada_ = -1;
    GrillaProyeccion grilla_;
};

}  // namespace kalmeo::students
