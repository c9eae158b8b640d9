/*
 * Declares three sibling QWidget classes that share no state with one another. Each has its own
 * public controls and public handlers for them, and two of them also hold rows in private vectors
 * between one handler call and the next. The control pointers have no initial value here, so a
 * constructor has to set them before a handler runs.
 */
#pragma once
// The other three modes of Form_EstadPost, a frame class each: the ranking of students, the
// older-siblings list and the register of applicants. Each reports through the main window's
// report control.

#include "students/admissions/hermanos.h"
#include "students/admissions/registro.h"

#include <QWidget>

#include <vector>

// Forward declarations are enough for the controls, which are held as pointers; the row types
// stored in the vectors need the full headers included above.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Frame_ranking : public QWidget {
    Q_OBJECT
public:
    explicit Frame_ranking(QWidget* parent = nullptr);
    void cmd_mod_rank_Click();
    void btn_gen_rep_rank_Click();

    QComboBox* cb_agno;
    QComboBox* cmb_per_rank;
    QComboBox* cmd_mod_rank;
    QListWidget* lst_cursos_rank;
    QCheckBox* chk_todos_rank;
    QRadioButton* Opt_Tinf_Rank[4];
    QComboBox* cmb_desde_rank;  // beside option (3), left empty
    QComboBox* cmb_hasta_rank;
    QRadioButton* opt_destino_rank[2];
    QPushButton* btn_gen_rep_rank;

private:
    // Kept in the frame so that the course rows outlive the handler that obtains them.
    std::vector<CursoLista> cursos_;
};

class Frame_HMayores : public QWidget {
    Q_OBJECT
public:
    explicit Frame_HMayores(QWidget* parent = nullptr);
    void cmb_mod_cob_Click();
    void Btn_Generar_Listado_Click();
    void btn_impri_HM_Click();

    QComboBox* cmb_mod_cob;
    QListWidget* lst_cursosinf;
    QCheckBox* chk_todos_cob;
    platform::FlexGrid* Grd_Apod_Cob;
    QProgressBar* Prgbar_Cob;
    QRadioButton* Opt_destinoHM[2];
    QPushButton* Btn_Generar_Listado;
    QPushButton* btn_impri_HM;

private:
    void IniGrillaLista();
    std::vector<CursoLista> cursos_;
    // A member rather than a local, so listing and printing, which are separate handlers, can work
    // from the same rows.
    std::vector<FilaHermanoMayor> filas_;
};

class frame_postulantes : public QWidget {
    Q_OBJECT
public:
    explicit frame_postulantes(QWidget* parent = nullptr);
    void cmb_anho_reg_Click();
    void cmb_mod_reg_Click();
    // The index picks one of three searches, so it has to stay within 0 to 2, the bounds of both
    // the option and the date-box arrays.
    void opt_tipobusqueda_reg_Click(int indice);
    void cmb_fechaexa1_reg_Click();
    void btn_gen_reporte_Click();

    QComboBox* cmb_anho_reg;
    QComboBox* cmb_mod_reg;
    QListWidget* lst_niveles_reg;
    QCheckBox* chk_todos_niveles_reg;
    QComboBox* cmb_jor_reg;
    QGroupBox* Frame_tipobusqueda_reg;
    QRadioButton* opt_tipobusqueda_reg[3];
    QGroupBox* Frame_fechas_reg[3];  // one per search, shown while it is chosen
    QComboBox* cmb_fechaexa_reg;
    QCheckBox* chk_fecha_reg;
    QComboBox* cmb_fechaexa1_reg;
    QComboBox* cmb_fechaexa2_reg;
    QDateEdit* Dtp_fecha1_reg;
    QDateEdit* Dtp_fecha2_reg;
    QRadioButton* Opt_tipopostulante[7];
    QCheckBox* chk_mostrarfono;
    QPushButton* btn_gen_reporte;
};

}  // namespace kalmeo::students
