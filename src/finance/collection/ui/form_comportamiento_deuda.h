#pragma once
// "Comportamiento deuda": the debt behaviour analysis (finance/collection/comportamiento_deuda.h) as
// a student list ("Listar por alumnos") or a guardian list ("Listar por apoderados") in a grid, and
// the grid as a workbook ("Exportar Excel"). A list that finds nobody keeps the rows shown before.
// Nothing is written but the connection's own work tables.

#include "common/ui/marco_listado.h"

#include <QWidget>

namespace kalmeo::finance {

enum class ListaComportamiento;

class Form_comportamiento_deuda : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_comportamiento_deuda(QWidget* parent = nullptr);

    QPushButton* Command1;
    QPushButton* Command3;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void lista(ListaComportamiento cual);
};

}  // namespace kalmeo::finance
