#pragma once
// "Datos de las Unidades Educativas": the data of each educational unit (one per school and
// teaching type) that the school reports to the Ministry of Education, entered in a three-page
// wizard. The checks and the statements are in catalogs/form_unieduc.h.

#include "catalogs/form_unieduc.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace kalmeo::catalogs {

class Form_Unieduc : public QWidget {
    Q_OBJECT
public:
    explicit Form_Unieduc(QWidget* parent = nullptr);

    // 1 while no stored unit is loaded (a save inserts), 0 while one is (a save updates).
    int BusquedaActiva = 1;

protected:

private:
    // The state that opening gives; every save, deletion and "Otra unidad" comes back to it.
    void Abre();
    void cmb_rbd_unieduc_Click();
    void cmb_nom_est_Click();
    void cmb_mod_unieduc_Click();
    void Siguiente(int pagina);
    void btn_ace_opc_Click();
    void btn_eli_unieduc_Click();
    FormularioUnidad Formulario() const;
    UnidadEducativa Unidad(const QString& codEns) const;
    void Enfoca(const FalloUnidad& fallo);

    QTabWidget* SSTab1;
    QComboBox* cmb_rbd_unieduc;
    QComboBox* cmb_nom_est;
    QComboBox* cmb_mod_unieduc;
    QComboBox* cmb_func_unieduc;
    QComboBox* cmb_cenpad_unieduc;
    QComboBox* cmb_perjur_unieduc;
    QLineEdit* txt_resautor_unieduc;
    QDateEdit* dtp_fec_resautor;
    QLineEdit* txt_rescierre_unieduc;
    QDateEdit* dtp_fec_rescierre;
    QLineEdit* txt_gruposdif_unieduc;
    std::array<QTimeEdit*, kHorasUnidad> horas_{};
    std::array<QLineEdit*, kAlumnosUnidad> alumnos_{};
    QPushButton* btn_otra_unidad;
    QPushButton* btn_eli_unieduc;
    QPushButton* btn_can_0;
    QPushButton* Btn_sgte_0;
    QPushButton* btn_otra_unidad2;
    QPushButton* btn_anterior_1;
    QPushButton* btn_sgte_1;
    QPushButton* btn_can_1;
    QPushButton* btn_otra_unidad3;
    QPushButton* btn_anterior_2;
    QPushButton* btn_ace_opc;
    QPushButton* btn_can_opc;
};

}  // namespace kalmeo::catalogs
