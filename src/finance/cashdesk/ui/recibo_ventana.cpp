// The payment windows' receipt: "Emitir Boleta", "Imprimir Boleta" and "Agregar al Libro", one
// sequence for every window, what differs taken from the window's receipt profile.
#include "finance/cashdesk/ui/ventana_pago.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cajas.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Shows the boxes of a finished step one by one, then writes its log lines. Without a log path the
// boxes still appear and the lines are dropped.
void muestraPago(const Avisos& avisos)
{
    for (const auto& m : avisos.mensajes)
        platform::dialogs().message(m);
    if (common::logFilePath().isEmpty())
        return;  // no text log on this workstation yet
    for (const auto& l : avisos.lineasLog)
        common::Log_AddAnotacion(l, true);
}

// Anything but Ok counts as a no, so closing the box never confirms.
bool confirma(const QString& texto, const QString& titulo)
{
    return platform::dialogs().message(MessageRequest{texto, titulo, Icon::Question, Buttons::OkCancel, {}}) ==
           Answer::Ok;
}

const QString kSinImpresora = QStringLiteral(
    "Usted no puede imprimir boletas ya que su impresora matriz de puntos no está configurada. Comuníquese con soporte.");

}  // namespace

// Chooses the receipt profile by the window's variant. The electronic case breaks out to the final
// return, which also serves any value not listed.
const PerfilRecibo& VentanaPago::perfilRecibo() const
{
    switch (perfil_.variante) {
    case VarianteCaja::Tol: return PerfilReciboTol();
    case VarianteCaja::Base: return PerfilReciboBase();
    case VarianteCaja::Quenal: return PerfilReciboQuenal();
    case VarianteCaja::Electronica: break;
    }
    return PerfilReciboElectronica();
}

