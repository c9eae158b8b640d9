#pragma once
// Form_InformesFnza: the finance reports window. One window with five frames, of which its mode
// (ModoInformesFnza, read once as it loads) shows one: payments by course ("ppcursoanual"), credits
// and payments ("credyabonos"), the receipt book ("libroboletas"), the folios no receipt carries
// ("foliosnotrat") and the receipt query ("consultaboletas"). Every load first gives the receipts
// of the retired campus code the installation's own.
//
//   auto* w = new Form_InformesFnza(QStringLiteral("consultaboletas"));   // runs the load
//   w->Chk_Folio->setChecked(true); ...; w->Btn_Cons_Bol_Click();
//
// The receipt query fills its grid while the window keeps handling events: "Cancelar" stops a
// fill; the frame's other controls wait until it ends.

#include "finance/cashdesk/consulta_boletas.h"
#include "finance/cashdesk/creditos_abonos.h"
#include "finance/cashdesk/informes_fnza.h"
#include "finance/ledger/pagos_por_curso.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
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

namespace kalmeo::finance {

class Frm_CambFolioBlta;

class Form_InformesFnza : public QWidget {
    Q_OBJECT
public:
    explicit Form_InformesFnza(const QString& modo);

    const QString& modo() const { return modo_; }
    // The frame the mode shows; nullptr for a mode the window does not know.
    QGroupBox* frameDelModo() const { return frame_; }

    void HideFrameFinanzas();

    // "Estados de Pago por Curso"
    QGroupBox* Frame_PCursos_Anual = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmb_modalidad = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* lst_cursos = nullptr;
    QCheckBox* chk_todos_cursos = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    QCheckBox* check_incluir_informe_cuota_inicial = nullptr;
    std::array<QRadioButton*, 2> opt_destino_cartola{};
    QGroupBox* Frame_Resumenes = nullptr;

    // "Resumenes": the summary kinds (none checked at first) and "Generar Resumen".
    std::array<QRadioButton*, 4> Option2{};
    QPushButton* Command1 = nullptr;
    void Command1_Click();

    QPushButton* btn_can_cursos = nullptr;

    // The payments-by-course report: "Generar Reporte" and the keys behind lst_cursos (row k of
    // ArrCursos is row k of the list; the list's text is never read back).
    QPushButton* btn_rep_cursos = nullptr;
    std::vector<CursoPagos> ArrCursos;
    void cmb_modalidad_Click();
    void chk_todos_cursos_Click();
    void btn_rep_cursos_Click();
    void GeneraPagosPorCurso();

    // "Informe de Créditos y Abonos"
    QGroupBox* Frame_CredyAbonos = nullptr;
    QComboBox* Cmb_Colegio_Cup = nullptr;
    QComboBox* Cmb_Part_Cup = nullptr;
    std::array<QCheckBox*, 2> Chk_Empresa{};
    QLineEdit* Txt_CodConvBci = nullptr;
    QLineEdit* Txt_CodConvBci_Part = nullptr;
    QComboBox* Cmb_Mes = nullptr;
    QComboBox* Cmb_del_dia = nullptr;
    QComboBox* Cmb_al_dia = nullptr;
    QComboBox* Cmb_anho = nullptr;
    std::array<QRadioButton*, 2> Opt_TipoCyA{};
    std::array<QRadioButton*, 2> opt_destino_CyA{};
    std::array<platform::FlexGrid*, 2> Grd_Datos_CyA{};
    QStringList CodigosColegio;  // the campus code behind each entry of Cmb_Colegio_Cup

    QPushButton* Btn_CyA_Generar = nullptr;
    QPushButton* btn_CyA_Limpiar = nullptr;
    QPushButton* Btn_CyA_Cancelar = nullptr;
    QPushButton* Btn_Gen_Rep_CyA = nullptr;
    QStringList CodigosAnexo;     // the annex code behind each entry of Cmb_Part_Cup
    int IndiceColegio = 0;        // the campus chosen (-1: none); 0 until the list is first clicked
    int IndiceAnexo = -1;
    bool EmpresaAlternativa = false;
    // Worked out by a click of a company box, kept until the next one.
    QComboBox* ComboEmpresa = nullptr;
    QString ColegioEmpresa;
    QString CodigoEmpresa;
    QString TipoAlumnoCyA;
    int TipoCyA = 1;  // the grid shown: 0 "Detallado", 1 "Simple"
    std::vector<PagoCyA> RsPagosBanco;
    int FilaCyA = 0;

    void Cmb_Colegio_Cup_Click();
    void Chk_Empresa_Click(int indice);
    void Opt_TipoCyA_Click(int indice);
    void IniciaGrillaCyA(int indice);
    // "Consultar": the bank's payments of the period into TMP_PAGOS_BANCO, then the grid of the type.
    void Btn_CyA_Generar_Click();
    bool TablaTemp();
    bool DatosExternos();
    // The copied payments into the grid of the type, set up afresh (Consultar after its copy).
    void LlenaGrillaCyA();
    void Cya_Simple();
    void Cya_Detall(const std::vector<PagoCyA>& pagos, const std::map<ClavePagoCyA, std::vector<DetalleCyA>>& detalles);
    void Btn_Gen_Rep_CyA_Click() { ReporteCyA(TipoCyA); }
    void ReporteCyA(int indice);
    // "Limpiar": the window again, fresh, in this mode.
    void btn_CyA_Limpiar_Click();
    bool consultandoCyA() const { return consultandoCyA_; }

