#include "finance/collection/ui/form_captura_upago.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/form_progress.h"
#include "finance/collection/captura_upago.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

Form_captura_upago::Form_captura_upago(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_captura_upago"));
    setWindowTitle(QStringLiteral("Captura Upago"));
    Command1 = new QPushButton(QStringLiteral("Captura de Pagos"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Frame2 = new QGroupBox(QStringLiteral("Capturar Pagos"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* botones = new QHBoxLayout(Frame2);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame2);
    connect(Command1, &QPushButton::clicked, this, &Form_captura_upago::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

Form_captura_upago* Form_captura_upago::Abre()
{
    try {
        const EnvioPagosUpago envio = EnviaPagosUpagoPendientes(*common::ConexionBD);
        if (envio.falla)
            platform::dialogs().message(*envio.falla);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_captura_upago.Form_Load"));
    }
    return new Form_captura_upago;
}

void Form_captura_upago::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione el archivo excel");
    pedido.filter = QStringLiteral("Archivos de Excel (*.xls *.xlsx)");
    const auto ruta = platform::dialogs().file(pedido);
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return;
    }
    // The bar moves without letting other events through while the capture holds its
    // transaction, and it is gone before any message.
    const auto captura = [&] {
        common::ProgressRun progreso(kEtapaLectura, 100);
        QString etapa = kEtapaLectura;
        int porcentaje = 0;
        return CapturaUpago(*ruta, *common::ConexionBD, [&](const QString& cual, qint64 hecho, qint64 total) {
            const int ahora = total > 0 ? int(std::clamp<qint64>(hecho * 100 / total, 0, 100)) : 0;
            if (cual == etapa && ahora == porcentaje)
                return;
            if (cual != etapa)
                progreso.window().setLabel(etapa = cual);
            progreso.pasoSinEventos(porcentaje = ahora);
        });
    };
    ResultadoCapturaUpago r;
    setEnabled(false);
    try {
        r = captura();
    } catch (const std::exception& e) {
        setEnabled(true);
        common::AvisaExcepcion(e, QStringLiteral("Form_captura_upago.Command1_Click"));
        return;
    }
    setEnabled(true);
    for (const platform::MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
}

}  // namespace kalmeo::finance
