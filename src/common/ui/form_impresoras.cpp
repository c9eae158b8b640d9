#include "common/ui/form_impresoras.h"

#include "platform/ui/printing/printer_surface.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::common {

namespace {

template <typename T>
T* nombrado(T* control, const char* nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

}  // namespace

QStringList ImpresorasInstaladas()
{
    return platform::PrinterSurface::printerNames();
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
