#pragma once
// "Correcciones": one window, one frame per mode (`ModoCorrec`): the RUN correction ("crun"), the
// subject exemptions ("exim"), the list by birth dates ("edades") and the teacher's situation per
// subject ("sitprof"). Every key typed in it arrives in upper case.

#include "academic/courses/asignacion_profesores.h"
#include "academic/courses/correcciones_alumno.h"
#include "academic/sheets/edades.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kalmeo::academic {

class BusquedaProfesor;

// Whether the logged-in user reaches what opens the mode: its menu item, or for "sitprof" the
// administrators' "Herramientas".
bool AccesoCorrecciones(const QString& modo);

class Form_correc : public QWidget {
    Q_OBJECT
public:
    // nullptr (after telling the user) without access to the mode.
    static Form_correc* Abre(const QString& modo);
    explicit Form_correc(const QString& modo);

    // "crun"
    void txt_nom_alu_Change();
    void lst_nom_alu_Elige();
    void Btn_Limpiar_rut_Click();
    void btn_otro_alu_Click();
    void Btn_Ini_Correc_Click();
    // "exim"
    void txt_nom_exi_Change();
    void lst_nom_exi_Elige();
    void cmb_asi_exi_Click();
    void btn_ace_exi_Click();
    void btn_otro_exi_Click();
    // "edades"
    void cmb_mod_reg_Click();
    void chk_todos_cursos_Click();
    void btn_gen_reg_Click();
    // "sitprof"
    void EligeProfesorSituacion(const ProfesorEncontrado& profesor);
    void cmb_mod_asi_prof_Click();
    void btn_carga_asignaturas_Click();
    void grd_asig_impart_Click(int fila, int columna);
    void cmb_estado_asi_Click();
    void btn_grabar_sit_prof_Click();
    void btn_lim_sit_prof_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void armaCrun();
    void armaExim();
    void armaEdades();
    void armaSitProf();
    void IniciaGrilla();
    QString rutSituacion() const;
    void rechazaRut(const QString& rutActual, const QString& rutNuevo);

    QString modo_;
    int agno_ = 0;
    bool busquedaActiva_ = true;
    std::vector<AlumnoCorreccion> alumnos_;

    QGroupBox* Frame_correc = nullptr;
    QLineEdit* txt_nom_alu = nullptr;
    QListWidget* lst_nom_alu = nullptr;
    QLineEdit* txt_rut_alu = nullptr;
    QLineEdit* txt_nivel_alu = nullptr;
    QLineEdit* txt_letra_alu = nullptr;
    QLineEdit* txt_mod_alu = nullptr;
    QLineEdit* txt_apo_alu = nullptr;
    QLineEdit* txt_estado_alu = nullptr;
    QPushButton* btn_otro_alu = nullptr;
    QGroupBox* Frame_crit_correc = nullptr;
    QLineEdit* txt_new_rut = nullptr;
    QLineEdit* txT_new_dig = nullptr;
    QPushButton* Btn_Ini_Correc = nullptr;
    QPushButton* Btn_Limpiar_rut = nullptr;
    QPushButton* Btn_Can_Correc = nullptr;
    QProgressBar* Prgbar_correc_rut = nullptr;

    QGroupBox* Frame_Exim = nullptr;
    QLineEdit* txt_nom_exi = nullptr;
    QListWidget* lst_nom_exi = nullptr;
    QLineEdit* txt_rut_exi = nullptr;
    QLineEdit* txt_nivel_exi = nullptr;
    QLineEdit* txt_letra_exi = nullptr;
    QLineEdit* txt_mod_exi = nullptr;
    QLineEdit* txt_anho_exi = nullptr;
    QLineEdit* txt_estado_exi = nullptr;
    QComboBox* cmb_asi_exi = nullptr;
    QLineEdit* txt_motivo_exi = nullptr;
    QPushButton* btn_ace_exi = nullptr;
    QPushButton* btn_otro_exi = nullptr;
    QPushButton* btn_can_exi = nullptr;

    QGroupBox* Frame_Edades = nullptr;
    QComboBox* cmb_mod_reg = nullptr;
    QListWidget* lst_cursos_reg = nullptr;
    QCheckBox* chk_todos_cursos = nullptr;
    QDateEdit* dtp_fecha_nac0 = nullptr;
    QDateEdit* dtp_fecha_nac1 = nullptr;
    QRadioButton* opt_destino_reg0 = nullptr;
    QRadioButton* opt_destino_reg1 = nullptr;
    QPushButton* btn_gen_reg = nullptr;
    QPushButton* btn_can_reg = nullptr;
    std::vector<CursoEdades> cursosEdades_;

    QGroupBox* Frame_Sit_prof = nullptr;
    QComboBox* cmb_Agno = nullptr;
    QLineEdit* txt_nom_sit_prof = nullptr;
    QListWidget* lst_nom_sit_prof = nullptr;
    QLineEdit* txt_rut_sit_prof = nullptr;
    QLineEdit* txt_dig_sit_prof = nullptr;
    QComboBox* cmb_mod_asi_prof = nullptr;
    QComboBox* cmb_numgra_sit_prof = nullptr;
    QTableWidget* grd_asig_impart = nullptr;
    QGroupBox* Frame_Estado = nullptr;
    QComboBox* cmb_estado_asi = nullptr;
    QPushButton* btn_grabar_sit_prof = nullptr;
    QPushButton* btn_lim_sit_prof = nullptr;
    QPushButton* btn_cerr_sit_prof = nullptr;
    BusquedaProfesor* busquedaProfesor_ = nullptr;
    // The rows as loaded (what "Grabar" compares with) and the row whose situation is being chosen.
    std::vector<FilaSituacion> situacionesCargadas_;
    QString codEnsCargado_;
    int numGraCargado_ = 0;
    int filaEstado_ = -1;
};

}  // namespace kalmeo::academic
