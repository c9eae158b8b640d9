#pragma once
// "Consulta de Notas": a course's stored grades of one subject and evaluation type, the two semesters
// side by side as their raw slots. Read only.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::academic {

class Form_Consulta_Notas : public QWidget {
    Q_OBJECT
public:
    // The window; nullptr, once the user has been told, for the roles it is not for.
    static Form_Consulta_Notas* Abre();
    explicit Form_Consulta_Notas(QWidget* parent = nullptr);

    // The subjects of the course the lists show (any change of the lists runs it).
    void IC_Letra_Click();
    void Btn_Ver_Lista_Click();

    // The course picker: the years 2005 to the next one, pre-school left out, and the switch
    // "Letra" shown; its lists below.
    common::SelectorCursoUi* Frame1;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QCheckBox* Check_Letra;
    QComboBox* IC_Letra;
    QComboBox* cb_Asignatura;
    QComboBox* cb_evaluaciones;
    QPushButton* Btn_Ver_Lista;
    platform::FlexGrid* msflex_notas;
};

}  // namespace kalmeo::academic
