#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/archivo_log.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MessageRequest;

namespace {

void muestraPago(const Avisos& avisos)
{
    for (const auto& m : avisos.mensajes)
        platform::dialogs().message(m);
    if (common::logFilePath().isEmpty())
        return;  // no text log on this workstation yet
    for (const auto& l : avisos.lineasLog)
        common::Log_AddAnotacion(l, true);
}

bool confirmaPago(const QString& texto, const QString& titulo)
{
    return platform::dialogs().message(MessageRequest{texto, titulo, Icon::Question, Buttons::OkCancel, {}}) == Answer::Ok;
}

}  // namespace

Form_Pagar_Mensualidad_elec::Form_Pagar_Mensualidad_elec(QWidget* parent)
    : VentanaPago({"Form_Pagar_Mensualidad_elec", VarianteCaja::Electronica}, parent)
{
    setObjectName(QStringLiteral("Form_Pagar_Mensualidad_elec"));
}

void Form_Pagar_Mensualidad_elec::Command2_Click()
{
    if (totales().aPagar <= common::Pesos())
        return;
    bool propuesto = false;
    atrapa("Command2_Click", [&] {
        platform::Connection& cn = *common::ConexionBD;
        const AjustesCaja ajustes = ajustesCaja();
        auto almacen = AlmacenDeAjustes(ajustes, cn);
        const qint64 folio = ProponeFolio(Label7->text().toLongLong(), *almacen, ajustes, cn);
        Dtp_Fec_emision->setDate(QDate::currentDate());
        Text7->setText(QString::number(folio));
        propuesto = true;
    });
    if (!propuesto)
        return;  // the accounting server could not answer: still selecting
    modoEmision(true);
    CboFormaPago1->setCurrentIndex(-1);
    CboFormaPago2->setCurrentIndex(-1);
    Text7->setFocus();
}

EmisionBoleta Form_Pagar_Mensualidad_elec::emision()
{
    EmisionBoleta e;
    e.textoFolio = Text7->text();
    e.fecha = Dtp_Fec_emision->date();
    e.formaPago1 = CboFormaPago1->currentIndex();
    e.runApo = Text2->text().trimmed();
    e.nombreApo = Text1->text().left(31);
    e.runAlu = runAlumno();
    e.nombreAlu = nombreAlumno();
    e.colegio = colegio();
    e.agno = anno();
    e.totales = totales();
    e.meses = textoMeses();
    const auto [primero, ultimo] = PrimerYUltimoMes(detalles(), seleccion());
    e.primerMes = primero;
    e.ultimoMes = ultimo;
    e.filas = detalles();
    e.seleccion = seleccion();
    return e;
}

void Form_Pagar_Mensualidad_elec::Command3_Click()
{
    if (CboFormaPago1->currentIndex() < 0) {
        platform::dialogs().message(MessageRequest{QStringLiteral("Primero debe seleccionar una forma de pago"), {},
                                                   Icon::Information, Buttons::Ok, {}});
        CboFormaPago1->setFocus();
        return;
    }
    if (!confirmaPago(QStringLiteral("La FECHA de Emisión %1\n\n¿Es Correcta?")
                      .arg(common::FormatoFecha(Dtp_Fec_emision->date(), QStringLiteral("D"))),
                  QStringLiteral("Verificar Fecha")))
        return;
    bool ok = false;
    atrapa("Command3_Click", [&] { ok = vistaPrevia(); });
    if (!ok)
        return;

    ResultadoEmision r;
    EmisionBoleta e;
    bool hecho = false;
    atrapa("Command3_Click", [&] {
        e = emision();
        r = EmiteBoleta(e, ajustesCaja(), *common::ConexionBD);
        hecho = true;
    });
    if (!hecho)
        return;
    if (r.emitida)
        atrapa("Command3_Click", [this] { MuestraUltimoFolio(); });  // the folio just claimed is the series' last
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        if (r.recargar) {
            BoletaAgregada = true;  // nothing issued; the grids reload as after a recording
            Command5_Click();
            return;
        }
        if (r.folioReclamado) {
            atrapa("Command2_Click", [&] {
                platform::Connection& cn = *common::ConexionBD;
                const AjustesCaja ajustes = ajustesCaja();
                auto almacen = AlmacenDeAjustes(ajustes, cn);
                Text7->setText(QString::number(ProponeFolio(Label7->text().toLongLong(), *almacen, ajustes, cn)));
            });
        }
        if (QWidget* foco = findChild<QWidget*>(r.foco))
            foco->setFocus();
        return;
    }
    muestraPago(r.avisos);
    if (r.errorConector) {
        platform::dialogs().message(MessageRequest{
            QStringLiteral("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está configurada. "
                           "Comuníquese con soporte."),
            {}, Icon::Critical, Buttons::Ok, {}});
        Command5_Click();
        return;
    }
    // The book question.
    if (confirmaPago(QStringLiteral("¿Desea Agregar la Boleta de folio nº%1 al Libro?").arg(r.folio),
                 QStringLiteral("Agregar al Libro"))) {
        Command4_Click();
        return;
    }
    atrapa("Command3_Click", [&] { RegistraLibroRechazado(e, *common::ConexionBD); });
}

