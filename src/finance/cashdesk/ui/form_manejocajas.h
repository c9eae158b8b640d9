#pragma once
// Form_ManejoCajas ("Manejo de Cajas"): the cash desks of the school's or its pre-kinder unit's
// campus code, their cashiers, and the physical folio ranges handed to each with the folios still
// free of receipts.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_ManejoCajas : public QWidget {
    Q_OBJECT
public:
    explicit Form_ManejoCajas(QWidget* parent = nullptr);

    QRadioButton *Option1, *Option2;
    QComboBox* Combo1;
    QGroupBox *fraSeleccion, *fraGrilla, *fraDatos, *fraFolios;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QLabel* Label10;
    platform::FlexGrid* Grilla;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;

    void Command2_Click();  // Ver
    void Command3_Click();  // Otra Caja
    void Command4_Click();  // Asignar Folios
    void Command5_Click();  // Guardar Caja
    void Command6_Click();  // Cancelar (desk)
    void Command7_Click();  // Editar Caja
    void Command8_Click();  // Guardar (range)
    void Grilla_DblClick();

private:
    QString campus();
    void carga();
    void LlenaComboCajas();
    void IniciaGrillaFolios();
    void CargaFoliosCaja();
    void MuestraDatosCaja();
    void muestraCaja();
    void vista(QGroupBox* visible);
};

}  // namespace kalmeo::finance
