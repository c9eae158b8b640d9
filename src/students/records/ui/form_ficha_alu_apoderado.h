#pragma once
// "Apoderado (NO se puede cambiar el RUT)": the guardian of the record hub's student.

#include "students/admissions/apoderado.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace kalmeo::students {

class PanelApoderado;

class Form_Ficha_Alu_Apoderado : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_Alu_Apoderado(QWidget* parent = nullptr);
    ~Form_Ficha_Alu_Apoderado() override;

    void Command4_Click();  // the guardian load
    void Command2_Click();  // "&Madre"
    void Command1_Click();  // "&Aceptar"

    PanelApoderado* panel;
    QPushButton* Command1;
    QPushButton* Command3;

private:
    void limpia();
    std::optional<Apoderado> cargado_;  // the row the last load showed
};

}  // namespace kalmeo::students
