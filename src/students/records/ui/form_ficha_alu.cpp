/*
 * Finds a student by name or RUN, checks the record and opens the editor steps the check allows.
 * The ALU_RUN box is the trigger: a change of its text runs ALU_RUN_Change, which from ten
 * characters on runs Command1_Click, and that fills the name, ci_aluaca and the steps. The two
 * search boxes fill each other, with CargandoBusqueda keeping the second from starting a search of
 * its own. The free functions serve the editors and look the hub up at the moment of the call, so
 * they cope with a hub that is not open.
 */
#include "students/records/ui/form_ficha_alu.h"

#include "common/lookups.h"
#include "common/ui/listas.h"
#include "common/ui/centrado.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/pasos_ficha.h"
#include "students/records/ficha_alu.h"
#include "students/records/ficha_alu_editores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The cast gives null for no window or one of another class, so callers test the result before
// use.
Form_Ficha_Alu* hubFicha()
{
    return qobject_cast<Form_Ficha_Alu*>(common::findWindow(QStringLiteral("Form_Ficha_Alu")));
}

}  // namespace

// The RUN comes from ci_aluaca, not from the ALU_RUN box, whose text changes with each keystroke.
AlumnoFicha AlumnoDelHub()
{
    if (Form_Ficha_Alu* h = hubFicha())
        return {h->ci_aluaca, h->cl_Nombre->text()};
    return {};
}

// The editors call this from their destructors, when the hub may be gone already; then nothing
// happens.
void RefrescaHub()
{
    if (Form_Ficha_Alu* h = hubFicha())
        Atrapa(h, [h] { h->Command1_Click(); });
}

void EntregaAlumnoAlHub(const QString& run, const QString& nombre)
{
    if (Form_Ficha_Alu* h = hubFicha()) {
        // The RUN goes first: a changed text runs the check at once, which writes or clears the
        // name box, so the saved name must come after it. Setting the text already there emits no
        // signal and runs no check.
        h->ALU_RUN->setText(run);
        h->cl_Nombre->setText(nombre);
    }
}

// The callbacks keep no pointer to the hub. They look it up when they run, so the returned value
// may outlive the window.
HubFicha HubFichaAlumno(const char* ventana, const char* titulo, const char* grabar)
{
    HubFicha hub;
    hub.ventana = QString::fromLatin1(ventana);
    hub.titulo = QString::fromUtf8(titulo);
    hub.grabar = QString::fromUtf8(grabar);
    hub.alumno = [] {
        const AlumnoFicha a = AlumnoDelHub();
        return std::pair{a.run, a.nombre};
    };
    hub.alCerrar = [] {
        if (Form_Ficha_Alu* h = hubFicha()) {
            h->setEnabled(true);
            RefrescaHub();
            h->raise();
        }
    };
    hub.rechazaPerfil = true;
    // User and connection are read when the save runs, not when this value is built.
    hub.guardaPadres = [](const SolicitudPadres& s) {
        return GuardaPadresFicha(s, common::loginState().UsuarioActual, common::mainConnection());
    };
    return hub;
}

