/*
 * Takes school fees at a cash desk from selection to booked receipt. Fee rows and a parallel
 * selection are reduced to totals and a month text, and a PerfilRecibo then decides the payment
 * forms, where the folio comes from and how the receipt goes out: on paper, or as accounting
 * document lines handed over through a table and an import file. Issuing claims the folio in the
 * database and writes an audit row, but does not book the payment; a separate booking step does
 * that later, with the same folio and selection. Both steps read the selected fees again under
 * lock and refuse when a price no longer matches the loaded one. Their database work runs inside
 * retried transactions, so anything set outside the database from within one must survive a second
 * run.
 */
#include "finance/cashdesk/caja_electronica.h"

#include "finance/cashdesk/arreglos_caja.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/cashdesk/montos_caja.h"
#include "finance/cashdesk/recibos_caja.h"

#include "common/base64.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/caja_electronica.h"
#include "data/campus.h"
#include "data/mensualidades.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/archivo_cobranza.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/marcas_sql.h"
#include "platform/paths.h"
#include "platform/raw_port.h"
#include "platform/retry.h"
#include "platform/text_file.h"
#include "platform/values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace kalmeo::finance {

namespace {

using platform::Icon;
using platform::MessageRequest;

// Column names of the accounting system's sales-document import layout, in order.
const char* const kColumnasDocumento[153] = {
    "Tipo_de_Documento_de_Venta", "Subtipo_del_Documento", "Estado_del_Documento",
    "Bodega_Origen_de_los_Productos", "Numero_de_Documento", "Fecha_de_Generacion_del_Documento",
    "Concepto_del_Documento", "Fecha_de_Vencimiento_del_Documento", "Observacion", "Moneda_del_Documento",
    "Equivalencia_de_la_Moneda_de_Venta_del_Documento", "NCredito_por_Devolucion_o_Refacturacion",
    "Guia_de_Entrada_que_Referencia", "Motivo_Anulacion", "Nro_Documento_que_Referencia",
    "Tipo_de_documento_que_referencia", "Codigo_de_Cliente", "Nombre_del_Cliente", "Rut_del_Cliente",
    "Giro_del_Cliente", "Mail_DTE_del_Cliente", "Direccion_del_Cliente", "N_Direccion_del_Cliente",
    "Comuna_del_Cliente", "Ciudad_del_Cliente", "Lugar_del_Documento", "Direccion_del_Documento",
    "Codigo_Comuna_del_Documento", "Codigo_Ciudad_del_Documento", "Codigo_Region_del_Documento",
    "Codigo_Pais_del_Documento", "Codigo_Lista_de_Precios", "Codigo_de_Vendedor", "Codigo_Centro_de_Costo",
    "Codigo_Condicion_de_Pago", "Codigo_de_Distribuidor", "Nombre_de_Distribuidor", "Codigo_Lugar_de_Despacho",
    "Retirado_Por", "Patente_del_Camion_de_Despacho", "Solicitado_Por", "Rut_Solicitante", "Despachado_Por",
    "Rut_Transportista", "Cuenta_Contable_para_Notas_de_Debito", "Porcentaje_de_Descuento_1",
    "Valor_de_Descuento_1", "Porcentaje_de_Descuento_2", "Valor_de_Descuento_2", "Porcentaje_de_Descuento_3",
    "Valor_de_Descuento_3", "Porcentaje_de_Descuento_4", "Valor_de_Descuento_4", "Porcentaje_de_Descuento_5",
    "Valor_de_Descuento_5", "Flete", "Embalaje", "Codigo_de_Canal_de_Ventas", "Total_Final", "Codigo_de_Producto",
    "Codigo_Unidad_de_Medida", "Detalle_del_Producto", "Descripcion_del_Producto", "Cantidad_Facturada",
    "Cantidad_Despachada", "Precio_Unitario_Moneda_Base", "Precio_Unitario_Moneda_de_Venta",
    "Equivalencia_de_la_moneda_del_producto_vs_base", "Porcentaje_de_Descuento_de_Linea_1",
    "Valor_de_Descuento_de_Linea_1", "Porcentaje_de_Descuento_de_Linea_2", "Valor_de_Descuento_de_Linea_2",
    "Porcentaje_de_Descuento_de_Linea_3", "Valor_de_Descuento_de_Linea_3", "Porcentaje_de_Descuento_de_Linea_4",
    "Valor_de_Descuento_de_Linea_4", "Porcentaje_de_Descuento_de_Linea_5", "Valor_de_Descuento_de_Linea_5",
    "Valor_Total_Descuentos_de_Linea", "Porcentaje_de_credito_Empresas_Constructoras",
    "Valor_Total_de_Credito_Empresas_Constructoras", "Partida_o_Talla", "Pieza_o_Color",
    "Fecha_de_Vencimiento_de_la_Partida_o_Pieza", "Serie", "Numero_Nota_de_Venta",
    "Identificador_Impresora_Fiscal", "Conserva_Folio_Asignado_al_DTE", "Referencia_1_Tipo_Documento_SII",
    "Referencia_1_Descripcion", "Referencia_1_Numero_Documento", "Referencia_1_Fecha_Documento",
    "Referencia_1_Codigo_Referencia_Boleta", "Referencia_2_Tipo_Documento_SII", "Referencia_2_Descripcion",
    "Referencia_2_Numero_Documento", "Referencia_2_Fecha_Documento", "Referencia_2_Codigo_Referencia_Boleta",
    "Referencia_3_Tipo_Documento_SII", "Referencia_3_Descripcion", "Referencia_3_Numero_Documento",
    "Referencia_3_Fecha_Documento", "Referencia_3_Codigo_Referencia_Boleta", "Referencia_4_Tipo_Documento_SII",
    "Referencia_4_Descripcion", "Referencia_4_Numero_Documento", "Referencia_4_Fecha_Documento",
    "Referencia_4_Codigo_Referencia_Boleta", "Referencia_5_Tipo_Documento_SII", "Referencia_5_Descripcion",
    "Referencia_5_Numero_Documento", "Referencia_5_Fecha_Documento", "Referencia_5_Codigo_Referencia_Boleta",
    "Tipo_de_Transaccion", "Forma_Pago_SII", "ExportacionIndicador_de_Servicio",
    "ExportacionForma_de_Pago_Exportacion", "ExportacionIdAdicional_Receptor_Extranjero", "ExportacionRut_Chofer",
    "ExportacionNombre_Chofer", "ExportacionModalidad_de_Venta", "ExportacionClausula_de_Exportacion",
    "ExportacionTotal_Clausula_de_Ventas_Exportacion", "ExportacionRecargo_sTotal_Clausula_de_Venta",
    "ExportacionVia_de_Transporte", "ExportacionIddel_Medio_de_Transporte",
    "ExportacionRut_Compania_Transportista", "ExportacionNombre_Compania_Transportadora",
    "ExportacionIdAdicional_Cia_Transportadora", "ExportacionBooking", "ExportacionMotoNave",
    "ExportacionCodigo_de_Operador", "ExportacionPuerto_de_Embarque", "ExportacionIdAdicional_Puerto_de_Embarque",
    "ExportacionPuerto_de_Desembarque", "ExportacionIdAdicional_Puerto_de_Desembarque", "ExportacionTara",
    "ExportacionUnidad_de_Medida_Tara", "ExportacionTotal_Peso_Bruto", "ExportacionUnidad_Peso_Bruto",
    "ExportacionTotal_Peso_Neto", "ExportacionUnidad_Peso_Neto", "ExportacionTotal_Items",
    "ExportacionTotal_Bultos", "ExportacionTipo_de_Bulto", "ExportacionMarca", "ExportacionId_Container",
    "ExportacionSello", "ExportacionEmisor_Sello", "ExportacionFlete", "ExportacionSeguro",
    "ExportacionCodigo_Pais_Receptor", "ExportacionTipo_Moneda_Transaccion",
};

MessageRequest info(const QString& texto, const QString& titulo = {})
{
    return MessageRequest{texto, titulo, Icon::Information};
}

const QString kMesInvalido =
    QStringLiteral("Fecha invalida, debe ingresar una fecha perteneciente al mes de trabajo actual");

// A value of the document: a ";" or a line break would shift every field after it.
QString limpio(const QString& valor)
{
    // Offending characters are dropped, not replaced by a space, so "Ana;Luz" followed by a line
    // feed becomes "AnaLuz". The control category covers tabs, carriage returns and line feeds;
    // the two separator categories cover the Unicode line and paragraph separators, which are not
    // control characters.
    QString r;
    r.reserve(valor.size());
    for (QChar c : valor)
        if (c != QLatin1Char(';') && c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line &&
            c.category() != QChar::Separator_Paragraph)
            r += c;
    return r;
}

// An amount box of the window, as the workstation writes amounts.
std::optional<Pesos> pesosDeTexto(const QString& texto)
{
    // Only the amount is kept and the reason for a rejection is lost. That is enough for
    // RevisaMonto2 and for the split in AgregaAlLibro; ValidaMontosLibro calls LeeMontoTecleado
    // itself because it has to show the reason.
    return common::LeeMontoTecleado(texto).monto;
}

// Reads one value of the cfg table by its param. The trim matters to callers that compare the text
// exactly, such as the working month against a yyyyMM date.
QString cfgCaja(const QString& param, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"), {param}, cn)
        .trimmed();
}

// Shared by issuing and booking, so the cashier reads the same words in both. AgregaAlLibro
// appends a second paragraph to this text when the receipt had already been sent to accounting.
MessageRequest avisoCambiados(const QStringList& meses)
{
    return info(QStringLiteral("La cuota de %1 cambió en otra estación desde que se cargó. Revise las cuotas y vuelva a "
                               "seleccionarlas.")
                    .arg(meses.join(QStringLiteral(", "))));
}

// The folio is glued straight onto the prefix, so a prefix must end in a space: "... con folio "
// and "1234" give "... con folio 1234, con monto ...". The folio is passed as text so the row
// shows what the cashier typed.
QString detalleAuditoria(const QString& prefijo, const QString& folio, Pesos monto, const QString& primero,
                         const QString& ultimo)
{
    return prefijo + folio + QStringLiteral(", con monto ") + monto.texto() + QStringLiteral(" para los meses de ") +
           primero + QStringLiteral(" hasta ") + ultimo;
}

}  // namespace

// LeeFilaDetalleCaja reads these columns by position, from 0 to 16. A column may not be moved,
// added in the middle or removed here without renumbering the reads there, and a query that feeds
// that function has to select exactly this list.
const QString kColumnasDetalleCaja = QStringLiteral(
    "folio_dtll, mes, agno, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_tipo_pago, "
    "monto_exen_conv, monto_abono, cod_convenio, monto_tot_cuota, estado_dtll, fech_venc, concepto, tipo_taller, taller");

// Builds a fee row from the current record of a set selected with kColumnasDetalleCaja. A NULL
// amount becomes zero, so the sums below need no further checks. Two columns, the discount and the
// payment-type exemption, are merged into exenDscto, and totalExen is the sum of the four
// exemption groups.
FilaDetalleCaja LeeFilaDetalleCaja(const platform::RecordSet& rs)
{
    auto pesos = [&](int c) { return rs.field(c).isNull() ? Pesos() : Pesos::deCampo(rs.field(c)); };
    FilaDetalleCaja f;
    f.folio = rs.field(0).toLongLong();
    f.mes = rs.field(1).toInt();
    f.nombreMes = common::NombreMes(f.mes);
    f.agno = rs.field(2).toInt();
    f.cuota = pesos(3);
    f.exenHno = pesos(4);
    f.exenBeca = pesos(5);
    f.exenDscto = pesos(6) + pesos(7);
    f.exenConv = pesos(8);
    f.totalExen = f.exenHno + f.exenBeca + f.exenDscto + f.exenConv;
    f.abonado = pesos(9);
    f.convenio = rs.field(10).toString();
    // What is still owed comes from the stored net amount, not from cuota minus totalExen. With a
    // fee of 100000, a stored net of 90000 and 30000 already credited, aPagar is 60000.
    f.aPagar = pesos(11) - f.abonado;
    f.estado = rs.field(12).toString();
    f.vencimiento = rs.field(13).toDate();
    f.concepto = rs.field(14).toString();
    const QString tipoTaller = rs.field(15).toString();
    const QString taller = rs.field(16).toString();
    // The workshop text needs both the type and the name; with either one blank it stays empty
    // instead of showing a lone dash.
    if (!tipoTaller.trimmed().isEmpty() && !taller.trimmed().isEmpty())
        f.textoTaller = tipoTaller + QStringLiteral(" - ") + taller;
    return f;
}

