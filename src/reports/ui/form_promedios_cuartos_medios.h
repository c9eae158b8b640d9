#pragma once
// "Promedios cuartos medios": the four-year averages of a final-year secondary course for one period,
// loaded into the grid ("Cargar Promedios") and copied into a workbook ("Exportar Excel").

#include "platform/sheet_model.h"
#include "reports/ui/bloque_selectores.h"

#include <QWidget>

class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

class Form_promedios_cuartos_medios : public QWidget {
    Q_OBJECT
public:
    explicit Form_promedios_cuartos_medios(QWidget* parent = nullptr);

    void BtnGenRep_Click();
    void Command2_Click();

    BloqueSelectores* selectores;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* BtnGenRep;
    QPushButton* Command2;
    QPushButton* cmd_salir;
};

// The grid's texts, row 0 the headings: what the workbook copies.
std::vector<QStringList> TextosGrilla(const platform::FlexGrid& grilla);
// Writes the sheet into the documents folder and hands it to the desktop; tells the user of a failure.
void EntregaHoja(const platform::SheetModel& hoja, const QString& base);

}  // namespace kalmeo::reports
