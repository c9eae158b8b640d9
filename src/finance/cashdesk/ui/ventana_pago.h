#pragma once
// The cash-desk payment window, as one component whose variants (the electronic-receipt window,
// QRA001's, the printed-receipt window and QRK001's) share the guardian search, the year and campus
// lists, the grids of monthly rows, students, fee details, documents and discounts, the selection
// with its totals, the opening's fix-ups and the receipt preview. A variant's profile says how it
// looks; the variant supplies what its buttons issue and record.

#include "finance/cashdesk/arreglos_caja.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/ledger/correcciones_plan.h"

#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

// What tells one payment window from another: each window is this component with its profile
// (layout, captions, fix-up rules, colours, buttons, panels, hidden values), never a copy.
struct PerfilVentanaPago {
    const char* nombre = "";  // the window's name, as the registry and the anomaly alerts know it
    VarianteCaja variante = VarianteCaja::Electronica;
    bool protCian = false;           // protested fee details and months painted cyan
    bool columnaTaller = false;      // the fee-detail grid's last, hidden column: the academy text
    bool descuentos = true;          // the discount breakdown under the documents
    bool totalesBecas = true;        // "Total Exencion Becas" and "Total Otras Exenciones" shown
    const char* textoCommand1 = "Abono 50%";  // or "Salir", which closes the window
    // The frames in two columns, as the printed-receipt windows have them: guardian, students (the
    // year list and the plan tools beside them), fee details and month information on the left;
    // campus, months (the receipt frame in their place), amounts, last folio and buttons on the
    // right. Otherwise the electronic window's rows.
    bool dosColumnas = false;
    // The totals written with their sign position (" 0", " 1500", "-200"), which the receipt
    // copies as it stands; otherwise plain digits.
    bool totalesConSigno = false;
    // "Documentar con 10 cheques": the students it takes, its test and its refusal.
    PerfilDiezCheques diezCheques = kDiezChequesElectronica;
    // "Recalcular Mensualidad", "Documentar con 10 cheques" and the 2009 tools offered (QRA001's
    // window has none of them).
    bool herramientasPlan = true;
};

class VentanaPago : public QWidget {
    Q_OBJECT
public:
    explicit VentanaPago(const PerfilVentanaPago& perfil, QWidget* parent = nullptr);
    const PerfilVentanaPago& perfil() const { return perfil_; }

    // Opening: the year list up to the clock's year (`agnoReloj` 0: the workstation's clock), the
    // variant's fix-ups of the book. A failing fix-up is reported; the window opens and works.
    void abre(int agnoReloj = 0);

    // Controls, named as the window's controls.
    QGroupBox* Frame_Apoderado;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;
    QListWidget* List2;
    QGroupBox* Frame_Anno;
    QComboBox* Combo1;
    QGroupBox* Frame_Colegio;
    QComboBox* ImageCombo2;
    QGroupBox* Frame_Alumnos;
    platform::FlexGrid* Grilla;
    platform::FlexGrid* GrillaMens;
    QLabel* Label8;
    QLabel* Label7;
    QGroupBox* Frame_Detalle;
    platform::FlexGrid* GrillaDtll;
    QGroupBox* Frame_Actualizacion_Masivo;
    QProgressBar* progreso;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QGroupBox* Frame_Mensualidad;
    QGroupBox* Frame_Folio;
    QGroupBox* Frame_Info;
    platform::FlexGrid* GrillaBlta;
    QLabel* Label10;
    QGroupBox* Frame_Descuentos;
    platform::FlexGrid* GrillaDescuentos;
    QGroupBox* Frame_Montos;
    QLineEdit* Text5;
    QLineEdit* Text4;
    QLineEdit* Text6;
    QLineEdit* Text3;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QGroupBox* Frame_Botones;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Frame_Emision;
    QComboBox* CboFormaPago1;
    QComboBox* CboFormaPago2;
    QLineEdit* TxtMonto1;
    QLineEdit* TxtMonto2;
    QLineEdit* Text7;
    QDateEdit* Dtp_Fec_emision;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Btn_Recalcula;
    QPushButton* Command9;
    QLabel* Label1;                     // "Nombre"
    QLabel* Label2;                     // "Run"
    QLabel* Label5;                     // "Total Cuotas"
    QLabel* Label4;                     // "Total Exención"
    QLabel* Label6;                     // "Total Abonos"
    QLabel* Label3;                     // "Total a Pagar"
    QLabel* Label14;                    // "Total Exencion Becas"
    QLabel* Label15;                    // "Total Otras Exenciones"
    QLabel* Label9;                     // "Fecha Boleta"
    QToolButton* Btn_CincoPorCiento;    // the 2009 tools, for administrators

    BuscadorApoderado* buscador() const { return buscador_; }

    // State the variants and tests read.
    const std::vector<FilaDetalleCaja>& detalles() const { return detalles_; }
    const SeleccionCaja& seleccion() const { return seleccion_; }
    const TotalesCaja& totales() const { return totales_; }
    bool BoletaAgregada = false;
    int anno() const;
    QString colegio() const;  // key of the selected campus
    QString runAlumno() const;
    QString nombreAlumno() const;

