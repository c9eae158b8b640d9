#pragma once
// Form_Convenio_jardin: a pre-school or basic-school student's kindergarten agreement of a year,
// saved or removed with the guardian's fee plan rebuilt.

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Convenio_jardin : public QWidget {
    Q_OBJECT
public:
    explicit Form_Convenio_jardin(std::function<QDate()> hoy = {}, QWidget* parent = nullptr);
    void carga();

    QComboBox* cmb_agno;
    QLineEdit *txt_nombre, *txt_rut, *txt_rutapo, *txt_apo_alu, *txt_direccion, *txt_jardin;
    QListWidget *List_nombre, *List_rut;
    QLabel* lb_mensaje;
    QPushButton *cmb_guarda, *cmb_quita, *cmb_cambiaalumno, *cmb_salir;

    void busca(bool porNombre, const QString& texto);
    void List_nombre_Click(const QString& nombre);
    void List_rut_Click(const QString& run);
    void cmb_agno_Click();
    void cmb_guarda_Click();
    void cmb_quita_Click();
    void cmb_cambiaalumno_Click();

private:
    void MuestraConvenioAlumno();
    void estado(bool conConvenio);
    int agno() const;

    std::function<QDate()> hoy_;
    common::CajaBusqueda *bNombre_, *bRut_;
};

}  // namespace kalmeo::finance