// Tells whether a fee still costs what the window showed. totalExen is left out because it is the
// sum of four fields compared here. releeBloqueados fills just the fields compared here in its
// fresh row, so a field added to this comparison has to be filled there too, or unchanged fees
// would be reported as changed.
bool MismoPrecio(const FilaDetalleCaja& a, const FilaDetalleCaja& b)
{
    return a.cuota == b.cuota && a.exenHno == b.exenHno && a.exenBeca == b.exenBeca && a.exenDscto == b.exenDscto &&
           a.exenConv == b.exenConv && a.abonado == b.abonado && a.aPagar == b.aPagar && a.estado == b.estado;
}

// The match is exact and case-sensitive: two state codes count as paid and any other text, the
// empty one included, does not.
bool DetallePagado(const QString& estado)
{
    return estado == QLatin1String("clda") || estado == QLatin1String("cred");
}

// Judges the state alone: neither paid nor frozen. The overload for a whole row adds the condition
// on the amount.
bool DetalleSeleccionable(const QString& estado)
{
    return !DetallePagado(estado) && !data::EstadoCongelado(estado);
}

// A fee in an open state that owes nothing is refused as well, so a selection made through
// MarcaDetalles does not carry zero or negative amounts into the receipt.
bool DetalleSeleccionable(const FilaDetalleCaja& fila)
{
    return DetalleSeleccionable(fila.estado) && fila.aPagar > Pesos();
}

// Both vectors get one entry per fee, in the order of the rows, and the rest of the code joins
// rows and selection by index alone. Sorting or filtering the rows afterwards without building the
// selection again would charge the wrong fees.
SeleccionCaja SeleccionCaja::De(const std::vector<FilaDetalleCaja>& filas)
{
    SeleccionCaja s;
    for (const auto& f : filas) {
        s.seleccionable.push_back(DetalleSeleccionable(f));
        s.seleccionado.push_back(false);
    }
    return s;
}

// Also true when there are no rows, since none_of over an empty range is true.
bool SeleccionCaja::vacia() const
{
    return std::none_of(seleccionado.begin(), seleccionado.end(), [](bool b) { return b; });
}

// Keeps the selection free of gaps: among the selectable rows, the chosen ones form a block from
// the top, so older rows of the list are paid before later ones. With five rows of which row 1 is
// not selectable, pressing row 3 selects 0, 2 and 3; pressing row 2 afterwards clears 2 and 3 and
// leaves 0. Pressing a row that is not selectable still selects the selectable rows above it, as
// it never becomes selected itself.
void MarcaDetalles(SeleccionCaja& s, int fila)
{
    // An index outside the list, such as -1 for no current row, changes nothing.
    if (fila < 0 || fila >= static_cast<int>(s.seleccionado.size()))
        return;
    if (!s.seleccionado[fila]) {
        for (int i = fila; i >= 0; --i)
            if (s.seleccionable[i])
                s.seleccionado[i] = true;
    } else {
        for (int i = fila; i < static_cast<int>(s.seleccionado.size()); ++i)
            if (s.seleccionable[i])
                s.seleccionado[i] = false;
    }
}

// Adds up the selected rows, stopping at the shorter of the two vectors. The exemptions are kept
// both whole and split: with 30000 exempt of which 20000 are becas, otras is 10000. With nothing
// selected the result is all zeros.
TotalesCaja CalculaTotales(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s)
{
    TotalesCaja t;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        t.cuotas += filas[i].cuota;
        t.exencion += filas[i].totalExen;
        t.abonos += filas[i].abonado;
        t.aPagar += filas[i].aPagar;
        t.becas += filas[i].exenBeca;
    }
    t.otras = t.exencion - t.becas;
    return t;
}

// Turns totals into those of a half payment. The half left unpaid is shown as exemption so that
// cuotas minus exencion still equals aPagar: from 100000 in fees, 10000 in becas and 90000 to pay,
// the result is 45000 to pay, 55000 exempt and 45000 in otras. The fee rows are untouched, so
// booking then receives a total below what the rows owe.
TotalesCaja AbonoMitad(const TotalesCaja& t)
{
    TotalesCaja r = t;
    r.aPagar = t.aPagar.Porcion(1, 2, common::Redondeo::MitadArriba);
    r.exencion = t.cuotas - r.aPagar;
    r.otras = r.exencion - r.becas;
    return r;
}

// Campuses listed here get plain month names from CalculaMeses, without its special treatment of
// the first fee. The code is compared trimmed and without regard to case.
bool MesesSinCuotaCero(const QString& codColegio)
{
    static const QStringList campus{QStringLiteral("QRH001")};
    return campus.contains(codColegio.trimmed(), Qt::CaseInsensitive);
}

// Joins consecutive months into runs. Marzo, Abril, Mayo and Julio, numbered 3, 4, 5 and 7, give
// "Marzo a Mayo y Julio"; with three or more runs, commas separate all but the last. The rows must
// come in date order: a step backwards, such as December to January, starts a new run.
QString NombraMesesPagados(const std::vector<MesPagado>& meses)
{
    QStringList tramos;
    for (size_t i = 0; i < meses.size();) {
        size_t fin = i;
        // Two fees of one month stay in its run.
        while (fin + 1 < meses.size() && meses[fin + 1].mes - meses[fin].mes >= 0 && meses[fin + 1].mes - meses[fin].mes <= 1)
            ++fin;
        tramos << (fin == i ? meses[i].nombre : meses[i].nombre + QStringLiteral(" a ") + meses[fin].nombre);
        i = fin + 1;
    }
    // Zero or one run needs no connector: nothing selected gives an empty text and a single run is
    // returned as it is.
    if (tramos.size() < 2)
        return tramos.join(QString());
    const QString ultimo = tramos.takeLast();
    return tramos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

// Builds the month text of the receipt. Runs are judged on the month of the due date, while the
// words come from the row's own month name, so the two may differ for a fee that falls due in
// another month.
QString CalculaMeses(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s, int mesCuotaCero,
                     const QString& codColegio)
{
    std::vector<MesPagado> meses;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        const int m = filas[i].vencimiento.month();
        QString nombre = filas[i].nombreMes;
        // An empty list means this is the first selected row, the one row whose name can change.
        // With mesCuotaCero 2 and eleven rows, a first fee due in February reads " Cuota  1/11";
        // one due in March keeps its name followed by two spaces. The number after the slash
        // counts all the loaded rows, not the selected ones.
        if (meses.empty()) {
            const bool sinCero = MesesSinCuotaCero(codColegio);
            if (m == mesCuotaCero && !sinCero)
                nombre = QStringLiteral(" Cuota  1/") + QString::number(filas.size());
            else if (m == mesCuotaCero + 1 && !sinCero)
                nombre += QStringLiteral("  ");
        }
        meses.push_back({m, nombre});
    }
    return NombraMesesPagados(meses);
}

// The names go into the audit texts, and AgregaAlLibro also uses the first to decide on the UF
// audit row. One selected fee gives the same name twice; none gives two empty texts.
std::pair<QString, QString> PrimerYUltimoMes(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s)
{
    QString primero, ultimo;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        if (primero.isEmpty())
            primero = filas[i].nombreMes;
        ultimo = filas[i].nombreMes;
    }
    return {primero, ultimo};
}

// The position in this list is the number the window stores as the chosen form and the case number
// in advertenciaElectronica, so reordering it means changing that switch as well. The Bodega_
// texts are names of settings from which EmiteBoleta reads a warehouse number, not the numbers
// themselves.
const std::vector<FormaPagoCaja>& FormasPagoCaja()
{
    static const std::vector<FormaPagoCaja> formas{
        {"Contado", "ctdo", "caja", "al Contado", "Bodega_CAJA", "101"},
        {"Cheque", "chqe", "caja", "con Cheque(s)", "Bodega_CAJA", "102"},
        {"ZUR", "cobr", "icup", "con Tarjeta de Debito", "Bodega_ZUR", "103"},
        {"Upago", "upag", "icup", "con Upago", "Bodega_UPAGO", "109"},
        {"Transf.", "tran", "caja", "con Transferencia", "Bodega_CAJA", "108"},
    };
    return formas;
}

namespace {

const QString kTextoCheques = QStringLiteral("El alumno tiene tipo de pago CHEQUES para el año.\n\n¿Desea Continuar?");
const QString kTextoContado = QStringLiteral("El alumno tiene tipo de pago CONTADO para el año.\nNota: El pago con un solo "
                                             "cheque al día es considerado al contado.\n\n¿Desea Continuar?");
const QString kTextoOtro = QStringLiteral("El alumno tiene otro tipo de pago para el año.\n\n¿Desea Continuar?");
const QString kTextoOtroCheque = QStringLiteral("El alumno tiene otro tipo de pago para el año.\nNota: El pago con un "
                                                "solo cheque al día es considerado al contado.\n\n¿Desea Continuar?");

// Contado, Cheque, ZUR, Upago, Transf.
QString advertenciaElectronica(int forma, const TipoPagoContratado& t)
{
    // The cases are positions in FormasPagoCaja. Cash and transfer warn when cheques were
    // contracted, a cheque warns when cash was contracted, and the two forms in between warn for
    // either. An empty text means there is nothing to ask, and so does a position outside the
    // list.
    switch (forma) {
    case 0:
    case 4: return t.cheques ? kTextoCheques : QString();
    case 1: return t.contado ? kTextoContado : QString();
    case 2:
    case 3: return t.contado || t.cheques ? kTextoContado : QString();
    default: return {};
    }
}

// Contado, Cheque, T. Credito, T. Debito, Upago, Transf.
QString advertenciaTol(int forma, const TipoPagoContratado& t)
{
    // Positions follow the list in PerfilReciboTol, where the transfer is 5 and not 4 as in the
    // electronic one. Here the forms 2 to 4 also warn when the pac flag is set.
    switch (forma) {
    case 0:
    case 5: return t.cheques ? kTextoCheques : QString();
    case 1: return t.contado ? kTextoContado : QString();
    case 2:
    case 3:
    case 4: return t.pac || t.contado || t.cheques ? kTextoContado : QString();
    default: return {};
    }
}

// Contado, Cheque(s), P.A.T., T. Credito, T. Debito.
QString advertenciaBase(int forma, const TipoPagoContratado& t)
{
    // Positions follow the list in PerfilReciboBase. The pac flag plays no part in this variant,
    // and forms 2 to 4 share one answer.
    switch (forma) {
    case 0: return t.cheques ? kTextoCheques : QString();
    case 1: return t.contado ? kTextoContado : QString();
    case 2:
    case 3:
    case 4: return t.contado || t.cheques ? kTextoContado : QString();
    default: return {};
    }
}

// Contado, Cheque(s), P.A.T., T / C.
QString advertenciaQuenal(int forma, const TipoPagoContratado& t)
{
    // Here a form warns about contracts of other kinds, pac included, and the texts say only that
    // the type is another one. Forms 1 and 3 use the longer text with the note on a single cheque.
    switch (forma) {
    case 0: return t.cheques || t.pac ? kTextoOtro : QString();
    case 1: return t.contado || t.pac ? kTextoOtroCheque : QString();
    case 2: return t.cheques || t.contado ? kTextoOtro : QString();
    case 3: return t.contado || t.cheques || t.pac ? kTextoOtroCheque : QString();
    default: return {};
    }
}

}  // namespace

