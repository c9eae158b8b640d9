#pragma once
// "Alumnos por curso": the active students of one course with their own and their guardian's
// contact data, and the list handed to the spreadsheet application.

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace kalmeo::common {
class SelectorCursoUi;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_consulta_excel : public QWidget {
    Q_OBJECT
public:
    explicit Form_consulta_excel(QWidget* parent = nullptr);

    void Command1_Click();  // "Ver"
    void Command2_Click();  // "Exportar Excel"

    common::SelectorCursoUi* Frame1;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;
    QPushButton* Command1;
    QGroupBox* Frame2;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Command2;
    QProgressBar* pgbar;
    QPushButton* cmd_salir;

    // Where "Exportar Excel" writes; empty: a new file of the documents folder, then opened.
    QString rutaExportacion;

private:
    QList<int> columnasTexto_;  // of the list shown
    QList<int> columnasFecha_;
};

}  // namespace kalmeo::support
