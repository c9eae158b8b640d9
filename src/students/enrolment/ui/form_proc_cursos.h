#pragma once
// "Matriculas de Alumnos" (`Form_proc_Cursos`) and its campus variant "Procesos"
// (`Form_proc_Cursos_tol`): one window with a profile per variant. Mode "mat" shows the enrolment
// frame with the applicant panel (search, choice, proposed number, pre-checks, blocking frame,
// documents received); mode "proc_desmat" shows the unenrolment frame. The state is the window's
// own: two enrolment windows never share a search.

#include "students/enrolment/desmatricula.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/panel_matricula.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_proc_Cursos : public QWidget {
    Q_OBJECT
public:
    Form_proc_Cursos(VarianteMatricula variante, const QString& modo, QWidget* parent = nullptr);
    ~Form_proc_Cursos() override;

    // Window-level handlers, public for the tests as the program's events are.
    void buscaPostulante();                   // each change of the name box
    void eligeDeLista(int fila);              // double click or Enter in the list
    bool MatriculaOK(const QString& run);
    bool DocsOk(const QString& run);
    void Cmb_Docs_REc_Click();
    void Btn_Ace_Mat_Click();
    void btnRechazar_Click();
    void cargaAlumnos();                      // the unenrolment list
    void com_des_Click();
    void limpia_form_proc_cursos1();

    VarianteMatricula variante() const { return variante_; }

    // The enrolment frame.
    QGroupBox* Frame_Mat;
    QLineEdit* Txt_nom_alu_mat;
    QListWidget* Lst_nom_alu_mat;
    QLineEdit* Txt_rut_alu_mat;
    QLineEdit* Txt_Dig_alu_mat;
    QLineEdit* txt_fec_pos;
    QComboBox* cmb_AnhoPos;
    QLineEdit* txt_mod_nivel;
    QLineEdit* txt_mod;
    QLineEdit* Txt_jor_alu;
    QLineEdit* Txt_num_Mat;
    QComboBox* Cmb_Jor_mat;
    QComboBox* cmb_tipo_pago;
    QLabel* lbl_contado_con;
    QComboBox* cmb_contado_con;
    QComboBox* cmb_tp_incorporacion = nullptr;
    QComboBox* cmb_tp_mensualidad = nullptr;
    QComboBox* cbx_descuentos = nullptr;
    QPushButton* btn_ver_descuentos = nullptr;
    QComboBox* cbx_cuota_incorporacion = nullptr;
    QComboBox* cb_valor_mat = nullptr;
    QDateEdit* DTP_fec_mat;
    QPushButton* Btn_Ace_Mat;
    QPushButton* Btn_Can_Mat;
    QPushButton* btnRechazar;

    // The discounts (campus).
    QGroupBox* frm_Descuentos = nullptr;
    QListWidget* lst_descuentos_nombre = nullptr;
    QPushButton* btn_volver = nullptr;

    // The blocking frame.
    QGroupBox* Frame_Mat_OK;
    QPushButton* Btn_show_Doc;
    QPushButton* Btn_show_Conducta;
    QPushButton* Btn_show_Morosidad;
    QGroupBox* Frame_Mat_Ok_Doc;
    QCheckBox* Chk_Doc_1;
    QCheckBox* Chk_Doc_2;
    QCheckBox* Chk_Doc_3;
    QCheckBox* Chk_Doc_4;
    QGroupBox* Frame_Mat_Ok_Conducta;
    QLineEdit* Txt_obs;
    QPushButton* Cmb_Docs_REc;

    // The unenrolment frame.
    QGroupBox* fra_des_alu;
    QComboBox* cmb_ano;
    QComboBox* cmb_mod;
    QComboBox* cmb_niv;
    QComboBox* cmb_jor_alu;
    platform::FlexGrid* grd_alu;
    QLineEdit* Txt_Alu;
    QPushButton* com_des;
    QPushButton* com_salir;
    QPushButton* btn_car;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void construyeMatricula();
    void construyeBloqueo();
    void construyeDesmatricula();
    void abreMat();
    void abreDesmat();
    void tomaCandidato(const CandidatoMatricula& c);
    void limpiaTrasMatricula();
    void cambioDescuento(int fila);
    void creceAlContenido();
    SolicitudMatricula solicitud() const;

    VarianteMatricula variante_;
    QString modo_;
    bool busquedaActiva_ = true;
    std::vector<CandidatoMatricula> candidatos_;  // one per line of the list
    QString codEnsActual_, numGraActual_, desJorActual_;
    QString runElegido_;
    std::vector<FilaDesmatricula> listados_;      // the key of each grid row
    bool marcandoDescuento_ = false;
    int crecido_ = 0;  // pixels of height added to show what the boxes needed
};

// The window a name opens: the variant by name, its mode from the opener.
QWidget* creaFormProcCursos(VarianteMatricula variante, const QString& modo);

}  // namespace kalmeo::students
