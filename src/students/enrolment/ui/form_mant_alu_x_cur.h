#pragma once
// "Mantencion de Alumnos por Curso" (`Form_mant_alu_x_cur`): the year's confirmed enrolments
// without a course, placed in a course of their grade ("Agregar" before the initial registration,
// "Alta" after it) or taken out ("Quitar"); and the repair "Corregir Numgra".

#include "students/enrolment/alumnos_curso.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_mant_alu_x_cur : public QWidget {
    Q_OBJECT
public:
    explicit Form_mant_alu_x_cur(QWidget* parent = nullptr);

    void cmb_ano_Click();
    void Cmb_mod_alu_Click();
    void cmb_jor_alu_Click();
    void Cmb_Let_Cur_Click();
    void CargaSinCurso();
    void Agrega(ModoColocacion modo);
    void Btn_quita_alu_Click();
    void BTN_correccion_Click();

    QPushButton* Btn_carga_alumnos;
    QComboBox* cmb_ano;
    QComboBox* Cmb_mod_alu;
    QComboBox* Cmb_niv_alu;
    QComboBox* cmb_jor_alu;
    QComboBox* Cmb_Let_Cur;
    QLabel* lbl_curso_actual;
    QLineEdit* txt_jornada_cur;
    QLineEdit* Txt_Alu_sincurso;
    QLineEdit* Txt_Alu_Concurso;
    QLineEdit* txt_max_alu;
    QLineEdit* txt_vac_cur;
    QLineEdit* txt_exe_cur;
    QDateEdit* DTP_FechaAlta;
    platform::FlexGrid* Grd_alu_sincurso;
    platform::FlexGrid* Grd_alu_concurso;
    QPushButton* Btn_agrega_alu;
    QPushButton* Btn_Alta_Alu;
    QPushButton* Btn_quita_alu;
    QPushButton* BTN_correccion;
    QProgressBar* Prg_Correc_Numgra;
    QPushButton* Btn_Can_man_alu_x_cur;

private:
    void limpia_form_proc_cursos();
    void botonesDelAnno();
    FiltroAlumnosCurso filtro() const;
    void llenaGrilla(platform::FlexGrid* grilla, const std::vector<AlumnoListado>& alumnos);
    std::vector<AlumnoListado> seleccion(platform::FlexGrid* grilla, const std::vector<AlumnoListado>& alumnos) const;

    std::vector<TipoEnsenanza> tipos_;
    std::vector<Jornada> jornadas_;
    std::vector<AlumnoListado> alumnosMat_;  // ArrAlumnosMat
    std::vector<AlumnoListado> alumnosCur_;  // ArrAlumnosCur
    Cupos cupos_;
};

}  // namespace kalmeo::students
