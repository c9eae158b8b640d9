#pragma once
// Form_boletas_talleres ("Boletas Talleres Deportivos"): gathers one sports-workshop receipt, with
// a folio proposed and checked against the Tolvena company (finance/cashdesk/academias.h). Nothing
// in the program opens it: "Herramientas" offers it.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::finance {

class Form_boletas_talleres : public QWidget {
    Q_OBJECT
public:
    explicit Form_boletas_talleres(QWidget* parent = nullptr);
    // Fills the lists and proposes the folio; false (after saying why) when the window cannot open.
    bool abre();

    QLineEdit *txt_NombreCompleto, *txt_RutBusqueda, *txt_folio, *txt_taller, *txt_monto;
    QListWidget *lst_Alumnos, *lst_Rut;
    QComboBox *cb_forma_pago, *cb_tipo;
    QDateEdit* dtp_fecha;
    QPushButton *cmd_generar_boleta, *cmd_limpiar, *cmd_salir;

    void cmd_generar_boleta_Click();
    void cmd_limpiar_Click();

private:
    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);
    void eligeNombre();
    void eligeRut();
    void bloqueaSiCompleto();
    void proponeFolio(bool conMinimo);
    int agno_ = 0;
};

}  // namespace kalmeo::finance