Form_Ficha_Alu::Form_Ficha_Alu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu"));
    setWindowTitle(QStringLiteral("Ficha de Alumno"));

    auto* buscar = new QGroupBox(QStringLiteral("Buscar Alumno"), this);
    Text1 = crea<QLineEdit>(buscar, "Text1");
    common::LimitaCaja(Text1, 100);
    Mayusculas(Text1);
    Text2 = crea<QLineEdit>(buscar, "Text2");
    common::LimitaCaja(Text2, 11);
    Mayusculas(Text2);
    Command3 = crea<QPushButton>(buscar, "Command3", QStringLiteral("Ver"));
    auto* rb = new QGridLayout(buscar);
    rb->addWidget(new QLabel(QStringLiteral("Nombre"), buscar), 0, 0);
    rb->addWidget(Text1, 0, 1);
    rb->addWidget(new QLabel(QStringLiteral("RUT"), buscar), 1, 0);
    rb->addWidget(Text2, 1, 1);
    rb->addWidget(Command3, 1, 2);
    List1 = crea<QListWidget>(this, "List1");
    List2 = crea<QListWidget>(this, "List2");

    auto* actual = new QGroupBox(QStringLiteral("Alumno Actual"), this);
    ALU_RUN = crea<QLineEdit>(actual, "ALU_RUN");
    common::LimitaCaja(ALU_RUN, 11);
    cl_Nombre = crea<QLineEdit>(actual, "cl_Nombre");
    Command2 = crea<QPushButton>(actual, "Command2", QStringLiteral("&Ver Ficha"));
    Command1 = crea<QPushButton>(actual, "Command1", QStringLiteral("&Buscar"));
    // Stays hidden: the check is run from ALU_RUN_Change and RefrescaHub, which call its slot
    // directly.
    Command1->hide();
    auto* estado = new QGroupBox(QStringLiteral("Estado Alumno"), actual);
    Label2 = EstadoFicha(estado);
    auto* ra = new QGridLayout(actual);
    ra->addWidget(new QLabel(QStringLiteral("RUN:"), actual), 0, 0);
    ra->addWidget(ALU_RUN, 0, 1);
    ra->addWidget(Command2, 0, 2);
    ra->addWidget(new QLabel(QStringLiteral("Nombre:"), actual), 1, 0);
    ra->addWidget(cl_Nombre, 1, 1, 1, 2);
    ra->addWidget(estado, 0, 3, 2, 1);

    pasos = new PasosFicha(QStringLiteral("Padres"), {"Form_Ficha_Alu_Datos", "Form_Ficha_Alu_Padres",
                                                      "Form_Ficha_Alu_Apoderado", "Form_Ficha_Alu_Docu"}, this);
    Label5 = crea<QLabel>(pasos, "Label5");
    pasos->caja->addWidget(Label5);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(buscar);
    todo->addWidget(List1);
    todo->addWidget(List2);
    todo->addWidget(actual);
    todo->addWidget(pasos);
    todo->addStretch(1);  // a window grown by a list keeps its groups together once the list hides

    List1->hide();
    List2->hide();
    pasos->Doc_Estado->hide();
    // The lists of names and RUNs found show above the steps, which keep their room.
    common::CreceConSuContenido(this);

    // Turns a member function into a slot that drops the signal's arguments and runs the step
    // inside Atrapa, so the connections below share one way of handling failures.
    auto atrapa = [this](void (Form_Ficha_Alu::*paso)()) {
        return [this, paso] { Atrapa(this, [this, paso] { (this->*paso)(); }); };
    };
    connect(Text1, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::Text1_Change));
    connect(Text2, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::Text2_Change));
    connect(List1, &QListWidget::itemDoubleClicked, this, atrapa(&Form_Ficha_Alu::List1_DblClick));
    common::EligeConDobleClic(*List2, [f = atrapa(&Form_Ficha_Alu::List2_Click)](QListWidgetItem*) { f(); });
    connect(Command3, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command3_Click));
    connect(ALU_RUN, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::ALU_RUN_Change));
    connect(Command1, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command2_Click));
    resize(760, 480);
}

void Form_Ficha_Alu::Text1_Change()
{
    // Set while a pick in List2 writes the name here; without this test that write would search
    // again and reopen List1.
    if (CargandoBusqueda)
        return;
    // Old matches go before the new search; an emptied box hides the list instead of searching for
    // nothing.
    List1->clear();
    if (Text1->text().isEmpty()) {
        List1->hide();
        return;
    }
    List1->addItems(BuscaNombresFicha(Text1->text(), common::mainConnection()));
    List1->show();
    List2->hide();
}

void Form_Ficha_Alu::List1_DblClick()
{
    if (!List1->currentItem())
        return;
    // The name is copied before Text1 changes, because that change runs Text1_Change, which clears
    // List1 and deletes the picked item. The same change shows List1 again, so both lists are
    // hidden after it, not before.
    const QString nombre = List1->currentItem()->text();
    Text1->setText(nombre);
    List1->hide();
    List2->hide();
    const QString run = RunDeNombreFicha(nombre, common::mainConnection());
    // Raised just around the write to the other box, so the RUN found does not open List2 over the
    // finished pick.
    CargandoBusqueda = true;
    Text2->setText(run);
    CargandoBusqueda = false;
}

