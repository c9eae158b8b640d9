/*
 * Runs the registration hub, where a RUN typed or handed over leads to a check of the applicant's
 * file, and the result decides which steps open, what the status label says and what the process
 * window receives. ALU_RUN_Change is the entry: it clears everything while the RUN is short,
 * otherwise runs Command1_Click and then looks for a withdrawal, which closes the hub. The process
 * window is a separate window found by name at each use, and its two boxes carry the applicant
 * back and forth. While the hub is open without an applicant that window stays disabled, and the
 * destructor enables and refreshes it.
 */
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/inscripcion.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_proceso.h"
#include "students/admissions/ui/pasos_ficha.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

Form_NFicha_PRoceso* ventanaProceso()
{
    // Null when the window found is of another type or there is none, so each caller tests the
    // result before using it.
    return qobject_cast<Form_NFicha_PRoceso*>(common::findWindow(QStringLiteral("Form_NFicha_PRoceso")));
}

}  // namespace

Form_NFicha_Inscripcion::Form_NFicha_Inscripcion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Inscripcion"));
    setWindowTitle(QStringLiteral("Inscribir Alumno"));

    ALU_RUN = crea<QLineEdit>(this, "ALU_RUN");
    common::LimitaCaja(ALU_RUN, 11);
    Mayusculas(ALU_RUN);
    cl_Nombre = crea<QLineEdit>(this, "cl_Nombre");
    cl_Nombre->setReadOnly(true);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Buscar"));
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("Ver Ficha Postulación"));

    auto* estado = new QGroupBox(QStringLiteral("Estado Inscrito"), this);
    Label2 = EstadoFicha(estado);
    pasos = new PasosFicha(QStringLiteral("Datos de los Padres"),
                           {"Form_NFicha_Alumno", "Form_NFicha_Padres", "Form_NFicha_Apoderado", "Form_Nficha_Docu"}, this);

    btnRenunciar = crea<QPushButton>(this, "btnRenunciar", QStringLiteral("&Renunciar"));

    auto* busqueda = new QGridLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por RUN:"), this), 0, 0);
    busqueda->addWidget(ALU_RUN, 0, 1);
    busqueda->addWidget(Command1, 0, 2);
    busqueda->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 1, 0);
    busqueda->addWidget(cl_Nombre, 1, 1, 1, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(busqueda);
    todo->addWidget(estado);
    todo->addWidget(pasos);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addWidget(btnRenunciar);
    todo->addLayout(botones);

    ReservaLugar(btnRenunciar);
    pasos->Doc_Estado->hide();
    btnRenunciar->hide();

    // Connected before the RUN is set at the end of the constructor, because that setText relies
    // on this signal to run the first check.
    connect(ALU_RUN, &QLineEdit::textChanged, this, [this] { Atrapa(this, [this] { ALU_RUN_Change(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    // The RUN is read at the moment of the click, so the withdrawal gets the applicant shown then
    // and not the one present at opening.
    connect(btnRenunciar, &QPushButton::clicked, this,
            [this] { AbreRenuncia(ALU_RUN->text().trimmed(), QStringLiteral("Inscripcion")); });

    // Opening: the applicant of the process window, or none (the process window waits).
    if (Form_NFicha_PRoceso* p = ventanaProceso()) {
        // Fires textChanged and with it the whole file check, so a hub opened for a known
        // applicant comes up with its steps already set.
        if (!p->ci_alu->text().isEmpty())
            ALU_RUN->setText(p->ci_alu->text());
        else
            p->setEnabled(false);
    }
    resize(760, 360);
}

Form_NFicha_Inscripcion::~Form_NFicha_Inscripcion()
{
    // Undoes the setEnabled(false) of the constructor. It runs also when the window was never
    // disabled, where enabling it changes nothing.
    if (Form_NFicha_PRoceso* p = ventanaProceso()) {
        p->setEnabled(true);
        p->setFocus();
        // Takes p and not this as its widget, since the hub is already being destroyed here.
        Atrapa(p, [p] { p->refresca(); });
    }
}

void Form_NFicha_Inscripcion::ocultaLineasDocumentos()
{
    for (QFrame* l : pasos->lnDoc)
        l->hide();
}

void Form_NFicha_Inscripcion::vaciaProceso()
{
    escribeProceso(QString(), QString());
}

// Does nothing when no process window is open, so the hub also works on its own. RUN and name are
// written as a pair; empty strings for both mean that no applicant is ready.
void Form_NFicha_Inscripcion::escribeProceso(const QString& run, const QString& nombre)
{
    if (Form_NFicha_PRoceso* p = ventanaProceso()) {
        p->ci_alu->setText(run);
        p->cl_nombre->setText(nombre);
    }
}

void Form_NFicha_Inscripcion::ALU_RUN_Change()
{
    // Counts the raw text, blanks included: "12345678-" has 9 characters and clears the hub,
    // "12345678-9" has 10 and goes on to the check. Clearing on each shorter text keeps the steps
    // and the process window from showing the previous applicant while a new RUN is typed.
    if (ALU_RUN->text().size() < 10) {
        pasos->cierra();
        ci_aluaca.clear();
        cl_Nombre->clear();
        pasos->Doc_Estado->hide();
        pasos->Doc_Estado->setText(QStringLiteral("Desconocido"));
        vaciaProceso();
        return;
    }
    const QString run = ALU_RUN->text().trimmed();
    // Ten blanks pass the length test above but leave nothing after trimming.
    if (run.isEmpty())
        return;
    Command1_Click();
    // Looked up after the check whatever its result was, so a withdrawn applicant closes the hub
    // even with an incomplete file.
    if (TieneRenuncia(run, common::mainConnection())) {
        if (Form_NFicha_PRoceso* p = ventanaProceso())
            p->btn_post->setEnabled(false);
        // Fires this method again with an empty text, which takes the short branch and empties the
        // steps and the process window's boxes before the hub closes. The empty box is also how
        // muestraAlumno learns of the withdrawal.
        ALU_RUN->clear();
        close();
    }
}

void Form_NFicha_Inscripcion::muestraAlumno(const QString& run, const QString& nombre)
{
    {
        // Without the blocker a changed RUN would run the check twice, once by the signal and once
        // by the call below. The direct call is needed because setText sends no signal when the
        // text is the same.
        const QSignalBlocker sinCambio(ALU_RUN);
        ALU_RUN->setText(run);
    }
    Atrapa(this, [this] { ALU_RUN_Change(); });
    if (ALU_RUN->text() == run)  // not closed by a withdrawal
        cl_Nombre->setText(nombre);
}

// Walks from the emptiest file to the complete one: each case opens what has been reached and
// returns, so the code further down may count on the earlier steps being present. The button calls
// it directly, without the length test and the withdrawal lookup of ALU_RUN_Change.
void Form_NFicha_Inscripcion::Command1_Click()
{
    const RevisionFicha r = RevisaFicha(ALU_RUN->text(), common::mainConnection());
    switch (r.paso) {
    case RevisionFicha::RutNoValido:
        platform::msgBox(QStringLiteral("Rut no válido"));
        return;
    case RevisionFicha::SinDatosAlumno:
        pasos->cierra();
        Label2->setText(QStringLiteral("FALTAN DATOS"));
        vaciaProceso();
        return;
    case RevisionFicha::RunDistinto:
        pasos->abre(PasosFicha::Padres, false);
        pasos->abre(PasosFicha::Apoderado, false);
        ocultaLineasDocumentos();
        Label2->setText(QStringLiteral("FALTAN DATOS"));
        vaciaProceso();
        return;
    // SinPadres and the two missing guardian cases come through here too, since their student data
    // is good; they return one by one below.
    default:
        break;
    }
    cl_Nombre->setText(r.nombre);
    pasos->abre(PasosFicha::Padres, true);
    // Set before the SinPadres return, because the parents' step needs the RUN precisely when no
    // parents are stored yet.
    ci_aluaca = r.ciAlu;
    if (r.paso == RevisionFicha::SinPadres)
        return;
    pasos->abre(PasosFicha::Apoderado, true);
    ocultaLineasDocumentos();
    // Provisional: it stands for both missing guardian cases and is replaced by LISTO once they
    // are passed.
    Label2->setText(QStringLiteral("FALTAN DATOS"));
    if (r.paso == RevisionFicha::SinApoderadoPadre) {
        vaciaProceso();
        return;
    }
    if (r.paso == RevisionFicha::SinApoderadoInscripcion)
        return;

    pasos->abre(PasosFicha::Documentos, true);
    Label2->setText(QStringLiteral("LISTO"));
    const QString run = ALU_RUN->text().trimmed();
    // LISTO does not depend on the documents; they decide only the message, the withdrawal button,
    // which the constructor hid, and the colours below.
    if (r.documentosCompletos) {
        platform::msgBox(run + QStringLiteral("Inscripcion"));
        btnRenunciar->show();
    }
    // Green when the documents are complete, dark yellow when the step is open but some are
    // missing.
    for (QFrame* l : pasos->lnDoc)
        l->setStyleSheet(r.documentosCompletos ? QStringLiteral("color: rgb(0, 192, 0);")
                                               : QStringLiteral("color: rgb(192, 192, 0);"));
    pasos->muestraDocumentos(r.documentosCompletos);
    // The applicant is handed over even with documents missing, as the guardians are what this
    // check requires for it.
    escribeProceso(run, cl_Nombre->text());
}

void Form_NFicha_Inscripcion::Command2_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString run = ALU_RUN->text().trimmed();
    // The report is opened only for an applicant with a registration guardian; otherwise the user
    // gets the message and no report window.
    if (!TieneApoderadoInscripcion(run, cn)) {
        platform::msgBox(QStringLiteral("No se encontro la ultima ficha de postulacion."), platform::Icon::Information,
                         QStringLiteral("Alumno no disponible."));
        return;
    }
    // The template follows the campus code, and the pair limits the report to this RUN, trimmed
    // like the one tested above.
    MuestraFichaImpresa(PlantillaFicha(CodigoCampus(cn)), QStringLiteral("Ficha Postulación de Alumno"),
                        {{QStringLiteral("{postulantes.ci_alu}"), run}});
}

}  // namespace kalmeo::students
