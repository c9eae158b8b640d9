#pragma once
// Form_Ingreso_de_becas, "Cambio de Becas": finds a student of the working year by name or RUT,
// shows the kind of scholarship held (socio-economic or free disposal) and changes it with
// "Asignar". Each name entry carries its student's RUT, so namesakes stay apart.

#include "finance/scholarships/cambio_becas.h"

#include <QWidget>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Ingreso_de_becas : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ingreso_de_becas(QWidget* parent = nullptr);

    QLineEdit *txt_NombreCompleto, *txt_RutBusqueda;
    QListWidget *lst_Alumnos, *lst_Rut;
    QGroupBox* Frame1;  // "Ingreso de Becas"
    QRadioButton *Option1, *Option2;
    QPushButton *cmd_ingresar, *btnOtroProfesor, *btn_Cancelar;

    void buscaNombres(const QString& texto);
    void buscaRuts(const QString& texto);
    void lst_Rut_Click(QListWidgetItem* item);
    void lst_Alumnos_DblClick(QListWidgetItem* item);
    // The kind the student of the RUT box holds, chosen in the options.
    void MuestraTipoActual();
    void cmd_ingresar_Click();
    void btnOtroProfesor_Click();

    // The searches' boxes (tests run a pending search at once).
    common::CajaBusqueda* busquedaNombre() const { return busquedaNombre_; }
    common::CajaBusqueda* busquedaRut() const { return busquedaRut_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void limpiaOpciones();
    void eligeOpcion(ClaseBeca tipo);
    void bloqueaSiCompleto();
    int agno() const;

    common::CajaBusqueda *busquedaNombre_, *busquedaRut_;
    QButtonGroup* opciones_;
    // What the options showed last, and for which RUT: "Asignar" acts on it.
    std::optional<ClaseBeca> mostrado_;
    QString rutMostrado_;
};

}  // namespace kalmeo::finance