// The profile is built on the first call and shared by reference from then on, so it must be
// treated as constant. Members not named in the initializer take the defaults declared with the
// type. This one issues DocumentoVenta lines, the one format for which EmiteBoleta reads a
// warehouse setting.
const PerfilRecibo& PerfilReciboElectronica()
{
    static const PerfilRecibo p{.ventana = "Form_Pagar_Mensualidad_elec",
                                .fuenteFolio = FuenteFolio::Contable,
                                .formato = FormatoRecibo::DocumentoVenta,
                                .formas = FormasPagoCaja(),
                                .advertencia = advertenciaElectronica,
                                .chequeEnSegundaForma = true};
    return p;
}

// ContableConPiso makes ProponeFolio respect the lowest folio of the settings. The warehouse names
// are empty because EmiteBoleta reads that setting for DocumentoVenta alone. With filasUF, issuing
// and booking also verify that the UF value of the day has not moved, and AgregaAlLibro skips the
// question to the accounting system.
const PerfilRecibo& PerfilReciboTol()
{
    static const PerfilRecibo p{.ventana = "Form_Pagar_Mensualidad_tol",
                                .fuenteFolio = FuenteFolio::ContableConPiso,
                                .formato = FormatoRecibo::DocumentoTol,
                                .formas = {{"Contado", "ctdo", "caja", "al Contado", "", "101"},
                                           {"Cheque", "chqe", "caja", "con Cheque(s)", "", "102"},
                                           {"T. Credito", "tcre", "caja", "con Tarjeta de Credito", "", "106"},
                                           {"T. Debito", "tdeb", "caja", "con Tarjeta de Debito", "", "105"},
                                           {"Upago", "upag", "icup", "con Upago", "", "109"},
                                           {"Transf.", "tran", "caja", "con Transferencia", "", "108"}},
                                .advertencia = advertenciaTol,
                                .preguntaFecha = false,
                                .filasUF = true,
                                .consultaContableAlLibro = false,
                                .preguntaFolio = false};
    return p;
}

// A printed receipt needs no accounting database: the folio follows the book, EmiteBoleta returns
// once the paper and its audit row are done, and reclamoDelFolio finds no claim. The document
// codes are therefore empty. With dosFormas off, ValidaMontosLibro ignores the typed amounts and
// the booking goes under one form.
const PerfilRecibo& PerfilReciboBase()
{
    static const PerfilRecibo p{.ventana = "Form_Pagar_Mensualidad",
                                .fuenteFolio = FuenteFolio::Libro,
                                .formato = FormatoRecibo::Impreso,
                                .formas = {{"Contado", "ctdo", "caja", "al Contado", "", ""},
                                           {"Cheque(s)", "chqe", "caja", "con Cheque(s)", "", ""},
                                           {"P.A.T.", "pat", "caja", "con P.A.T", "", ""},
                                           {"T. Credito", "tcre", "caja", "con Tarjeta de Credito", "", ""},
                                           {"T. Debito", "tdeb", "caja", "con Tarjeta de Debito", "", ""}},
                                .advertencia = advertenciaBase,
                                .dosFormas = false,
                                .exigeMesTrabajo = false,
                                .pagoSinIdentificar = false,
                                .consultaContableAlLibro = false};
    return p;
}

// Takes its folio from the book, yet still claims it and hands over a document. With
// traspasoPorCoordinador off, EmiteBoleta uses coordinator 1 whatever the user's own setting says,
// and with folioEnLibroRechazado off the audit row of a declined booking carries folio 0.
const PerfilRecibo& PerfilReciboQuenal()
{
    static const PerfilRecibo p{.ventana = "Form_Pagar_Mensualidad_quenal",
                                .fuenteFolio = FuenteFolio::Libro,
                                .formato = FormatoRecibo::Comas,
                                .formas = {{"Contado", "ctdo", "caja", "al Contado", "", "101"},
                                           {"Cheque(s)", "chqe", "caja", "con Cheque(s)", "", "102"},
                                           {"P.A.T.", "pat", "caja", "con PAT", "", "107"},
                                           {"T / C", "tcre", "caja", "con Tarjeta de Credito", "", "106"}},
                                .advertencia = advertenciaQuenal,
                                .dosFormas = false,
                                .traspasoPorCoordinador = false,
                                .exigeMesTrabajo = false,
                                .pagoSinIdentificar = false,
                                .consultaContableAlLibro = false,
                                .folioEnLibroRechazado = false};
    return p;
}

// A null result means no valid form was chosen, and callers use it as that test, for instance for
// an index of -1. The pointer refers into the profile's own list and is valid for as long as that
// list is.
const FormaPagoCaja* FormaPago(const PerfilRecibo& perfil, int indice)
{
    if (indice < 0 || indice >= static_cast<int>(perfil.formas.size()))
        return nullptr;
    return &perfil.formas[static_cast<size_t>(indice)];
}

// Splits the amounts of two payment forms over the fees in order: form 1 fills fees from the top
// and form 2 goes on where it stopped. With three fees of 100 and amounts of 150 and 150, the rows
// are first fee 100 by form 1, second fee 50 by form 1 and 50 by form 2, third fee 100 by form 2.
// One fee can therefore appear in two rows, which readers of the result have to add up.
std::optional<std::vector<FilaBoleta>> RepartePagos(const std::vector<FilaBoleta>& detalles, Pesos m1, Pesos m2)
{
    Pesos debe;
    for (const auto& d : detalles)
        debe += d.monto;
    // Paying more than the fees owe, or a negative part, yields no split. Paying less is accepted:
    // the last fees are then credited in part or get no row.
    if (m1 + m2 > debe || m1 < Pesos(0) || m2 < Pesos(0))
        return std::nullopt;
    std::vector<FilaBoleta> r;
    size_t i = 0;
    Pesos resto;  // what the detail where form 1 ended still owes
    while (m1 > Pesos(0) && i < detalles.size()) {
        const Pesos a = detalles[i].monto;
        // The comparison is strict so that a fee exactly equal to what is left of form 1 takes the
        // other branch, which ends the loop with resto at zero.
        if (a < m1) {
            r.push_back({detalles[i].folioDtll, a, 1});
            m1 -= a;
            ++i;
        } else {
            r.push_back({detalles[i].folioDtll, m1, 1});
            resto = a - m1;
            m1 = Pesos(0);
            // When form 1 ends exactly on a fee, that fee is finished and form 2 has to start on
            // the next one. Without this step the loop for form 2 would credit the same fee a
            // second time.
            if (resto == Pesos(0))
                ++i;
        }
    }
    // The fee that form 1 left half paid takes money from form 2 up to what it still owes. Moving
    // on to the next fee is right even when m2 does not cover the remainder, because m2 is then
    // zero and the loop below does not run.
    if (m2 > Pesos(0) && resto > Pesos(0) && i < detalles.size()) {
        const Pesos parte = std::min(resto, m2);
        r.push_back({detalles[i].folioDtll, parte, 2});
        m2 -= parte;
        ++i;
    }
    for (; m2 > Pesos(0) && i < detalles.size(); ++i) {
        const Pesos a = detalles[i].monto;
        const Pesos parte = a < m2 ? a : m2;
        // A fee that owes nothing gets no row for form 2, while the loop still steps past it.
        if (parte > Pesos(0))
            r.push_back({detalles[i].folioDtll, parte, 2});
        m2 -= parte;
    }
    return r;
}

// The number is the prefix, the year and the due month minus two in two digits: a March 2024 due
// date gives 202401 after the prefix, December 202410 and February 202400. January gives -1, which
// is written as "-01"; the sign is put on by hand because padding the text "-1" to two places
// would add no zero.
QString NumeroCupon(const QString& prefijo, const QDate& vencimiento)
{
    const int lugar = vencimiento.month() - 2;
    const QString mes = lugar < 0 ? QStringLiteral("-") + QString::number(-lugar).rightJustified(2, QLatin1Char('0'))
                                  : QString::number(lugar).rightJustified(2, QLatin1Char('0'));
    return prefijo + QString::number(vencimiento.year()) + mes;
}

// The second discount is whatever separates the fees from the amount paid once the becas are taken
// off, so bruto less both discounts always gives aPagar, the total LineasDocumento prints. With
// 100000 in fees, 20000 in becas and 50000 to pay, it is 30000; earlier payments and the unpaid
// half of a half payment end up in it too.
void ImportesDocumento(DocumentoVenta& doc, const TotalesCaja& t)
{
    doc.bruto = t.cuotas;
    doc.descuento1 = t.becas;
    doc.descuento2 = t.cuotas - t.becas - t.aPagar;
}

// Cleans the free texts before they reach LineaDocumentoVenta, which joins them without any
// escaping. The name is cut to 31 characters after cleaning, so dropped characters do not use up
// the length. Product, detail, price, discounts and total are left for the caller, as they depend
// on the line.
CamposDocumentoVenta CamposReciboDocumento(const DocumentoVenta& d)
{
    CamposDocumentoVenta c;
    c.tipo = QStringLiteral("B");
    c.bodega = QString::number(d.bodega);
    c.folio = limpio(d.folio);
    c.fecha = d.fecha;
    c.tipoDocumento = QStringLiteral("01");
    c.observacion = limpio(d.observacion);
    c.rut = limpio(d.rutApo);
    c.nombre = limpio(d.nombreApo).left(31);
    c.giro = c.glosa = limpio(d.meses);
    c.correo = limpio(d.correo);
    // The address loses its commas in addition to the characters limpio removes.
    c.direccion = limpio(d.direccion).remove(QLatin1Char(','));
    c.agno = limpio(d.agno);
    c.comuna = limpio(d.comuna);
    c.ciudad = QStringLiteral("SANTIAGO");
    c.condicionPago = limpio(d.codigoPago);
    return c;
}

// Produces the header and two product lines: B2 at price zero, which carries the configured detail
// text, and B3 with the gross amount and both discounts. Both lines repeat the same document
// total.
QStringList LineasDocumento(const DocumentoVenta& d)
{
    CamposDocumentoVenta c = CamposReciboDocumento(d);
    c.total = (d.bruto - d.descuento1 - d.descuento2).texto();
    // The two calls work on the same c, so each one has to set all five line values; a value set
    // for only one product would leak into the other line.
    auto linea = [&](bool b3) {
        c.producto = b3 ? QStringLiteral("B3") : QStringLiteral("B2");
        c.detalle = b3 ? QStringLiteral("MONTO MENSUAL") : limpio(d.detalleB2);
        c.precio = b3 ? d.bruto.texto() : QStringLiteral("0");
        c.descuento1 = b3 ? d.descuento1.texto() : QStringLiteral("0");
        c.descuento2 = b3 ? d.descuento2.texto() : QStringLiteral("0");
        return LineaDocumentoVenta(c);
    };
    return {CabeceraDocumentoVenta(), linea(false), linea(true)};
}

