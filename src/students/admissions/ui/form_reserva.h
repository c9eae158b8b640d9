#pragma once
// "Reserva de Matrículas" (`Form_Reserva`), its action "Reservas": a course's students with their
// next-year state, and the panel that changes one student's state.

#include "students/admissions/reservas.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Reserva : public QWidget {
    Q_OBJECT
public:
    explicit Form_Reserva(QWidget* parent = nullptr);

    void Cmb_Cod_ens_Click();
    void Cmb_Grado_Click();
    void Cmb_Let_Cur_Click();
    // A double-click on the grid's row (1 is the first student).
    void AbrePanel(int fila);
    void Command3_Click();  // "Modificar"
    void Command4_Click();  // "Cancelar"

    QComboBox* Cmb_Cod_ens;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;
    platform::FlexGrid* MSHFlexGrid1;
    QLabel* lbl_Num_Alu;
    QWidget* Frame1;
    QGroupBox* Frame5;
    QLineEdit* Text3;
    QLineEdit* Text2;
    QComboBox* ImageCombo1;
    QLineEdit* Text1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Btn_Sal_Cap;

private:
    void formatoGrillaAlumnos();
    const TipoEnsenanza* tipoElegido() const;

    std::vector<TipoEnsenanza> tipos_;
    std::vector<FilaReserva> filas_;
    int filaPanel_ = 0;  // the grid row the panel belongs to
    int agno_ = 0;
};

}  // namespace kalmeo::students
