#pragma once
// "Resultados de postulaciones" as the process window opens it: the result of the applicant it
// hands over. The window's other layouts (search, withdrawals, subjects) belong to the results
// subsystem; until they are built, any other opening shows the placeholder.

#include "common/ui/window_opener.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class Form_Res_Pos : public QWidget {
    Q_OBJECT
public:
    explicit Form_Res_Pos(QWidget* parent = nullptr);
    void carga();
    void Btn_Ace_res_pos_Click();

    QLineEdit* txt_nom_alu;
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

private:
    QString ciAlu_;
};

// What "Form_Res_Pos" opens as: this layout when the process window hands over an applicant, the
// placeholder (under the caption of the menu item that opened it) otherwise.
QWidget* creaFormResPos(const common::OpenContext& contexto);

}  // namespace kalmeo::students
