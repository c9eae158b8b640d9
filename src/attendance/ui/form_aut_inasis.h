#pragma once
// Form_aut_inasis ("Autorizar Inasistencias"): the students of a course, or one student, of the
// working year with their yearly attendance; a double-click justifies one under 85 % (the panel
// acts on the student double-clicked) or removes a justification (attendance/justificaciones.h).

#include "attendance/justificaciones.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class Form_aut_inasis : public QWidget {
    Q_OBJECT
public:
    explicit Form_aut_inasis(QWidget* parent = nullptr);

    // Fills the teaching types. A failure to read throws platform::DbError: the window does not open.
    void abre();

    QCheckBox* chkcurso;
    QComboBox* cmbListaModal;
    QComboBox* cmbListaNiveles;
    QComboBox* cmbListaLetras;
    QLineEdit* txt_nombre;
    QLineEdit* txt_rut;
    QListWidget* list_nombre;
    QListWidget* list_rut;
    QPushButton* cmb_cambia;
    QPushButton* cmb_calir;
    platform::FlexGrid* grd_alumnos;
    QGroupBox* frm_justifica;
    QLabel* lbl_justifica;
    QRadioButton* opt_certificados;
    QRadioButton* opt_decreto;
    QLineEdit* txt_numdecreto;
    QPushButton* cmb_aceptaina;
    QPushButton* cmb_cancelaina;

    const std::vector<AlumnoJustificacion>& alumnos() const { return alumnos_; }

    void chkcurso_Click();
    void cmbListaModal_Click();
    void cmbListaNiveles_Click();
    void cmbListaLetras_Click();
    void list_nombre_Click(int fila);
    void list_rut_Click(int fila);
    void cmb_cambia_Click();
    void grd_alumnos_DblClick(int fila);
    void cmb_aceptaina_Click();
    void cmb_cancelaina_Click();
    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);

private:
    void cargaLista();
    void listaVacia();
    std::optional<TipoEnsenanza> tipoElegido() const;

    int anno_ = 0;
    std::vector<TipoEnsenanza> tipos_;
    std::vector<AlumnoJustificacion> alumnos_;
    std::optional<AlumnoJustificacion> enPanel_;  // the student double-clicked
    QString rutElegido_;
    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRut_;
};

}  // namespace kalmeo::attendance