void Form_Ficha_Alu::Text2_Change()
{
    if (CargandoBusqueda)
        return;
    List2->clear();
    if (Text2->text().isEmpty()) {
        List2->hide();
        return;
    }
    List2->addItems(BuscaRunsFicha(Text2->text(), common::mainConnection()));
    List2->show();
    List1->hide();
}

void Form_Ficha_Alu::List2_Click()
{
    if (!List2->currentItem())
        return;
    // Mirror of List1_DblClick: copy the RUN, write it to its own box, hide the lists its search
    // showed, then fill the name under the flag.
    const QString run = List2->currentItem()->text();
    Text2->setText(run);
    List1->hide();
    List2->hide();
    const QString nombre = NombreDeRunFicha(run, common::mainConnection());
    CargandoBusqueda = true;
    Text1->setText(nombre);
    CargandoBusqueda = false;
}

void Form_Ficha_Alu::Command3_Click()
{
    const QString run = Text2->text();
    // Takes 10 or 11 characters, an 8 or 9 digit body plus separator and check digit; any other
    // length is ignored without a message.
    if (run.size() != 10 && run.size() != 11)
        return;
    List1->hide();
    List2->hide();
    ALU_RUN->setText(run);
    ci_aluaca = run;
}

void Form_Ficha_Alu::ALU_RUN_Change()
{
    // From ten characters on the check runs, except for a text of blanks. One character deleted
    // from a ten-character RUN leaves nine, which falls through to the reset below: steps closed,
    // student and name emptied.
    if (ALU_RUN->text().size() >= 10) {
        if (!ALU_RUN->text().trimmed().isEmpty())
            Command1_Click();
        return;
    }
    pasos->cierra();
    ci_aluaca.clear();
    cl_Nombre->clear();
    pasos->Doc_Estado->hide();
    pasos->Doc_Estado->setText(QStringLiteral("Desconocido"));
}

// Everything is closed first and then opened as far as the result allows, so an early return
// leaves the later steps shut instead of showing those of the student checked before.
void Form_Ficha_Alu::Command1_Click()
{
    Label5->clear();
    pasos->cierra();
    pasos->Doc_Estado->hide();
    const RevisionFichaAlumno r = RevisaFichaAlumno(ALU_RUN->text(), common::mainConnection());
    Label2->setText(r.listo() ? QStringLiteral("LISTO") : QStringLiteral("FALTAN DATOS"));
    if (r.paso == RevisionFichaAlumno::NoVigente) {
        platform::msgBox(QStringLiteral("El Alumno no Existe o es un inscrito"), platform::Icon::Critical,
                         QStringLiteral("Alumno no valido"));
        return;
    }
    // No message here: the state label already reads what the check found, and the parents' step
    // stays closed.
    if (!r.padresAbierto())
        return;
    Label5->setText(QStringLiteral("Ficha Actualizada al Año %1").arg(r.anno));
    cl_Nombre->setText(r.nombre);
    ci_aluaca = r.ciAlu;
    // Open without a further test, since padresAbierto() held above; the next two steps depend on
    // their own results.
    pasos->abre(PasosFicha::Padres, true);
    pasos->abre(PasosFicha::Apoderado, r.apoderadoAbierto());
    pasos->abre(PasosFicha::Documentos, r.documentosAbierto());
    if (r.documentosAbierto())
        pasos->muestraDocumentos(r.documentosCompletos);
}

void Form_Ficha_Alu::Command2_Click()
{
    platform::Connection& cn = common::mainConnection();
    // Prints the RUN in the box, not ci_aluaca. The year is looked up first because the printed
    // record is selected by year and RUN together; without a year nothing is printed.
    const QString run = ALU_RUN->text().trimmed();
    const auto agno = AgnoUltimaFicha(run, cn);
    if (!agno) {
        platform::msgBox(QStringLiteral("No se encontro año de la ultima ficha de matricula."), platform::Icon::Information,
                         QStringLiteral("Alumno no disponible."));
        return;
    }
    MuestraFichaImpresa(PlantillaFichaPersonal(CodigoCampus(cn)), QStringLiteral("Ficha Personal de Alumno"),
                        {{QStringLiteral("{apo_x_alu.agno}"), *agno}, {QStringLiteral("{postulantes.ci_alu}"), run}});
}

}  // namespace kalmeo::students
