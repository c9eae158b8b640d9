/*
 * Asks for a comment and records the withdrawal held in pedidoRenuncia(), which the opener must
 * fill beforehand. A refusal is shown and leaves the window and the request as they are; success
 * clears the request and closes the admission windows.
 */
#include "students/admissions/ui/form_nficha_rechazar.h"

#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/renuncias.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_NFicha_Rechazar::Form_NFicha_Rechazar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Rechazar"));
    setWindowTitle(QStringLiteral("Comentarios de Renuncia"));
    auto* titulo = new QLabel(QStringLiteral("Comentarios"), this);
    titulo->setFont(QFont(QStringLiteral("Arial"), 18));
    txtComentario = crea<QLineEdit>(this, "txtComentario");
    btnCancelar = crea<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnRenunciar = crea<QPushButton>(this, "btnRenunciar", QStringLiteral("Renunciar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnCancelar);
    botones->addWidget(btnRenunciar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(txtComentario, 1);
    todo->addLayout(botones);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnRenunciar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { btnRenunciar_Click(); }); });
    // 7875 by 3915 twips; the comment box 7335 by 2055.
    txtComentario->setMinimumHeight(137);
    setMinimumSize(525, 261);
}

void Form_NFicha_Rechazar::btnRenunciar_Click()
{
    // RegistraRenuncia returns a message only when it refuses. Leaving here keeps the request, so
    // the user can correct the comment and press the button again.
    if (const auto rechazo = RegistraRenuncia(pedidoRenuncia(), txtComentario->text(), common::mainConnection())) {
        platform::dialogs().message(*rechazo);
        return;
    }
    // The request is shared state. It is emptied once recorded, so that a later opening does not
    // find this applicant in it.
    pedidoRenuncia() = {};
    // The admission windows close; an enrolment window that opened this one stays.
    for (const char* nombre : {"Form_NFicha_Inscripcion", "", "Form_Res_Pos", "Form_NFicha_PRoceso"}) {
        // An empty name means this window, closed directly without a search. Qt defers deletion on
        // close, so the loop can go on.
        if (!*nombre) {
            close();
            continue;
        }
        // Windows that are not open are simply passed over.
        if (QWidget* w = common::findWindow(QString::fromLatin1(nombre)))
            w->close();
    }
}

}  // namespace kalmeo::students
