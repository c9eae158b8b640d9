#pragma once
// "Captura de datos" (`Form_Captura`): the social indicators of a course's students in a grid of
// tick boxes, saved through GrabaCaptura.

#include "students/records/captura.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Captura : public QWidget {
    Q_OBJECT
public:
    explicit Form_Captura(QWidget* parent = nullptr);

    void Cmb_Cod_ens_Click();
    void Cmb_Grado_Click();
    void Command1_Click();  // fills the grid with the chosen course
    void Btn_Gra_cap_Click();

    QComboBox* Cmb_Cod_ens;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;
    platform::FlexGrid* CoolFlex1;
    QLabel* lbl_Num_Alu;
    QPushButton* Btn_Gra_cap;
    QPushButton* Btn_Sal_Cap;

private:
    std::vector<FilaCaptura> filasGrilla() const;

    CursoCaptura curso_;
    std::vector<FilaCaptura> cargadas_;
};

}  // namespace kalmeo::students