void Form_Pagar_Mensualidad_elec::Command4_Click()
{
    LibroBoleta l;
    l.textoFolio = Text7->text();
    l.fecha = Dtp_Fec_emision->date();
    l.formaPago1 = CboFormaPago1->currentIndex();
    l.formaPago2 = CboFormaPago2->currentIndex();
    l.textoMonto1 = TxtMonto1->text();
    l.textoMonto2 = TxtMonto2->text();
    l.runApo = Text2->text().trimmed();
    l.runAlu = runAlumno();
    l.colegio = colegio();
    l.agno = anno();
    l.aPagar = totales().aPagar;
    l.filas = detalles();
    l.seleccion = seleccion();

    if (auto falla = ValidaMontosLibro(l)) {
        platform::dialogs().message(falla->mensaje);
        if (QWidget* foco = findChild<QWidget*>(falla->foco))
            foco->setFocus();
        return;
    }
    std::optional<MessageRequest> advertencia;
    bool leido = false;
    atrapa("Command4_Click", [&] {
        advertencia = AdvertenciaTipoPago(l, *common::ConexionBD);
        leido = true;
    });
    if (!leido)
        return;
    if (!confirmaPago(QStringLiteral("El Folio de Boleta Nº%1\n\n ¿Es Correcto?").arg(Text7->text()),
                  QStringLiteral("Verificación de Folio")))
        return;
    if (advertencia && platform::dialogs().message(*advertencia) != Answer::Yes)
        return;
    std::optional<MessageRequest> mes;
    leido = false;
    atrapa("Command4_Click", [&] {
        mes = ValidaMesTrabajo(l.fecha, *common::ConexionBD);
        leido = true;
    });
    if (!leido)
        return;
    if (mes) {
        platform::dialogs().message(*mes);
        return;
    }
    if (!confirmaPago(QStringLiteral("La forma de pago de la boleta es %1.\n\n ¿Es Correcto?")
                      .arg(FormaPago(l.formaPago1)->descripcion),
                  QStringLiteral("Verificación de Forma de Pago")))
        return;
    ResultadoLibro r;
    bool hecho = false;
    atrapa("Command4_Click", [&] {
        platform::Connection& cn = *common::ConexionBD;
        const AjustesCaja ajustes = ajustesCaja();
        if (seleccion().vacia())
            throw ErrorFinanzas(numeroError(errores::kBoletaSinDetalle), QStringLiteral("La boleta no tiene detalle(s)"),
                                QStringLiteral("Mod_funcionesFnzas.crear_boleta"));
        auto almacen = AlmacenDeAjustes(ajustes, cn);
        r = AgregaAlLibro(l, *almacen, ajustes, cn);
        hecho = true;
    });
    if (!hecho)
        return;
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        if (r.recargar) {
            BoletaAgregada = true;  // reloads the grids as after a recording
            Command5_Click();
        }
        return;
    }
    muestraPago(r.avisos);
    BoletaAgregada = true;
    const int forma1 = l.formaPago1, forma2 = l.formaPago2;
    const QString nombre = nombreAlumno(), run = runAlumno(), agno = Combo1->currentText();
    Command5_Click();
    for (int forma : {forma1, forma2}) {
        if (forma != 1)
            continue;
        common::AperturaCheques a;
        a.nombreAlumno = nombre;
        a.runAlumno = run;
        a.agno = agno.trimmed().toInt();
        common::AbreIngresoCheques(a);
    }
}

}  // namespace kalmeo::finance
