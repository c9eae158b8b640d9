#pragma once
// "Cambio de Curso" (`frm_cam_cur`): finds a student with an open placement by the start of his
// paternal surname, offers the parallel courses of his grade and moves him to the one chosen on a
// date from the day he entered his course. The year box stays locked while a student is picked.

#include "students/enrolment/cambio_curso.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class frm_cam_cur : public QWidget {
    Q_OBJECT
public:
    explicit frm_cam_cur(QWidget* parent = nullptr);

    void Busca(const QString& texto);
    void Grd_cambiocurso_DblClick();
    void cmb_nue_cur_Click();
    void Btn_Ace_cur_Click();
    void btn_otroalumno_Click();

    QComboBox* cmb_agno;
    QLineEdit* txt_ape_cur;
    QCheckBox* chk_busqaprox_camcur;
    platform::FlexGrid* Grd_cambiocurso;
    QLineEdit* txt_rut_cur;
    QLineEdit* txt_dig_cur;
    QLineEdit* txt_mod_alu;
    QLineEdit* txt_cur_alu;
    QComboBox* cmb_nue_cur;
    QDateEdit* dtp_fec_cur;
    QPushButton* Btn_Ace_cur;
    QPushButton* btn_otroalumno;
    QPushButton* Btn_can_cur;

private:
    void limpiaGrilla();
    int anno() const;

    common::CajaBusqueda* busqueda_;
    bool armada_ = true;
    std::vector<AlumnoCambio> resultados_;
    std::optional<AlumnoCambio> elegido_;
    std::vector<CursoOfrecido> ofrecidos_;
};

}  // namespace kalmeo::students
