/*
 * Lets the user pick a student by name or RUT, shows which kind of scholarship that student holds,
 * and sends a change of kind to CambiaTipoBeca. Typing in either box runs a search that fills the
 * list under it. A double click on an entry fills both boxes, locks them and calls
 * MuestraTipoActual. That method leaves the kind and its RUT in mostrado_ and rutMostrado_, which
 * cmd_ingresar_Click compares with the RUT box before it sends anything. btnOtroProfesor_Click
 * unlocks the boxes and forgets that pair, ready for another student.
 */
#include "finance/scholarships/ui/form_ingreso_de_becas.h"

#include "common/anchos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;

namespace {

platform::Connection& cn()
{
    return common::mainConnection();
}

}  // namespace

Form_Ingreso_de_becas::Form_Ingreso_de_becas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ingreso_de_becas"));
    setWindowTitle(QStringLiteral("Cambio de Becas"));

    txt_NombreCompleto = nombrado(new QLineEdit(this), "txt_NombreCompleto");
    txt_RutBusqueda = nombrado(new QLineEdit(this), "txt_RutBusqueda");
    lst_Alumnos = nombrado(new QListWidget(this), "lst_Alumnos");
    lst_Rut = nombrado(new QListWidget(this), "lst_Rut");
    auto* etiquetaNombre = new QLabel(QStringLiteral("Nombre"), this);
    auto* etiquetaRut = new QLabel(QStringLiteral("R.u.t."), this);
    etiquetaNombre->setBuddy(txt_NombreCompleto);
    etiquetaRut->setBuddy(txt_RutBusqueda);
    auto* busqueda = new QGridLayout;
    busqueda->addWidget(etiquetaNombre, 0, 0);
    busqueda->addWidget(txt_NombreCompleto, 0, 1);
    busqueda->addWidget(etiquetaRut, 0, 2);
    busqueda->addWidget(txt_RutBusqueda, 0, 3);
    busqueda->addWidget(lst_Alumnos, 1, 1);
    busqueda->addWidget(lst_Rut, 1, 3);
    busqueda->setColumnStretch(1, 3);
    busqueda->setColumnStretch(3, 1);
    // The lists start hidden but keep their place in the layout, so the form does not jump when a
    // search shows one. The event filter lets eventFilter see them lose focus.
    for (QListWidget* l : {lst_Alumnos, lst_Rut}) {
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
        l->hide();
        l->installEventFilter(this);
    }

    Frame1 = nombrado(new QGroupBox(QStringLiteral("Ingreso de Becas"), this), "Frame1");
    Option1 = nombrado(new QRadioButton(QStringLiteral("Beca Socioeconomica"), Frame1), "Option1");
    Option2 = nombrado(new QRadioButton(QStringLiteral("Beca Libre Disponibilidad"), Frame1), "Option2");
    // Once the buttons belong to a group, the group's exclusive flag decides whether both may be
    // off. limpiaOpciones relies on that.
    opciones_ = new QButtonGroup(this);
    opciones_->addButton(Option1);
    opciones_->addButton(Option2);
    auto* lo = new QVBoxLayout(Frame1);
    lo->addWidget(Option1);
    lo->addWidget(Option2);

    cmd_ingresar = nombrado(new QPushButton(QStringLiteral("Asignar"), this), "cmd_ingresar");
    btnOtroProfesor = nombrado(new QPushButton(QStringLiteral("Otro Alumno"), this), "btnOtroProfesor");
    btn_Cancelar = nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "btn_Cancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_ingresar);
    botones->addWidget(btnOtroProfesor);
    botones->addWidget(btn_Cancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(busqueda);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    // The name box holds the three parts of a name and their two blanks; the RUT box a RUT.
    common::LimitaCajas(QStringLiteral("matriculas"), {{txt_RutBusqueda, "ci_alu"}}, cn());
    // Starts at 2 for the blanks between the parts: columns of 20, 20 and 30 characters would give
    // a limit of 72.
    qint64 nombre = 2;
    for (const char* parte : {"ape_pat_alu", "ape_mat_alu", "nom_alu"})
        nombre += common::AnchoColumna(QStringLiteral("postulantes"), QString::fromLatin1(parte), cn()).caracteres;
    common::LimitaCaja(txt_NombreCompleto, static_cast<int>(nombre), QStringLiteral("Nombre"));

    busquedaNombre_ = new common::CajaBusqueda(txt_NombreCompleto, {.mayusculas = true});
    busquedaRut_ = new common::CajaBusqueda(txt_RutBusqueda);
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, &Form_Ingreso_de_becas::buscaNombres);
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, &Form_Ingreso_de_becas::buscaRuts);
    common::EligeConDobleClic(*lst_Rut, [this](QListWidgetItem* i) { lst_Rut_Click(i); });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this, &Form_Ingreso_de_becas::lst_Alumnos_DblClick);
    connect(cmd_ingresar, &QPushButton::clicked, this, &Form_Ingreso_de_becas::cmd_ingresar_Click);
    connect(btnOtroProfesor, &QPushButton::clicked, this, &Form_Ingreso_de_becas::btnOtroProfesor_Click);
    connect(btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);
}

