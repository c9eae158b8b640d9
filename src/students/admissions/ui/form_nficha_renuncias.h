#pragma once
// "CRM Renuncias ": the families that gave up during the campaign, with their workbook.

#include <QWidget>

class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_NFicha_Renuncias : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Renuncias(QWidget* parent = nullptr);
    void Command1_Click();
    // Writes the grid's data rows to the workbook; false (after telling why) when it could not.
    bool Exportar_Excel(const QString& archivo);

    platform::FlexGrid* MSHFlexGrid1;
    QPushButton* Command1;
    QPushButton* Cerrar;
};

}  // namespace kalmeo::students
