#pragma once
// "Correcciones": one window, one frame per mode (`ModoCorrec`): the RUN correction ("crun"), the
// subject exemptions ("exim"), the list by birth dates ("edades") and the teacher's situation per
// subject ("sitprof"). Every key typed in it arrives in upper case.

#include "academic/correcciones_alumno.h"
#include "academic/edades.h"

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

namespace kalmeo::academic {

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

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void armaCrun();
    void armaExim();
    void armaEdades();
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
};

}  // namespace kalmeo::academic
