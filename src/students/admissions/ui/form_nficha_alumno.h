#pragma once
// "Datos de Alumno": the student data of the applicant file.

#include <QWidget>

class QPushButton;

namespace kalmeo::students {

class PanelAlumno;

class Form_NFicha_Alumno : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Alumno(QWidget* parent = nullptr);

    QString ci_busqueda;
    bool existe_postulante = false;

    void Command3_Click();  // the search
    void Command1_Click();  // save

    PanelAlumno* panel;
    QPushButton* Command1;
    QPushButton* Command2;
};

}  // namespace kalmeo::students