// Places each value at the index of its column in kColumnasDocumento; index 58, for example, is
// Total_Final and 59 Codigo_de_Producto. Columns not set stay as empty fields with their
// separators, giving 153 fields and 152 semicolons in each line. The values must arrive already
// cleaned. Some travel under a column with another name: the year goes to N_Direccion_del_Cliente
// and the month text also to Solicitado_Por.
QString LineaDocumentoVenta(const CamposDocumentoVenta& c)
{
    const QString fecha = c.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    QStringList f(153);
    f[0] = c.tipo;
    f[1] = QStringLiteral("S");
    f[2] = QStringLiteral("V");
    f[3] = c.bodega;
    f[4] = c.folio;
    f[5] = fecha;
    f[6] = c.tipoDocumento;
    f[7] = fecha;
    f[8] = c.observacion;
    // The five reference values fill indexes 11 to 15, from
    // NCredito_por_Devolucion_o_Refacturacion to Tipo_de_documento_que_referencia.
    for (int i = 0; i < 5; ++i)
        f[11 + i] = c.referencias[i];
    f[16] = c.rut;
    f[17] = c.nombre;
    // The same RUT goes out twice: with its hyphen as the customer code at 16 and without it here,
    // so 12345678-9 becomes 123456789. The copy keeps c.rut unchanged.
    f[18] = QString(c.rut).remove(QLatin1Char('-'));
    f[19] = c.giro;
    f[20] = c.correo;
    f[21] = c.direccion;
    f[22] = c.agno;
    f[23] = c.comuna;
    f[24] = c.ciudad;
    f[34] = c.condicionPago;
    f[40] = c.glosa;
    f[58] = c.total;
    f[59] = c.producto;
    f[61] = c.detalle;
    f[63] = QStringLiteral("1");
    f[64] = QStringLiteral("1");
    f[65] = c.precio;
    f[69] = c.descuento1;
    f[71] = c.descuento2;
    f[87] = QStringLiteral("S");
    return f.join(QLatin1Char(';'));
}

// Joins the column names in array order, the same order LineaDocumentoVenta fills by index. A
// column added to the array has to be matched there by the list size and the indexes after it.
QString CabeceraDocumentoVenta()
{
    QStringList cabecera;
    for (const char* c : kColumnasDocumento)
        cabecera << QString::fromLatin1(c);
    return cabecera.join(QLatin1Char(';'));
}

// Offers the cleaning of limpio outside this unit, so that lines built elsewhere can follow the
// same rule on separators.
QString LimpiaCampoDocumento(const QString& valor)
{
    return limpio(valor);
}

// The line breaks stand between the lines and none follows the last. An empty list gives an empty
// text.
QString TextoTraspaso(const QStringList& lineas)
{
    return lineas.join(QStringLiteral("\r\n"));
}

// Runs the shared repair for the electronic variant and keeps just its statement count from the
// result.
int ArreglaLibroAlAbrir(platform::Connection& cn)
{
    return ArreglaLibroAlAbrir(VarianteCaja::Electronica, ajustesCaja(), cn).sentencias;
}


namespace {

// The selected details locked in folio order with their month rows (the book's one order), and the
// months of those that, as the lock read them, no longer price the receipt as the window loaded it
// (MismoPrecio) or, given `rutApo`, whose month row is another guardian's. What booking the
// receipt decides on is what the lock read.
struct DetallesReleidos {
    // Month names as the cashier sees them, without repeats. Empty means the receipt still matches
    // the fees and may go on.
    QStringList cambiados;
    LibroBloqueado libro;
    // The student as the locked fees name him: the window's RUN, or the one another workstation
    // corrected it to since the window loaded them.
    QString runAlu;
};

// Whether a RUN still names a student or holds a fee: a RUN corrected away names none.
bool runEnUso(const QString& run, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM postulantes WHERE ci_alu = ?) OR EXISTS "
                                    "(SELECT 1 FROM fnza_detalle_mensualidad WHERE run_alu = ?)"),
                     {run, run})
               .toInt() != 0;
}

// With `tomaRunCorregido`, fees that all name one other RUN, where the window's no longer names
// anyone, are the same student's after a correction of his RUN: not changed, and his RUN is that one.
DetallesReleidos releeBloqueados(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s,
                                 const QString& rutApo, const QString& runAlu, platform::Connection& cn,
                                 bool tomaRunCorregido = false)
{
    // All the selected folios are handed to BloqueaLibro in one call, so that function decides the
    // locking order and not the order of the rows on screen. Locks last as long as the caller's
    // transaction, so this has to be called inside one.
    FilasLibro seleccionadas;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i)
        if (s.seleccionado[i])
            seleccionadas.detalles.insert(filas[i].folio);
    DetallesReleidos r;
    r.libro = BloqueaLibro(seleccionadas, cn);
    r.runAlu = runAlu;
    const QString apoderado = rutApo.trimmed();
    const QString alumno = runAlu.trimmed();
    QStringList deOtroRun;  // the months whose fee names another RUN, and the RUNs they name
    std::set<QString> otrosRun;
    qsizetype existentes = 0;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        const FilaDetalleCaja& fila = filas[i];
        const auto leido = r.libro.detalles.find(fila.folio);
        // A fee the lock did not find, such as one deleted meanwhile, counts as changed. After a
        // run with no changes, every selected folio is therefore present in libro.detalles, which
        // later lookups with at() rely on.
        bool cambio = leido == r.libro.detalles.end();
        if (!cambio) {
            const DetalleBloqueado& d = leido->second;
            // The row's prices as LeeFilaDetalleCaja gives them.
            FilaDetalleCaja ahora;
            // This has to mirror LeeFilaDetalleCaja, for example in adding the discount and the
            // payment-type exemption together and in taking the net less what was credited. A
            // difference between the two would make untouched fees look changed.
            ahora.cuota = d.total;
            ahora.exenHno = d.exencionHermano;
            ahora.exenBeca = d.exencionBeca;
            ahora.exenDscto = d.descuento + d.exencionTipoPago;
            ahora.exenConv = d.exencionConvenio;
            ahora.abonado = d.abono;
            ahora.aPagar = d.neto - d.abono;
            ahora.estado = d.estado;
            cambio = !MismoPrecio(ahora, fila);
            // Still the fee of the guardian and the student the receipt names (a month passed to
            // another guardian, or a RUN corrected, meanwhile); a detail that lost its month row has none.
            const auto mes = r.libro.meses.find(d.folioMens);
            const QString suyo = mes == r.libro.meses.end() ? QString() : mes->second.runApo.trimmed();
            // A blank guardian in the request skips this comparison. Otherwise a fee without a
            // month row has an empty guardian, differs from the one asked for and is reported as
            // changed.
            cambio = cambio || (!apoderado.isEmpty() && suyo != apoderado);
            ++existentes;
            // A fee that names another student is set aside when corrections are accepted, since
            // one fee alone cannot tell a corrected RUN from a fee passed to somebody else. The
            // verdict is given after the loop, over all of them.
            if (!alumno.isEmpty() && d.runAlu.trimmed() != alumno) {
                if (!tomaRunCorregido) {
                    cambio = true;
                } else {
                    deOtroRun << fila.nombreMes;
                    otrosRun.insert(d.runAlu.trimmed());
                }
            }
        }
        if (cambio)
            r.cambiados << fila.nombreMes;
    }
    if (!deOtroRun.isEmpty()) {
        // The new RUN is taken when three things hold: the fees name a single other RUN, every
        // selected fee still found names it, and the old RUN is no longer in use. With three fees,
        // two under the new RUN and one under the old, the count differs and the two months are
        // reported as changed. The database is asked last, once the cheaper tests have passed.
        if (otrosRun.size() == 1 && deOtroRun.size() == existentes && !runEnUso(alumno, cn))
            r.runAlu = *otrosRun.begin();
        else
            r.cambiados << deOtroRun;
    }
    // Two fees of one month, or a month added by both paths above, would otherwise be named twice
    // in the notice.
    r.cambiados.removeDuplicates();
    return r;
}

}  // namespace

// Leaves out the acceptance of a corrected RUN, so when issuing, a fee that now names another
// student counts as changed and the window has to reload. The fees stay locked until the caller
// ends its transaction.
QStringList DetallesCambiados(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s,
                              const QString& rutApo, const QString& runAlu, platform::Connection& cn)
{
    return releeBloqueados(filas, s, rutApo, runAlu, cn).cambiados;
}

namespace {

// The receipt date within the working month `mes` (cfg mes_trabajo, trimmed); the refusal otherwise.
std::optional<MessageRequest> fueraDelMesTrabajo(const QDate& fecha, const QString& mes)
{
    // A missing setting refuses all dates instead of letting them through. With the setting at
    // 202403, any day of March 2024 passes. An invalid date gives an empty text and is refused
    // too.
    if (mes.isEmpty() || fecha.toString(QStringLiteral("yyyyMM")) != mes)
        return info(kMesInvalido);
    return std::nullopt;
}

}  // namespace

// Reads the setting by itself for a check outside issuing. EmiteBoleta already has the value from
// its single read and calls the comparison directly.
std::optional<MessageRequest> ValidaMesTrabajo(const QDate& fecha, platform::Connection& cn)
{
    return fueraDelMesTrabajo(fecha, cfgCaja(QStringLiteral("mes_trabajo"), cn));
}

// Gives the last folio to show for the campus: the highest claimed one if there is any, otherwise
// the highest physical folio in the book. A campus with neither gets 0, since a NULL maximum
// converts to zero.
qint64 UltimoFolioSerie(const QString& colegio, const AjustesCaja& ajustes, platform::Connection& cn)
{
    qint64 reclamado = 0;
    try {
        reclamado = data::UltimoFolioReclamado(BaseContableCampus(ajustes, cn), cn);
    } catch (const ErrorFinanzas&) {
        // No accounting database for this campus yet: "Emitir Boleta" says so; the frame shows the book.
    }
    if (reclamado > 0)
        return reclamado;
    return cn.scalar(QStringLiteral("SELECT MAX(folio_blta_fisico) FROM fnza_boletas WHERE %1 = ? "
                                    "AND tipo_doc = ? AND tipo_blta = ? AND espejo_2004 = ?")
                         .arg(data::sqlCodigoCampus(QStringLiteral("colegio"))),
                     {data::CodigoCampus(colegio), QStringLiteral("blta"), 3, 0})
        .toLongLong();
}

// Suggests the next folio and reserves nothing; the claim in EmiteBoleta settles who gets it.
// Profiles that follow the book simply add one. The others look at both the accounting system and
// the claims, because a claimed folio may not have reached accounting yet: with 500 in accounting
// and 503 claimed, the proposal is 504.
qint64 ProponeFolio(qint64 ultimoFisico, const PerfilRecibo& perfil, AlmacenContable& almacen,
                    const AjustesCaja& ajustes, platform::Connection& cn, const QString& runApo)
{
    if (perfil.fuenteFolio == FuenteFolio::Libro)
        return ultimoFisico + 1;
    const QString base = BaseContableCampus(ajustes, cn);
    const std::optional<qint64> contable = almacen.UltimoFolioBoleta(base);
    const qint64 reclamado = data::UltimoFolioReclamado(base, cn);
    // The last folio claimed, by this desk's user for this guardian, that the accounting system
    // has not received yet (the connector did not start, the book question was declined): the
    // receipt being issued again keeps its folio.
    if (!runApo.isEmpty() && reclamado > contable.value_or(0)) {
        // Only the highest claim is examined. If accounting stands at 500 and this user claimed
        // 503 for this same guardian, 503 is proposed again; if another user or guardian holds it,
        // the proposal moves past it.
        const auto dueno = data::LeeFolioReclamado(base, reclamado, cn);
        if (dueno && dueno->usuario == common::loginState().UsuarioActual && dueno->runApo == runApo)
            return reclamado;
    }
    if (perfil.fuenteFolio == FuenteFolio::ContableConPiso) {
        const qint64 piso = ajustes.pisoFolioBoleta;
        // The floor is a minimum, not a starting point that overrides later folios. With
        // accounting at 500, a floor of 1000 and claims up to 1002, the result is 1003; with no
        // claims it would be 1000.
        return std::max({contable ? *contable + 1 : piso, piso, reclamado + 1});
    }
    // With no receipt in accounting to count from, the book's last folio takes its place: 40 in
    // the book and no claims give 41. Where accounting has an answer, the book's number is not
    // considered.
    if (!contable)
        return std::max(ultimoFisico, reclamado) + 1;
    return std::max(contable.value_or(0), reclamado) + 1;
}

