#pragma once
// "Formato de Avisos para Apoderados Reservados y no Contestados" (`Form_avisos`): the header,
// body and footer of one of the two notice templates, with field labels appended from a list.

#include "finance/contracts/formato_aviso.h"

#include <QWidget>

#include <map>
#include <optional>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kalmeo::finance {

class Form_avisos : public QWidget {
    Q_OBJECT
public:
    explicit Form_avisos(QWidget* parent = nullptr);

    void Command3_Click();  // the selection's "&Aceptar"
    void Command1_Click();  // "&Aceptar": saves the three blocks
    // Appends the label chosen in the block's list to the block's text.
    void IMC_Click(int orden);

    QGroupBox* seleccion;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command3;
    QTabWidget* SSTab1;
    std::map<int, QPlainTextEdit*> textbox;
    std::map<int, QComboBox*> IMC;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    std::optional<PlantillaAviso> plantilla_;
};

}  // namespace kalmeo::finance
