/*
 * Builds a small window with a capture button and an exit button. The first hands the academy
 * capture to the shared gateway routine, which supplies the file and the progress callback, and
 * then shows the capture's own message; the second closes the window.
 */
#include "finance/coupons/ui/form_captura_academias.h"

#include "common/conexion.h"
#include "finance/coupons/captura_academias.h"
#include "finance/coupons/ui/captura_pasarela_ui.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_captura_academias::Form_captura_academias(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_captura_academias"));
    setWindowTitle(QStringLiteral("Captura Academias"));
    Command1 = new QPushButton(QStringLiteral("Captura de Pagos"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"));
    Command2->setObjectName(QStringLiteral("Command2"));
    // The buttons and the group box are created without a parent; adding them to the layouts of
    // marco and of this window gives them one, and with it their owner.
    auto* marco = new QGroupBox(QStringLiteral("  "));
    auto* botones = new QHBoxLayout(marco);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    connect(Command1, &QPushButton::clicked, this, &Form_captura_academias::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// The result is filled from inside the lambda, by reference, because the shared routine returns
// only success or failure. On false nothing more is shown, since that routine has already told the
// user about the missing file or the error. The connection is dereferenced when the capture runs,
// not when the window is built.
void Form_captura_academias::Command1_Click()
{
    ResultadoCaptura r;
    if (CapturaPasarelaEnVentana(this, QStringLiteral("Form_captura_academias.Command1_Click"),
                                 [&](const QString& ruta, const AvanceCaptura& avance) {
                                     r = CapturaAcademias(ruta, *common::ConexionBD, avance);
                                 }))
        platform::dialogs().message(r.mensaje);
}

}  // namespace kalmeo::finance
