#pragma once
// "Resultados de postulaciones" (`Form_Res_Pos`): one window for three jobs, chosen by the mode it
// opens in: an applicant's result ("res_pos", here), withdrawals ("ret", enrolment's windows) and
// the curriculum ("asi", the academic windows). `VentanaResPos` is what the three share: the mode it
// keeps, the search switch, every typed letter in upper case; the openers' access is checked again
// before any of them is built.

#include "common/ui/window_opener.h"
#include "students/admissions/resultados.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::students {

class VentanaResPos : public QWidget {
    Q_OBJECT
public:
    explicit VentanaResPos(const QString& modo, QWidget* parent = nullptr);
    const QString& modo() const { return modo_; }

    // 1 while a name box holds a search text, 0 while it shows what was loaded.
    int BusquedaActiva = 1;

protected:
    // Called by each mode once its widgets exist: every text box types in upper case.
    void terminaArmado();
    // A frame's name search: each change of the box (after `alCambiar`) searches while the search
    // switch is 1 and "Buscar por frase" is off, an empty text empties the list instead; with the
    // box checked, Enter on a text searches. A click on the check box puts the focus in the box.
    common::CajaBusqueda* conectaBusquedaNombre(QLineEdit* caja, QCheckBox* porFrase, std::function<void()> busca,
                                                std::function<void()> vacia, std::function<void()> alCambiar = {});

private:
    QString modo_;
};

// The modes the other areas build ("ret", "asi") register their window here.
using FabricaModoResPos = std::function<VentanaResPos*(const common::OpenContext&)>;
void registraModoResPos(const QString& modo, FabricaModoResPos fabrica);

class Form_Res_Pos : public VentanaResPos {
    Q_OBJECT
public:
    // `desdeProceso`: loaded with the applicant the process window hands over, without the list.
    explicit Form_Res_Pos(bool desdeProceso, QWidget* parent = nullptr);
    bool modoProceso() const { return desdeProceso_; }

    void Busca();
    void Grd_res_pos_DblClick();
    void Btn_Ace_res_pos_Click();

    QLineEdit* txt_nom_alu;
    QCheckBox* chk_busqaprox_respos;
    QLineEdit* Txt_rut_alu_res_pos;
    QLineEdit* Txt_Dig_alu_res_pos;
    QLineEdit* txt_curso_res_pos;
    QLineEdit* txt_fec_pos;
    QLineEdit* txt_fecha_eval;
    QLineEdit* txt_hora_eval;
    QLineEdit* Txt_res_eval;
    QLabel* lbl_porcentaje;
    QComboBox* Combo_sit_fin_alu;
    QPushButton* Btn_Ace_res_pos;
    QPushButton* Btn_Can_Res_Pos;
    QPushButton* btnRechazar;
    platform::FlexGrid* Grd_res_pos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargaProceso();
    void muestraPostulacion(const ResultadoPostulante& r, const QString& curso);
    void vaciaPostulante();
    void vaciaGrilla();

    bool desdeProceso_;
    common::CajaBusqueda* busqueda_;
    std::vector<PostulanteResultado> filas_;
    QString ciAlu_;
    std::optional<ResultadoPostulante> cargado_;
};

// What "Form_Res_Pos" opens as, by its mode; the access of what opened it is checked first.
QWidget* creaFormResPos(const common::OpenContext& contexto);

}  // namespace kalmeo::students
