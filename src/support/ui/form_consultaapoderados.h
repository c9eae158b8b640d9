#pragma once
// "Consulta Apoderados": a guardian linked to an enrolled student, found by name or RUT while
// typing; "Ver" shows the guardian's data, the students linked year by year and their enrolments.
// A double-click on a student shows that student's summary for the row's year, and "Ver Alumno"
// opens "Consulta Alumno" on that student. Reads only (support/consultas.h).

#include "support/ui/consulta_busqueda.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_ConsultaApoderados : public QWidget {
    Q_OBJECT
public:
    explicit Form_ConsultaApoderados(QWidget* parent = nullptr);

    // The entry with a guardian already chosen ("Ver Apoderado" of "Consulta Alumno"): empties the
    // window, sets both search boxes (each running its search), hides the lists and runs "Ver".
    void MuestraApoderadoElegido(const QString& rut, const QString& nombre);

    void btn_Ver_Apo_Click();
    void btnOtroApoderado_Click();
    void limpiar();
    void msflex_alumnos_DblClick();
    void cmd_VerAlumno_Click();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void llenar_apoderado();
    void llenar_alumnos();
    void llenar_matriculas();

    ConsultaBusqueda* busqueda_;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Nombre;
    QListWidget* lst_RutBusqueda;
    QPushButton* btn_Ver_Apo;
    QPushButton* btnOtroApoderado;
    QPushButton* btn_Cancelar;
    QTabWidget* sst_Busqueda;
    QGroupBox* frm_DatosApoderado;
    QLineEdit *txt_ApePatApo, *txt_ApeMatApo, *txt_NombresApo, *txt_RutApo, *txt_DireccionApo, *txt_ComunaApo,
        *txt_TelefonoApo, *txt_CelularApo, *txt_NivelEducacionalApo, *txt_OcupacionApo, *txt_LugarTrabajoApo,
        *txt_FonoTrabajoApo;
    CajasAlumno alumno_;
    QPushButton* cmd_VerAlumno;
    platform::FlexGrid* msflex_alumnos;
    platform::FlexGrid* msflex_matriculas;
};

}  // namespace kalmeo::support