// Text that is not a number gives 0, and the searches then run for year 0.
int Form_Ingreso_de_becas::agno() const
{
    return common::loginState().AnnoActual.trimmed().toInt();
}

bool Form_Ingreso_de_becas::eventFilter(QObject* objeto, QEvent* evento)
{
    // A list the user leaves while it still shows: the kind of whatever the RUT box holds. A list
    // hidden by a choice has already shown it.
    if (evento->type() == QEvent::FocusOut && (objeto == lst_Alumnos || objeto == lst_Rut) &&
        static_cast<QWidget*>(objeto)->isVisible())
        MuestraTipoActual();
    // The event still goes to the base class, so the list handles its loss of focus as usual.
    return QWidget::eventFilter(objeto, evento);
}

void Form_Ingreso_de_becas::buscaNombres(const QString& texto)
{
    atrapaEnVentana(this, [&] {
        // The query comes before clear(), so one that throws leaves the former entries in place.
        const std::vector<AlumnoBeca> alumnos = AlumnosBecaPorNombre(texto, agno(), cn());
        lst_Alumnos->clear();
        if (!alumnos.empty())
            lst_Alumnos->show();
        for (const AlumnoBeca& a : alumnos) {
            auto* item = new QListWidgetItem(a.nombre, lst_Alumnos);
            // lst_Alumnos_DblClick reads the RUT back from this role; the tooltip shows it to the
            // user, who could not otherwise tell two equal names apart.
            item->setData(Qt::UserRole, a.rut);
            item->setToolTip(a.rut);
        }
    });
}

void Form_Ingreso_de_becas::buscaRuts(const QString& texto)
{
    // Both lists go before the query, so a search that finds nothing or throws leaves neither on
    // screen.
    lst_Alumnos->hide();
    lst_Rut->hide();
    atrapaEnVentana(this, [&] {
        const QStringList ruts = RutsAlumnosBeca(texto, agno(), cn());
        lst_Rut->clear();
        if (!ruts.isEmpty())
            lst_Rut->show();
        lst_Rut->addItems(ruts);
    });
}

// Locks the boxes only when both hold text. If no name was found for a RUT and the name box is
// empty, both stay editable. btnOtroProfesor_Click is what unlocks them.
void Form_Ingreso_de_becas::bloqueaSiCompleto()
{
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
    }
}

void Form_Ingreso_de_becas::lst_Rut_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    // A copy, because lst_Rut->clear() below deletes the item.
    const QString rut = item->text();
    busquedaRut_->escribeSinBuscar(rut);
    lst_Rut->hide();
    atrapaEnVentana(this, [&] {
        const QString nombre = NombreAlumnoBeca(rut, cn());
        if (!nombre.isEmpty())
            busquedaNombre_->escribeSinBuscar(nombre);
    });
    lst_Alumnos->hide();
    lst_Rut->clear();
    bloqueaSiCompleto();
    // Cleared before the lookup, so if it throws no option of the previous student stays chosen.
    limpiaOpciones();
    MuestraTipoActual();
}

