/*
 * Imports a workbook in two steps that keep reading and writing apart: the file chosen through
 * "Examinar" is first read into a lectura, which can carry a refusal, and the register is written
 * only when both questions get a Yes. ConArchivoCheques wraps the exchange and hands the chosen
 * path to the lambda.
 */
#include "finance/cheques/ui/form_importar_cheques.h"

#include "common/conexion.h"
#include "finance/cheques/importar_rendicion.h"
#include "finance/cheques/ui/marco_archivo_cheques.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace kalmeo::finance {

Form_importar_cheques::Form_importar_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_importar_cheques"));
    setWindowTitle(QStringLiteral("Captura de chueques"));
    Label1 = new QLabel(QStringLiteral("Selecccione el Archivo Excel"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("Examinar"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Frame1 = MarcoArchivoCheques(this, QStringLiteral("Captura de cheques"), {Label1, Command1}, true);
    connect(Command1, &QPushButton::clicked, this, &Form_importar_cheques::Command1_Click);
}

void Form_importar_cheques::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione un Archivo Excel");
    pedido.filter = QStringLiteral("Archivos de texto Excel (*.xlsx)");
    ConArchivoCheques(this, pedido, QStringLiteral("Form_importar_cheques.Command1_Click"), [this](const QString& ruta) {
        const LecturaRendicionContable lectura = LeeRendicionContable(ruta, *common::ConexionBD);
        // The questions are asked with the window enabled; the save runs with it disabled again.
        setEnabled(true);
        // A refused workbook ends here, before a question is asked.
        if (lectura.rechazo) {
            platform::dialogs().message(*lectura.rechazo);
            return;
        }
        // The || stops at the first answer that is not Yes, so the second question appears only
        // after a Yes to the first. Yes then No still ends in NoGuardada(), with
        // GuardaRendicionContable never called.
        if (platform::dialogs().message(lectura.pregunta()) != platform::Answer::Yes ||
            platform::dialogs().message(PreguntaConfirmacion()) != platform::Answer::Yes) {
            platform::dialogs().message(NoGuardada());
            return;
        }
        setEnabled(false);
        const ResultadoImportacionRendicion r = GuardaRendicionContable(lectura, *common::ConexionBD);
        setEnabled(true);
        platform::dialogs().message(r.mensaje);
    });
}

}  // namespace kalmeo::finance
