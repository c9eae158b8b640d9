#include "finance/cheques/ui/form_importar_cheques.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/cheques/importar_rendicion.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_importar_cheques::Form_importar_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_importar_cheques"));
    setWindowTitle(QStringLiteral("Captura de chueques"));
    Frame1 = new QGroupBox(QStringLiteral("Captura de cheques"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("Selecccione el Archivo Excel"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("Examinar"));
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label1);
    marco->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    connect(Command1, &QPushButton::clicked, this, &Form_importar_cheques::Command1_Click);
}

void Form_importar_cheques::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione un Archivo Excel");
    pedido.filter = QStringLiteral("Archivos de texto Excel (*.xlsx)");
    const auto ruta = platform::dialogs().file(pedido);
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return;
    }
    setEnabled(false);
    try {
        const LecturaRendicionContable lectura = LeeRendicionContable(*ruta, *common::ConexionBD);
        setEnabled(true);
        if (lectura.rechazo) {
            platform::dialogs().message(*lectura.rechazo);
            return;
        }
        if (platform::dialogs().message(lectura.pregunta()) != platform::Answer::Yes ||
            platform::dialogs().message(PreguntaConfirmacion()) != platform::Answer::Yes) {
            platform::dialogs().message(NoGuardada());
            return;
        }
        setEnabled(false);
        const ResultadoImportacionRendicion r = GuardaRendicionContable(lectura, *common::ConexionBD);
        setEnabled(true);
        platform::dialogs().message(r.mensaje);
    } catch (const std::exception& e) {
        setEnabled(true);
        common::AvisaExcepcion(e, QStringLiteral("Form_importar_cheques.Command1_Click"));
    }
}

}  // namespace kalmeo::finance
