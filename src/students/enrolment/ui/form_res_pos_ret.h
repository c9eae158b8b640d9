/*
 * Builds on VentanaResPos a form with two grids, grd_retiro and grd_retirados, each with its own
 * double-click handler. Widgets and handlers are public, while the loaded rows, the student in
 * hand and his FichaRetiro are private and persist from one handler to the next.
 */
#pragma once
// The results window in its withdrawal mode ("Retiros de Alumnos"): the enrolled students of the
// working year, withdrawn one at a time, and the withdrawn ones, whose withdrawal can be annulled.

#include "students/admissions/ui/form_res_pos.h"
#include "students/enrolment/retiro_alumno.h"

#include <optional>
#include <vector>

// Pointers need only these names; the members held by value need the full types that the includes
// bring in.
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalmeo::students {

class Form_Res_Pos_Ret : public VentanaResPos {
    Q_OBJECT
public:
    explicit Form_Res_Pos_Ret(QWidget* parent = nullptr);

    void Opt_retiro_Click(int opcion);
    void Busca();
    void grd_retiro_DblClick();
    void grd_retirados_DblClick();
    void Btn_ace_ret_Click();
    void btn_anular_retiro_Click();
    void Otro();

    QRadioButton* Opt_retiro[2];
    QLineEdit* Txt_nom_alu_ret;
    QCheckBox* chk_busqaprox_ret;
    QLineEdit* Txt_num_mat_ret;
    QLineEdit* Txt_rut_alu_ret;
    QLineEdit* Txt_Dig_alu_ret;
    QLineEdit* txt_fec_mat;
    QLineEdit* txt_cur_ret;
    QLineEdit* Txt_jor_alu_ret;
    QDateEdit* dtp_fec_ret;
    QLineEdit* txt_causa_ret;
    QLineEdit* txt_seg_ret;
    QGroupBox* frame_noretirados;
    QGroupBox* Frame_retirados;
    platform::FlexGrid* grd_retiro;
    platform::FlexGrid* grd_retirados;
    QPushButton* Btn_ace_ret;
    QPushButton* Btn_Can_ret;
    QPushButton* Btn_otro_ret;
    QPushButton* btn_anular_retiro;
    QPushButton* btn_can_retirados;
    QPushButton* btn_otro_retirados;

protected:
    // Runs for objects that have this window installed as their event filter; returning true stops
    // the event there.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool retirados() const;
    void vaciaGrillas();
    void vaciaCampos();
    bool cargaFila(const std::vector<AlumnoRetiro>& filas, int fila);
    void muestraMensajes(const std::vector<platform::MessageRequest>& mensajes);

    common::CajaBusqueda* busqueda_;
    std::vector<AlumnoRetiro> filas_;
    // Empty when no student is held, so it has to be tested before it is dereferenced.
    std::optional<AlumnoRetiro> alumno_;
    FichaRetiro ficha_;
};

}  // namespace kalmeo::students
