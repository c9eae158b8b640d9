#pragma once
// "Consulta Alumno": an enrolled student found by name or RUT while typing; "Ver" shows the
// student's personal data with the course and shift of the clock's year, the guardians year by year
// (one guardian's detail on a click), every enrolment, and on request the grades and attendance of a
// year and the academic or finance history. "Ver Apoderado" opens "Consulta Apoderados" on the
// guardian shown. Reads only; the reads are support/consultas.h and support/consulta_notas.h.

#include "support/ui/consulta_busqueda.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_ConsultaGral : public QWidget {
    Q_OBJECT
public:
    explicit Form_ConsultaGral(QWidget* parent = nullptr);

    // The entry with a student already chosen (the other enquiry windows' "Ver Alumno"): empties the
    // window, sets both search boxes (each running its search), hides the lists and runs "Ver".
    void MuestraAlumnoElegido(const QString& rut, const QString& nombre);

    void btn_Ver_Click();
    void limpia_controles();
    void btnOtroAlumno_Click();
    void mshflex_Apoderados_Click(int fila, int columna);
    void cmd_VerApoderado_Click();
    void cmd_VerNotas_Click();
    void cmd_ver_asistencia_Click();
    void CmdConsultar_Click();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void MuestraDatosAlumno();
    void MuestraMatriculasAlumno();
    void MuestraApoderadosAlumno();
    void MuestraNotasAlumno();
    void MuestraAsistenciaAlumno();
    void MuestraHistorialAlumno();

    ConsultaBusqueda* busqueda_;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Alumnos;
    QListWidget* lst_Rut;
    QPushButton* btn_Ver;
    QPushButton* btnOtroAlumno;
    QPushButton* btn_Cancelar;
    QTabWidget* sst_Busqueda;
    QGroupBox* frm_DatosAlumno;
    CajasAlumno alumno_;
    QLineEdit *txt_ApePatApo, *txt_ApeMatApo, *txt_NombresApo, *txt_RutApo, *txt_DireccionApo, *txt_ComunaApo,
        *txt_TelefonoApo, *txt_CelularApo, *txt_NivelEducacionalApo, *txt_ParentescoApo, *txt_OcupacionApo,
        *txt_LugarTrabajoApo, *txt_FonoTrabajoApo, *txt_ConvenioApo, *txt_TipoApoderadoApo;
    QPushButton* cmd_VerApoderado;
    platform::FlexGrid* mshflex_Apoderados;
    platform::FlexGrid* msflex_matriculas;
    QComboBox* cb_agno;
    QPushButton* cmd_VerNotas;
    QGroupBox* frm_Notas;
    platform::FlexGrid* grid_asig;
    QLabel* lbl_promedio;
    QComboBox* cb_agno_asistencia;
    QPushButton* cmd_ver_asistencia;
    platform::FlexGrid* grilla_asistencia;
    QLabel *lbl_total, *lbl_asistencia, *lbl_inasistencia, *porc_asist, *porc_inasist;
    QPushButton* CmdConsultar;
    QRadioButton* OptFinanciera;
    QRadioButton* OptACademica;
    platform::FlexGrid* Grilla_Historica;
};

// Opens "Consulta Alumno" through the window-opening seam on that student (its entry above), as the
// other enquiry windows' "Ver Alumno" does.
void AbreConsultaAlumno(const QString& rut, const QString& nombre);

}  // namespace kalmeo::support
