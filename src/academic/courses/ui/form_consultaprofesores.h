#pragma once
// "Consulta Profesores": a teacher with assignments found by name or RUT, the teacher's personal
// data, courses of a year (with their students) and subjects of a year (with the situation). Reads
// only; the reads are academic/consulta_profesores.h.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

// Whether the logged-in user reaches "Consultas > Profesores".
bool AccesoConsultaProfesores();

class Form_ConsultaProfesores : public QWidget {
    Q_OBJECT
public:
    // nullptr (after telling the user) without access to its menu item.
    static Form_ConsultaProfesores* Abre();
    // `agnoReloj`: the workstation clock's year (0: the clock's).
    explicit Form_ConsultaProfesores(int agnoReloj = 0);

    void txt_NombreCompleto_Change();
    void txt_RutBusqueda_Change();
    void lst_Profesores_DblClick();
    void lst_Rut_DblClick();
    void btn_Ver_Click();
    void llena_cursos();
    void llena_asignaturas();
    void limpiar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Modo { Ninguno, Nombre, Rut };
    void muestra_datos_profesor();
    void eligioProfesor();
    void vaciaGrilla(platform::FlexGrid* grilla);

    Modo modo_ = Modo::Ninguno;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Profesores;
    QListWidget* lst_Rut;
    QPushButton* btn_Ver;
    QPushButton* btnOtroProfesor;
    QPushButton* btn_Cancelar;
    QTabWidget* sst_Busqueda;
    QGroupBox* frm_DatosAlumno;
    QLineEdit* txt_ApePat;
    QLineEdit* txt_ApeMat;
    QLineEdit* txt_Nombres;
    QLineEdit* txt_Rut;
    QLineEdit* txt_Direccion;
    QLineEdit* txt_Comuna;
    QLineEdit* txt_Telefono;
    QComboBox* cb_agno_curso;
    QPushButton* cmd_ver_cursos;
    platform::FlexGrid* grid_cursos;
    QLabel* lbl_total_alumnos;
    QComboBox* cb_agno_asignaturas;
    QPushButton* cmd_ver_asignaturas;
    platform::FlexGrid* grid_asignaturas;
};

}  // namespace kalmeo::academic
