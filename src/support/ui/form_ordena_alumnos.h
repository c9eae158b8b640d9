#pragma once
// "Ordenar Alumnos En Cualquier Orden": the students of one course in the order of the class book,
// moved one place at a time.

#include "support/listas_curso.h"
#include "support/orden_libro.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kalmeo::common {
class SelectorCursoUi;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_ordena_alumnos : public QWidget {
    Q_OBJECT
public:
    explicit Form_ordena_alumnos(QWidget* parent = nullptr);

    void btn_Ver_Click();
    void cmd_subir_Click();
    void cmd_bajar_Click();

    common::SelectorCursoUi* Frame2;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;
    QPushButton* btn_Ver;
    QGroupBox* Frame1;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* cmd_subir;
    QPushButton* cmd_bajar;
    QPushButton* cmd_salir;

private:
    void muestra(const CursoLista& curso);
    void mueve(bool subir);

    // The course and the list "Ver" showed: the moves act on them.
    bool hayLista_ = false;
    CursoLista curso_;
    std::vector<FilaOrdenLibro> filas_;
};

}  // namespace kalmeo::support
