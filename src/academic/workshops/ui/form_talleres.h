#pragma once
// "Mantención de Talleres": the workshops of a teaching type and grade, added, changed and deleted.
// The rules and writes are academic/catalogo_talleres.h; "Modificar" keeps the workshop it loaded,
// and "Guardar" changes that one.

#include "academic/workshops/catalogo_talleres.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_Talleres : public QWidget {
    Q_OBJECT
public:
    static Form_Talleres* Abre();
    Form_Talleres();

    void cb_codigos_Click();
    void cb_nivel_Click();
    void cmd_nuevo_Click();
    void cmd_modificar_Click();
    void cmd_grabar_ingresar_Click();
    void cmd_cancelar_Click();
    void Command3_Click();
    void Command1_Click();

private:
    void CargaGrilla();
    bool grillaVacia() const;
    std::optional<data::ClaveTaller> claveElegida() const;
    QString codEns() const;

    QComboBox* cb_codigos;
    QComboBox* cb_nivel;
    platform::FlexGrid* grid_talleres;
    QPushButton* cmd_nuevo;
    QPushButton* cmd_modificar;
    QPushButton* Command3;
    QGroupBox* Frame_Nuevo;
    QLineEdit* txt_codigo;
    QLineEdit* txt_taller;
    QComboBox* cb_tipo;
    QPushButton* cmd_grabar_ingresar;
    QPushButton* cmd_cancelar;
    QPushButton* Command1;
    QPushButton* cmd_salir;
    std::vector<EnsenanzaTaller> ensenanzas_;
    std::vector<data::ClaveTaller> claves_;
    std::optional<data::ClaveTaller> modificando_;  // set by "Modificar"; none in "Ingreso de Talleres"
};

}  // namespace kalmeo::academic
