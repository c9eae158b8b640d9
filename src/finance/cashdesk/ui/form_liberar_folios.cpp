/*
 * Passes the two folio texts as typed to LiberaFolios and turns its result into a message and,
 * where due, empty boxes. The window itself checks neither the range nor the user's rights; it
 * shows the message it gets back.
 */
#include "finance/cashdesk/ui/form_liberar_folios.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "finance/cashdesk/anulacion.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_liberar_folios::Form_liberar_folios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_liberar_folios"));
    setWindowTitle(QStringLiteral("Liberar folios"));
    // The first box copies each of its changes into the second, so a range such as 100 to 105 is
    // typed first folio first: a later change to the first overwrites the last.
    txt_inicial = new QLineEdit;
    txt_inicial->setObjectName(QStringLiteral("txt_inicial"));
    txt_final = new QLineEdit;
    txt_final->setObjectName(QStringLiteral("txt_final"));
    for (QLineEdit* t : {txt_inicial, txt_final})
        common::LimitaCaja(t, 10);
    cmd_eliminar = new QPushButton(QStringLiteral("Eliminar"));
    cmd_eliminar->setObjectName(QStringLiteral("cmd_eliminar"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"));
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    auto* marco = new QGroupBox(QStringLiteral("Ingrese rango de folios"));
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Folio inicial"), txt_inicial);
    f->addRow(QStringLiteral("Folio final"), txt_final);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_eliminar);
    botones->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(botones);
    // A single folio needs only the first box.
    connect(txt_inicial, &QLineEdit::textChanged, txt_final, &QLineEdit::setText);
    connect(cmd_eliminar, &QPushButton::clicked, this, &Form_liberar_folios::cmd_eliminar_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
}

void Form_liberar_folios::cmd_eliminar_Click()
{
    ResultadoLiberacionFolios r;
    try {
        r = LiberaFolios(txt_inicial->text(), txt_final->text(), *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_liberar_folios.cmd_eliminar_Click"));
        return;
    }
    // Success empties the boxes before the message. A refusal shows its message while they still
    // hold the refused range, and empties them afterwards only if vaciaCajas is set.
    if (r.liberados) {
        // Clearing the first box reaches the second only if the first held text, so the second is
        // cleared as well.
        txt_inicial->clear();
        txt_final->clear();
    }
    platform::dialogs().message(r.mensaje);
    if (!r.liberados && r.vaciaCajas) {
        txt_inicial->clear();
        txt_final->clear();
    }
}

}  // namespace kalmeo::finance