// Gives the zero-based position of the first payment form, or -1 when none is chosen. Profiles
// with two forms read it from the combo, the rest from the radio buttons, where the third one
// checked gives 2. The same number is compared with the profile's indiceCheque, so the order on
// screen matters.
int VentanaPago::formaPagoElegida() const
{
    if (perfilRecibo().dosFormas)
        return CboFormaPago1->currentIndex();
    for (size_t i = 0; i < opcionesPago_.size(); ++i)
        if (opcionesPago_[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

// Where focus goes when a payment form is missing. A window with no radio buttons falls back to
// the combo, so front() is not called on an empty list.
QWidget* VentanaPago::primeraFormaPago() const
{
    if (perfilRecibo().dosFormas || opcionesPago_.empty())
        return CboFormaPago1;
    return opcionesPago_.front();
}

void VentanaPago::limpiaFormasPago()
{
    CboFormaPago1->setCurrentIndex(-1);
    CboFormaPago2->setCurrentIndex(-1);
    if (opcionesPago_.empty())
        return;
    // Exclusive options cannot all be cleared one by one.
    for (QRadioButton* o : opcionesPago_)
        o->setAutoExclusive(false);
    // Exclusivity is already off for the whole group when the first option is unchecked here, and
    // it is restored so that the next click again leaves one option checked.
    for (QRadioButton* o : opcionesPago_) {
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Moves the window from selecting instalments to issuing, with a proposed folio and today's date.
// The mode changes only once the proposal has succeeded.
void VentanaPago::Command2_Click()
{
    if (totales_.aPagar <= common::Pesos())
        return;
    const PerfilRecibo& recibo = perfilRecibo();
    // A failure inside atrapa does not reach the code after it, so a flag set by the last
    // statement tells whether the whole body ran. The other handlers use the same pattern.
    bool propuesto = false;
    atrapa("Command2_Click", [&] {
        platform::Connection& cn = *common::ConexionBD;
        const AjustesCaja ajustes = ajustesCaja();
        // Text that is not a number reads as 0. A label of 1520 therefore proposes 1521, and an
        // empty one proposes 1.
        const qint64 ultimo = Label7->text().trimmed().toLongLong();
        qint64 folio = ultimo + 1;
        // The book's own numbering is simply the last folio plus one; other sources may number
        // differently, so ProponeFolio replaces that value.
        if (recibo.fuenteFolio != FuenteFolio::Libro) {
            auto almacen = AlmacenDeAjustes(ajustes, cn);
            folio = ProponeFolio(ultimo, recibo, *almacen, ajustes, cn, Text2->text().trimmed());
        }
        Dtp_Fec_emision->setDate(QDate::currentDate());
        Text7->setText(QString::number(folio));
        propuesto = true;
    });
    if (!propuesto)
        return;  // the accounting server could not answer: still selecting
    modoEmision(true);
    // No form is preselected, which makes the cashier choose one: Command3_Click refuses to go on
    // while the index is -1.
    limpiaFormasPago();
    if (recibo.dosFormas)
        Text7->setFocus();
    else
        primeraFormaPago()->setFocus();
}

// Gathers the frame and the current selection into one record for EmiteBoleta. The preview's
// fields are not part of it; Command3_Click adds them once accepted.
EmisionBoleta VentanaPago::emision()
{
    EmisionBoleta e;
    e.textoFolio = Text7->text();
    e.fecha = Dtp_Fec_emision->date();
    e.formaPago1 = formaPagoElegida();
    e.runApo = Text2->text().trimmed();
    e.nombreApo = Text1->text();  // each record cuts it to its place once cleaned
    e.runAlu = runAlumno();
    e.nombreAlu = nombreAlumno();
    e.colegio = colegio();
    e.agno = anno();
    e.totales = totales_;
    e.meses = textoMeses();
    const auto [primero, ultimo] = PrimerYUltimoMes(detalles_, seleccion_);
    e.primerMes = primero;
    e.ultimoMes = ultimo;
    e.filas = detalles_;
    e.seleccion = seleccion_;
    // Runs last so that a window's own additions find the common fields already filled.
    completaEmision(e);
    return e;
}

// Both hooks add nothing by default. Each is called after the shared fields of its record are set.
void VentanaPago::completaEmision(EmisionBoleta&) {}
void VentanaPago::completaLibro(LibroBoleta&) {}

// Issues the receipt in a fixed order: payment form, folio, date, preview, issue, and then the
// offer to add it to the book. Any question or check that fails returns before EmiteBoleta is
// called, so nothing has been issued by then.
void VentanaPago::Command3_Click()
{
    const PerfilRecibo& recibo = perfilRecibo();
    if (formaPagoElegida() < 0) {
        platform::dialogs().message(MessageRequest{QStringLiteral("Primero debe seleccionar una forma de pago"), {},
                                                   Icon::Information, Buttons::Ok, {}});
        primeraFormaPago()->setFocus();
        return;
    }
    // A folio that cannot be one is told before the questions and the preview.
    if (auto m = ValidaFolioTecleado(Text7->text())) {
        platform::dialogs().message(*m);
        Text7->setFocus();
        return;
    }
    // A folio no desk holds would stop the month's sales book: said before anything is printed.
    std::optional<MessageRequest> fueraDeCajas;
    // Without this flag a failed lookup would look the same as a folio that needs no question,
    // since both leave the message empty.
    bool revisado = false;
    atrapa("Command3_Click", [&] {
        fueraDeCajas = PreguntaFolioFueraDeCajas(Text7->text().trimmed().toLongLong(), *common::ConexionBD);
        revisado = true;
    });
    if (!revisado)
        return;
    // Only Yes goes on with such a folio; any other answer returns the cashier to the folio box.
    if (fueraDeCajas && platform::dialogs().message(*fueraDeCajas) != Answer::Yes) {
        Text7->setFocus();
        return;
    }
    if (recibo.preguntaFecha &&
        !confirma(QStringLiteral("La FECHA de Emisión %1\n\n¿Es Correcta?")
                      .arg(common::FormatoFecha(Dtp_Fec_emision->date(), QStringLiteral("D"))),
                  QStringLiteral("Verificar Fecha")))
        return;
    // The preview as the cashier accepts it is what a printed receipt prints.
    CamposBoleta campos;
    // Stays false both when the preview is turned down and when preparing it fails.
    bool ok = false;
    atrapa("Command3_Click", [&] {
        campos = camposBoleta();
        ok = vistaPrevia(campos);
    });
    if (!ok)
        return;

    // Both records live outside the lambda because the result decides the steps below, and the
    // issued data is needed again if the book is declined.
    ResultadoEmision r;
    EmisionBoleta e;
    bool hecho = false;
    bool desborde = false;
    atrapa("Command3_Click", [&] {
        e = emision();
        e.campos = campos;
        try {
            r = EmiteBoleta(e, recibo, ajustesCaja(), *common::ConexionBD);
            hecho = true;
        } catch (const ErrorFinanzas& falla) {
            // Only overflow gets its own message here. Other errors go on to atrapa like those of
            // any other step.
            if (falla.numero() != kErrorDesbordamiento)
                throw;
            desborde = true;  // an amount or number beyond what its place holds
        }
    });
    if (desborde) {
        platform::dialogs().message(MessageRequest{QStringLiteral("Seleccione solo una cuota para realizar el abono de 50%"),
                                                   {}, Icon::Critical, Buttons::Ok, {}});
        Command5_Click();
        return;
    }
    if (!hecho)
        return;
    if (r.emitida && recibo.fuenteFolio != FuenteFolio::Libro)
        atrapa("Command3_Click", [this] { MuestraUltimoFolio(); });  // the folio just claimed is the series' last
    // Refusals are told apart in order: a changed UF value, then a reload, then one that leaves
    // the frame open for another try. The first two return early, so the folio and focus steps
    // below serve only the last.
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        if (r.valorUFCambiado) {
            Command5_Click();  // nothing issued; the plan is priced again at the day's value
            valorUFCambiado();
            return;
        }
        if (r.recargar) {
            BoletaAgregada = true;  // nothing issued; the grids reload as after a recording
            Command5_Click();
            return;
        }
        // The folio in the box was already claimed, so a new one is proposed before the cashier
        // tries again. Book numbering is left out, as its folio does not come from ProponeFolio.
        if (r.folioReclamado && recibo.fuenteFolio != FuenteFolio::Libro) {
            atrapa("Command2_Click", [&] {
                platform::Connection& cn = *common::ConexionBD;
                const AjustesCaja ajustes = ajustesCaja();
                auto almacen = AlmacenDeAjustes(ajustes, cn);
                Text7->setText(
                    QString::number(ProponeFolio(Label7->text().toLongLong(), recibo, *almacen, ajustes, cn)));
            });
        }
        // The refusal names the widget by its object name. If no child has that name, the focus
        // stays where it is.
        if (QWidget* foco = findChild<QWidget*>(r.foco))
            foco->setFocus();
        return;
    }
    muestraPago(r.avisos);
    if (r.errorArchivo)
        return;  // the import file was not written: the frame stays for a new press
    if (r.errorConector || r.errorPuerto) {
        platform::dialogs().message(MessageRequest{kSinImpresora, {}, Icon::Critical, Buttons::Ok, {}});
        Command5_Click();
        return;
    }
    // The book question, told first where the receipt went: the printer the port leads to, or the
    // import file of the electronic formats.
    QString donde;
    // The printer takes precedence over the file. With neither, the text stays empty and the
    // question stands alone.
    if (!r.destinoImpresion.isEmpty())
        donde = QStringLiteral("La boleta se envió a la impresora LPT1 (%1).\n\n").arg(r.destinoImpresion);
    else if (!r.rutaArchivo.isEmpty())
        donde = QStringLiteral("La boleta se dejó en el archivo de importación %1.\n\n").arg(r.rutaArchivo);
    // The folio is put into the question before the two texts are joined, so a percent sign in a
    // file path cannot be taken for a place marker.
    if (confirma(donde + QStringLiteral("¿Desea Agregar la Boleta de folio nº%1 al Libro?").arg(Text7->text().trimmed()),
                 QStringLiteral("Agregar al Libro"))) {
        // The frame must still hold the issued receipt at this point, because Command4_Click reads
        // folio, date and payment form from the widgets again.
        Command4_Click();
        return;
    }
    // The receipt exists although the cashier kept it out of the book, so the refusal is
    // registered from the data it was issued with.
    atrapa("Command3_Click", [&] { RegistraLibroRechazado(e, recibo, *common::ConexionBD); });
}

// Records a receipt in the sales book, either from its own button or straight after issuing. All
// checks and questions come before AgregaAlLibro, so a no at any of them leaves the book
// untouched.
void VentanaPago::Command4_Click()
{
    const PerfilRecibo& recibo = perfilRecibo();
    LibroBoleta l;
    l.textoFolio = Text7->text();
    l.fecha = Dtp_Fec_emision->date();
    l.formaPago1 = formaPagoElegida();
    // Windows with a single payment form send -1 and empty amounts, so values left in the second
    // set of controls are not recorded.
    l.formaPago2 = recibo.dosFormas ? CboFormaPago2->currentIndex() : -1;
    l.textoMonto1 = recibo.dosFormas ? TxtMonto1->text() : QString();
    l.textoMonto2 = recibo.dosFormas ? TxtMonto2->text() : QString();
    l.runApo = Text2->text().trimmed();
    l.runAlu = runAlumno();
    l.colegio = colegio();
    l.agno = anno();
    l.aPagar = totales_.aPagar;
    l.filas = detalles_;
    l.seleccion = seleccion_;
    // Comes before the validation so that what a window adds is checked too.
    completaLibro(l);

    if (auto falla = ValidaMontosLibro(l, recibo)) {
        platform::dialogs().message(falla->mensaje);
        if (QWidget* foco = findChild<QWidget*>(falla->foco))
            foco->setFocus();
        return;
    }
    // Read before the first question but shown after the folio one. If the lookup fails, the
    // cashier is asked nothing.
    std::optional<MessageRequest> advertencia;
    bool leido = false;
    atrapa("Command4_Click", [&] {
        advertencia = AdvertenciaTipoPago(l, recibo, *common::ConexionBD);
        leido = true;
    });
    if (!leido)
        return;
    if (recibo.preguntaFolio &&
        !confirma(QStringLiteral("El Folio de Boleta Nº%1\n\n ¿Es Correcto?").arg(Text7->text()),
                  QStringLiteral("Verificación de Folio")))
        return;
    if (advertencia && platform::dialogs().message(*advertencia) != Answer::Yes)
        return;
    if (recibo.exigeMesTrabajo) {
        std::optional<MessageRequest> mes;
        // Still true from the lookup above, so it must be reset or a failure here would pass for a
        // month that was accepted.
        leido = false;
        atrapa("Command4_Click", [&] {
            mes = ValidaMesTrabajo(l.fecha, *common::ConexionBD);
            leido = true;
        });
        if (!leido)
            return;
        // A message means the month was refused; an empty result lets the recording go on.
        if (mes) {
            platform::dialogs().message(*mes);
            return;
        }
    }
    if (!confirma(QStringLiteral("La forma de pago de la boleta es %1.\n\n ¿Es Correcto?")
                      .arg(FormaPago(recibo, l.formaPago1)->descripcion),
                  QStringLiteral("Verificación de Forma de Pago")))
        return;
    ResultadoLibro r;
    bool hecho = false;
    atrapa("Command4_Click", [&] {
        platform::Connection& cn = *common::ConexionBD;
        const AjustesCaja ajustes = ajustesCaja();
        auto almacen = AlmacenDeAjustes(ajustes, cn);
        r = AgregaAlLibro(l, recibo, *almacen, ajustes, cn);
        hecho = true;
    });
    if (!hecho)
        return;
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        // A refusal with neither flag only shows its message and leaves the frame as it is, ready
        // for a correction.
        if (r.valorUFCambiado) {
            Command5_Click();
            valorUFCambiado();
        } else if (r.recargar) {
            BoletaAgregada = true;  // reloads the grids as after a recording
            Command5_Click();
        }
        return;
    }
    muestraPago(r.avisos);
    // Set before Command5_Click, as on the reload path above, so that the call already finds it
    // true.
    BoletaAgregada = true;
    // Pupil and year are read before Command5_Click, so whatever that call changes in the window
    // cannot alter what the cheque window receives.
    const int forma1 = l.formaPago1, forma2 = l.formaPago2;
    const QString nombre = nombreAlumno(), run = runAlumno(), agno = Combo1->currentText();
    Command5_Click();
    // The cheque window for a cheque first payment form (the electronic desk: either form).
    const bool cheque = forma1 == recibo.indiceCheque || (recibo.chequeEnSegundaForma && forma2 == recibo.indiceCheque);
    // If the cheque is form 1, a receipt with forms 0 and 1 goes on only where the profile also
    // accepts a cheque as second form; with form 1 first it always does.
    if (!cheque)
        return;
    common::AperturaCheques a;
    a.nombreAlumno = nombre;
    a.runAlumno = run;
    a.agno = agno.trimmed().toInt();
    common::AbreIngresoCheques(a);
}

}  // namespace kalmeo::finance
