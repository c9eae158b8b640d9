#pragma once
// "Contratos Masivos Particulares": pick a year, a teaching type, a level and a course letter, and
// "Imprimir" shows the course's next-year contracts and hands them over as a workbook.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kalmeo::finance {

class Form_circular_matricula : public QWidget {
    Q_OBJECT
public:
    explicit Form_circular_matricula(QWidget* parent = nullptr);

    void Btn_Ver_Lista_Click();
    QString ultimoLibro() const { return ultimoLibro_; }
    platform::report::ReportControl& informe() { return Cr_circular; }

private:
    void LlenaEnsenanzas();
    void LlenaNiveles();
    void LlenaLetras();

    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;
    QPushButton* Btn_Ver_Lista;
    platform::report::ReportControl Cr_circular;
    QString ultimoLibro_;
};

}  // namespace kalmeo::finance