// Needs no database. EmiteBoleta calls it when its own lookup of the form fails, so both give the
// same message.
std::optional<MessageRequest> ValidaEmision(const EmisionBoleta& e, const PerfilRecibo& perfil)
{
    if (!FormaPago(perfil, e.formaPago1))
        return info(QStringLiteral("Primero debe seleccionar una forma de pago"));
    return std::nullopt;
}

namespace {

// AgregaAlLibro writes its UF audit row only when the first paid month is one of these names, so a
// receipt starting in Enero or Febrero has none. The texts must be spelled exactly as the month
// names of the fee rows.
const QStringList kMesesUF{QStringLiteral("Marzo"),      QStringLiteral("Abril"),     QStringLiteral("Mayo"),
                           QStringLiteral("Junio"),      QStringLiteral("Julio"),     QStringLiteral("Agosto"),
                           QStringLiteral("Septiembre"), QStringLiteral("Octubre"),   QStringLiteral("Noviembre"),
                           QStringLiteral("Diciembre")};

// The physical folio typed in Text7: a positive whole number that the receipt's folio column
// (INT) holds, or the refusal naming it.
std::optional<qint64> folioTecleado(const QString& texto)
{
    // Surrounding blanks are accepted, while "1.234", zero, negative numbers and anything above
    // 2147483647 are refused. The number is read as 64 bits so that an oversized folio can be
    // compared with the limit instead of wrapping.
    bool ok = false;
    const qint64 folio = texto.trimmed().toLongLong(&ok);
    if (!ok || folio <= 0 || folio > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return folio;
}

// The typed text is cut to 20 characters so that a long paste does not fill the message.
MessageRequest folioInvalido(const QString& texto)
{
    return info(QStringLiteral("El folio \"%1\" no es un número de boleta válido: escríbalo solo con cifras, sin "
                               "puntos.")
                    .arg(texto.left(20)));
}

}  // namespace

std::optional<MessageRequest> ValidaFolioTecleado(const QString& texto)
{
    if (folioTecleado(texto))
        return std::nullopt;
    return folioInvalido(texto);
}

// Issues the receipt without booking it. The checks and the document text come first, while
// nothing is written; then one transaction claims the folio, hands the text over and writes the
// audit; the import file and the connector follow the commit. The result says how far it got:
// rechazo means not issued, and foco, when set, names the control to return to. errorArchivo and
// errorConector can accompany an issued receipt, because they happen after the commit.
ResultadoEmision EmiteBoleta(const EmisionBoleta& e, const PerfilRecibo& perfil, const AjustesCaja& ajustes,
                             platform::Connection& cn)
{
    ResultadoEmision r;
    const QString origen = QString::fromLatin1(perfil.ventana) + QStringLiteral(".Command3_Click");
    const FormaPagoCaja* forma = FormaPago(perfil, e.formaPago1);
    if (!forma) {
        r.rechazo = ValidaEmision(e, perfil);
        return r;
    }
    const common::LoginState& login = common::loginState();
    // What the checks and the document need, read once before anything is written: the working
    // month, the warehouse setting of the payment form, whether the campus booked the folio, the
    // accounting company, the user's settings, the guardian's address and the student's course.
    // Each is checked below in its turn, as though read one by one.
    const std::optional<qint64> folioLeido = folioTecleado(e.textoFolio);
    // An unreadable folio is passed as 0 so that this one read can still be made. Its refusal
    // waits until after the working month, which keeps the order of the messages when both are
    // wrong.
    const data::DatosEmision datos =
        data::LeeDatosEmision(QStringLiteral("mes_trabajo"),
                              perfil.formato == FormatoRecibo::DocumentoVenta ? forma->bodega : QString(),
                              folioLeido.value_or(0), e.colegio, login.UsuarioActual, e.runApo, e.runAlu, e.agno, cn);
    if (perfil.exigeMesTrabajo) {
        if (auto m = fueraDelMesTrabajo(e.fecha, datos.mesTrabajo.trimmed())) {
            r.rechazo = m;
            r.foco = QStringLiteral("Dtp_Fec_emision");
            return r;
        }
    }
    if (!folioLeido) {
        r.rechazo = folioInvalido(e.textoFolio);
        r.foco = QStringLiteral("Text7");
        return r;
    }
    const qint64 folio = *folioLeido;
    // An early answer for the common case. Another desk may book the folio after this read, so the
    // claim inside the transaction looks at the book again.
    if (datos.folioEnLibro) {
        r.rechazo = info(QStringLiteral("La Boleta nº%1 ya esta ingresada al sistema.").arg(folio));
        r.foco = QStringLiteral("Text7");
        return r;
    }
    const MontosOcultosTol ocultos = CalculaMontosTol(e.filas, e.seleccion);
    const bool filaUF = perfil.filasUF && e.agno >= ajustes.annoMinimoBitacoraUF && ocultos.cCo > Pesos();
    const QString textoFolio = QString::number(folio);
    // Writes on the connection of whatever transaction is open, so the rows stand or fall with it,
    // and a retried transaction builds them anew. The UF row is added when filaUF holds.
    auto escribeAuditoria = [&] {
        std::vector<data::FilaBitacoraFinanzas> filas{
            {e.runAlu, e.runApo, QStringLiteral("Crear Boleta"),
             detalleAuditoria(QStringLiteral("Se a impreso la boleta con folio "), e.textoFolio.trimmed(), e.totales.aPagar,
                              e.primerMes, e.ultimoMes),
             folio, folio}};
        if (filaUF)
            filas.push_back({e.runAlu, e.runApo, QStringLiteral("Crear Boleta"),
                             QStringLiteral("Se a impreso la boleta con folio %1, con fecha de UF %2, con valor de UF "
                                            "de %3")
                                 .arg(e.textoFolio.trimmed(), common::FormatoFecha(e.fechaUF, QStringLiteral("D")),
                                      e.valorUF),
                             folio, folio});
        data::BitacorasFinanzas(filas, cn);
    };

    if (perfil.formato == FormatoRecibo::Impreso) {
        // No paper for a price that no longer stands: the details read again under lock, let go
        // before the port (nothing is written until the paper is out).
        QStringList cambiados;
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            cambiados = DetallesCambiados(e.filas, e.seleccion, e.runApo, e.runAlu, cn);
            tx.rollback();
        });
        if (!cambiados.isEmpty()) {
            r.recargar = true;
            r.rechazo = avisoCambiados(cambiados);
            return r;
        }
        // The paper is the receipt: printed first, then its audit row.
        const QByteArray bytes = BytesBoletaImpresa(e.campos, e.totales);
        try {
            r.destinoImpresion = ImprimeBoletaEnPuerto(bytes);
        } catch (const platform::RawPortError& err) {
            // A port that leads nowhere is the unconfigured printer; a job it did not take is an anomaly.
            if (err.kind() != platform::RawPortError::Kind::NotConfigured)
                throw;
            r.errorPuerto = true;
            return r;
        }
        // The paper is already out, so only the audit is repeated when this transaction loses to
        // another; printing stays outside the retried block and happens once.
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            escribeAuditoria();
            tx.commit();
        });
        r.emitida = true;
        r.folio = folio;
        return r;
    }

    // A campus without a valid accounting database fails here with an exception, before anything
    // is written. Printed receipts have returned by now and never need one.
    const QString base = BaseContableValidada(datos.sector, ajustes.basesContables);

    // Formats other than DocumentoVenta read no warehouse setting and keep 1.
    int bodega = 1;
    if (perfil.formato == FormatoRecibo::DocumentoVenta) {
        const QString bodegaTexto = datos.bodega.trimmed();
        bool okBodega = false;
        bodega = bodegaTexto.toInt(&okBodega);
        // An empty setting fails the conversion as well, so a missing warehouse stops the receipt
        // instead of going out as 0.
        if (!okBodega)
            throw ErrorFinanzas(kErrorTipos,
                                QStringLiteral("El ajuste %1 no es un número: \"%2\"").arg(forma->bodega, bodegaTexto),
                                origen);
    }
    const QString ruta = datos.ruta.trimmed();
    const QString coordTexto = datos.coordinador.trimmed();
    const QString& certificado = datos.certificado;
    int coordinador = 1;  // the window that always hands off through the first table
    if (perfil.traspasoPorCoordinador) {
        bool okCoord = false;
        const qint64 leido = coordTexto.toLongLong(&okCoord);
        if (!okCoord)
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("El número de coordinador del usuario no es un número."),
                                origen);
        // The number was read as 64 bits so that text that is no number and a number outside the
        // 16-bit range give different errors. A coordinator of 40000 is a number, yet it ends
        // here.
        if (leido < std::numeric_limits<qint16>::min() || leido > std::numeric_limits<qint16>::max())
            throw ErrorFinanzas(kErrorDesbordamiento, QStringLiteral("Desbordamiento"), origen);
        coordinador = static_cast<int>(leido);
    }
    // The path is judged before the transaction, because a refusal after the commit would leave
    // the folio claimed for a receipt that cannot be written to its file.
    if (const auto rechazada = RutaImportacionRechazada(ruta)) {
        r.rechazo = info(*rechazada);
        return r;
    }

    DocumentoVenta doc;
    doc.bodega = bodega;
    doc.folio = textoFolio;
    doc.fecha = e.fecha;
    const QString curso = datos.curso ? TextoCurso(datos.curso->codEns, datos.curso->codDes, datos.curso->numGra,
                                                   datos.curso->letra)
                                      : QString();
    doc.observacion = e.nombreAlu + QStringLiteral("          Curso: ") + curso;
    doc.rutApo = e.runApo;
    doc.nombreApo = e.nombreApo;
    doc.meses = e.meses;
    doc.agno = QString::number(e.agno);
    doc.codigoPago = forma->codigoPago;
    doc.detalleB2 = ajustes.detalleProductoB2;
    // QRA001's and QRK001's records name the guardian's commune: a guardian without a row, or
    // whose commune has none, stops the receipt before anything is written.
    if ((perfil.formato == FormatoRecibo::DocumentoTol || perfil.formato == FormatoRecibo::Comas) && !datos.comuna)
        throw ErrorFinanzas(kErrorTipos,
                            QStringLiteral("El apoderado %1 no tiene una comuna registrada en la tabla de comunas: "
                                           "corrija su dirección antes de emitir la boleta.")
                                .arg(e.runApo),
                            origen);
    // A guardian without a row has no e-mail, address or commune.
    const QString correo = datos.correo.trimmed();
    // The guardian's e-mail is used if it has at least ten bytes, an at sign and a dot; anything
    // else gets the default from the settings. A well-formed address of six bytes is therefore
    // replaced too.
    doc.correo = (correo.toUtf8().size() > 9 && correo.contains(QLatin1Char('@')) && correo.contains(QLatin1Char('.')))
                     ? correo
                     : ajustes.correoPorDefecto;
    doc.direccion = datos.direccion;
    doc.comuna = datos.comuna.value_or(QString());
    if (perfil.formato == FormatoRecibo::DocumentoTol)
        doc.meses = MesesDocumentoTol(doc.meses, ocultos.nombreTaller, ocultos.gastosCobranza);
    // Runs after the month text is final, because it replaces it together with the name and the
    // observation. The test for an empty setting keeps a blank guardian RUN from matching a RUT
    // that was never configured.
    if (perfil.pagoSinIdentificar && !ajustes.rutSinIdentificar.isEmpty() &&
        e.runApo.trimmed() == ajustes.rutSinIdentificar) {
        doc.nombreApo = QStringLiteral("PAGO TRANSFERENCIA");
        doc.observacion = QStringLiteral("PAGO TRANSFERENCIA");
        doc.meses = QStringLiteral("PAGO SIN IDENTIFICAR");
    }
    QStringList lineas;
    // Each format has its own line builder over the same document. The printed case is there to
    // complete the switch: that format returned earlier.
    switch (perfil.formato) {
    case FormatoRecibo::DocumentoVenta:
        ImportesDocumento(doc, e.totales);
        lineas = LineasDocumento(doc);
        break;
    case FormatoRecibo::DocumentoTol:
        lineas = LineasDocumentoTol(doc, ImportesProductos(e.filas, e.seleccion));
        break;
    case FormatoRecibo::Comas:
        lineas = LineasComas(doc, ImportesProductos(e.filas, e.seleccion));
        break;
    case FormatoRecibo::Impreso:
        break;
    }
    // The lines and this text are built once, outside the retried block, so the handoff table and
    // the file carry the same content however many times the transaction runs.
    const QString traspaso = TextoTraspaso(lineas);

    // Run again whole when it lost to another desk claiming a folio at the same moment.
    const bool rechazada = platform::retryTransaction(cn, [&] {
        // The block returns true when the receipt was refused and false once it is committed. Each
        // refusal rolls back before filling the result, so it leaves no claim, handoff or audit
        // row behind.
        platform::Transaction tx(cn);
        // No receipt for a price that no longer stands.
        if (const QStringList cambiados = DetallesCambiados(e.filas, e.seleccion, e.runApo, e.runAlu, cn); !cambiados.isEmpty()) {
            tx.rollback();
            r.recargar = true;
            r.rechazo = avisoCambiados(cambiados);
            return true;
        }
        // Runs inside the transaction because the read locks the day's UF row: the value cannot be
        // corrected between this check and the commit.
        if (auto uf = CambioValorUF(perfil, e.agno, e.fechaUF, e.valorUF, ajustes, cn)) {
            tx.rollback();
            r.valorUFCambiado = true;
            r.rechazo = uf;
            return true;
        }
        // The refusal of a folio held by somebody else. folioReclamado sets it apart from the
        // other refusals for the caller.
        const auto reclamadoPorOtro = [&] {
            tx.rollback();
            r.rechazo = info(QStringLiteral("La Boleta nº%1 ya fue emitida en otra caja. Use otro folio.").arg(folio));
            r.folioReclamado = true;
            r.foco = QStringLiteral("Text7");
            return true;
        };
        // Claimed here, or already held: by this desk's user for this guardian (a second press for
        // the same receipt) it passes.
        const auto dueno = data::ReclamaFolio(base, folio, login.UsuarioActual, e.runApo, e.colegio, cn);
        if (dueno && dueno->enLibro) {  // booked at another desk since the check above
            tx.rollback();
            r.rechazo = info(QStringLiteral("La Boleta nº%1 ya esta ingresada al sistema.").arg(folio));
            r.foco = QStringLiteral("Text7");
            return true;
        }
        // Both the user and the guardian must match. The same cashier using the folio for a second
        // guardian is refused, otherwise two receipts would share one number.
        if (dueno && (dueno->usuario != login.UsuarioActual || dueno->runApo != e.runApo))
            return reclamadoPorOtro();
        // A coordinator without a table skips the handoff and relies on the file; the log notes it
        // further down. Where there is a table, writing no row at all is an error, thrown before
        // the commit so that the claim is not kept for a document nobody received.
        if (data::TablaTraspaso(coordinador).size() &&
            data::EscribeTraspaso(coordinador, traspaso, common::CodificaBase64(traspaso), certificado, cn) == 0)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("La tabla %1 no tiene su fila preparada.").arg(data::TablaTraspaso(coordinador)),
                                origen);
        // Committed together with the claim and the handoff, so an issued receipt has its audit
        // row and a refused one has none.
        escribeAuditoria();
        tx.commit();
        return false;
    });
    if (rechazada)
        return r;
    r.emitida = true;
    r.folio = folio;
    r.rutaArchivo = ruta;

    // The whole file through the checked writer: a failure leaves the old file as it was. The
    // receipt stays issued (its folio held for this desk and guardian), and pressing again writes
    // the file and starts the connector; nothing is retried on its own.
    try {
        ArchivoCobranza archivo;
        archivo.Crear_Archivo_Cobranza(ruta);
        for (const QString& linea : lineas)
            archivo.AgregarRegistroCobranza(linea);
        archivo.cierra();
    } catch (const platform::FileError& err) {
        r.errorArchivo = true;
        r.avisos.agrega(QStringLiteral("Alerta: 75\nNo se pudo escribir el archivo de importación \"%1\" (%2). El "
                                       "archivo anterior quedó como estaba y el conector no se inició: presione "
                                       "nuevamente \"Imprimir Boleta\".\nCrearArchBCI->%3")
                            .arg(ruta, QString::fromUtf8(err.what()), origen),
                        Icon::Warning, QStringLiteral("ALERTA DE ANOMALÍA"));
        return r;
    }
    if (data::TablaTraspaso(coordinador).isEmpty())
        r.avisos.lineasLog << QStringLiteral("Boleta %1: el número de coordinador del usuario (%2) no tiene tabla de "
                                             "traspaso; solo se escribió el archivo de importación.")
                                  .arg(folio)
                                  .arg(coordinador);
    // A station without a connector is a valid setup and not an error. The log line appears when
    // the table did carry the receipt, and the function ends with the file written.
    if (ajustes.conector.isEmpty()) {
        if (!data::TablaTraspaso(coordinador).isEmpty())
            r.avisos.lineasLog << QStringLiteral("Boleta %1 entregada al conector por la tabla de traspaso; no hay "
                                                 "programa conector configurado en esta estación.")
                                      .arg(folio);
        return r;
    }
    // The connector named by the settings, a relative name under the program's folder; one that is
    // not an executable file there cannot start.
    const QString programa = QDir::isAbsolutePath(ajustes.conector)
                                 ? ajustes.conector
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(ajustes.conector);
    // From here to the end the name info means this object and hides the message helper of the
    // same name, so a refusal added below could not call it.
    const QFileInfo info(programa);
    // The connector is started detached and nobody waits for it. conectorIniciado says that the
    // program started, not that accounting took the receipt.
    if (info.isFile() && info.isExecutable() && QProcess::startDetached(programa, ajustes.argumentosConector))
        r.conectorIniciado = true;
    else
        r.errorConector = true;
    return r;
}