    // Handlers, callable from tests.
    void eligeApoderado(const QString& rut);
    void Combo1_Click();
    void ImageCombo2_Click();
    void Grilla_Click(int fila);
    void GrillaDtll_DblClick(int fila);
    void GrillaDtll_SelChange(int fila);
    virtual void Command1_Click();
    // The receipt (recibo_ventana.cpp), by the window's receipt profile.
    virtual void Command2_Click();
    virtual void Command3_Click();
    virtual void Command4_Click();
    const PerfilRecibo& perfilRecibo() const;
    // The first payment form chosen, as an index of the profile's forms; -1 when none.
    int formaPagoElegida() const;
    void Command5_Click();
    void TxtMonto2_LostFocus();

    // Plan corrections (correcciones_caja.cpp); each ends with the reload.
    void Btn_Recalcula_Click();
    void Command9_Click();
    void EliminaMensualidad();  // key "b" in GrillaDtll
    void AplicaCincoPorCiento();
    void GeneraMasivoCincoPorCiento();
    void RevierteMasivoCincoPorCiento();

protected:
    // The variants' own steps, run where the shared sequences give them their place.
    // The display order of a student's fee details, as read by due date and concept by default.
    virtual void ordenaDetalles(std::vector<FilaDetalleCaja>& filas);
    // After every computation of the totals: the variant's hidden values for its receipt.
    virtual void muestraOcultos();
    // In the guardian and year refreshes, before the students are loaded.
    virtual void ActualizaCuotasUF();
    // A receipt refused because the UF value its plan was priced with changed: the plan priced again.
    virtual void valorUFCambiado();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // What the receipt takes from the window; a variant adds its own values.
    EmisionBoleta emision();
    virtual void completaEmision(EmisionBoleta& e);
    virtual void completaLibro(LibroBoleta& l);
    QWidget* primeraFormaPago() const;
    void limpiaFormasPago();

    // The printed-receipt windows' names of the shared frames and labels, and their labels' tips.
    void usaNombresImpresos();
    // Their payment forms, one of them, as options `Option1`… captioned as the receipt profile's
    // forms, in place of the two lists with their amounts.
    void usaOpcionesFormaPago();
    std::vector<QRadioButton*> opcionesPago_;

    // The loading operations every data-changing step ends with.
    void ReiniciaSeleccion();
    void IniciaGrillaAlumnos();
    void IniciaGrillaMens();
    void IniciaGrillaDtll();
    void IniciaGrillaBlta();
    void CargaColegios();
    // The campus list emptied and filled again, the window marked as filling itself meanwhile.
    void RellenaColegios();
    void CargaMensualidades();
    void CargaAlumnos();
    void CargaDetalleMensualidad();
    // The student of the students grid's current row: his fee details, the documents of the first
    // and his discounts, the selection cleared. Run for every way a student becomes current.
    void MuestraAlumno();
    void CargaInfoAdicional(Folio folio);
    void CargaDescuentos();
    void MuestraUltimoFolio();
    void CalculaTotales();
    void muestraTotales();
    QString textoTotal(common::Pesos valor) const;
    void ColorGrillaDtll(int fila);
    void modoEmision(bool emitiendo);
    // The months text of the receipt, by the window's rule.
    virtual QString textoMeses();
    virtual CamposBoleta camposBoleta();
    // Shows the preview filled with `campos`; true after "Imprimir".
    bool vistaPrevia(const CamposBoleta& campos);

    // The reload every plan correction ends with: campuses, months, students (the same one kept
    // when it is still there) and its details; the work frames enabled again.
    void Recarga();
    void conectaCorrecciones();
    void marcosTrabajo(bool habilitados);
    // The plan tools' buttons, which rewrite the plan: usable with a campus and never while a
    // receipt is being issued.
    void habilitaHerramientasPlan();
    // The guardian-by-guardian run of the mass 5% steps, with its progress frame titled `titulo`.
    void RecorreCincoPorCiento(const char* origen, const QString& titulo, const QStringList& apoderados,
                               ResultadoCorreccion (*porApoderado)(const QString&, platform::Connection&));

    // The frames in the profile's arrangement, with the receipt frame's payment forms, folio and date.
    void disponeEnFilas(QGroupBox* forma, QGroupBox* folio, QGroupBox* fecha);
    void disponeEnDosColumnas(QGroupBox* forma, QGroupBox* folio, QGroupBox* fecha);

    // Runs `accion`; a failure shows the anomaly alert and the window stays usable.
    void atrapa(const char* origen, const std::function<void()>& accion);

    PerfilVentanaPago perfil_;
    // The window's top row (guardian, year, campus) and bottom row (documents, discounts, totals,
    // buttons), where a variant adds its own frames.
    QBoxLayout* filaSuperior_ = nullptr;
    QBoxLayout* filaInferior_ = nullptr;
    QBoxLayout* herramientas_ = nullptr;  // where the plan tools' buttons stand
    QBoxLayout* filaAlumnos_ = nullptr;   // the students' frame and what stands beside it
    BuscadorApoderado* buscador_;
    std::vector<FilaDetalleCaja> detalles_;
    SeleccionCaja seleccion_;
    TotalesCaja totales_;
    bool cargando_ = false;
    int filaAlumno_ = 0;  // the students grid's row whose details are shown
};

}  // namespace kalmeo::finance