    // "Libro de Boletas"
    QGroupBox* Frame_Libro_Boletas = nullptr;
    QComboBox* IC1 = nullptr;
    QComboBox* IC2 = nullptr;
    QComboBox* IC3 = nullptr;
    std::array<QRadioButton*, 2> Opt_Destino_LibroBol{};
    QPushButton* btn_lib_bol = nullptr;
    QPushButton* Btn_Cancelar_Libro_Boletas = nullptr;

    // "Folios No tratados por el Sistema"
    QGroupBox* Frame_Folios_Notrat = nullptr;
    QComboBox* IC4 = nullptr;
    std::array<QRadioButton*, 2> Opt_Destino_FoliosNotrat{};
    QPushButton* BTN_Cancelar_Folios = nullptr;

    QPushButton* BTN_Genera_Reporte_Folios_faltantes = nullptr;
    // Writes the campus's missing folios and shows or prints their report.
    void BTN_Genera_Reporte_Folios_faltantes_Click();

    // "Consulta de Boletas Emitidas"
    QGroupBox* Frame_ConsBol = nullptr;
    QCheckBox* Chk_Folio = nullptr;
    QLineEdit* Txt_FolioINI_Cons = nullptr;
    QLineEdit* Txt_FolioFIN_Cons = nullptr;
    QCheckBox* Chk_Monto = nullptr;
    QLineEdit* Txt_Monto_Ini = nullptr;
    QLineEdit* Txt_Monto_Fin = nullptr;
    QCheckBox* Chk_Fecha = nullptr;
    QDateEdit* Dtp_Fec_Ini = nullptr;
    QDateEdit* Dtp_Fec_Fin = nullptr;
    QGroupBox* Frame_BuscarPor = nullptr;
    std::array<QRadioButton*, 4> Opt_TipoBus{};  // 1 "Fecha Emisión" ... 4 "Fecha Anulación"
    QCheckBox* Chk_Run = nullptr;
    QLineEdit* TextRun = nullptr;
    QRadioButton* OptionAlu = nullptr;
    QRadioButton* OptionApo = nullptr;
    QComboBox* Cmb_Colegios = nullptr;
    QComboBox* Cmb_Agno = nullptr;
    QComboBox* Cmb_Estado_Bol = nullptr;
    QComboBox* Cmb_Procedencia = nullptr;
    QPushButton* Btn_Cons_Bol = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
    QProgressBar* ProgressBar_bol = nullptr;
    QLabel* Lbl_FolFal = nullptr;
    QLabel* Num_Fol_Fal = nullptr;
    QListWidget* Lst_Campos_Grilla = nullptr;
    QGroupBox* Frame_Resultados = nullptr;
    platform::FlexGrid* Grd_Cons = nullptr;
    QGroupBox* Frame_Imprimir = nullptr;
    QPushButton* btn_impri_boletas = nullptr;
    QRadioButton* opt_todas = nullptr;
    QRadioButton* opt_emitidas = nullptr;
    QRadioButton* opt_noemitidas = nullptr;
    QRadioButton* opt_nulas = nullptr;
    Frm_CambFolioBlta* CambioFolio = nullptr;

    int ConsultaCancelada = 0;

    void Btn_Cons_Bol_Click();
    void Btn_Cancelar_Click() { ConsultaCancelada = 1; }
    void btn_lib_bol_Click();
    void btn_impri_boletas_Click();
    void Muestra_Campos_Grilla();
    // Opens the folio change for a row of the grid (its double-click).
    void AbreCambioFolio(int fila);

    // The result rows of the grid (its rows less the header and the empty row after them).
    int filasConsulta() const;
    bool consultando() const { return consultando_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void construyePagosCurso();
    void construyeCredyAbonos();
    void construyeLibroBoletas();
    void construyeFoliosNotrat();
    void construyeConsBol();
    void carga();
    void preparaConsBol();
    void habilitaGrupos();
    void bloqueaDuranteLlenado(bool bloquea);
    std::optional<CriteriosConsulta> leeCriterios();
    void llenaGrilla(const ResultadoConsulta& r, const std::vector<PasoRecorrido>* pasos);
    void reporteConsulta();

    QString modo_;
    QGroupBox* frame_ = nullptr;
    AjustesInformesFnza ajustes_;
    bool consultando_ = false;
    bool movidoArriba_ = false;

    // Credits and payments: a query or report running; the frame's actions wait.
    bool consultandoCyA_ = false;
    void escribeLineasCyA(int indice, const std::vector<QStringList>& lineas);
    // Both grids as wide as the line of `g` in sight, within a smaller screen's work area.
    void ensanchaGrillasCyA(const platform::FlexGrid& g);

};

}  // namespace kalmeo::finance
