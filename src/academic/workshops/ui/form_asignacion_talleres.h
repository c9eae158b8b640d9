#pragma once
// "Asignación de Talleres de Libre Elección" and "Asignación de Asignaturas Electivas": one tick
// grid of a course's students against its free-choice workshops or elective subjects, with the
// policy of academic/asignacion_talleres.h; the electives' grid exports to a workbook.

#include "academic/workshops/asignacion_talleres.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class SelectorTalleres;

class Form_Asignacion_Talleres : public QWidget {
    Q_OBJECT
public:
    static Form_Asignacion_Talleres* Abre(PoliticaAsignacion politica);
    explicit Form_Asignacion_Talleres(PoliticaAsignacion politica);

    void IC_Letra_Click();
    void grilla_DblClick();
    void cmd_Grabar_Click();
    void Command1_Click();  // "Exportar Excel", electives only

    const std::optional<GrillaAsignacion>& asignacion() const { return grilla_; }

private:
    void muestra();
    void muestraFila(int alumno);

    PoliticaAsignacion politica_;
    SelectorTalleres* selector_;
    platform::FlexGrid* grilla;
    QPushButton* cmd_Grabar;
    QPushButton* Command1 = nullptr;
    QPushButton* cmd_salir;
    std::optional<GrillaAsignacion> grilla_;
};

}  // namespace kalmeo::academic
