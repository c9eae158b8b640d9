#pragma once
// Form_cajas_mantencion ("Mantencion de cajas"): the folio ranges of the older numbered desks,
// added, changed, deleted and switched active or inactive; the sales book reads the active ones.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_cajas_mantencion : public QWidget {
    Q_OBJECT
public:
    explicit Form_cajas_mantencion(QWidget* parent = nullptr);

    QComboBox* cb_cajas;
    platform::FlexGrid* grid_cajas;
    QGroupBox* Frame_cajas;
    QLineEdit *txt_folio_inicial, *txt_folio_final;
    QPushButton *Command1, *cmd_insertar, *cmd_modificar, *cmd_eliminar, *Command5, *cmd_aceptar, *cmd_cancelar;

    void Command1_Click();  // Ver
    void cmd_insertar_Click();
    void cmd_modificar_Click();
    void cmd_aceptar_Click();
    void cmd_eliminar_Click();
    void grid_cajas_DblClick();

private:
    qint64 caja() const;
    bool filaActual(qint64& inicial, qint64& final_) const;
};

}  // namespace kalmeo::finance
