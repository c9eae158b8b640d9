// The academy fees ("Agregar Taller") and collection charges ("Multas") of QRA001's payment window:
// their two frames, which share the documents' place, and what their buttons store.

#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "finance/cashdesk/cargos_caja.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::finance {

namespace {

// Returns the pointer it was given, so a widget is created, named and assigned in one expression
// with its own type kept. The object name is what findChild and style sheets look for.
template <typename T>
T* nombradoCargo(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Every letter typed in the academy's name goes in upper case at once.
class MayusculasAlTeclear : public QObject {
public:
    using QObject::QObject;

protected:
    // Replaces the key press with its capital: "ñ" typed becomes "Ñ". Only key presses are
    // converted; text pasted into the box is not changed by this filter.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        if (!caja || evento->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        const QString mayusculas = texto.toUpper();
        // Keys without text, such as the arrows, characters that are already capitals or have
        // none, and control characters go on to the box unchanged.
        if (texto.isEmpty() || mayusculas == texto || !texto.at(0).isPrint())
            return false;
        common::TecleaEnCaja(caja, mayusculas);
        // Swallows the original key; otherwise the letter would go in a second time in lower case.
        return true;
    }
};

// The charge frames take the month information's place: it steps aside while either is shown.
class LugarDeCargos : public QObject {
public:
    // The information panel is its parent, so the filter lives as long as the panel and nobody has
    // to keep the pointer.
    LugarDeCargos(QWidget* info, QWidget* taller, QWidget* cobranza)
        : QObject(info), info_(info), taller_(taller), cobranza_(cobranza)
    {
        taller->installEventFilter(this);
        cobranza->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // These two events follow an explicit show or hide even while the window itself is not on
        // screen. isHidden reads that same explicit state; isVisible would also be false when only
        // the window is hidden. The panel comes back only when both frames are closed.
        if (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent)
            info_->setVisible(taller_->isHidden() && cobranza_->isHidden());
        // The filter only watches, so the frame still receives its event.
        return false;
    }

private:
    QWidget* info_;
    QWidget* taller_;
    QWidget* cobranza_;
};

void avisa(const platform::MessageRequest& m)
{
    platform::dialogs().message(m);
}

}  // namespace

