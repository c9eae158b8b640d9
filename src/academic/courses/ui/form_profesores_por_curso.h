#pragma once
// "Consulta de Cursos": the chosen course's teachers and students, each list printed from the scratch
// file `pro_x_cur` through the window's own report control. Reads only; the rules are
// academic/consulta_cursos.h.

#include "academic/courses/consulta_cursos.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}
namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::academic {

// Whether the logged-in user reaches "Consultas > Cursos".
bool AccesoConsultaCursos();

class Form_Profesores_Por_Curso : public QWidget {
    Q_OBJECT
public:
    // nullptr (after telling the user) without access to its menu item.
    static Form_Profesores_Por_Curso* Abre();
    // `agnoReloj`: the workstation clock's year (0: the clock's).
    explicit Form_Profesores_Por_Curso(int agnoReloj = 0);

    void Btn_Ver_Curso_Click();
    void cmd_limpiar_Click();
    void cmd_ver_alumnos_Click();
    void cmd_reporte_Click();
    void Command1_Click();

    platform::report::ReportControl cr_prof_x_curso;

private:
    void CargaProfesores(const common::CursoSelector& curso);
    void CargaAlumnos(const common::CursoSelector& curso);
    void GrabaScratch();
    void LimpiaConsulta();
    void lanzaInforme(const QString& plantilla, const std::vector<std::pair<int, QString>>& formulas, bool pantalla);

    common::SelectorCursoUi* Frame1;
    QPushButton* Btn_Ver_Curso;
    QPushButton* cmd_limpiar;
    QPushButton* Command3;
    QTabWidget* SSTab1;
    QGroupBox* frame_profesores;
    platform::FlexGrid* grid;
    QRadioButton* opt_pantalla;
    QRadioButton* opt_impresora;
    QPushButton* cmd_reporte;
    QGroupBox* Frame2;
    platform::FlexGrid* grid_alumnos;
    QRadioButton* Option1_0;
    QRadioButton* Option1_1;
    QPushButton* cmd_ver_alumnos;
    QRadioButton* opt_pantalla2;
    QRadioButton* opt_impresora2;
    QPushButton* Command1;
    QLabel* curso;
    QLabel* jornada;
    QLabel* profe_jefe;

    // What the scratch file holds: the last loads that found rows since the last "Ver".
    common::TablaTemporal reporte_;
    common::TablaTemporal alumnos_;
    EncabezadoAlumnos encabezado_;
    QString agnoTexto_;
};

}  // namespace kalmeo::academic
