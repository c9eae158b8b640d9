#include "finance/cheques/ui/form_captura_cheques.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/cheques/captura_cheques.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_captura_cheques::Form_captura_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_captura_cheques"));
    setWindowTitle(QStringLiteral("Captura de Rendición"));
    Frame1 = new QGroupBox(QStringLiteral("Capturar Cheques"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Command1 = new QPushButton(QStringLiteral("Captura de Cheques"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"));
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout(Frame1);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    connect(Command1, &QPushButton::clicked, this, &Form_captura_cheques::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form_captura_cheques::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione el archivo excel");
    pedido.filter = QStringLiteral("Archivos de texto (*.xls)");
    const auto ruta = platform::dialogs().file(pedido);
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return;
    }
    setEnabled(false);
    try {
        capturaChequesDesde(*ruta);
    } catch (const std::exception& e) {
        setEnabled(true);
        common::AvisaExcepcion(e, QStringLiteral("Form_captura_cheques.Command1_Click"));
        return;
    }
    setEnabled(true);
}

void Form_captura_cheques::capturaChequesDesde(const QString& ruta)
{
    const LecturaRendicion lectura = LeeRendicionCheques(ruta);
    if (lectura.error) {
        platform::dialogs().message(*lectura.error);
        return;
    }
    const NumeroRendicion n = LeeNumeroRendicion(platform::dialogs().input(PideNumeroRendicion()));
    if (!n.numero) {
        platform::dialogs().message(n.mensaje);
        return;
    }
    platform::Connection& cn = *common::ConexionBD;
    const PreparacionCaptura p = PreparaCapturaCheques(lectura, *n.numero, cn);
    if (p.rechazo) {
        platform::dialogs().message(*p.rechazo);
        return;
    }
    bool sobrescribe = false;
    const auto pregunta = [&] {
        if (platform::dialogs().message(PreguntaSobrescribir(*n.numero)) != platform::Answer::Yes) {
            platform::dialogs().message(MensajeNoSobrescribe());
            return false;
        }
        return sobrescribe = true;
    };
    if (p.existe && !pregunta())
        return;
    ResultadoCapturaCheques r = GrabaCapturaCheques(lectura, p, sobrescribe, cn);
    // Captured elsewhere since the look-up: the question is asked now, before anything is replaced.
    if (r.preguntar) {
        if (!pregunta())
            return;
        r = GrabaCapturaCheques(lectura, p, true, cn);
    }
    platform::dialogs().message(r.mensaje);
}

}  // namespace kalmeo::finance
