#include "common/ui/form_impresoras.h"

#include "common/ui/avisos.h"
#include "common/lookups.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::common {

namespace {

std::shared_ptr<platform::Connection> conexionPrincipal()
{
    mainConnection();  // says so when there is none
    return ConexionBD;
}

template <typename T>
T* nombrado(T* control, const char* nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

}  // namespace

Form_establecer_impresora::Form_establecer_impresora(QWidget* parent)
    : Form_establecer_impresora(conexionPrincipal(), loginState().UsuarioActual, loginState().IPLocal, parent)
{
}

Form_establecer_impresora::Form_establecer_impresora(std::shared_ptr<platform::Connection> cn, const QString& usuario,
                                                     const QString& ipLocal, QWidget* parent)
    : QWidget(parent), logica_(std::move(cn), usuario, ipLocal)
{
    construye();
    cargaImpresoras();
}

QStringList Form_establecer_impresora::PrinterNames()
{
    return platform::PrinterSurface::printerNames();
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
        ejecuta(QStringLiteral("Form_establecer_impresora.Command1_Click"), [this] { logica_.configurar(elegida()); });
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        ejecuta(QStringLiteral("Form_establecer_impresora.Command2_Click"), [this] { logica_.cambiarNombre(); });
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        ejecuta(QStringLiteral("Form_establecer_impresora.Command3_Click"), [this] { logica_.quitar(elegida()); });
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
    const auto* item = List1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

template <typename F>
void Form_establecer_impresora::ejecuta(const QString& origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        AvisaErrorBD(e, origen);
    }
    txt_resultado->setPlainText(logica_.resultado());
}

Form_cambiar_impresora_predeterminada::Form_cambiar_impresora_predeterminada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cambiar_impresora_predeterminada"));
    setWindowTitle(QStringLiteral("Cambiar impresora predeterminada"));
    Frame1 = nombrado(new QGroupBox(QStringLiteral("Cambiar impresora predeterminada"), this), "Frame1");
    Label1 = nombrado(new QLabel(QStringLiteral("Listado de impresoras"), Frame1), "Label1");
    List1 = nombrado(new QListWidget(Frame1), "List1");
    Command1 = nombrado(new QPushButton(QStringLiteral("Establecer impresora como predeterminada"), Frame1), "Command1");
    Frame2 = nombrado(new QGroupBox(QStringLiteral("Pagina de prueba"), this), "Frame2");
    Text1 = nombrado(new QPlainTextEdit(Frame2), "Text1");
    Text1->setPlainText(textoPaginaPrueba());
    Command2 = nombrado(new QPushButton(QStringLiteral("Imprimir pagina de prueba"), Frame2), "Command2");

    auto* marco1 = new QVBoxLayout(Frame1);
    marco1->addWidget(Label1);
    marco1->addWidget(List1);
    marco1->addWidget(Command1);
    auto* marco2 = new QVBoxLayout(Frame2);
    marco2->addWidget(Text1);
    marco2->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);

    connect(Command1, &QPushButton::clicked, this, [this] {
        const auto* item = List1->currentItem();
        if (item && item->isSelected())
            EstablecePredeterminada(item->text());
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // The box shows line feeds; the page gets the CR LF of the text as it was set.
        QString texto = Text1->toPlainText();
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        imprimePaginaPrueba(texto);
    });
    cargaImpresoras();
}

void Form_cambiar_impresora_predeterminada::cargaImpresoras(const QStringList& impresoras)
{
    List1->clear();
    List1->addItems(impresoras);
    Command1->setText(QStringLiteral(" Seleccionar la impresora  y establecer como predeterminada "));
}

}  // namespace kalmeo::common
