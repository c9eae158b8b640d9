#pragma once
// Form_Pagos_PresencialesV2 ("Pagos Presenciales V2"): a guardian's in-person card or transfer
// payment for one of the guardian's students, recorded apart from the receipt book; and
// Form_Listado_Pagos_PresencialesV2 ("Listado Pagos Presenciales"), their list as a workbook.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

class Form_Pagos_PresencialesV2 : public QWidget {
    Q_OBJECT
public:
    explicit Form_Pagos_PresencialesV2(QWidget* parent = nullptr);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
    QListWidget *List1, *List2;
    QComboBox* Combo1;
    platform::FlexGrid* Grilla;
    QGroupBox *fraApoderado, *fraAlumnos, *fraPago, *fraMedio, *Frame_Tarjeta, *Frame_Transferencia;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *Btn_Guardar_Cambios, *Command2;
    BuscadorApoderado* buscador;

    void Grilla_DblClick();
    void Btn_Guardar_Cambios_Click();
    void Command2_Click();

private:
    void FormatoGrillaAlumnos();
    void CargaAlumnos();
    void LimpiaCamposPago();
    void eligeMetodo(QRadioButton* opcion);
};

class Form_Listado_Pagos_PresencialesV2 : public QWidget {
    Q_OBJECT
public:
    explicit Form_Listado_Pagos_PresencialesV2(QWidget* parent = nullptr);

    QComboBox *cb_agno, *cb_desde, *cb_hasta;
    QRadioButton *opt_rango, *opt_acumulado;
    QGroupBox *frame_rango, *frame_acumulado;
    QDateEdit* dtp_fecha;
    QPushButton* cmd_generar;
    QString rutaPedida;  // where the workbook goes instead of the documents folder (and is not opened)

    void cmd_generar_Click();
};

}  // namespace kalmeo::finance
