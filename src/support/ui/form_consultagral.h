#pragma once
// "Consulta Alumno": an enrolled student found by name or RUT while typing; "Ver" shows the
// student's personal data with the course and shift of the clock's year, the guardians year by year
// (one guardian's detail on a click), every enrolment, and on request the grades and attendance of a
// year and the academic or finance history. "Ver Apoderado" opens "Consulta Apoderados" on the
// guardian shown. Reads only; the reads are support/consultas.h and support/consulta_notas.h.

#include "support/ui/consulta_persona.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kalmeo::support {

class Form_ConsultaGral : public ConsultaPersona {
    Q_OBJECT
public:
    explicit Form_ConsultaGral(QWidget* parent = nullptr);

    // The entry with a student already chosen (the other enquiry windows' "Ver Alumno").
    void MuestraAlumnoElegido(const QString& rut, const QString& nombre) { MuestraElegido(rut, nombre); }

    void mshflex_Apoderados_Click(int fila, int columna);
    void cmd_VerApoderado_Click();
    void cmd_VerNotas_Click();
    void cmd_ver_asistencia_Click();
    void CmdConsultar_Click();

protected:
    void MuestraPersona() override;
    void Limpia() override;
    void OtraPersona() override;

private:
    void MuestraDatosAlumno();
    void MuestraMatriculasAlumno();
    void MuestraApoderadosAlumno();
    void MuestraNotasAlumno();
    void MuestraAsistenciaAlumno();
    void MuestraHistorialAlumno();

    QGroupBox* frm_DatosAlumno;
    CajasAlumno alumno_;
    CajasPersona apoderado_;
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
