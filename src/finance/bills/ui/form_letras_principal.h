#pragma once
// Form_Letras_Principal, "Letras de Cambio": the bills of exchange of one guardian (mode
// "individual") or of a selection of students (mode "masivo"), chosen by the mode the menu gives
// it when it opens. The individual panel finds the guardian, the year and the students, takes the
// person who accepts the bills, the issue date and the first folio, checks them, stores an acceptor
// who is not the guardian and lists the guardian's bills in "Form_Letras_Datos", from which they
// are printed.

#include "finance/bills/fila_letra.h"
#include "finance/bills/letras_principal.h"
#include "finance/bills/masivo_letras.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Letras_Principal : public QWidget {
    Q_OBJECT
public:
    // `ModoLetras`: "individual" or "masivo"; read once, here.
    explicit Form_Letras_Principal(const QString& ModoLetras, QWidget* parent = nullptr);

    const QString& modo() const { return modo_; }
    QString ColegioLetras() const { return ColegioLetras_; }
    bool ApoderadoElegido = false;
    bool EsTitular = false;
    // The run of the last "&Generar Letras".
    const CorridaLetras& corrida() const { return corrida_; }

    // --- Individual panel ---
    QGroupBox* Frame_Individual_Letras;
    QLineEdit *Txt_IndRutApo_Letra, *Txt_IndNomApo_Letra;
    QListWidget *Lst_IndRutApo_Letra, *Lst_IndNomApo_Letra;
    QLineEdit *txt_dirapo_Letra, *txt_comunaapo_letra, *txt_ciudadapo_letra;
    QComboBox *Cmb_IndAnho_Letras, *Cmb_Indcolegio_letras;
    QListWidget* Lst_Indtipoalu_letras;
    platform::FlexGrid* Grd_IndAlu_Letras;
    QCheckBox* Chk_titular_letras;
    QPushButton* btn_otro_apod;
    QGroupBox* Frame_Aceptante_Letras;
    QLineEdit *txt_rut_acep, *txt_nom_acep, *txt_ape_pat_acep, *txt_ape_mat_acep, *txt_dir_acep;
    QComboBox *Cmb_Comuna_Acep, *cmb_ciudad_acep, *cmb_codgeo_acep;
    QGroupBox* Frame_Generacion_Letras;
    QLineEdit* txt_indFolio_inicial;
    QDateEdit* Dtp_IndFecha_emision;
    QRadioButton *Opt_IndCta_Mayor_Menor_0, *Opt_IndCta_Mayor_Menor_1;
    QPushButton* Btn_IndProcesar;

    // --- Mass panel: its frames and controls; the searches and runs behind them come apart ---
    QGroupBox* Frame_Masivo_Letras;
    QGroupBox* Frame_Menu_Letras;
    QComboBox* Cmb_Colegio_Letras;
    QRadioButton *Opt_Menu_Letras_0, *Opt_Menu_Letras_1;
    QPushButton* Btn_Menu_Letras_Salir;
    QGroupBox *Frame_Busqueda_Nuevos, *Frame_Busqueda_Antiguos, *Frame_muestraalumnos, *Frame_Proceso;
    QDateEdit* Dtp_Fecha_Emision;
    QComboBox *cmb_anho_letras_0 = nullptr, *cmb_anho_letras_1 = nullptr;
    QRadioButton *Opt_Tipo_Fecha_0 = nullptr, *Opt_Tipo_Fecha_1 = nullptr;
    QComboBox* Cmb_FechaBus_Nuevos = nullptr;
    QComboBox *Cmb_CodEns_Letras_0 = nullptr, *Cmb_CodEns_Letras_1 = nullptr;
    QComboBox *Cmb_NumGra_LEtras_0 = nullptr, *Cmb_NumGra_LEtras_1 = nullptr;
    QComboBox* Cmb_IndTipoAluNew_Mas = nullptr;
    QComboBox* Cmb_LetCur_Ant = nullptr;
    QPushButton *Btn_Buscar_Datos_0 = nullptr, *Btn_Buscar_Datos_1 = nullptr;
    QPushButton *Btn_Limpiar_0 = nullptr, *Btn_Limpiar_2 = nullptr;
    platform::FlexGrid* grd_alumnos = nullptr;
    QPushButton* Btn_Contratos = nullptr;  // "Generar Contratos"
    QPushButton* Btn_Cartas = nullptr;     // "Cartas Valorización": administrators only
    QLineEdit* Txt_Folio_Inicial = nullptr;
    QLabel* Lbl_Reg_Encontrados = nullptr;
    QPushButton* Btn_Procesar = nullptr;   // "Generar Letras"

    // What the last mass search left for the runs.
    const SeleccionMasiva& seleccion() const { return seleccion_; }
    void ponSeleccion(const SeleccionMasiva& s) { seleccion_ = s; }  // as a search leaves it (tests)

    // Picks the guardian of that RUT as a double click on the first entry of the RUT list does.
    void LetraxRut(const QString& RutProc);
    // Copies the chosen guardian into the acceptor's fields (true) or clears them (false).
    void Datostitular(bool Es);

    // Handlers, callable from tests.
    void buscaRut(const QString& texto);
    void buscaNombre(const QString& texto);
    void Lst_IndRutApo_Letra_DblClick(const QString& rut);
    void Lst_IndNomApo_Letra_DblClick(const QListWidgetItem* entrada);
    void Chk_titular_letras_Click();
    void txt_rut_acep_LostFocus();
    void Cmb_Comuna_Acep_Click();
    void Cmb_Indcolegio_letras_Click();
    void Lst_Indtipoalu_letras_Click();
    void btn_otro_apod_Click();
    void Btn_IndProcesar_Click();
    // Mass panel: the searches (index 0 new students, 1 returning students) and their cascade.
    void Opt_Menu_Letras_Click(int indice);
    void Btn_Buscar_Datos_Click(int indice);
    void Btn_Limpiar_Click();
    // Mass panel: the runs over the last search.
    void Btn_Procesar_Click();
    void Btn_Contratos_Click();
    void Btn_Cartas_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construyeIndividual();
    void construyeMasivo();
    void abreIndividual();
    void abreMasivo();
    void LlenaComboAgno();
    void LlenaComunas();
    void Inigrillaalu();
    void anchosAlumnos();
    void muestraApoderado(const ApoderadoLetras& a);
    void eligeComuna(int indice);
    int agno() const;

    QString modo_;
    QString ColegioLetras_;
    CorridaLetras corrida_;
    SeleccionMasiva seleccion_;
    common::CajaBusqueda* busquedaRut_ = nullptr;
    common::CajaBusqueda* busquedaNombre_ = nullptr;
};

}  // namespace kalmeo::finance
