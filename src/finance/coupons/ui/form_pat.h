#pragma once
// form_PAT ("Registro de P.A.T."): a guardian's card-payment mandate of a school year, found by RUT
// among the guardians with a confirmed enrolment of the year, its amount proposed from the year's
// fee plan.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class form_PAT : public QWidget {
    Q_OBJECT
public:
    explicit form_PAT(QWidget* parent = nullptr);

    QLineEdit *txt_rut_apo, *txt_rut_pat, *txt_nro_tarjeta, *txt_monto;
    QListWidget* List1;
    QDateEdit *dtp_fec_inicio, *dtp_fec_termino;
    QComboBox* cb_agno;
    QPushButton *cmd_agregar, *cmd_modificar, *cmd_eliminar, *cmd_limpiar, *cmd_salir;

    void eligeApoderado(const QString& rut);
    void cmd_agregar_Click();
    void cmd_modificar_Click();
    void cmd_eliminar_Click();
    void cmd_limpiar_Click();

private:
    void busca(const QString& texto);
    int agno() const;

    common::CajaBusqueda* busqueda_;
    int annoInicial_ = 2019;
};

}  // namespace kalmeo::finance
