#pragma once
// "Formulario de Edicion Alumno": the personal data of a current pupil, from the record hub.

#include "students/records/ficha_alu_editores.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace kalmeo::students {

class PanelAlumno;

class Form_Ficha_Alu_Datos : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_Alu_Datos(QWidget* parent = nullptr);
    ~Form_Ficha_Alu_Datos() override;

    void Command3_Click();  // the search
    void Command1_Click();  // "&Grabar"

    PanelAlumno* panel;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    DatosFichaAlumno leeVentana();
    QString run_;  // the RUN of the last search; empty before one
    std::optional<DatosFichaAlumno> cargado_;  // the row the search showed; none for a new record
};

}  // namespace kalmeo::students