// Expects Frame_Info, Frame_Botones and filaInferior_ to exist already: it adds the two frames to
// that row and rearranges the buttons in it. The frames start hidden, and the two buttons made at
// the end open them.
void Form_Pagar_Mensualidad_tol::construyeCargos()
{
    Frame_taller = nombradoCargo(new QGroupBox(QStringLiteral("Academia Deportiva")), "Frame_taller");
    txt_taller = nombradoCargo(new QLineEdit, "txt_taller");
    txt_monto = nombradoCargo(new QLineEdit, "txt_monto");
    cb_tipo_taller = nombradoCargo(new QComboBox, "cb_tipo_taller");
    // Editable, so a value outside the list can be typed; the handlers therefore read the current
    // text and not the index.
    cb_tipo_taller->setEditable(true);
    cb_tipo_taller->addItems({QStringLiteral("ACADEMIA"), QStringLiteral("SELECCION")});
    cb_tipo_cliente = nombradoCargo(new QComboBox, "cb_tipo_cliente");
    cb_tipo_cliente->setEditable(true);
    cb_tipo_cliente->addItems({QStringLiteral("ALUMNO"), QStringLiteral("APODERADO")});
    cmd_agregar = nombradoCargo(new QPushButton(QStringLiteral("Agregar")), "cmd_agregar");
    txt_salir = nombradoCargo(new QPushButton(QStringLiteral("Cerrar")), "txt_salir");
    {
        auto* l = new QGridLayout(Frame_taller);
        l->addWidget(new QLabel(QStringLiteral("Taller")), 0, 0);
        l->addWidget(txt_taller, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Monto")), 1, 0);
        l->addWidget(txt_monto, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Tipo Taller")), 2, 0);
        l->addWidget(cb_tipo_taller, 2, 1);
        l->addWidget(new QLabel(QStringLiteral("Tipo Cliente")), 3, 0);
        l->addWidget(cb_tipo_cliente, 3, 1);
        l->addWidget(cmd_agregar, 4, 0);
        l->addWidget(txt_salir, 4, 1);
    }
    frame_gastos_cobranza = nombradoCargo(new QGroupBox(QStringLiteral("Gastos de cobranza")), "frame_gastos_cobranza");
    txt_monto_cobranza = nombradoCargo(new QLineEdit, "txt_monto_cobranza");
    cmd_agregar_cobranza = nombradoCargo(new QPushButton(QStringLiteral("Agregar")), "cmd_agregar_cobranza");
    cmd_salir_cobranza = nombradoCargo(new QPushButton(QStringLiteral("Cerrar")), "cmd_salir_cobranza");
    {
        auto* l = new QGridLayout(frame_gastos_cobranza);
        l->addWidget(new QLabel(QStringLiteral("Monto de cobranza")), 0, 0);
        l->addWidget(txt_monto_cobranza, 0, 1);
        l->addWidget(cmd_agregar_cobranza, 1, 0);
        l->addWidget(cmd_salir_cobranza, 1, 1);
    }
    // The box is the filter's parent and deletes it.
    txt_taller->installEventFilter(new MayusculasAlTeclear(txt_taller));
    // Each box holds what its column does; a paste too long is refused, naming the field.
    if (common::ConexionBD)
        atrapa("Form_Load", [this] {
            common::LimitaCajas(QStringLiteral("fnza_detalle_mensualidad"),
                                {{txt_taller, "taller"}, {cb_tipo_taller, "tipo_taller"}, {cb_tipo_cliente, "tipo_cliente"}},
                                *common::ConexionBD);
        });
    // Hidden before the filter below is installed, so these first hides do not touch the
    // information panel.
    Frame_taller->hide();
    frame_gastos_cobranza->hide();
    // Both take the documents' place when shown.
    new LugarDeCargos(Frame_Info, Frame_taller, frame_gastos_cobranza);
    const int info = filaInferior_->indexOf(Frame_Info);
    // Both go in at the same position, so the second pushes the first along: the order ends as
    // information, academy, collection.
    filaInferior_->insertWidget(info + 1, frame_gastos_cobranza, 4);
    filaInferior_->insertWidget(info + 1, Frame_taller, 4);

    // "Multas" and "Agregar Taller" under the window's buttons.
    cmd_gastos_cobranza = nombradoCargo(new QPushButton(QStringLiteral("Multas")), "cmd_gastos_cobranza");
    cmd_taller = nombradoCargo(new QPushButton(QStringLiteral("Agregar Taller")), "cmd_taller");
    // The buttons' frame leaves the row first because it is about to join another layout; it
    // returns inside a column, with the two charge buttons beneath it.
    filaInferior_->removeWidget(Frame_Botones);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Frame_Botones, 1);
    auto* cargos = new QHBoxLayout;
    cargos->addWidget(cmd_gastos_cobranza);
    cargos->addWidget(cmd_taller);
    botones->addLayout(cargos);
    filaInferior_->addLayout(botones);

    // Closing only hides the frame. What was typed stays in the boxes until the frame is opened
    // again, which resets them.
    connect(txt_salir, &QPushButton::clicked, Frame_taller, &QWidget::hide);
    connect(cmd_salir_cobranza, &QPushButton::clicked, frame_gastos_cobranza, &QWidget::hide);
    connect(cmd_taller, &QPushButton::clicked, this, [this] { cmd_taller_Click(); });
    connect(cmd_gastos_cobranza, &QPushButton::clicked, this, [this] { cmd_gastos_cobranza_Click(); });
    connect(cmd_agregar, &QPushButton::clicked, this, [this] { cmd_agregar_Click(); });
    connect(cmd_agregar_cobranza, &QPushButton::clicked, this, [this] { cmd_agregar_cobranza_Click(); });
}

void Form_Pagar_Mensualidad_tol::cmd_taller_Click()
{
    // A charge is stored for a student, so without one the frame does not open at all.
    if (runAlumno().isEmpty()) {
        avisa({QStringLiteral("Debe seleccionar un alumno antes de ingresar el taller"), {}, platform::Icon::Information});
        return;
    }
    // Opening this frame does not close the collection one; both can be on view together.
    Frame_taller->show();
    for (QComboBox* c : {cb_tipo_cliente, cb_tipo_taller}) {
        // Index -1 drops the choice from the list and the empty edit text removes anything typed
        // by hand, so no value of the previous academy is carried over.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    txt_monto->clear();
    txt_taller->clear();
}

void Form_Pagar_Mensualidad_tol::cmd_gastos_cobranza_Click()
{
    if (runAlumno().isEmpty()) {
        avisa({QStringLiteral("Debe seleccionar un alumno antes de ingresar gastos de cobranza"), {},
               platform::Icon::Information});
        return;
    }
    frame_gastos_cobranza->show();
    // Starts from "0" each time, replacing an amount left from an earlier charge.
    txt_monto_cobranza->setText(QStringLiteral("0"));
}

void Form_Pagar_Mensualidad_tol::cmd_agregar_Click()
{
    // The boxes are passed on as typed, with no check here: AgregaCargoCaja answers whether the
    // charge was added, and with what message.
    PedidoCargoCaja p;
    p.clase = ClaseCargoCaja::Academia;
    p.monto = txt_monto->text();
    p.taller = txt_taller->text();
    p.tipoTaller = cb_tipo_taller->currentText();
    p.tipoCliente = cb_tipo_cliente->currentText();
    agregaCargo(p, Frame_taller);
}

void Form_Pagar_Mensualidad_tol::cmd_agregar_cobranza_Click()
{
    // A collection charge has only an amount; the academy fields keep their defaults.
    PedidoCargoCaja p;
    p.clase = ClaseCargoCaja::Cobranza;
    p.monto = txt_monto_cobranza->text();
    agregaCargo(p, frame_gastos_cobranza);
}

// Common end of both "Agregar" buttons. It takes the request by value to complete it with the
// guardian, student and year on screen, and marco is the frame to close once the charge is stored.
void Form_Pagar_Mensualidad_tol::agregaCargo(PedidoCargoCaja pedido, QWidget* marco)
{
    pedido.runApo = Text2->text().trimmed();
    pedido.runAlu = runAlumno();
    pedido.agno = anno();
    // Filled only if AgregaCargoCaja returns; if the call inside atrapa fails it stays empty and
    // the method stops, with the frame still open.
    std::optional<ResultadoCargoCaja> r;
    // The name handed to atrapa is that of the button's handler, chosen by the class of the
    // charge.
    atrapa(pedido.clase == ClaseCargoCaja::Academia ? "cmd_agregar_Click" : "cmd_agregar_cobranza_Click",
           [&] { r = AgregaCargoCaja(pedido, *common::ConexionBD); });
    if (!r)
        return;
    avisa(r->mensaje);
    // The message is shown in both cases, but a refused charge leaves the frame open with its
    // values, ready to be corrected.
    if (!r->agregado)
        return;
    // This hide also reaches LugarDeCargos, which brings the information panel back if the other
    // frame is closed.
    marco->hide();
    // The plan again as a year change loads it; the details wait for a student to be chosen.
    Combo1_Click();
    // Both detail grids are reset and the title loses its month, so nothing on screen still
    // describes the plan as it was before the charge.
    IniciaGrillaDtll();
    IniciaGrillaBlta();
    Frame_Info->setTitle(QStringLiteral("Información Adicional Mes de "));
}

}  // namespace kalmeo::finance
