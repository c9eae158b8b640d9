#pragma once
// The cash desk with electronic receipts: the rules of the payment window (selection, totals,
// half payment, months text, split of two payment forms, coupon numbers, the sales document) and
// its operations on the campus database (opening fix-ups, course text, issuing a receipt and
// recording it in the book). The payment windows of the campus variants use the same pieces.
//
// Issuing and recording each decide first, then write in one transaction with their audit row,
// then hand off (import file, connector, cheque window) after the commit. They show nothing:
// refusals come back as messages for the window.

#include "common/dinero.h"
#include "finance/cashdesk/boletas.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include <optional>
#include <vector>

namespace kalmeo::finance {

using common::Pesos;

// One row of the fee-detail grid.
struct FilaDetalleCaja {
    Folio folio = 0;
    int mes = 0;
    QString nombreMes;
    int agno = 0;
    Pesos cuota, exenHno, exenBeca, exenDscto, exenConv, totalExen, abonado, aPagar;
    QString convenio;
    QString estado;
    QString descEstado;
    QDate vencimiento;
    QString concepto;
    QString descConcepto;
    QString textoTaller;  // an academy fee's type and name, "ACADEMIA - FUTBOL"; empty when either is missing
};

// The columns of fnza_detalle_mensualidad a grid row is read from, in the order LeeFilaDetalleCaja
// takes them.
extern const QString kColumnasDetalleCaja;
// The row at the record set's current position (without the translated descriptions).
FilaDetalleCaja LeeFilaDetalleCaja(const platform::RecordSet& rs);
// Whether two readings of a detail price a receipt alike: gross fee, each exemption, credit, amount
// to pay (so the net) and state.
bool MismoPrecio(const FilaDetalleCaja& a, const FilaDetalleCaja& b);

// Paid in full or over-credited.
bool DetallePagado(const QString& estado);
// Whether the cashier may select it: neither paid nor annulled, withdrawn or renegotiated.
bool DetalleSeleccionable(const QString& estado);
// The same for a row, which must also leave something to pay: a paid protested fee or a net-0 one
// with a credit would put a zero or negative line on the receipt.
bool DetalleSeleccionable(const FilaDetalleCaja& fila);

// Which rows are selected; rows that cannot be selected are skipped by the cascade.
struct SeleccionCaja {
    std::vector<bool> seleccionable;
    std::vector<bool> seleccionado;

