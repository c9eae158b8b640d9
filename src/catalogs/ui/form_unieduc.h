#pragma once
// "Datos de las Unidades Educativas": the data of each educational unit (one per school and
// teaching type) that the school reports to the Ministry of Education, entered in a three-page
// wizard. The checks, in the order the window runs them, and the statements are plain functions.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace kalmeo::catalogs {

// The eight shift times, in the order of the columns: morning, afternoon, morning-and-afternoon,
// evening-and-night, each start then end.
inline constexpr int kHorasUnidad = 8;
// The pupils of indigenous origin: male differentiated, male integrated, female differentiated,
// female integrated, then male in practice, graduated, titled and female in practice, graduated,
// titled.
inline constexpr int kAlumnosUnidad = 10;

struct UnidadEducativa {
    QString rdb;
    QString codEns;
    QString estado;  // "1" Funcionando, "3" Cerrado, "4" Autorizado sin Matrícula
    QString centroPadres;          // "SI" / "NO"
    QString personalidadJuridica;  // "SI" / "NO"
    QString numResAutorizacion;
    QDate fecResAutorizacion;
    QString numResCierre;
    QDate fecResCierre;  // invalid: none stored
    QString gruposDiferenciales;
    std::array<QTime, kHorasUnidad> horas;  // invalid: none stored
    std::array<QString, kAlumnosUnidad> alumnos;
};

// The state code of each entry of the state list, and back (-1 for a code the list does not hold).
QString CodigoEstado(int posicion);
int PosicionEstado(const QString& codigo);

// `cod_ens` of the first teaching type with that description; empty when there is none.
QString CodigoEnsenanza(platform::Connection& cn, const QString& descripcion);

std::optional<UnidadEducativa> LeeUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);
bool ExisteUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);
void InsertaUnidad(platform::Connection& cn, const UnidadEducativa& unidad);
// Every column but the pair.
void ActualizaUnidad(platform::Connection& cn, const UnidadEducativa& unidad);
void EliminaUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);

// What the window holds when "Finalizar" is pressed; an empty text or -1 is nothing chosen.
struct FormularioUnidad {
    QString rdb;
    QString tipoEnsenanza;
    int estado = -1;
    QString centroPadres;
    QString personalidadJuridica;
    QString numResAutorizacion;
    QString gruposDiferenciales;
    std::array<QTime, kHorasUnidad> horas;
    std::array<QString, kAlumnosUnidad> alumnos;
};

// The first check that fails: the page to show, the message and the control to put the focus on.
struct FalloUnidad {
    int pagina;
    QString mensaje;
    QString control;
};
std::optional<FalloUnidad> ValidaUnidad(const FormularioUnidad& f);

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
