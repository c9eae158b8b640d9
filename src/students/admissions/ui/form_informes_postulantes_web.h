#pragma once
// "Formulario de busqueda de postulantes web": web applicants by year, their grid and two reports.

#include "students/admissions/postulantes_web.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Informes_Postulantes_Web : public QWidget {
    Q_OBJECT
public:
    explicit Form_Informes_Postulantes_Web(QWidget* parent = nullptr);
    void Btn_Cons_Bol_Click();
    void MuestraCampos();
    void Command1_Click();

    QListWidget* List1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Cmb_anio;
    QPushButton* Btn_Cons_Bol;
    QPushButton* Command1;
    platform::FlexGrid* Grd_Cons;

private:
    std::optional<ConsultaPostulantesWeb> ultima_;
};

}  // namespace kalmeo::students