// Leaves a trace when an issued receipt is not added to the book; no fee is touched. The folio
// columns get 0 if the profile says so or the typed text is no valid folio, while the message
// keeps the text exactly as typed, trimmed.
void RegistraLibroRechazado(const EmisionBoleta& e, const PerfilRecibo& perfil, platform::Connection& cn)
{
    const qint64 folio = perfil.folioEnLibroRechazado ? folioTecleado(e.textoFolio).value_or(0) : 0;
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::BitacoraFinanzas(e.runAlu, e.runApo, QStringLiteral("Crear Boleta"),
                               detalleAuditoria(QStringLiteral("El usuario NOOOO AGREGO al libro la boleta con folio "),
                                                e.textoFolio.trimmed(), e.totales.aPagar, e.primerMes, e.ultimoMes),
                               folio, folio, cn);
        tx.commit();
    });
}

// Marks the collection coupon of a single fee and tells whether it did. The coupon is not linked
// to the fee: it is found by the guardian, the fee's due date and the number NumeroCupon derives
// from that date. False means there was no such fee, or no coupon in the state that can be marked.
// The prefix setting applies to campus codes longer than six characters.
bool MarcaEliminacionCobranza(Folio folioDtll, const QString& rutApo, const QString& colegio, platform::Connection& cn)
{
    const QString prefijo = colegio.size() > 6 ? cfgCaja(QStringLiteral("CodConvBCIVQ"), cn) : QString();
    auto det = cn.query(QStringLiteral("SELECT fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"),
                        {folioDtll});
    if (det.isEmpty())
        return false;
    const QDate venc = det.field(0).toDate();
    // Without a due date there is no coupon number to build, so this is raised as an error instead
    // of being taken for a fee without a coupon.
    if (!venc.isValid())
        throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos"),
                            QStringLiteral("Form_Pagar_Mensualidad_elec.MarcaEliminacionCobranza"));
    const QString numero = NumeroCupon(prefijo, venc);
    auto cup = cn.query(QStringLiteral("SELECT d.estado, d.valor FROM fnza_deta_cupones d "
                                       "JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
                                       "WHERE c.esta_fin = ? AND c.rut_apo = ? AND d.vcto = ? AND d.numero = ? LIMIT 1"),
                        {QStringLiteral("PE"), rutApo, venc, numero});
    // The state must be exactly this one. A coupon in another state, for instance after an earlier
    // mark changed it, is left as it is.
    if (cup.isEmpty() || cup.field(0).toString() != QLatin1String("GC"))
        return false;
    return data::MarcaCuponEliminacion(rutApo, numero, QString::number(venc.month() - 2), venc,
                                       Pesos::deCampo(cup.field(1)), cn);
}

namespace {

// The coupons of a receipt's details by their due dates, in the details' order: each coupon once,
// as the marks one by one find it, marked in one statement.
void marcaCupones(const std::vector<QDate>& vencimientos, const QString& rutApo, const QString& colegio,
                  platform::Connection& cn)
{
    if (vencimientos.empty())
        return;
    const QString prefijo = colegio.size() > 6 ? cfgCaja(QStringLiteral("CodConvBCIVQ"), cn) : QString();
    std::vector<data::CuponBuscado> buscados;
    for (const QDate& venc : vencimientos) {
        // The list is completed before anything is marked, so one invalid date stops the whole
        // call with no coupon changed.
        if (!venc.isValid())
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos"),
                                QStringLiteral("Form_Pagar_Mensualidad_elec.MarcaEliminacionCobranza"));
        data::CuponBuscado cupon{venc, NumeroCupon(prefijo, venc), QString::number(venc.month() - 2)};
        // Fees with the same due date share a coupon, as the number depends on the date alone once
        // the prefix is fixed. Two fees due on 05/04/2024 produce one entry, and the order of
        // first appearance is kept.
        if (std::none_of(buscados.begin(), buscados.end(), [&](const data::CuponBuscado& b) {
                return b.vencimiento == cupon.vencimiento && b.numero == cupon.numero;
            }))
            buscados.push_back(std::move(cupon));
    }
    data::MarcaCuponesEnCobranza(rutApo, buscados, cn);
}

}  // namespace

// The form for several fees: their due dates are read in one query and the marking is left to
// marcaCupones.
void MarcaEliminacionesCobranza(const std::vector<Folio>& folios, const QString& rutApo, const QString& colegio,
                                platform::Connection& cn)
{
    // Besides saving work, this avoids a query with an empty IN list, which is not valid SQL.
    if (folios.empty())
        return;
    platform::Params p;
    for (Folio f : folios)
        p << f;
    const platform::RecordSet det = cn.query(
        QStringLiteral("SELECT folio_dtll, fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%1)")
            .arg(platform::marcasSql(p.size())),
        p);
    // The query gives no guarantee on the order of its rows, so the dates go through a map and are
    // put back in the order of the folios received. A folio without a row is skipped without an
    // error.
    std::map<Folio, QDate> leidos;
    for (qsizetype i = 0; i < det.recordCount(); ++i)
        leidos[det.at(i, 0).toLongLong()] = det.at(i, 1).toDate();
    std::vector<QDate> vencimientos;
    for (Folio f : folios)
        if (const auto v = leidos.find(f); v != leidos.end())
            vencimientos.push_back(v->second);
    marcaCupones(vencimientos, rutApo, colegio, cn);
}

