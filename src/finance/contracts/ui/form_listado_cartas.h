#pragma once
// "Impresión Avisos Apoderados Sin Matricula y Sin Renuncia para el Proximo Año"
// (`Form_Listado_cartas`): a course's families that have not paid next year's enrolment fee, one
// line per family, and their notice letters.

#include "finance/contracts/listado_cartas.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Listado_cartas : public QWidget {
    Q_OBJECT
public:
    explicit Form_Listado_cartas(QWidget* parent = nullptr);

    void imcense_Click();
    void imcgra_Click();
    void Command1_Click();  // "&Buscar"
    void Command2_Click();  // "&Imprimir para Todos"

    QComboBox* cmbagno;
    QComboBox* imcense;
    QComboBox* imcgra;
    QComboBox* imclet;
    QPushButton* Command1;
    platform::FlexGrid* MSFlexGrid1;
    QLabel* Label6;
    QPushButton* Command2;
    QGroupBox* frame_deuda;

private:
    void encabezado();
    CursoAviso curso() const;

    std::vector<ItemListado> tipos_;
    std::vector<FilaAviso> filas_;
    CursoAviso buscado_;  // the course of the list shown
};

}  // namespace kalmeo::finance
