#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/recibos_caja.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace kalmeo::finance {

namespace {

const PerfilVentanaPago kPerfilTol{
    .nombre = "Form_Pagar_Mensualidad_tol",
    .variante = VarianteCaja::Tol,
    .protCian = true,
    .columnaTaller = true,
    .descuentos = false,
    .totalesBecas = false,
    .textoCommand1 = "Salir",
    .totalesConSigno = true,
    .herramientasPlan = false,
};

template <typename T>
T* nombradoTol(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The receipt frame takes the months' place while it is open, and the plan it was priced from stays
// as it is: the UF date and the charges, which reprice or add to it, are disabled meanwhile. The
// frame is enabled before it is shown and hidden before the months come back, so the months step
// aside before the window lays out both, and the window never grows to hold the two.
class EmisionEnLugarDeMeses : public QObject {
public:
    EmisionEnLugarDeMeses(QWidget* emision, QWidget* meses, std::initializer_list<QWidget*> bloqueados)
        : QObject(emision), emision_(emision), meses_(meses), bloqueados_(bloqueados)
    {
        emision->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::EnabledChange && emision_->isEnabled())
            emitiendo(true);
        else if (evento->type() == QEvent::HideToParent)
            emitiendo(false);
        return QObject::eventFilter(objeto, evento);
    }

private:
    void emitiendo(bool si)
    {
        meses_->setVisible(!si);
        for (QWidget* w : bloqueados_)
            w->setEnabled(!si);
    }
    QWidget* emision_;
    QWidget* meses_;
    std::vector<QWidget*> bloqueados_;
};

}  // namespace

Form_Pagar_Mensualidad_tol::Form_Pagar_Mensualidad_tol(QWidget* parent) : VentanaPago(kPerfilTol, parent)
{
    Frame_UF = nombradoTol(new QGroupBox(QStringLiteral("Valor UF")), "Frame_UF");
    txt_uf = nombradoTol(new QLineEdit, "txt_uf");
    txt_uf->setReadOnly(true);
    txt_uf->setAlignment(Qt::AlignRight);
    txt_uf->setMaximumWidth(90);
    dtp_fecha_uf = nombradoTol(new platform::DateBox(QDate::currentDate()), "dtp_fecha_uf");
    dtp_fecha_uf->setCalendarPopup(true);
    dtp_fecha_uf->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A date typed digit by digit passes through other dates ("1" of "18"): it counts, and prices the
    // plan, once it is whole (Enter, leaving the box, the arrows or the calendar).
    dtp_fecha_uf->setKeyboardTracking(false);
    {
        auto* l = new QHBoxLayout(Frame_UF);
        l->addWidget(txt_uf);
        l->addWidget(dtp_fecha_uf);
    }
    // The year and, beside it, the UF date, which together choose what the plan costs, stand beside
    // the students: the guardian's name then has the top row's room.
    filaSuperior_->removeWidget(Frame_Anno);
    filaAlumnos_->addWidget(Frame_Anno, 0, Qt::AlignTop);
    filaAlumnos_->addWidget(Frame_UF, 0, Qt::AlignTop);

    construyeCargos();
    bloqueaPlanAlEmitir();

    connect(dtp_fecha_uf, &QDateEdit::dateChanged, this, [this] { dtp_fecha_uf_Change(); });
    muestraValorUF();
}

void Form_Pagar_Mensualidad_tol::muestraValorUF()
{
    txt_uf->clear();
    if (!common::ConexionBD)
        return;  // a window built without a campus yet
    atrapa("dtp_fecha_uf_Change",
           [this] { txt_uf->setText(ValorUFDelDia(dtp_fecha_uf->date(), *common::ConexionBD).value_or(QString())); });
}

QString Form_Pagar_Mensualidad_tol::textoMeses()
{
    platform::Connection& cn = *common::ConexionBD;
    return CalculaMesesTol(detalles(), seleccion(), MesCuotaCero(runAlumno(), anno(), cn), CodigoColegioCfg(cn), anno());
}

CamposBoleta Form_Pagar_Mensualidad_tol::camposBoleta()
{
    CamposBoleta c = VentanaPago::camposBoleta();
    if (!montos_.nombreTaller.isEmpty())
        c.text[3] = montos_.nombreTaller;
    return c;
}

void Form_Pagar_Mensualidad_tol::bloqueaPlanAlEmitir()
{
    // The receipt frame stands in the months' column already (VentanaPago).
    new EmisionEnLugarDeMeses(Frame_Emision, Frame_Mensualidad, {Frame_UF, cmd_taller, cmd_gastos_cobranza, Frame_taller,
                                              frame_gastos_cobranza});
}

void Form_Pagar_Mensualidad_tol::completaEmision(EmisionBoleta& e)
{
    e.fechaUF = dtp_fecha_uf->date();
    e.valorUF = txt_uf->text();
}

void Form_Pagar_Mensualidad_tol::completaLibro(LibroBoleta& l)
{
    l.fechaUF = dtp_fecha_uf->date();
    l.valorUF = txt_uf->text();
}

void Form_Pagar_Mensualidad_tol::ordenaDetalles(std::vector<FilaDetalleCaja>& filas)
{
    OrdenaDetallesTol(filas);
}

void Form_Pagar_Mensualidad_tol::muestraOcultos()
{
    montos_ = CalculaMontosTol(detalles(), seleccion());
    incor = TextoOculto(montos_.incor);
    matric = TextoOculto(montos_.matric);
    c_co = TextoOculto(montos_.cCo);
    t_cu = TextoOculto(montos_.tCu);
    taller = TextoOculto(montos_.taller);
    nombre_taller = montos_.nombreTaller;
    txt_gastos_cobranza = TextoOculto(montos_.gastosCobranza);
}

// In the guardian's and the year's reloads: the plan of a UF year priced at the UF date's value. A
// date change has just priced it, so its reload does not price it, nor tell the cashier, again.
void Form_Pagar_Mensualidad_tol::ActualizaCuotasUF()
{
    if (!fechaUFRecienAplicada_)
        repreciaUF();
}

void Form_Pagar_Mensualidad_tol::repreciaUF()
{
    if (!common::ConexionBD || anno() < ajustesCaja().annoMinimoUF)
        return;
    const ResultadoCuotasUF r = finance::ActualizaCuotasUF(Text2->text().trimmed(), dtp_fecha_uf->date(), anno(),
                                                           *common::ConexionBD, PerfilCuotasUF::Ventana(ajustesCaja()));
    // The value shown is the one the plan was priced with, which the receipt is checked against.
    if (!r.fueraDeAnnos)
        txt_uf->setText(r.valorUF);
    // Committed by now: the box waits for no lock.
    if (r.sinValorUF)
        platform::msgBox(QStringLiteral("No se ha ingresado valor de la UF del dia seleccionado"));
    for (const platform::MessageRequest& m : r.mensajes())
        platform::dialogs().message(m);
}

// The UF value of the date changed under the plan shown: the year's reload prices it at the new one.
void Form_Pagar_Mensualidad_tol::valorUFCambiado()
{
    muestraValorUF();
    Combo1_Click();
}

void Form_Pagar_Mensualidad_tol::dtp_fecha_uf_Change()
{
    muestraValorUF();
    if (anno() < ajustesCaja().annoMinimoUF)
        return;
    atrapa("dtp_fecha_uf_Change", [this] { repreciaUF(); });
    fechaUFRecienAplicada_ = true;
    Combo1_Click();
    fechaUFRecienAplicada_ = false;
}

}  // namespace kalmeo::finance
