#pragma once
// "Cuotas Vencidas": the overdue instalments of a month (finance/collection/cuotas_vencidas.h) for
// one course ("Por Curso": the course picker and a month) or for every course ("Todos": a year and a
// month), one grid row per guardian and student, and the grid as a workbook ("Exportar Excel").
// Nothing is written.

#include "common/ui/marco_listado.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class SelectorCursoUi;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// "Exportar Excel", "Salir" and the progress are the list windows' footer (common::PieListado).
class Form_cuotas_vencidas : public QWidget, public common::PieListado {
    Q_OBJECT
public:
    explicit Form_cuotas_vencidas(QWidget* parent = nullptr);

    // The window's load: the course picker up to the clock's year, the month lists and the years of
    // "Todos" (the clock's and the next).
    void Carga(int agnoReloj);

    QGroupBox* Frame3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QGroupBox* Frame1;
    common::SelectorCursoUi* selector_curso;
    QComboBox* IC_mes;
    QPushButton* Command1;
    QGroupBox* Frame4;
    QComboBox* cb_agno;
    QComboBox* IC_MES2;
    QPushButton* Command3;
    QGroupBox* Frame2;
    platform::FlexGrid* MSFlexGrid1;

    void Command1_Click();
    void Command2_Click();

private:
    void LimpiaGrilla();
};

}  // namespace kalmeo::finance
