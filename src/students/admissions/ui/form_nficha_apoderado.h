#pragma once
// "Asignación o Ingreso de Apoderado": the guardian of the hub's applicant.

#include <QWidget>

class QPushButton;

namespace kalmeo::students {

class PanelApoderado;

class Form_NFicha_Apoderado : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Apoderado(QWidget* parent = nullptr);
    ~Form_NFicha_Apoderado() override;

    void Command4_Click();           // the guardian search
    void Command2_Click(int indice); // 0 "&Madre", 1 "&Padre"
    void Command1_Click();           // save

    PanelApoderado* panel;
    QPushButton* Command1;
    QPushButton* Command3;
};

}  // namespace kalmeo::students
