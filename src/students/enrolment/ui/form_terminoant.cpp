/*
 * Drives the early end of one student's school year from a single form. A choice in the search box
 * loads his course, guardian and state and enables the two actions, which record or annul the
 * early end after a yes/no question. Loading and both actions take the student from the search box
 * and the year from the login state, so they address the same student and year. Changing student
 * empties the form and disables the actions until the next choice.
 */
#include "students/enrolment/ui/form_terminoant.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/observaciones_curso.h"
#include "students/enrolment/ui/busqueda_alumno_ui.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_terminoant::Form_terminoant(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_terminoant"));
    setWindowTitle(QStringLiteral("Término anticipado de Año Escolar"));
    auto* marco = crea<QGroupBox>(this, "fraAsiAlum");
    PerfilBusquedaUi perfil;
    perfil.marco = "frmFormaLista";
    perfil.titulo = "";
    perfil.nombre = "txt_nombre";
    perfil.etiquetaNombre = "Nombre:";
    perfil.rut = "txt_rut";
    perfil.etiquetaRut = "Run:";
    perfil.listaNombres = "list_nombre";
    perfil.listaRuts = "list_rut";
    busqueda = new BusquedaAlumnoUi(VarianteBusqueda::Termino, marco, perfil);
    cmb_cambia = crea<QPushButton>(busqueda, "cmb_cambia", QStringLiteral("Cambiar Alumno"));
    // The cast is unchecked: it relies on BusquedaAlumnoUi laying itself out with a QFormLayout.
    // If that layout changes type, this line has to change with it.
    static_cast<QFormLayout*>(busqueda->layout())->addRow(QString(), cmb_cambia);
    auto* individual = crea<QGroupBox>(marco, "Frame_individual");
    txt_nivel_alu = crea<QLineEdit>(individual, "txt_nivel_alu");
    txt_letra_alu = crea<QLineEdit>(individual, "txt_letra_alu");
    txt_mod_alu = crea<QLineEdit>(individual, "txt_mod_alu");
    txt_apo_alu = crea<QLineEdit>(individual, "txt_apo_alu");
    txt_estado_alu = crea<QLineEdit>(individual, "txt_estado_alu");
    for (QLineEdit* e : {txt_nivel_alu, txt_letra_alu, txt_mod_alu, txt_apo_alu, txt_estado_alu})
        e->setReadOnly(true);
    auto* curso = new QHBoxLayout;
    curso->addWidget(txt_nivel_alu);
    curso->addWidget(txt_letra_alu);
    curso->addWidget(txt_mod_alu, 1);
    auto* fi = new QFormLayout(individual);
    fi->addRow(QStringLiteral("Curso"), curso);
    fi->addRow(QStringLiteral("Apoderado"), txt_apo_alu);
    fi->addRow(QStringLiteral("Estado"), txt_estado_alu);
    auto* retiro = new QGroupBox(marco);
    cb_fecha = crea<platform::DateBox>(retiro, "cb_fecha");
    cb_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cb_fecha->setCalendarPopup(true);
    cb_fecha->setDate(QDate::currentDate());
    txt_motivo = crea<QLineEdit>(retiro, "txt_motivo");
    common::LimitaCaja(txt_motivo, kLargoRazonTermino);
    auto* fr = new QFormLayout(retiro);
    fr->addRow(QStringLiteral("Fecha De Retiro"), cb_fecha);
    fr->addRow(QStringLiteral("Motivo"), txt_motivo);
    cmb_aceptar = crea<QPushButton>(marco, "cmb_aceptar", QStringLiteral("Termino anticipado"));
    cmb_cancelar = crea<QPushButton>(marco, "cmb_cancelar", QStringLiteral("Anular Termino Anticipado"));
    cmb_calir = crea<QPushButton>(marco, "cmb_calir", QStringLiteral("Salir"));
    // Neither action has a student to work on yet; CargaDatosAlumno enables them and
    // cmb_cambia_Click disables them again.
    cmb_aceptar->setEnabled(false);
    cmb_cancelar->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmb_aceptar);
    botones->addWidget(cmb_cancelar);
    botones->addWidget(cmb_calir);
    auto* vm = new QVBoxLayout(marco);
    vm->addWidget(busqueda);
    vm->addWidget(individual);
    vm->addWidget(retiro);
    vm->addLayout(botones);
    (new QVBoxLayout(this))->addWidget(marco);
    // The signal can also mean that the choice was dropped, and CargaDatosAlumno dereferences
    // elegido() without testing it, so the test belongs here.
    connect(busqueda, &BusquedaAlumnoUi::elegidoCambio, this, [this] {
        if (busqueda->elegido())
            CargaDatosAlumno();
    });
    connect(cmb_cambia, &QPushButton::clicked, this, [this] { cmb_cambia_Click(); });
    connect(cmb_aceptar, &QPushButton::clicked, this, [this] { cmb_aceptar_Click(); });
    connect(cmb_cancelar, &QPushButton::clicked, this, [this] { cmb_cancelar_Click(); });
    connect(cmb_calir, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 520);
}

