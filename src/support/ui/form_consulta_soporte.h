#pragma once
// The support consoles: "Consulta Jefe de Soporte" (`Form_Consulta_Jefe_Soporte`) and
// "Consulta Funcionario de Soporte" (`Form_Consuta_Funcionario_Soporte`), one window laid out and
// run by its profile (support/perfiles_soporte.h). It lists tickets of the login's database, of
// one campus or of every campus, and moves the current row's ticket to another state on its own
// campus, with a detail.

#include "support/perfiles_soporte.h"

#include <QWidget>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_Consulta_Solicitud;

class Form_Consulta_Soporte : public QWidget {
    Q_OBJECT
public:
    // Fills the combos and sets the date (the server's today) on the login's database.
    explicit Form_Consulta_Soporte(const PerfilConsolaSoporte& perfil, QWidget* parent = nullptr);
    ~Form_Consulta_Soporte() override;

    const PerfilConsolaSoporte& perfil() const { return perfil_; }

    void cmd_consultar_Click();
    void cmd_cambiar_Click();
    void cmd_consulta_Click();
    void cmd_imprimir_Click();
    // Back to filtering: the filters empty and enabled, their frames and the list hidden, and the
    // list emptied, so that a later search showing nothing never shows an earlier one's list.
    void limpiar();

    // Where "Imprimir" fills and prints the request (never shown).
    Form_Consulta_Solicitud& solicitudImpresa();

    QGroupBox* frame_filtros;  // "Todo" (head) or "Filtro" (staff)
    QComboBox* cb_colegio;
    QComboBox* cb_tiposoporte;
    QDateEdit* dtp_fecha;
    QCheckBox* chk_fecha;  // the date counts only when ticked: "Todo" otherwise lists every day
    QComboBox* cb_usuario;
    QPushButton* cmd_consultar;

    QGroupBox* frame_consultar_por;  // "Consultar por"
    QCheckBox* check_Todo;
    QCheckBox* check_ticketespecifico;
    QCheckBox* check_ticketestado;
    QCheckBox* check_FuncionarioSoporte = nullptr;  // the head's only

    QGroupBox* frame_numeroticket;
    QLineEdit* txt_numero_ticket;
    QGroupBox* frame_estado;
    std::array<QRadioButton*, 5> Option1{};
    QGroupBox* frame_Funcionario_Soporte = nullptr;  // the head's only
    QComboBox* cb_Funcionario_Soporte = nullptr;

    QGroupBox* frame_ticket;
    platform::FlexGrid* grid_ticket;
    QGroupBox* frame_cambiar;  // "Cambiar Estado"
    std::array<QRadioButton*, 5> opt_cambiar{};
    QPushButton* cmd_detalle;
    QPushButton* cmd_cambiar;

    QGroupBox* frame_detalle;
    QPlainTextEdit* txt_detalle;
    QPushButton* cmd_Aceptar;
    QPushButton* cmd_Cancelar;

    QPushButton* cmd_consulta;
    QPushButton* cmd_imprimir;
    QPushButton* cmd_limpiar;
    QPushButton* cmd_salir;

    QLabel* lbl_rut_personal = nullptr;  // the staff's only, hidden

private:
    void construye();
    void carga();
    FiltrosConsola leeFiltros() const;
    void ejecuta(const BusquedaConsola& busqueda);

    const PerfilConsolaSoporte& perfil_;
    QButtonGroup* grupoEstado_;
    QButtonGroup* grupoCambio_;
    std::unique_ptr<Form_Consulta_Solicitud> impresa_;
};

}  // namespace kalmeo::support
