#include "finance/cheques/ui/form_captura_cheques.h"

#include "common/conexion.h"
#include "finance/cheques/captura_cheques.h"
#include "finance/cheques/ui/marco_archivo_cheques.h"
#include "platform/ui/dialogs.h"

#include <QPushButton>

namespace kalmeo::finance {

Form_captura_cheques::Form_captura_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_captura_cheques"));
    setWindowTitle(QStringLiteral("Captura de Rendición"));
    Command1 = new QPushButton(QStringLiteral("Captura de Cheques"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Frame1 = MarcoArchivoCheques(this, QStringLiteral("Capturar Cheques"), {Command1, Command2}, false);
    connect(Command1, &QPushButton::clicked, this, &Form_captura_cheques::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form_captura_cheques::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione el archivo excel");
    pedido.filter = QStringLiteral("Archivos de texto (*.xls)");
    ConArchivoCheques(this, pedido, QStringLiteral("Form_captura_cheques.Command1_Click"),
                      [this](const QString& ruta) { capturaChequesDesde(ruta); });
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