// Precondition: the search box holds a chosen student. The actions need only his RUN and the year,
// not the labels filled below, so they are enabled before the query runs.
void Form_terminoant::CargaDatosAlumno()
{
    cmb_aceptar->setEnabled(true);
    cmb_cancelar->setEnabled(true);
    Atrapa(this, [&] {
        const DatosTermino d = CargaDatosTermino(busqueda->elegido()->ciAlu, common::loginState().AnnoActual.toInt(),
                                                 common::mainConnection());
        // An empty state is taken as nothing to show, and the boxes are left as they were.
        if (d.estado.isEmpty())
            return;
        txt_nivel_alu->setText(QString::number(d.numGra));
        txt_letra_alu->setText(d.letCur);
        txt_mod_alu->setText(d.desEns);
        txt_apo_alu->setText(d.apoderado);
        txt_estado_alu->setText(d.estado);
        // A reason already recorded is shown with its own date. Without one, the motive and date
        // boxes keep their content, which after cmb_cambia_Click is an empty motive and today's
        // date.
        if (!d.razon.isEmpty()) {
            txt_motivo->setText(d.razon);
            cb_fecha->setDate(d.termino);
        }
    });
}

void Form_terminoant::cmb_aceptar_Click()
{
    if (!busqueda->elegido())
        return;
    // Whatever answer is not Yes, including a dialog closed without choosing, leaves the record
    // untouched.
    if (platform::msgBox(QStringLiteral("¿Está seguro de dar término anticipado al alumno tradato?"), platform::Icon::None,
                         {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    Atrapa(this, [&] {
        // Date and motive go as they stand in the boxes, with no check here; RegistraTermino
        // answers through the optional message, and without one nothing is shown.
        const ResultadoTermino r = RegistraTermino(busqueda->elegido()->ciAlu, common::loginState().AnnoActual.toInt(),
                                                   cb_fecha->date(), txt_motivo->text(), common::mainConnection());
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
    });
}

void Form_terminoant::cmb_cancelar_Click()
{
    if (!busqueda->elegido())
        return;
    if (platform::msgBox(QStringLiteral("Esta seguro que desea anular el retiro anticipado del alumno tratado?"),
                         platform::Icon::None, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    Atrapa(this, [&] {
        // The annulment needs only student and year, so the contents of the motive and date boxes
        // play no part in it.
        const ResultadoTermino r = AnulaTermino(busqueda->elegido()->ciAlu, common::loginState().AnnoActual.toInt(),
                                                common::mainConnection());
        // Reached only if AnulaTermino returns: an exception skips these lines and the boxes keep
        // the reason and date on show. The reset comes before the message, so the form is already
        // empty while the user reads it.
        txt_motivo->clear();
        cb_fecha->setDate(QDate::currentDate());
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
    });
}

void Form_terminoant::cmb_cambia_Click()
{
    // The search goes first: if emptying it signals a change, the handler finds no student and
    // loads nothing. From here on both actions would return at once, and disabling them makes that
    // visible.
    busqueda->limpia();
    for (QLineEdit* e : {txt_estado_alu, txt_motivo, txt_mod_alu, txt_apo_alu, txt_nivel_alu, txt_letra_alu})
        e->clear();
    cb_fecha->setDate(QDate::currentDate());
    cmb_aceptar->setEnabled(false);
    cmb_cancelar->setEnabled(false);
}

}  // namespace kalmeo::students
