#pragma once
// "Mantención de Valores UF": the UF value of each day, listed by month, entered, replaced and
// deleted. The window forwards its buttons to catalogs/form_ingreso_uf.h.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::catalogs {

class Form_IngresoUF : public QWidget {
    Q_OBJECT
public:
    explicit Form_IngresoUF(QWidget* parent = nullptr);

private:
    void Listar();
    void cmd_nuevo_Click();
    void cmd_modificar_Click();
    void cmd_eliminar_Click();
    void CmdLimpiar_Click();

    QComboBox* cmbMuestraMes;
    QComboBox* IC_Agno;
    QGroupBox* Frame_Listado;
    platform::FlexGrid* grid_talleres;
    QGroupBox* Fra_IngresoUF;
    QDateEdit* dtp_inicio;
    QLineEdit* txt_ValorUF;
    QPushButton* cmd_nuevo;
    QPushButton* cmd_modificar;
    QPushButton* cmd_eliminar;
    QPushButton* CmdLimpiar;
    QPushButton* cmd_salir;
};

}  // namespace kalmeo::catalogs