// Reports the first failure, in the order of the form, the amounts, the folio and the selection,
// together with the control to return to. It uses no database. AgregaAlLibro depends on it: after
// it passes, the form pointer, the folio and the amounts of two forms can be used there without
// further tests.
std::optional<FallaCaja> ValidaMontosLibro(const LibroBoleta& l, const PerfilRecibo& perfil)
{
    const char* const primeraForma = perfil.dosFormas ? "CboFormaPago1" : "Option1";
    if (!FormaPago(perfil, l.formaPago1))
        return FallaCaja{info(QStringLiteral("Primero debe seleccionar una forma de pago")), primeraForma};
    if (perfil.dosFormas) {
        if (l.textoMonto1.trimmed().isEmpty())
            return FallaCaja{info(QStringLiteral("Favor ingresar monto de forma de pago 1")), "TxtMonto1"};
        // The second form is optional. Without one, the second amount is read as "0" whatever its
        // box holds, so the first has to cover the whole total.
        const bool dos = FormaPago(perfil, l.formaPago2) != nullptr;
        if (dos && l.textoMonto2.trimmed().isEmpty())
            return FallaCaja{info(QStringLiteral("Favor ingresar monto de forma de pago 2")), "TxtMonto2"};
        const auto t1 = common::LeeMontoTecleado(l.textoMonto1);
        if (t1.rechazado())
            return FallaCaja{info(t1.mensaje(QStringLiteral("Forma de pago 1"))), "TxtMonto1"};
        const auto t2 = common::LeeMontoTecleado(dos ? l.textoMonto2 : QStringLiteral("0"));
        if (t2.rechazado())
            return FallaCaja{info(t2.mensaje(QStringLiteral("Forma de pago 2"))), "TxtMonto2"};
        const auto m1 = t1.monto;
        const auto m2 = t2.monto;
        // A negative amount would leave the split with money to take back from a fee.
        if (m1 && *m1 < Pesos())
            return FallaCaja{info(QStringLiteral("El monto de la forma de pago 1 no puede ser negativo.")), "TxtMonto1"};
        if (m2 && *m2 < Pesos())
            return FallaCaja{info(QStringLiteral("El monto de la forma de pago 2 no puede ser negativo.")), "TxtMonto2"};
        const QString noCoincide = QStringLiteral("Montos de forma de pago no coincide con valor total, favor revisar");
        // The sum must equal the total exactly: for 100000, typing 60000 and 30000 is refused, and
        // so is 60000 and 50000. An amount that was not rejected but has no value falls here as
        // well.
        if (!m1 || !m2 || *m1 + *m2 != l.aPagar)
            return FallaCaja{info(noCoincide), "TxtMonto1"};
    }
    if (!folioTecleado(l.textoFolio))
        return FallaCaja{folioInvalido(l.textoFolio), "Text7"};
    if (l.seleccion.vacia())
        return FallaCaja{info(QStringLiteral("No hay cuotas seleccionadas para la boleta.")), "GrillaDtll"};
    return std::nullopt;
}

// Reads the payment types agreed in the student's active enrolment for the year. No enrolment
// gives the default value of the type. The three flags are returned in the order of the selected
// columns, so query and result must change together.
TipoPagoContratado LeeTipoPagoContratado(const QString& runAlu, int agno, platform::Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT ind_cheq, ind_cont, ind_pac FROM matriculas WHERE ci_alu = ? AND "
                                      "anno_mat = ? AND activo_alu = ? LIMIT 1"),
                       {runAlu, agno, QStringLiteral("SI")});
    if (rs.isEmpty())
        return {};
    // A flag is set when the number at the start of its value is 1; an empty or other value is not.
    const auto marcado = [&](int i) {
        // Takes only the digits at the start: "1", " 01" and "1 pago" set the flag, while "10",
        // "0" and "SI" do not.
        static const QRegularExpression inicio(QStringLiteral("^\\s*([0-9]+)"));
        const auto m = inicio.match(rs.field(i).toString());
        return m.hasMatch() && m.captured(1).toLongLong() == 1;
    };
    return {marcado(0), marcado(1), marcado(2)};
}

// Turns the profile's warning into a yes or no question; an empty result means the cashier need
// not be asked. Only the first payment form is compared with the contract.
std::optional<MessageRequest> AdvertenciaTipoPago(const LibroBoleta& l, const PerfilRecibo& perfil,
                                                  platform::Connection& cn)
{
    if (!perfil.advertencia)
        return std::nullopt;
    const QString texto = perfil.advertencia(l.formaPago1, LeeTipoPagoContratado(l.runAlu, l.agno, cn));
    if (texto.isEmpty())
        return std::nullopt;
    return MessageRequest{texto, QStringLiteral("ADVERTENCIA"), Icon::Warning, platform::Buttons::YesNo};
}

// Checks the three boxes against each other as texts. An empty second amount is no mistake, as
// there may be one form only; an amount that cannot be read counts as a mismatch.
std::optional<MessageRequest> RevisaMonto2(const QString& aPagar, const QString& monto1, const QString& monto2)
{
    if (monto2.trimmed().isEmpty())
        return std::nullopt;
    const auto t = pesosDeTexto(aPagar), a = pesosDeTexto(monto1), b = pesosDeTexto(monto2);
    if (t && a && b && *a + *b == *t)
        return std::nullopt;
    return info(QStringLiteral("Montos de pago no coinciden con Valor Total, Favor revisar"));
}

namespace {

QString montoEnPesos(Pesos monto)
{
    return QStringLiteral("$") + platform::formatNumber(double(monto.valor()), QStringLiteral("#,##0"));
}

// The months the receipt leaves with nothing to pay: their coupons leave collection. Judged on what
// each row will credit, as the receipt spreads its total ("Abono 50%" pays less than the rows owe).
std::vector<CuponRetirado> retiraCuponesPagados(const std::vector<FilaBoleta>& filas, Pesos montoBoleta, bool dosFormas,
                                                const LibroBloqueado& libro, platform::Connection& cn)
{
    // A fee split between two forms has two rows, so their parts are added per fee before asking
    // which months end up paid. With 50 by each form on a fee of 100, neither row alone would
    // settle the month. The parts run parallel to filas, index by index.
    const std::vector<Pesos> partes = AbonosDeFilas(filas, montoBoleta, dosFormas);
    std::map<Folio, Pesos> abonos;
    for (size_t i = 0; i < filas.size(); ++i)
        abonos[filas[i].folioDtll] += partes[i];
    return RetiraCuponesDeMesesSaldados(MesesQueSaldan(libro, abonos), cn);
}

// The folio's claim as read under its lock: nobody's, this desk's user's for this guardian, or
// another's (another desk's, or for another guardian). A campus without claims has none: the printed
// receipts claim nothing, and a campus without a valid accounting database never claimed a folio
// (issuing needs one). The campus's database is read in the claim's own statement.
enum class ReclamoFolio { Ninguno, Propio, Ajeno };
// AgregaAlLibro asks this for two reasons: when the fees changed, Propio means that this receipt
// is already in accounting and has to be annulled there; before the commit, Ajeno means the folio
// belongs to another receipt and the booking is undone.
ReclamoFolio reclamoDelFolio(const PerfilRecibo& perfil, const AjustesCaja& ajustes, qint64 folio,
                             const QString& usuario, const QString& runApo, platform::Connection& cn)
{
    if (perfil.formato == FormatoRecibo::Impreso)
        return ReclamoFolio::Ninguno;
    data::ReclamoDelCampus leido = data::LeeFolioReclamadoDelCampus(folio, cn);
    QString base;
    try {
        base = BaseContableValidada(leido.sector, ajustes.basesContables);
    } catch (const ErrorFinanzas&) {
        return ReclamoFolio::Ninguno;
    }
    // The statement trims spaces only: a sector edged by other blanks is looked up again by its name.
    static const QRegularExpression espacios(QStringLiteral("^ +| +$"));
    if (QString(leido.sector).remove(espacios) != leido.sector.trimmed())
        leido.reclamo = data::LeeFolioReclamado(base, folio, cn);
    if (!leido.reclamo)
        return ReclamoFolio::Ninguno;
    // User and guardian must both match. The same user holding the folio for another guardian is
    // Ajeno.
    return leido.reclamo->usuario == usuario && leido.reclamo->runApo == runApo ? ReclamoFolio::Propio
                                                                                : ReclamoFolio::Ajeno;
}

// The amount of the campus's booked receipt with that physical folio when it is this one: the
// guardian's and the student's, paying the selected fees. None when the folio is not booked or holds
// another receipt (whose refusal is the folio's own).
std::optional<Pesos> boletaYaEnLibro(qint64 folio, const LibroBoleta& l, const QString& runAlu, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT b.run_apo, b.run_alu, b.monto_blta, GROUP_CONCAT(DISTINCT v.folio_dtll ORDER BY "
                       "v.folio_dtll) FROM fnza_boletas b LEFT JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
                       "WHERE b.folio_blta_fisico = ? AND b.colegio6 = ? AND b.tipo_doc = 'blta' AND b.tipo_blta = 3 "
                       "AND b.espejo_2004 = 0 GROUP BY b.folio_blta LIMIT 1"),
        {folio, data::CodigoCampus(l.colegio)});
    if (rs.isEmpty() || rs.field(0).toString().trimmed() != l.runApo.trimmed() ||
        rs.field(1).toString().trimmed() != runAlu.trimmed())
        return std::nullopt;
    // The set gives the folios in ascending order without repeats, the same shape as the list the
    // query builds, so the two compare as plain text such as "101,102,105". The DISTINCT in the
    // query matters because a fee paid by two forms has two movement rows.
    std::set<Folio> seleccionados;
    for (size_t i = 0; i < l.filas.size() && i < l.seleccion.seleccionado.size(); ++i)
        if (l.seleccion.seleccionado[i])
            seleccionados.insert(l.filas[i].folio);
    QStringList folios;
    for (Folio f : seleccionados)
        folios << QString::number(f);
    // The fees have to be exactly the same ones. A booked receipt that pays some of them, or more,
    // is treated as another receipt.
    if (rs.field(3).toString() != folios.join(QLatin1Char(',')))
        return std::nullopt;
    return Pesos::deCampo(rs.field(2));
}

}  // namespace

std::optional<MessageRequest> CambioValorUF(const PerfilRecibo& perfil, int agno, const QDate& fecha,
                                            const QString& valorUF, const AjustesCaja& ajustes, platform::Connection& cn)
{
    if (!perfil.filasUF || agno < ajustes.annoMinimoUF)
        return std::nullopt;
    // The shared lock holds the day's value until the transaction ends, so this must run inside
    // one to be of use. The value is cast to text to be parsed in the same way as the one the
    // window kept.
    const QVariant ahora = cn.scalar(
        QStringLiteral("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LOCK IN SHARE MODE"), {fecha});
    const std::optional<common::UF> cargado = common::UF::deTexto(valorUF.trimmed());
    const std::optional<common::UF> delDia = ahora.isValid() ? common::UF::deTexto(ahora.toString()) : std::nullopt;
    // Compares parsed values and not their spelling. No value at loading and none now count as
    // equal; a value that appeared or vanished meanwhile is a change, shown as "sin valor" on the
    // missing side.
    if (cargado == delDia)
        return std::nullopt;
    const QString dia = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    const QString antes = cargado ? valorUF.trimmed() : QStringLiteral("sin valor");
    const QString despues = delDia ? ahora.toString() : QStringLiteral("sin valor");
    return info(QStringLiteral("El valor de la UF del %1 cambió desde que se cargó el apoderado (%2 al cargarlo, %3 "
                               "ahora): las cuotas se cobrarían a un valor que ese día ya no tiene. No se emitió ni se "
                               "agregó la boleta; el apoderado se vuelve a cargar con el valor de la UF del día.")
                    .arg(dia, antes, despues),
                QStringLiteral("Valor UF"));
}

