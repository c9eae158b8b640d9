/*
 * Builds a window with three load buttons and routes them all to one handler, told apart by their
 * position. The handler asks for a text file, passes it with the matching load type to the loader,
 * and shows the loader's notice or the error.
 */
#include "finance/coupons/ui/form_carga_convenios.h"

#include "finance/coupons/carga_convenios.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_Carga_Convenios::Form_Carga_Convenios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Carga_Convenios"));
    setWindowTitle(QStringLiteral("Carga convenios"));
    auto* marco = new QGroupBox(QStringLiteral("Cargar convenios"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    Command1 = new QPushButton(QStringLiteral("Convenios"), marco);
    Command2 = new QPushButton(QStringLiteral("Pagos convenios"), marco);
    Command3 = new QPushButton(QStringLiteral("Cuotas Convenios"), marco);
    auto* l = new QHBoxLayout(marco);
    // The button's position is also its load type: 0, 1 and 2 are later cast to CargaConvenio, so
    // the order of the buttons in the loop must follow the order of that enumeration. The object
    // names count from one, so position 0 is Command1.
    int tipo = 0;
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setObjectName(QStringLiteral("Command%1").arg(tipo + 1));
        l->addWidget(b);
        // The counter is captured by value, so each button keeps its own number; a reference would
        // outlive the constructor's local variable.
        connect(b, &QPushButton::clicked, this, [this, tipo] { carga(tipo); });
        ++tipo;
    }
    (new QVBoxLayout(this))->addWidget(marco);
}

void Form_Carga_Convenios::carga(int tipo)
{
    platform::FileRequest pedido;
    pedido.kind = platform::FileRequest::Kind::Open;
    pedido.title = QStringLiteral("Seleccione el archivo de texto");
    pedido.filter = QStringLiteral("Archivos de texto (*.txt)");
    const std::optional<QString> ruta = platform::dialogs().file(pedido);
    // A cancelled dialog and an empty path are treated alike, and nothing is loaded.
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return;
    }
    // Database errors are caught ahead of the general handler so that their native code is shown
    // with the message; other exceptions show just their text. In either case the window stays
    // open for another attempt.
    try {
        const ResultadoCargaConvenio r = CargaArchivoConveniosCentral(static_cast<CargaConvenio>(tipo), *ruta);
        platform::dialogs().message(r.aviso);
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), platform::Icon::Critical, QString::number(e.nativeCode()));
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::Icon::Critical, QStringLiteral("Error"));
    }
}

}  // namespace kalmeo::finance
