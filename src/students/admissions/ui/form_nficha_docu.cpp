/*
 * Keeps the checklist of documents handed in by an applicant, for whatever parent window a
 * HubFicha describes. That structure supplies the name, the texts and the functions that fetch the
 * applicant and react to closing; HubInscripcion builds one for the inscription window. The
 * constructor fetches the applicant and ticks the stored marks, Command1_Click writes them back,
 * and the destructor calls alCerrar. RevisaHub also serves the guardian window.
 */
#include "students/admissions/ui/form_nficha_docu.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "common/ui/window_opener.h"
#include "students/admissions/inscripcion.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

// Runs the hub's own Command1_Click as if its button had been pressed, and does nothing when the
// hub is not found. Atrapa gets the hub as its window because callers do this from their
// destructors, when they are no longer fit to own a message.
void RevisaHub()
{
    if (auto* hub = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion"))))
        Atrapa(hub, [hub] { hub->Command1_Click(); });
}

// The parameter hub is moved from here, so the body must use the member hub_.
Form_Nficha_Docu::Form_Nficha_Docu(QWidget* parent, HubFicha hub) : QWidget(parent), hub_(std::move(hub))
{
    setObjectName(hub_.ventana);
    setWindowTitle(hub_.titulo);
    ci_alu = crea<QLineEdit>(this, "ci_alu");
    cl_nombre = crea<QLineEdit>(this, "cl_nombre");
    ci_alu->setReadOnly(true);
    cl_nombre->setReadOnly(true);
    auto* recibir = new QGroupBox(QStringLiteral("Documentos a Recibir"), this);
    che_cer_nac = crea<QCheckBox>(recibir, "che_cer_nac", QStringLiteral(" Certificado de Nacimiento"));
    che_notas = crea<QCheckBox>(recibir, "che_notas", QStringLiteral("Informe de Notas Parciales"));
    che_ult_cur = crea<QCheckBox>(recibir, "che_ult_cur", QStringLiteral("Certificado de Estudio Ultimo Curso Realizado"));
    che_fotos = crea<QCheckBox>(recibir, "che_fotos", QStringLiteral("Fotos"));
    auto* cajaRecibir = new QVBoxLayout(recibir);
    for (QCheckBox* c : {che_cer_nac, che_notas, che_ult_cur, che_fotos})
        cajaRecibir->addWidget(c);
    auto* otros = new QGroupBox(QStringLiteral("Otros Documentos"), this);
    che_doc_her = crea<QCheckBox>(otros, "che_doc_her",
                                  QStringLiteral("Documentos de Certificación de Descuento por Hermano"));
    (new QVBoxLayout(otros))->addWidget(che_doc_her);
    Command1 = crea<QPushButton>(this, "Command1", hub_.grabar);
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("RUN:"), ci_alu);
    datos->addRow(QStringLiteral("Alumno:"), cl_nombre);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addWidget(recibir);
    todo->addWidget(otros);
    todo->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    // Called without a test, like alCerrar in the destructor, so a HubFicha needs both functions
    // set. The applicant is read once; a later change in the hub does not reach this window.
    const auto [run, nombre] = hub_.alumno();
    ci_alu->setText(run);
    cl_nombre->setText(nombre);
    if (!ci_alu->text().isEmpty()) {
        Atrapa(this, [this] {
            // An applicant with no stored marks gives an empty result, and the boxes stay
            // unticked.
            if (const auto marcas = LeeDocumentos(ci_alu->text(), common::mainConnection())) {
                che_cer_nac->setChecked(marcas->nacimiento);
                che_notas->setChecked(marcas->notas);
                che_ult_cur->setChecked(marcas->ultimoCurso);
                che_fotos->setChecked(marcas->fotos);
                che_doc_her->setChecked(marcas->hermano);
            }
        });
    }
}

// hub_ is still alive in the destructor's body, so its function can be called; members are
// destroyed after it.
Form_Nficha_Docu::~Form_Nficha_Docu()
{
    hub_.alCerrar();
}

HubFicha HubInscripcion(const char* ventana, const char* titulo, const char* grabar)
{
    HubFicha hub;
    hub.ventana = QString::fromLatin1(ventana);
    hub.titulo = QString::fromUtf8(titulo);
    hub.grabar = QString::fromUtf8(grabar);
    // The functions look the window up when called and hold no pointer to it, so a hub closed in
    // the meantime gives two empty texts and not a dangling pointer.
    hub.alumno = [] {
        if (auto* h = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion"))))
            return std::pair{h->ci_aluaca, h->cl_Nombre->text()};
        return std::pair<QString, QString>{};
    };
    hub.alCerrar = [] {
        RevisaHub();
        // Searched for again after the check, which runs the hub's code. The hub is then enabled
        // and brought to the front.
        if (QWidget* h = common::findWindow(QStringLiteral("Form_NFicha_Inscripcion"))) {
            h->setEnabled(true);
            h->raise();
        }
    };
    return hub;
}

// True means the save must stop, and the user has already been told why. The role is compared just
// for hubs that ask for it with rechazaPerfil.
bool RechazaPerfil(const HubFicha& hub)
{
    if (!hub.rechazaPerfil || common::loginState().CargoUsuario != QLatin1String("#PJE#"))
        return false;
    platform::msgBox(QStringLiteral("Su perfil no tiene la autorización para modificar datos"), platform::Icon::Information);
    return true;
}

void Form_Nficha_Docu::Command1_Click()
{
    if (RechazaPerfil(hub_))
        return;
    data::MarcasDocumentos m;
    m.nacimiento = che_cer_nac->isChecked();
    m.notas = che_notas->isChecked();
    m.ultimoCurso = che_ult_cur->isChecked();
    m.fotos = che_fotos->isChecked();
    m.hermano = che_doc_her->isChecked();
    // The five marks are passed together, unticked ones as false. If the store throws, close() is
    // not reached and the ticks stay on screen.
    students::GuardaDocumentos(ci_alu->text(), m, common::mainConnection());
    close();
}

}  // namespace kalmeo::students
