#pragma once
// "Reserva de Matrículas" (`Form_Reserva`). Its action "Reservas": a course's students with their
// next-year state, and the panel that changes one student's state. Its action "Reportes": the
// history of the year ("Ver Todos"), a course's list by state and the statistics by course, staged
// in the scratch file and printed, and the letters to the families that have not confirmed.

#include "students/admissions/reservas.h"
#include "students/admissions/reservas_informes.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
    void Option1_Click(int indice);  // 0 "Reservas", 1 "Reportes"
    void OptTod_Click();
    void OptOptUno_Click();
    void OptOptEst_Click();
    void cmd_Ver_Click();   // "Ver Todos"
    void BtnGenRep_Click(); // "Generar Reportes"
    void Command2_Click();  // "Cartas Alumnos No Reservados"

    QGroupBox* Frame6;
    QRadioButton* Option1_0;
    QRadioButton* Option1_1;
    QWidget* frame_curso;
    QWidget* frame_reportes;
    QRadioButton* OptTod;
    QRadioButton* OptOptUno;
    QRadioButton* OptOptEst;
    QGroupBox* Frame8;
    QRadioButton* opt_Scon;
    QRadioButton* opt_Todos;
    QRadioButton* opt_Cres;
    QRadioButton* opt_Sres;
    QGroupBox* frame_pantalla;
    QRadioButton* OptDesPan;
    QRadioButton* OptDesImp;
    QPushButton* BtnGenRep;
    QPushButton* cmd_Ver;
    QPushButton* Command2;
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
    void limpia_grilla();
    void OcultaOpcionesReporte();
    void LlenaEstadistica();
    void llenaTipos();
    bool reportes() const;
    std::optional<FiltroEstadoReserva> filtroEstado() const;
    // Stages the table in a fresh KalTemp.mdb; false (and the user told) when it can't be made.
    bool graba(const common::TablaTemporal& tabla);
    void GenRep(const InformeReserva& informe);
    const TipoEnsenanzaReserva* tipoElegido() const;

    std::vector<TipoEnsenanzaReserva> tipos_;
    std::vector<FilaReserva> filas_;
    std::vector<FilaEstadisticaReserva> estadistica_;
    int filaPanel_ = 0;  // the grid row the panel belongs to
    int agno_ = 0;
};

}  // namespace kalmeo::students
