/*
 * Builds the printer window and turns its three buttons into calls on logica_, which does the work
 * and hands back message requests to show. The constructor creates the controls and then fills the
 * list. Each click goes through ejecuta, which runs the action, reports a database error and then
 * copies logica_'s result text into txt_resultado. Configuring and removing act on the printer
 * selected in the list, while the rename is a chain of dialogs, each of which can end it.
 */
#include "admin/ui/form_establecer_impresora.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::admin {

namespace {

std::shared_ptr<platform::Connection> conexionPrincipal()
{
    // Called for its warning alone; what is returned is the shared pointer, which the constructor
    // hands on to logica_.
    common::mainConnection();  // says so when there is none
    return common::ConexionBD;
}

template <typename T>
T* nombrado(T* control, const char* nombre)
{
    // Returns the pointer in its own type, so a control can be created, named and stored in one
    // statement.
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

void muestra(const QList<platform::MessageRequest>& mensajes)
{
    // Shown in list order with the answers dropped, so this suits notices and not questions.
    for (const platform::MessageRequest& m : mensajes)
        platform::dialogs().message(m);
}

}  // namespace

Form_establecer_impresora::Form_establecer_impresora(QWidget* parent)
    : Form_establecer_impresora(conexionPrincipal(), common::loginState().UsuarioActual,
                                common::loginState().IPLocal, parent)
{
}

Form_establecer_impresora::Form_establecer_impresora(std::shared_ptr<platform::Connection> cn, const QString& usuario,
                                                     const QString& ipLocal, QWidget* parent)
    : QWidget(parent), logica_(std::move(cn), usuario, ipLocal)
{
    construye();
    // Has to follow construye: it writes to List1 and Command1, which are null until then.
    cargaImpresoras();
}

void Form_establecer_impresora::construye()
{
    setObjectName(QStringLiteral("Form_establecer_impresora"));
    setWindowTitle(QStringLiteral("Establecer impresora"));
    Label1 = nombrado(new QLabel(QStringLiteral("Listado de impresoras"), this), "Label1");
    List1 = nombrado(new QListWidget(this), "List1");
    Frame1 = nombrado(new QGroupBox(QStringLiteral("Configuración impresora de Boletas y Letras"), this), "Frame1");
    Command1 = nombrado(new QPushButton(QStringLiteral("Configurar impresora de boletas y letras."), Frame1), "Command1");
    Command2 = nombrado(new QPushButton(QStringLiteral("Cambiar nombre de impresora matriz de punto predeterminada"), Frame1),
                        "Command2");
    Command3 = nombrado(new QPushButton(QStringLiteral("Quitar impresora de boletas y letras"), Frame1), "Command3");
    txt_resultado = nombrado(new QPlainTextEdit(this), "txt_resultado");
    txt_resultado->setReadOnly(true);

    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Command1);
    marco->addWidget(Command2);
    marco->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1);
    layout->addWidget(Frame1);
    layout->addWidget(txt_resultado);

    connect(Command1, &QPushButton::clicked, this, [this] {
        ejecuta(QStringLiteral("Form_establecer_impresora.Command1_Click"), [this] { muestra(logica_.configurar(elegida())); });
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        ejecuta(QStringLiteral("Form_establecer_impresora.Command2_Click"), [this] { cambiaNombre(); });
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        ejecuta(QStringLiteral("Form_establecer_impresora.Command3_Click"), [this] { muestra(logica_.quitar(elegida())); });
    });
}

void Form_establecer_impresora::cargaImpresoras(const QStringList& impresoras)
{
    List1->clear();
    List1->addItems(impresoras);
    Command1->setText(QStringLiteral(" Seleccionar la impresora de Boletas y Letras"));
}

QString Form_establecer_impresora::elegida() const
{
    // In Qt the current item need not be selected, so both are checked; without a selection an
    // empty name goes to logica_.
    const auto* item = List1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

template <typename F>
void Form_establecer_impresora::ejecuta(const QString& origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, origen);
    }
    // Runs after a caught DbError too, so the box shows whatever result logica_ holds at that
    // point.
    txt_resultado->setPlainText(logica_.resultado());
}

void Form_establecer_impresora::cambiaNombre()
{
    const EstablecerImpresora::CambioNombre cambio = logica_.preparaCambioNombre();
    if (cambio.rechazo) {
        platform::dialogs().message(*cambio.rechazo);
        return;
    }
    // A cancelled input becomes an empty string and goes through validaNombre like a typed name.
    const QString nuevo = platform::dialogs().input(EstablecerImpresora::pedidoNombre()).value_or(QString());
    if (const auto falla = EstablecerImpresora::validaNombre(nuevo)) {
        platform::dialogs().message(*falla);
        return;
    }
    // Any answer but Yes ends here, before logica_ is asked to change the name.
    if (platform::dialogs().message(EstablecerImpresora::preguntaCambioNombre(cambio.actual, nuevo)) !=
        platform::Answer::Yes)
        return;
    platform::dialogs().message(logica_.cambiaNombre(nuevo));
}

}  // namespace kalmeo::admin
