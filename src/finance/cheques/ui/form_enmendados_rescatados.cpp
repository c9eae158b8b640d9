/*
 * Builds a window of four buttons: three run the same libera() with a different Liberacion value
 * and the fourth closes the window. libera() asks for a RUT, counts the documents concerned, has
 * the user confirm that count and only then releases them. It ends early on a database error while
 * counting, a reported failure, a count of zero or an answer other than Yes.
 */
#include "finance/cheques/ui/form_enmendados_rescatados.h"

#include "common/lookups.h"
#include "finance/cheques/liberacion_cheques.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_enmendados_rescatados::Form_enmendados_rescatados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_enmendados_rescatados"));
    setWindowTitle(QStringLiteral("Liberar enmendados"));
    auto* marco = new QGroupBox(QStringLiteral("Liberar documentos"), this);
    auto boton = [marco](const char* texto, const char* nombre) {
        auto* b = new QPushButton(QString::fromUtf8(texto), marco);
        b->setObjectName(QLatin1String(nombre));
        return b;
    };
    Command1 = boton("Quitar enmendados", "Command1");
    Command3 = boton("Quitar rescatados", "Command3");
    Command4 = boton("Quitar protestos", "Command4");
    Command2 = boton("Salir", "Command2");
    auto* l = new QVBoxLayout(marco);
    for (QPushButton* b : {Command1, Command3, Command4, Command2})
        l->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    connect(Command1, &QPushButton::clicked, this, [this] { libera(Liberacion::Enmendados); });
    connect(Command3, &QPushButton::clicked, this, [this] { libera(Liberacion::Rescatados); });
    connect(Command4, &QPushButton::clicked, this, [this] { libera(Liberacion::Protestos); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form_enmendados_rescatados::libera(Liberacion que)
{
    // A dismissed input box yields the same empty text as a blank one, so both go on to
    // CuentaLiberacion and its falla.
    const QString rut = platform::dialogs().input(PreguntaRutLiberacion()).value_or(QString());
    auto& cn = common::mainConnection();
    ConteoLiberacion conteo;
    try {
        conteo = CuentaLiberacion(que, rut, cn);
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), platform::Icon::Critical);
        return;
    }
    if (conteo.falla) {
        platform::dialogs().message(*conteo.falla);
        return;
    }
    if (conteo.n == 0) {
        platform::dialogs().message(SinDocumentos(que));
        return;
    }
    if (platform::dialogs().message(PreguntaLiberacion(que, conteo.n)) != platform::Answer::Yes)
        return;
    // Runs with the RUT that was counted and passes on the count the user has just confirmed.
    const ResultadoLiberacion r = Libera(que, rut, conteo.n, cn);
    // The notice and the success message are independent: a result with both set shows the notice
    // first.
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
    if (r.liberado)
        platform::dialogs().message(LiberacionHecha(que, conteo.n));
}

}  // namespace kalmeo::finance