void Form_Ingreso_de_becas::lst_Alumnos_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString rut = item->data(Qt::UserRole).toString();
    // Starts false, so a check that throws ends like a student without a course: the boxes and the
    // list stay as they were.
    bool conCurso = false;
    atrapaEnVentana(this, [&] { conCurso = TieneCursoBeca(rut, agno(), cn()); });
    if (!conCurso)
        return;
    busquedaNombre_->escribeSinBuscar(item->text());
    busquedaRut_->escribeSinBuscar(rut);
    lst_Alumnos->hide();
    lst_Rut->clear();
    lst_Rut->hide();
    bloqueaSiCompleto();
    limpiaOpciones();
    MuestraTipoActual();
}

void Form_Ingreso_de_becas::limpiaOpciones()
{
    // An exclusive group keeps one button on; both are cleared with the group open.
    opciones_->setExclusive(false);
    Option1->setChecked(false);
    Option2->setChecked(false);
    opciones_->setExclusive(true);
}

// Any kind other than LibreDisponibilidad selects Option1.
void Form_Ingreso_de_becas::eligeOpcion(ClaseBeca tipo)
{
    (tipo == ClaseBeca::LibreDisponibilidad ? Option2 : Option1)->setChecked(true);
}

void Form_Ingreso_de_becas::MuestraTipoActual()
{
    const QString rut = txt_RutBusqueda->text().trimmed();
    atrapaEnVentana(this, [&] {
        // If the lookup throws, neither field changes. The pair still describes the earlier RUT,
        // and cmd_ingresar_Click will not use it for a different one.
        mostrado_ = TipoBecaActual(rut, agno(), cn());
        rutMostrado_ = rut;
        // A RUT without an enrolment of the year has no kind to show; "Asignar" says so.
        if (mostrado_)
            eligeOpcion(*mostrado_);
        else
            limpiaOpciones();
    });
}

void Form_Ingreso_de_becas::cmd_ingresar_Click()
{
    if (!Option1->isChecked() && !Option2->isChecked()) {
        platform::msgBox(QStringLiteral("Debe seleccionar un tipo de Beca"), platform::Icon::Information);
        return;
    }
    CambioBeca c;
    c.rut = txt_RutBusqueda->text().trimmed();
    c.agno = agno();
    c.elegido = Option2->isChecked() ? ClaseBeca::LibreDisponibilidad : ClaseBeca::Socioeconomica;
    // The kind shown is passed on only if it belongs to the RUT now in the box. If it was read for
    // student A and the box now holds B, the change goes out without it.
    if (c.rut == rutMostrado_)
        c.mostrado = mostrado_;
    // Stays empty when CambiaTipoBeca throws, and the method then ends without touching the
    // options or the remembered kind.
    std::optional<ResultadoCambioBeca> r;
    atrapaEnVentana(this, [&] { r = CambiaTipoBeca(c, cn()); });
    if (!r)
        return;
    // Remembers the kind the call reported, so a second "Asignar" for the same RUT starts from it
    // and not from the one shown earlier.
    if (r->actual) {
        mostrado_ = r->actual;
        rutMostrado_ = c.rut;
    }
    // After a change the options are cleared, so another "Asignar" needs a fresh choice. With
    // otroCambio the options move to the kind reported, so CambiaTipoBeca must fill actual
    // whenever it sets that flag.
    if (r->cambiado)
        limpiaOpciones();
    else if (r->otroCambio)
        eligeOpcion(*r->actual);
    platform::dialogs().message(r->aviso);
}

void Form_Ingreso_de_becas::btnOtroProfesor_Click()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    busquedaNombre_->escribeSinBuscar(QString());
    busquedaRut_->escribeSinBuscar(QString());
    limpiaOpciones();
    lst_Alumnos->hide();
    lst_Rut->hide();
    // The remembered pair goes with the boxes, so the kind of the last student cannot be sent
    // along with the next one.
    mostrado_.reset();
    rutMostrado_.clear();
}

}  // namespace kalmeo::finance
