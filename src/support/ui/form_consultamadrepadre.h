#pragma once
// "Consulta Madre/Padre": a mother or a father as the applicant files name them, found by name or
// RUT while typing once "Madre" or "Padre" is chosen; "Ver" shows the parent's data (the guardian
// record standing in where the file lacks the address or the work phone) and children. A
// double-click on a child shows the child's summary, and "Ver Alumno" opens "Consulta Alumno" on
// the child. Reads only (support/consultas.h).

#include "support/ui/consulta_busqueda.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_ConsultaMadrePadre : public QWidget {
    Q_OBJECT
public:
    explicit Form_ConsultaMadrePadre(QWidget* parent = nullptr);

    void btn_Ver_Apo_Click();
    void btnOtroApoderado_Click();
    void limpiar();
    void msflex_alumnos_DblClick();
    void cmd_VerAlumno_Click();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    std::optional<PerfilBusqueda> perfil() const;
    void llenar_apoderado();
    void llenar_alumnos();

    ConsultaBusqueda* busqueda_;
    QRadioButton* OptMadre;
    QRadioButton* OptPadre;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Nombre;
    QListWidget* lst_RutBusqueda;
    QPushButton* btn_Ver_Apo;
    QPushButton* btnOtroApoderado;
    QPushButton* btn_Cancelar;
    QTabWidget* sst_Busqueda;
    QGroupBox* frm_DatosApoderado;
    QLineEdit *txt_NombresApo, *txt_RutApo, *txt_DireccionApo, *txt_ComunaApo, *txt_TelefonoApo,
        *txt_NivelEducacionalApo, *txt_OcupacionApo, *txt_LugarTrabajoApo, *txt_FonoTrabajoApo;
    CajasAlumno alumno_;
    QPushButton* cmd_VerAlumno;
    platform::FlexGrid* msflex_alumnos;
};

}  // namespace kalmeo::support
