/*
 * Lets the user find a student by RUT or by name, settle on one and print that student's events.
 * Typing in either box searches on each change and fills the list under it. A pick from a list
 * fills both boxes, and once both hold text they become read-only until btnOtroProfesor frees
 * them. Printing reads the two boxes and Option1 and passes the prepared settings to imprime.
 * Handlers that query the database run inside atrapa, and code that fills a box blocks its signals
 * where a new search must not start.
 */
#include "admin/ui/form_logs.h"

#include "common/ui/informes.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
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

namespace kalmeo::admin {

namespace eventos {

void imprime(platform::report::ReportControl& control, const Impresion& impresion)
{
    // The window uses one control for all its prints, so the formulas of the previous print are
    // cleared first.
    common::LimpiaFormulas(control, 30);
    control.setReportFileName(impresion.plantilla);
    control.setFormula(1, impresion.formulaEstablecimiento);
    control.setFormula(2, impresion.formulaAlumno);
    control.setWindowState(platform::report::ReportControl::Maximized);
    control.setDestination(platform::report::ReportControl::ToWindow);
    // The selection is emptied before the new filter goes in, so that a filter from an earlier
    // print does not stay.
    control.setSelectionFormula(QString());
    control.addSelectionFilter(impresion.campoFiltro, impresion.valorFiltro);
    // Starts the report, so it comes after all the settings.
    control.setAction(1);
}

}  // namespace eventos

Form_logs::Form_logs(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_logs"));
    setWindowTitle(QStringLiteral("Historico de eventos"));
    CrystalReport1.setConnectionSource([] { return common::conexionInformes(); });

    Frame_Apo_Caja = new QGroupBox(QStringLiteral("Datos del Alumno"), this);
    Frame_Apo_Caja->setObjectName(QStringLiteral("Frame_Apo_Caja"));
    Label2 = new QLabel(QStringLiteral("R.u.t."), Frame_Apo_Caja);
    Label2->setObjectName(QStringLiteral("Label2"));
    txt_RutBusqueda = new QLineEdit(Frame_Apo_Caja);
    txt_RutBusqueda->setObjectName(QStringLiteral("txt_RutBusqueda"));
    Label1 = new QLabel(QStringLiteral("Nombre"), Frame_Apo_Caja);
    Label1->setObjectName(QStringLiteral("Label1"));
    txt_NombreCompleto = new QLineEdit(Frame_Apo_Caja);
    txt_NombreCompleto->setObjectName(QStringLiteral("txt_NombreCompleto"));
    lst_Rut = new QListWidget(Frame_Apo_Caja);
    lst_Rut->setObjectName(QStringLiteral("lst_Rut"));
    // The two lists stay hidden until a search finds something.
    lst_Rut->hide();
    lst_Alumnos = new QListWidget(Frame_Apo_Caja);
    lst_Alumnos->setObjectName(QStringLiteral("lst_Alumnos"));
    lst_Alumnos->hide();
    auto* datos = new QGridLayout(Frame_Apo_Caja);
    datos->addWidget(Label2, 0, 0);
    datos->addWidget(txt_RutBusqueda, 0, 1);
    datos->addWidget(lst_Rut, 1, 1);
    datos->addWidget(Label1, 2, 0);
    datos->addWidget(txt_NombreCompleto, 2, 1);
    datos->addWidget(lst_Alumnos, 3, 1);

    Frame1 = new QGroupBox(QStringLiteral("Tipo de eventos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Academicos"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Financieros"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Neither option may be chosen: the group must let both go.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(Option1);
    grupo->addButton(Option2);
    grupo->setExclusive(true);
    auto* tipos = new QHBoxLayout(Frame1);
    tipos->addWidget(Option1);
    tipos->addWidget(Option2);

    Command1 = new QPushButton(QStringLiteral("Imprimir eventos"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    btnOtroProfesor = new QPushButton(QStringLiteral("Otro Alumno"), this);
    btnOtroProfesor->setObjectName(QStringLiteral("btnOtroProfesor"));
    btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btn_Cancelar->setObjectName(QStringLiteral("btn_Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(btnOtroProfesor);
    botones->addWidget(btn_Cancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame_Apo_Caja);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    connect(txt_RutBusqueda, &QLineEdit::textChanged, this, [this] { atrapa([this] { txt_RutBusqueda_Change(); }); });
    connect(txt_NombreCompleto, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Every character typed goes in in upper case.
        const QString mayusculas = texto.toUpper();
        // setText emits textChanged but not textEdited, so this handler does not call itself. It
        // also sends the cursor to the end, hence the saved position: typing "n" inside "JUAPEREZ"
        // after "JUA" gives "JUAnPEREZ" with the cursor at 4, and without the restore it would
        // jump to 9.
        if (mayusculas != texto) {
            const int cursor = txt_NombreCompleto->cursorPosition();
            txt_NombreCompleto->setText(mayusculas);
            txt_NombreCompleto->setCursorPosition(cursor);
        }
    });
    connect(txt_NombreCompleto, &QLineEdit::textChanged, this,
            [this] { atrapa([this] { txt_NombreCompleto_Change(); }); });
    common::EligeConDobleClic(*lst_Rut, [this](QListWidgetItem* item) { atrapa([this, item] { lst_Rut_Click(item->text()); }); });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { atrapa([this, item] { lst_Alumnos_DblClick(item->text()); }); });
    // A list has no signal for losing the focus, so eventFilter watches for the event.
    lst_Rut->installEventFilter(this);
    lst_Alumnos->installEventFilter(this);
    connect(btnOtroProfesor, &QPushButton::clicked, this, [this] { btnOtroProfesor_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { atrapa([this] { Command1_Click(); }); });
    connect(btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);
}

template <typename F>
void Form_logs::atrapa(F&& accion)
{
    common::AtrapaEnVentana(this, accion);
}

bool Form_logs::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: it still goes on to the base filter, and the list handles its
    // own focus change.
    if ((watched == lst_Rut || watched == lst_Alumnos) && event->type() == QEvent::FocusOut)
        atrapa([this] { lst_LostFocus(); });
    return QWidget::eventFilter(watched, event);
}

void Form_logs::txt_RutBusqueda_Change()
{
    const QString texto = txt_RutBusqueda->text();
    // An emptied box searches nothing and leaves the lists as they are.
    if (texto.isEmpty())
        return;
    // Both lists close before the query, so if it throws, neither still shows the matches of the
    // earlier text.
    lst_Rut->hide();
    lst_Alumnos->hide();
    const QStringList ruts = eventos::buscaRuts(common::mainConnection(), texto);
    lst_Rut->clear();
    lst_Rut->addItems(ruts);
    lst_Rut->setVisible(!ruts.isEmpty());
}

void Form_logs::txt_NombreCompleto_Change()
{
    const QString texto = txt_NombreCompleto->text();
    if (texto.isEmpty())
        return;
    const QStringList nombres = eventos::buscaNombres(common::mainConnection(), texto);
    lst_Alumnos->clear();
    lst_Alumnos->addItems(nombres);
    lst_Alumnos->setVisible(!nombres.isEmpty());
}

void Form_logs::lst_Rut_Click(const QString& rut)
{
    // Read before anything on screen changes, so a failed query leaves the boxes and lists as they
    // were.
    const QString nombre = eventos::nombreDeRut(common::mainConnection(), rut);
    {
        // Without the blockers here and below, filling the boxes would start new searches while
        // the pick is still being applied.
        const QSignalBlocker sinBusqueda(txt_RutBusqueda);
        txt_RutBusqueda->setText(rut);
    }
    {
        const QSignalBlocker sinBusqueda(txt_NombreCompleto);
        txt_NombreCompleto->setText(nombre);
    }
    lst_Rut->hide();
    lst_Alumnos->hide();
    lst_Rut->clear();
    bloqueaSiCompleto();
    limpiaOpciones();
}

void Form_logs::lst_Alumnos_DblClick(const QString& nombre)
{
    // The search is tied to the current year. An empty result means not found: both boxes keep
    // their text.
    const QString rut = eventos::rutDeNombre(common::mainConnection(), nombre, common::loginState().AnnoActual);
    if (!rut.isEmpty()) {
        {
            // Writing the full name must not run the name search again; the RUT below is left
            // unblocked on purpose.
            const QSignalBlocker sinBusqueda(txt_NombreCompleto);
            txt_NombreCompleto->setText(nombre);
        }
        txt_RutBusqueda->setText(rut);  // runs the RUT search, which closes the name list
    }
    // The RUT list goes whether or not the student was found.
    lst_Rut->clear();
    lst_Rut->hide();
    bloqueaSiCompleto();
    limpiaOpciones();
}

void Form_logs::lst_LostFocus()
{
    // The RUT in the box decides the type: true checks Option2 (Financieros), false checks Option1
    // (Academicos), and the exclusive group unchecks the other one.
    const bool financieros =
        eventos::esDelTercio(common::mainConnection(), txt_RutBusqueda->text(), common::loginState().AnnoActual);
    (financieros ? Option2 : Option1)->setChecked(true);
}

void Form_logs::btnOtroProfesor_Click()
{
    txt_RutBusqueda->setReadOnly(false);
    txt_NombreCompleto->setReadOnly(false);
    {
        // With the signals blocked neither change handler runs, so the lists are closed by hand
        // below.
        const QSignalBlocker a(txt_RutBusqueda), b(txt_NombreCompleto);
        txt_RutBusqueda->clear();
        txt_NombreCompleto->clear();
    }
    limpiaOpciones();
    lst_Rut->hide();
    lst_Alumnos->hide();
}

void Form_logs::Command1_Click()
{
    // Queried first: if it throws, imprime is not reached and the control keeps its settings.
    const QString campus = eventos::nombreCampus(common::mainConnection());
    // Option1 alone tells preparaImpresion which type to print; Option2 is not read.
    eventos::imprime(CrystalReport1,
                     eventos::preparaImpresion(Option1->isChecked(), campus, txt_NombreCompleto->text(),
                                               txt_RutBusqueda->text(), common::loginState().RutaApp));
}

void Form_logs::bloqueaSiCompleto()
{
    // Locking stops later typing from separating a RUT from its name. While either box is empty,
    // both stay as they are.
    if (!txt_RutBusqueda->text().isEmpty() && !txt_NombreCompleto->text().isEmpty()) {
        txt_RutBusqueda->setReadOnly(true);
        txt_NombreCompleto->setReadOnly(true);
    }
}

void Form_logs::limpiaOpciones()
{
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    auto* grupo = Option1->group();
    if (grupo)
        grupo->setExclusive(false);
    Option1->setChecked(false);
    Option2->setChecked(false);
    // Made exclusive again, so that choosing one option unchecks the other.
    if (grupo)
        grupo->setExclusive(true);
}

}  // namespace kalmeo::admin
