#pragma once
// Form_Tipos_de_Pago, "Edición de Tipos de Pago": the enrolments of a course, a guardian or a
// student with their payment form and scholarship; a double-click edits them in Frame8, or, at the
// campuses that assign catalogue discounts, opens frm_Descuentos.

#include <QDate>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

struct FilaAlumnoPago;

class Form_Tipos_de_Pago : public QWidget {
    Q_OBJECT
public:
    // `hoy` is the workstation's clock (tests fix it).
    explicit Form_Tipos_de_Pago(std::function<QDate()> hoy = {}, QWidget* parent = nullptr);

    void carga();

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9, *Frame10,
        *Frame_contado, *frm_Descuentos;
    QRadioButton* Option1[3];
    QComboBox *IC_Agno, *IC_Ensenanza, *IC_Nivel, *IC_Letra;
    QCheckBox* Check_Letra;
    QPushButton *Btn_Ver_Lista, *Btn_Ver_Alumno, *Btn_Ver_Apoderado;
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QListWidget *List1, *List2, *List3, *List4;
    platform::FlexGrid* Grid1;
    QProgressBar* PBar;
    QPushButton *Command1, *Command2, *Command3;
    // Frame8
    QLineEdit *Text5, *Text6, *Text7;
    QLabel* Lbl_Anno_Mat;
    QRadioButton* Option3[4];
    QRadioButton* Option2[3];
    QRadioButton *opt_transferencia, *opt_cheques;
    QPushButton *Btn_Guardar_Cambios, *Command4;
    // frm_Descuentos
    QListWidget* lst_descuentos_nombre;
    QComboBox* cbx_cuota_incorporacion;
    QPushButton* cmd_Grabar;

    void MuestraSeleccion(const QString& modo);
    void IC_Agno_Click();
    void IC_Ensenanza_Click();
    void IC_Nivel_Click();
    void Check_Letra_Click();
    void Btn_Ver_Lista_Click();
    void Btn_Ver_Alumno_Click();
    void Btn_Ver_Apoderado_Click();
    void busca(int caja, const QString& texto);
    void elige(int lista, const QString& entrada);
    void Command2_Click();
    void Grid1_DblClick();
    void Option2_Click(int indice);
    void Option3_Click();
    void Btn_Guardar_Cambios_Click();
    void Command4_Click();
    void cmd_Grabar_Click();

private:
    void preparaGrilla(const QString& modo);
    void agrega(const std::vector<FilaAlumnoPago>& filas);
    void llenaEnsenanzas();
    void llenaNiveles();
    void llenaLetras();
    void abreDescuentos();
    void cierraEdicion();
    int agnoElegido() const;
    QString modo() const;

    std::function<QDate()> hoy_;
    QButtonGroup *grupo2_ = nullptr, *grupo3_ = nullptr;
    QDate fecMat_;  // the enrolment date of the row opened, as read
    bool incompleta_ = false;
    int numero_ = 0;
    QString campus_;
    common::CajaBusqueda* busquedas_[4] = {};
};

}  // namespace kalmeo::finance
