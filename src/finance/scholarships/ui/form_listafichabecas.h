#pragma once
// Form_listafichabecas ("Fichas ingresadas postulacion a Becas"): the scholarship applications of
// a year, filtered by type and sub-type, by whether a scholarship was granted or by the course the
// students attend, with the counts by share granted; it grants a share, deletes an application,
// recalculates the year's scores, prints the lists, the reception book and the communications, and
// hands an application to the application form on a double click.
//
// The window's handlers live in three files: the list, its filters, the assignment and the
// deletion (form_listafichabecas.cpp), the recalculation (form_listafichabecas_recalcula.cpp) and
// the prints (form_listafichabecas_imprime.cpp).

#include "finance/scholarships/lista_fichas.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

class QMdiSubWindow;

namespace kalmeo::finance {

struct AccionFicha;

class Form_listafichabecas : public QWidget {
    Q_OBJECT
public:
    explicit Form_listafichabecas(QWidget* parent = nullptr);

    QComboBox* Cmb_Agno;
    QGroupBox *frm_tipo, *frm_subtipo, *frm_mostrar, *frm_curso, *frm_resumen, *frm_asignar, *frm_acciones,
        *frm_imprimir, *frm_comunicado, *frm_libro;
    QRadioButton *rbtnsocio, *rbtnsociovul, *rbtnacademina;
    QRadioButton *Option1, *rbtndepor, *rbtnfuncio, *Option2;
    QRadioButton *rbtnall, *rbtncon, *rbtnsin;
    QCheckBox* chkcurso;
    QComboBox *Cmb_Cod_ens, *Cmb_Grado, *Cmb_Let_Cur;
    platform::FlexGrid* grd_tabla_pagos;
    QLabel *lb100, *lb50, *lb0;
    QFrame* Shape1[2];  // the legend's boxes: white, red
    QLabel* Label10[2];
    QComboBox* CmbBeca;
    QPushButton *BtnAsignbeca, *BtnRecalcula, *Command1, *BtnImprimit, *Command2, *Command3, *BtnSalir;
    QProgressBar* pgtotal;
    QRadioButton *OptDesPan, *OptDesImp;  // "Imprimir": Pantalla / Impresora
    QRadioButton *optpant, *optimp;       // "Enviar Comunicado": Pantalla / Impresora
    QDateEdit* dtcomunicado;
    QRadioButton *opt1, *opt2;            // "Imprimir Libro de Recepción": Pantalla / Impresora
    QLabel* Label9;                       // hidden: the share the last print dialog answered

    void LlenaComboAgnos();
    void LlenaGrillaFichas();
    void Cmb_Agno_Click();
    void rbtnsocio_Click();
    void rbtnacademina_Click();
    void rbtnsociovul_Click();
    void chkcurso_Click();
    void Cmb_Cod_ens_Click();
    void Cmb_Grado_Click();
    void Cmb_Let_Cur_Click();
    void grd_tabla_pagos_DblClick();
    void Command1_Click();      // "Eliminar Registro"
    void BtnAsignbeca_Click();  // "Asignar"
    void BtnRecalcula_Click();  // "Recalcular Puntaje"
    void BtnImprimit_Click();   // the printed lists
    void Command2_Click();      // the communications
    void Command3_Click();      // the reception book
    void BtnSalir_Click();

    // The year the list shows (the text of Cmb_Agno); 0 before the first fill.
    int agnoElegido() const;
    // What the last fill listed; row i + 1 of the grid is lista().filas[i].
    const ListaFichas& lista() const { return lista_; }
    // The listed application of the grid's selected row, or nullptr when no data row is selected.
    const FichaListada* filaElegida() const;

protected:
    void changeEvent(QEvent* evento) override;  // activation hands the mode string over

private:
    void activa();
    FiltroFichas filtro() const;
    void vaciaGrilla();
    void muestraResumen();
    // The refill after an action, then what it left as it was, named.
    void cierraAccion(const AccionFicha& hecho);

    ListaFichas lista_;
    QString codEns_;  // the code of the teaching type chosen in course mode
    QMdiSubWindow* marco_ = nullptr;
};

}  // namespace kalmeo::finance
