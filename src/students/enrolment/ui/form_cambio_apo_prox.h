#pragma once
// "Cambio de Apoderado" (`Form_cambio_apo_prox`): a student's guardian of a year replaced by
// another, typed in or found by RUT; "Guardar Cambios" saves the change and moves the plan.

#include "students/enrolment/cambio_apoderado.h"

#include <QWidget>

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::students {

class Form_cambio_apo_prox : public QWidget {
    Q_OBJECT
public:
    explicit Form_cambio_apo_prox(QWidget* parent = nullptr);

    // The handlers, as the keys, the focus and the buttons run them.
    void list_nombre_Click(int fila);
    void list_rut_Click(int fila);
    void Cmd_agno_Click();
    void CargaApoderadoActual();
    void LimpiaApoderado();
    void cmb_cam_apo_Click();
    void txt_rut_apo_Enter();
    void txt_rut_apo_LostFocus();
    void txt_dig_apo_LostFocus();
    void cmb_par_apo_Click();
    void cmb_com_apo_Click();
    void cmb_cambiar_Click();
    void cmb_Cancelar_Click();
    void guardar_Click();

    const QString& RutApoAnterior() const { return rutApoAnterior_; }

    QLineEdit* txt_nombre;
    QLineEdit* txt_rut;
    QListWidget* list_nombre;
    QListWidget* list_rut;
    QPushButton* cmb_cambiar;
    QComboBox* Cmd_agno;
    QPushButton* cmb_cam_apo;
    QPushButton* guardar;
    QPushButton* cmb_Cancelar;
    QLineEdit* txt_rut_apo;
    QLineEdit* txt_dig_apo;
    QLabel* lb_advertencia;
    QWidget* Frame_apo;
    std::map<CampoCambioApoderado, QWidget*> campos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QString texto(CampoCambioApoderado campo) const;
    void pon(CampoCambioApoderado campo, const QString& valor);
    void muestra(const FormularioCambio& f);
    FormularioCambio formulario() const;
    void habilitaFormulario(bool habilitado);
    void eligeAlumno(const QString& run, const QString& nombre);
    void terminaCambio();
    void preguntaApellidos();

    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRut_;
    ListasCambio listas_;
    bool ocupado_ = false;
    bool revisando_ = false;
    QString rutApoAnterior_, nombreApoAnterior_;
    std::map<QString, QStringList> runsDeNombre_;  // the list's lines: a name and its students
};

}  // namespace kalmeo::students
