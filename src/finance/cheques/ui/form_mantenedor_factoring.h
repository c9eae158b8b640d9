#pragma once
// Form_mantenedor_factoring ("Factoring"): the factoring companies by code, with the edit panel
// that adds a company under the proposed code or renames the company of the current row, and the
// deletion of a company no cheque carries.

#include <QString>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_mantenedor_factoring : public QWidget {
    Q_OBJECT
public:
    explicit Form_mantenedor_factoring(QWidget* parent = nullptr);

    platform::FlexGrid* grid_cajas;
    QGroupBox* Frame_cajas;
    QLineEdit *txt_folio_inicial, *txt_folio_final;
    QPushButton *cmd_insertar, *cmd_modificar, *cmd_eliminar, *Command5, *cmd_aceptar, *cmd_cancelar;

    void cmd_insertar_Click();
    void cmd_modificar_Click();
    void cmd_aceptar_Click();
    void cmd_cancelar_Click();
    void cmd_eliminar_Click();

private:
    enum class Modo { Ingreso, Modificacion };
    void cargaLista();
    void muestraPanel(Modo modo);
    // The code of the grid's current row; 0 when the list holds no company.
    int codigoFilaActual() const;

    Modo modo_ = Modo::Ingreso;
    QString nombreCargado_;  // the name the list showed when "Modificar" was pressed
};

}  // namespace kalmeo::finance
