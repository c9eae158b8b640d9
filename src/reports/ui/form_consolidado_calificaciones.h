#pragma once
// "Consolidado Calificaciones": for a subject of a grade and a period, the students of every course
// of the grade by achievement band, into a workbook (exporta_excel_consolidado).

#include "reports/consolidado.h"
#include "reports/ui/bloque_selectores.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kalmeo::reports {

class Form_Consolidado_Calificaciones : public QWidget {
    Q_OBJECT
public:
    explicit Form_Consolidado_Calificaciones(QWidget* parent = nullptr);

    void Cmb_Grado_Click();
    void Cmb_Let_Cur_Click();
    void Cmb_Sector_Click();
    void Command2_Click();
    // Builds and hands over the workbook; false (after telling the user) when there is nothing to write.
    bool exporta_excel_consolidado(const SentenciaBandas& sentencia);

    BloqueSelectores* selectores;
    QComboBox* Cmb_Sector;  // each entry's data is its key "S" + the sector code
    QComboBox* Cmb_Asi;
    QPushButton* Command2;
    QPushButton* cmd_salir;

private:
    void llenaSectores(const std::vector<EntradaSector>& sectores);
};

}  // namespace kalmeo::reports