// Books a receipt: checks first, then one transaction that locks the fees, compares them, marks
// coupons, writes the audit and the receipt, and looks at the folio's claim last. All of it is
// committed or none of it. registrada is set after the commit alone; a refusal leaves rechazo, and
// recargar or valorUFCambiado tell the window that its picture is out of date.
ResultadoLibro AgregaAlLibro(const LibroBoleta& l, const PerfilRecibo& perfil, AlmacenContable& almacen,
                             const AjustesCaja& ajustes, platform::Connection& cn)
{
    ResultadoLibro r;
    // Every check before anything is read under lock or written: the forms, the typed amounts
    // (as the workstation writes them) against the total, the folio, a selection.
    if (auto falla = ValidaMontosLibro(l, perfil)) {
        r.rechazo = falla->mensaje;
        return r;
    }
    const FormaPagoCaja* f1 = FormaPago(perfil, l.formaPago1);
    const FormaPagoCaja* f2 = perfil.dosFormas ? FormaPago(perfil, l.formaPago2) : nullptr;
    const qint64 folio = *folioTecleado(l.textoFolio);

    // detalles keeps one row per selected fee with all it owes, and serves where each fee counts
    // once, as with due dates and concepts. filas is what gets credited, and may hold a fee twice
    // when two forms share it.
    std::vector<FilaBoleta> detalles;
    for (size_t i = 0; i < l.filas.size() && i < l.seleccion.seleccionado.size(); ++i)
        if (l.seleccion.seleccionado[i])
            detalles.push_back({l.filas[i].folio, l.filas[i].aPagar, 1});
    std::vector<FilaBoleta> filas = detalles;
    // Both amounts can be dereferenced because ValidaMontosLibro refused texts without a value.
    // With a single form no split is made: the rows keep what the fees owe, and the receipt total,
    // possibly smaller, travels separately as l.aPagar.
    if (f2) {
        auto reparto = RepartePagos(detalles, *pesosDeTexto(l.textoMonto1), *pesosDeTexto(l.textoMonto2));
        if (!reparto) {
            r.rechazo = info(QStringLiteral("Los montos de las formas de pago superan lo que adeudan las cuotas "
                                            "seleccionadas, favor revisar"));
            return r;
        }
        filas = *reparto;
    }

    // Read-only check first: a refusal leaves nothing, coupon marks included.
    if (perfil.consultaContableAlLibro) {
        // Asked once, before the transaction, so no fee stays locked while the accounting system
        // answers and a retry does not ask again.
        const QString base = BaseContableCampus(ajustes, cn);
        if (!almacen.ExisteBoleta(base, folio)) {
            r.rechazo = MessageRequest{QStringLiteral("La boleta NO se encuentra ingresada en Softland, la boleta no ha "
                                                      "sido agregada al libro"),
                                       QStringLiteral("Advertencia"), Icon::Information};
            return r;
        }
    }

    const auto [primero, ultimo] = PrimerYUltimoMes(l.filas, l.seleccion);
    const bool filaUF = perfil.filasUF && l.agno >= ajustes.annoMinimoBitacoraUF && kMesesUF.contains(primero);
    const QString& usuario = common::loginState().UsuarioActual;
    // The months that changed under a receipt this desk had already sent to accounting.
    QStringList cambiadosEnviada;
    QString runEnviada;  // the student's RUN as the lock read it, for that audit row
    // Run again whole when it lost to another workstation's transaction; r is set only once decided.
    const bool rechazada = platform::retryTransaction(cn, [&] {
        // A retry starts from scratch: months left over from an attempt that was undone would
        // write a false audit row after the block.
        cambiadosEnviada.clear();
        platform::Transaction tx(cn);
        // The details and their month rows stay locked to the commit: the coupon marks and the
        // receipt are decided on what this lock read. A RUN corrected since the window loaded the
        // fees is the student's RUN now: the receipt and its audit rows go under it, as its fees do.
        DetallesReleidos releidos = releeBloqueados(l.filas, l.seleccion, l.runApo, l.runAlu, cn, true);
        // From here on this RUN replaces l.runAlu, which may be the old one. Writing l.runAlu in a
        // row below would put the receipt under a RUN its fees no longer name.
        const QString& runAlu = releidos.runAlu;
        // Pressed again from the picture taken before this desk booked it (an answer lost, the same
        // login at two windows): the receipt is the book's already, nothing to write or to annul.
        // Booked, it credited the fees that picture shows, so the lock reads them changed: looked
        // for only then.
        if (const std::optional<Pesos> agregada =
                releidos.cambiados.isEmpty() ? std::nullopt : boletaYaEnLibro(folio, l, runAlu, cn)) {
            tx.rollback();
            r.recargar = true;
            r.rechazo = info(QStringLiteral("La Boleta nº%1 por %2 ya está agregada al libro: no se agregó de nuevo.")
                                 .arg(folio)
                                 .arg(montoEnPesos(*agregada)),
                             QStringLiteral("Agregar al Libro"));
            return true;
        }
        // The value the plan was priced with is part of what priced it (a correction waits on this read).
        if (auto uf = CambioValorUF(perfil, l.agno, l.fechaUF, l.valorUF, ajustes, cn)) {
            tx.rollback();
            r.valorUFCambiado = true;
            r.rechazo = uf;
            return true;
        }
        if (!releidos.cambiados.isEmpty()) {
            // The claim is read before the rollback, in the same transaction as the fees. The
            // audit row cannot be written here because the rollback would remove it, so the months
            // and the RUN are carried out of the block for it.
            const bool enviadaAqui = reclamoDelFolio(perfil, ajustes, folio, usuario, l.runApo, cn) == ReclamoFolio::Propio;
            tx.rollback();
            r.recargar = true;
            r.rechazo = avisoCambiados(releidos.cambiados);
            if (enviadaAqui) {
                // The document is in the accounting company already: only there can it be annulled.
                r.rechazo->text += QStringLiteral("\n\nLa Boleta nº%1 por %2 ya fue enviada a contabilidad y no se "
                                                  "agregó al libro: debe anularse en contabilidad.")
                                       .arg(folio)
                                       .arg(montoEnPesos(l.aPagar));
                cambiadosEnviada = releidos.cambiados;
                runEnviada = runAlu;
            }
            return true;
        }
        // The due dates come from the locked rows, not from the window. at() finds every fee,
        // since a missing one was reported as changed and has already returned.
        std::vector<QDate> vencimientos;
        for (const auto& d : detalles)
            vencimientos.push_back(releidos.libro.detalles.at(d.folioDtll).vencimiento);
        marcaCupones(vencimientos, l.runApo, l.colegio, cn);
        // Receives the rows after the split and whether there are two forms, so that a month
        // counts as settled by what this receipt really credits.
        const std::vector<CuponRetirado> retirados = retiraCuponesPagados(filas, l.aPagar, f2 != nullptr, releidos.libro, cn);
        // The audit rows name the folio the cashier typed, known already: written before the
        // receipt claims the folio, they keep the claim to the receipt's own rows until the commit
        // (a refused claim takes them back with the rest).
        std::vector<data::FilaBitacoraFinanzas> auditoria{
            {runAlu, l.runApo, QStringLiteral("Crear Boleta"),
             detalleAuditoria(QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio "), l.textoFolio.trimmed(),
                              l.aPagar, primero, ultimo),
             folio, folio}};
        if (filaUF)
            auditoria.push_back({runAlu, l.runApo, QStringLiteral("Crear Boleta"),
                                 QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio %1, con fecha de UF %2, con "
                                                "valor de UF %3")
                                     .arg(l.textoFolio.trimmed(), common::FormatoFecha(l.fechaUF, QStringLiteral("D")),
                                          l.valorUF),
                                 folio, folio});
        data::BitacorasFinanzas(auditoria, cn);
        // On the lock taken above: crear_boleta's rows, checks and errors, without locking again.
        BoletaRegistrada boleta;
        // With one form, the two type arguments at the end are empty; with two, they name both
        // types and the rows tell which form pays which part. One error is turned into a refusal,
        // a total above what the fees owe; any other goes up to the caller.
        try {
            boleta = CreaBoletaBloqueada(folio, l.colegio, l.runApo, runAlu, l.fecha, l.fecha, l.aPagar,
                                         f1->procPago, f1->tipoPago, filas, f2 ? f1->tipoPago : QString(),
                                         f2 ? f2->tipoPago : QString(), releidos.libro, cn);
        } catch (const ErrorFinanzas& e) {
            // A total above what the selected fees owe: the cashier's to correct, nothing written.
            if (!e.es(errores::kAbonoSobreCuota))
                throw;
            tx.rollback();
            r.rechazo = info(e.descripcion(), QStringLiteral("Agregar al Libro"));
            return true;
        }
        // The fees whose concept begins with the academy prefix are marked as paid with the folio
        // of the booked receipt, so this has to come after the booking. A returned text is a
        // refusal, and the rollback then takes back the receipt, the coupon marks and the audit
        // rows.
        std::vector<Folio> academias;
        for (const FilaBoleta& d : detalles)
            if (releidos.libro.detalles.at(d.folioDtll).concepto.startsWith(PrefijoCargoCaja(ClaseCargoCaja::Academia)))
                academias.push_back(d.folioDtll);
        if (const std::optional<QString> academia = MarcaAcademiasPagadasEnCaja(academias, boleta.folioBlta, cn)) {
            tx.rollback();
            r.rechazo = info(*academia, QStringLiteral("Agregar al Libro"));
            return true;
        }
        // The folio's claim, read under its lock last of all: a receipt sent under this folio by
        // another desk, or for another guardian, is that receipt's to book. A claim of this folio made
        // meanwhile is seen here (its check of the book waits on the receipt row written above, or
        // holds that row back until it commits), and a folio nobody claimed locks the range of the
        // claims above it for the commit alone: the other desks' claims of their next folios, which
        // all fall in that range, do not wait for the whole booking.
        if (reclamoDelFolio(perfil, ajustes, folio, usuario, l.runApo, cn) == ReclamoFolio::Ajeno) {
            tx.rollback();
            r.rechazo = info(QStringLiteral("La Boleta nº%1 fue enviada a contabilidad por otra caja o para otro "
                                            "apoderado: no se agregó al libro. Revise el folio de la boleta.")
                                 .arg(folio));
            return true;
        }
        tx.commit();
        // The result and its notices are filled after the commit. Filled earlier, an attempt
        // undone and run again would leave its notices twice, or a receipt number that does not
        // exist.
        r.folioBlta = boleta.folioBlta;
        r.avisos.agrega(boleta.avisos);
        if (runAlu.trimmed() != l.runAlu.trimmed())
            r.avisos.agrega(QStringLiteral("La Boleta nº%1 quedó con el RUN %2 del alumno: otro puesto corrigió su RUN "
                                           "(%3) después de que se cargaron sus cuotas.")
                                .arg(folio)
                                .arg(runAlu.trimmed(), l.runAlu.trimmed()),
                            Icon::Information, QStringLiteral("Agregar al Libro"));
        for (const CuponRetirado& c : retirados)
            r.avisos.lineasLog << TextoCuponRetirado(c);
        return false;
    });
    // Needs its own transaction, after the refused one was rolled back. The list has entries only
    // if the fees changed and this desk had already sent the receipt, so ordinary refusals write
    // nothing here.
    if (!cambiadosEnviada.isEmpty()) {
        // The refused receipt left in accounting, told in the finance log for whoever annuls it there.
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            data::BitacoraFinanzas(runEnviada, l.runApo, QStringLiteral("Crear Boleta"),
                                   QStringLiteral("La boleta con folio %1, con monto %2, enviada a contabilidad, NO se "
                                                  "agregó al libro: la cuota de %3 cambió en otra estación. Debe anularse "
                                                  "en contabilidad.")
                                       .arg(folio)
                                       .arg(l.aPagar.texto(), cambiadosEnviada.join(QStringLiteral(", "))),
                                   folio, folio, cn);
            tx.commit();
        });
    }
    if (rechazada)
        return r;
    r.registrada = true;
    return r;
}

}  // namespace kalmeo::finance
