#pragma once
// "Listado de Alumnos" (`Form_Listado_Alumnos`) with its own report control.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::students {

class Form_Listado_Alumnos : public QWidget {
    Q_OBJECT
public:
    explicit Form_Listado_Alumnos(QWidget* parent = nullptr);

    void Imprimir_Click();

    // The course picker ("Seleccione Curso", the switch "Letra" shown); its lists below.
    common::SelectorCursoUi* Frame1;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;
    QPushButton* cmd_Imprimir;
    QPushButton* cmd_Salir;
    platform::report::ReportControl cr;
};

}  // namespace kalmeo::students
