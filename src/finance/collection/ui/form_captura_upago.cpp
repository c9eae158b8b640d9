/*
 * Offers one button that loads a workbook of payments and shows what came of it. Abre first sends
 * the payments still queued and then builds the window; the constructor alone sends nothing. The
 * capture itself runs in CapturaUpago, while CapturaPasarelaEnVentana supplies the path and the
 * progress callback.
 */
#include "finance/collection/ui/form_captura_upago.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/collection/captura_upago.h"
#include "finance/coupons/ui/captura_pasarela_ui.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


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
    // A failure to send is reported and goes no further, so the window opens whether or not the
    // queued payments left.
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
    // The callback writes its result into r by reference, so r is declared outside it. A false
    // return ends the click before any message is read from r.
    ResultadoCapturaUpago r;
    if (!CapturaPasarelaEnVentana(this, QStringLiteral("Form_captura_upago.Command1_Click"),
                                  [&](const QString& ruta, const AvanceCaptura& avance) {
                                      r = CapturaUpago(ruta, *common::ConexionBD, avance);
                                  }))
        return;
    for (const platform::MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
}

}  // namespace kalmeo::finance