    static SeleccionCaja De(const std::vector<FilaDetalleCaja>& filas);
    bool vacia() const;
};
// A click on row `fila` (from 0): selecting a row selects every earlier selectable one, unselecting
// it unselects every later one. Rows beyond the last change nothing.
void MarcaDetalles(SeleccionCaja& seleccion, int fila);

struct TotalesCaja {
    Pesos cuotas;     // Text5
    Pesos exencion;   // Text4
    Pesos abonos;     // Text6
    Pesos aPagar;     // Text3 (and the first payment amount)
    Pesos becas;      // Text8
    Pesos otras;      // Text9
};
TotalesCaja CalculaTotales(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion);
// Half of the amount to pay, in whole pesos rounding half up; the other half joins the exemptions.
TotalesCaja AbonoMitad(const TotalesCaja& totales);

// Campuses whose months text always names the first month (a dispatch by cfg CODVQ).
bool MesesSinCuotaCero(const QString& codColegio);
// The months a receipt pays, in the order of the plan, named as they are read: a run of consecutive
// months from its first to its last ("Marzo a Junio"), runs apart one after another ("Mayo y
// Agosto", "Marzo a Abril y Junio"), so that no month unpaid reads as paid.
struct MesPagado {
    int mes = 0;     // the month of its due date
    QString nombre;  // how the receipt names it
};
QString NombraMesesPagados(const std::vector<MesPagado>& meses);
// The months text of the receipt: the first selected row named " Cuota  1/n" for the zero-fee month,
// by its name and two blanks for the month after, else by its name; the others by their names.
QString CalculaMeses(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, int mesCuotaCero,
                     const QString& codColegio);
// The first and last selected month names (empty when nothing is selected).
std::pair<QString, QString> PrimerYUltimoMes(const std::vector<FilaDetalleCaja>& filas,
                                              const SeleccionCaja& seleccion);

// The payment forms of the desk, in list order.
struct FormaPagoCaja {
    QString item;         // "Contado"
    QString tipoPago;     // "ctdo"
    QString procPago;     // "caja"
    QString descripcion;  // "al Contado"
    QString bodega;       // cfg param of the warehouse
    QString codigoPago;   // payment code of the sales document
};
const std::vector<FormaPagoCaja>& FormasPagoCaja();

// Splits two payment forms over the details (folio and amount to pay, in grid order). Amounts
// beyond what the details owe: nullopt.
std::optional<std::vector<FilaBoleta>> RepartePagos(const std::vector<FilaBoleta>& detalles, Pesos monto1,
                                                    Pesos monto2);

// The coupon number of a due date: the agreement prefix, the year, the month minus 2 as "00".
QString NumeroCupon(const QString& prefijo, const QDate& vencimiento);

// The sales document of a receipt, as handed to the accounting system.
struct DocumentoVenta {
    int bodega = 0;
    QString folio;
    QDate fecha;
    QString observacion;
    QString rutApo;
    QString nombreApo;
    QString meses;
    QString correo;
    QString direccion;
    QString comuna;
    QString agno;
    QString codigoPago;
    Pesos bruto;
    Pesos descuento1;
    Pesos descuento2;
    QString detalleB2;
};
// Discount 1 is the scholarship exemptions; discount 2 what makes the document total the amount
// to pay.
void ImportesDocumento(DocumentoVenta& doc, const TotalesCaja& totales);
// Header, "B2" line and "B3" line, each of 153 ";"-separated fields; ";" and control characters
// are taken out of every value.
QStringList LineasDocumento(const DocumentoVenta& doc);
// The column line of the import layout (153 names joined by ";"), and a value as every document
// line carries it: without ";" and control characters.
QString CabeceraDocumentoVenta();
// One line of the import layout: the positions the program fills, every other of the 153 empty.
// Values are written as given (each document cleans its own); the RUT without its dash (18), the
// date twice (5, 7), and the constants every line carries are put in here.
struct CamposDocumentoVenta {
    QString tipo;             // 0: "B" receipt, "N" credit note
    QString bodega;           // 3
    QString folio;            // 4
    QDate fecha;              // 5 and 7, dd/MM/yyyy
    QString tipoDocumento;    // 6
    QString observacion;      // 8
    QString referencias[5];   // 11 to 15: a credit note's receipt
    QString rut;              // 16; 18 without its dash
    QString nombre;           // 17
    QString giro;             // 19
    QString correo;           // 20
    QString direccion;        // 21
    QString agno;             // 22
    QString comuna;           // 23
    QString ciudad;           // 24
    QString condicionPago;    // 34
    QString glosa;            // 40
    QString total;            // 58
    QString producto;         // 59
    QString detalle;          // 61
    QString precio;           // 65
    QString descuento1;       // 69
    QString descuento2;       // 71
};
QString LineaDocumentoVenta(const CamposDocumentoVenta& c);
// The fields a receipt's lines share, from its document: every value cleaned, the name cut at 31,
// the address without commas, the city "SANTIAGO".
CamposDocumentoVenta CamposReciboDocumento(const DocumentoVenta& d);
QString LimpiaCampoDocumento(const QString& valor);
// The lines joined by CR LF, without a last line end.
QString TextoTraspaso(const QStringList& lineas);

// ---- How each payment window issues and books its receipt -----------------------------------
// One flow, "Emitir Boleta", "Imprimir Boleta" and "Agregar al Libro", for every payment window;
// what differs from one to another is its profile.

// The contracted payment type of the student's year: the flags of the active enrolment row.
struct TipoPagoContratado {
    bool cheques = false;  // ind_cheq
    bool contado = false;  // ind_cont
    bool pac = false;      // ind_pac
};

// Where "Emitir Boleta" takes the folio it proposes.
enum class FuenteFolio {
    Contable,         // above the accounting system's highest receipt and every claimed folio
    ContableConPiso,  // QRA001: the accounting system's highest 'B' + 1, never below the floor
    Libro,            // the printed-receipt windows: the campus's last physical folio + 1
};

// What "Imprimir Boleta" issues.
enum class FormatoRecibo {
    DocumentoVenta,  // header, B2 and B3, ";"-separated, to the import file and the hand-off row
    DocumentoTol,    // QRA001: header and B1 to B5, ";"-separated, 153 fields
    Comas,           // QRK001: B1 to B5, ","-separated, 102 fields, no header
    Impreso,         // the paper form on the dot-matrix port
};

struct PerfilRecibo {
    const char* ventana = "";  // the window's name, as error sources give it
    FuenteFolio fuenteFolio = FuenteFolio::Contable;
    FormatoRecibo formato = FormatoRecibo::DocumentoVenta;
    // The payment forms, in list (or option) order: the index the window passes selects one.
    std::vector<FormaPagoCaja> formas;
    // The warning the first payment form draws against the contracted type; empty: none.
    QString (*advertencia)(int forma, const TipoPagoContratado& tipo) = nullptr;
    bool dosFormas = true;               // two payment forms with their amounts; otherwise one option
    bool traspasoPorCoordinador = true;  // the hand-off table of the user's coordinator number; else the first
    bool preguntaFecha = true;           // "Imprimir Boleta" asks the receipt date first
    bool exigeMesTrabajo = true;         // the receipt date must lie in cfg mes_trabajo
    bool pagoSinIdentificar = true;      // the unidentified-payment RUT renames the document
    bool filasUF = false;                // QRA001's UF audit rows
    bool consultaContableAlLibro = true; // the booking requires the receipt in the accounting system
    bool folioEnLibroRechazado = true;   // the "NOOOO AGREGO" row names the folio; otherwise 0
    bool preguntaFolio = true;           // "Agregar al Libro" has the cashier confirm the folio
    int indiceCheque = 1;                // the payment form that opens the cheque window after the booking
    bool chequeEnSegundaForma = false;   // ... also as the second form
};
// The four windows' profiles.
const PerfilRecibo& PerfilReciboElectronica();
const PerfilRecibo& PerfilReciboTol();
const PerfilRecibo& PerfilReciboBase();
const PerfilRecibo& PerfilReciboQuenal();
// The profile's payment form at `indice`; nullptr for -1 or out of range.
const FormaPagoCaja* FormaPago(const PerfilRecibo& perfil, int indice);

// The receipt preview's nineteen fields, in the order Label1, Label2, Text1 ... Text17.
struct CamposBoleta {
    QString label1;
    QString label2;
    std::array<QString, 17> text;  // text[0] is Text1
};

// Opening: the fix-ups of the book, with the settings' years.
int ArreglaLibroAlAbrir(platform::Connection& cn);  // statements sent


// The receipt date within cfg mes_trabajo; the refusal otherwise.
std::optional<platform::MessageRequest> ValidaMesTrabajo(const QDate& fecha, platform::Connection& cn);

// The selected details whose stored row no longer prices the receipt as the window loaded it
// (MismoPrecio), by month name. All are locked first, in folio order with their month rows (the
// book's one order), then each is read under its lock, inside the caller's transaction. A detail
// that is no longer the fee of the guardian `rutApo` (its month row another guardian's, or none) or
// of the student `runAlu` counts as changed too (either empty: not compared).
QStringList DetallesCambiados(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion,
                              const QString& rutApo, const QString& runAlu, platform::Connection& cn);

// The last receipt folio of the series this desk issues from: the highest folio claimed in the
// campus's accounting database; before its first claim (or with no accounting database authorised),
// the highest booked receipt of the campus `colegio`. Other campuses' receipts and the mirror rows of
// the 2004 book are other series and never count.
qint64 UltimoFolioSerie(const QString& colegio, const AjustesCaja& ajustes, platform::Connection& cn);

// "Emitir Boleta": the folio to propose, by the profile's source. Contable: above the accounting
// system's highest receipt and every claimed folio (while the accounting system has none, above the
// book's last, `ultimoFisico`, and the claimed ones); ContableConPiso: the accounting system's highest
// 'B' + 1, never below the floor setting (the floor when it has none), above the claimed folios;
// Libro: `ultimoFisico` + 1. With the guardian `runApo`, the last claimed folio when it is this desk's user's for that
// guardian and the accounting system has not received it yet (the same receipt issued again).
qint64 ProponeFolio(qint64 ultimoFisico, const PerfilRecibo& perfil, AlmacenContable& almacen,
                    const AjustesCaja& ajustes, platform::Connection& cn, const QString& runApo = QString());

// What "Imprimir Boleta" issues.
struct EmisionBoleta {
    QString textoFolio;  // Text7 as typed
    QDate fecha;
    int formaPago1 = -1;
    QString runApo;
    QString nombreApo;
    QString runAlu;
    QString nombreAlu;
    QString colegio;
    int agno = 0;
    TotalesCaja totales;
    QString meses;
    QString primerMes;
    QString ultimoMes;
    std::vector<FilaDetalleCaja> filas;  // the grid the receipt was priced from
    SeleccionCaja seleccion;
    CamposBoleta campos;  // the preview as the cashier accepted it (the printed receipt's values)
    QDate fechaUF;        // QRA001: the UF date and value the plan was priced with
    QString valorUF;
};
struct ResultadoEmision {
    bool emitida = false;
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    bool recargar = false;                            // the details changed since loading: reload the grids
    QString foco;                                     // control to focus after a refusal
    qint64 folio = 0;
    QString rutaArchivo;
    QString destinoImpresion;  // a printed receipt: where LPT1 led ("archivo /…/lpt1.prn", "cola X de este equipo")
    bool conectorIniciado = false;
    bool errorConector = false;  // the configured connector could not start
    bool errorPuerto = false;    // the printer port could not be opened: nothing printed or written
    bool errorArchivo = false;   // issued, but the import file could not be written: the old one stays,
                                 // the connector was not started; pressing again writes it (avisos say so)
    bool folioReclamado = false; // another desk holds the folio: propose the next one
    bool valorUFCambiado = false;  // the plan's UF value is no longer the day's: reprice it
    Avisos avisos;               // after the commit
};
// Before the preview: a first payment form is chosen.
std::optional<platform::MessageRequest> ValidaEmision(const EmisionBoleta& e, const PerfilRecibo& perfil);
// The folio typed in Text7: a positive whole number its column holds, or the refusal naming it.
std::optional<platform::MessageRequest> ValidaFolioTecleado(const QString& texto);
// After the preview: checks the folio and the working month (where the profile asks), then refuses
// details whose price changed since loading (DetallesCambiados). The printed receipt goes to the
// port before its audit row (the paper is the receipt); every other format claims the folio, writes
// the hand-off row and the audit rows in one transaction, then the import file and the connector.
ResultadoEmision EmiteBoleta(const EmisionBoleta& e, const PerfilRecibo& perfil, const AjustesCaja& ajustes,
                             platform::Connection& cn);
// The audit row of a declined book question.
void RegistraLibroRechazado(const EmisionBoleta& e, const PerfilRecibo& perfil, platform::Connection& cn);

// The coupon of a fee detail goes to the removal list when it is in collection.
bool MarcaEliminacionCobranza(Folio folioDtll, const QString& rutApo, const QString& colegio, platform::Connection& cn);
// The same for the details of a receipt, in a few statements however many they are.
void MarcaEliminacionesCobranza(const std::vector<Folio>& folios, const QString& rutApo, const QString& colegio,
                                platform::Connection& cn);

// At QRA001, for a UF year: the refusal when the UF value the plan was priced with (`valorUF` of the
// UF date `fecha`, empty for a date that had none) is no longer the date's, read under a shared lock
// that a correction waits on until the caller's transaction ends; the fees would be charged at the
// value the day no longer has. nullopt where it still is, or the profile or year prices nothing in UF.
std::optional<platform::MessageRequest> CambioValorUF(const PerfilRecibo& perfil, int agno, const QDate& fecha,
                                                      const QString& valorUF, const AjustesCaja& ajustes,
                                                      platform::Connection& cn);

// What "Agregar al Libro" records.
struct LibroBoleta {
    QString textoFolio;
    QDate fecha;
    int formaPago1 = -1;
    int formaPago2 = -1;
    QString textoMonto1;
    QString textoMonto2;
    QString runApo;
    QString runAlu;
    QString colegio;
    int agno = 0;
    Pesos aPagar;
    std::vector<FilaDetalleCaja> filas;
    SeleccionCaja seleccion;
    QDate fechaUF;    // QRA001's UF audit row
    QString valorUF;
};
// Steps before the questions: payment forms, amounts against the total.
struct FallaCaja {
    platform::MessageRequest mensaje;
    QString foco;
};
// By the profile: with one payment form (an option) the amount is the total to pay, and
// "Text7" must be a positive whole number that its column holds. AgregaAlLibro runs it again
// itself before it reads anything.
std::optional<FallaCaja> ValidaMontosLibro(const LibroBoleta& l, const PerfilRecibo& perfil);
// The warning when the first payment form contradicts the student's contracted payment type.
std::optional<platform::MessageRequest> AdvertenciaTipoPago(const LibroBoleta& l, const PerfilRecibo& perfil,
                                                            platform::Connection& cn);
// The flags of the student's active enrolment row of the year (none: nothing contracted).
TipoPagoContratado LeeTipoPagoContratado(const QString& runAlu, int agno, platform::Connection& cn);
// The amount check on leaving the second amount.
std::optional<platform::MessageRequest> RevisaMonto2(const QString& aPagar, const QString& monto1,
                                                     const QString& monto2);

struct ResultadoLibro {
    bool registrada = false;
    bool recargar = false;  // the details changed since loading: reload the grids
    bool valorUFCambiado = false;  // the plan's UF value is no longer the day's: reprice it
    std::optional<platform::MessageRequest> rechazo;
    Folio folioBlta = 0;
    Avisos avisos;
};
// The accounting check where the profile asks for it, then one transaction: selected details locked
// and refused when they changed since loading (DetallesCambiados; fees whose student's RUN another
// workstation corrected meanwhile are the same fees: the receipt and its audit rows take the RUN they
// carry now, and a message after the commit says so), the folio's claim locked and
// refused when another desk, or this one for another guardian, sent a receipt under it, coupon marks,
// audit rows (QRA001's UF row), receipt with movements, links and credits. A receipt this desk had
// sent whose details changed meanwhile is refused saying it is in accounting (folio and amount), to
// be annulled there, and an audit row of its own says so. Raises what crear_boleta raises
// (ErrorFinanzas, DbError) after rolling back.
ResultadoLibro AgregaAlLibro(const LibroBoleta& l, const PerfilRecibo& perfil, AlmacenContable& almacen,
                             const AjustesCaja& ajustes, platform::Connection& cn);

}  // namespace kalmeo::finance
