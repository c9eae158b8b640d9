/*
 * Finds students by course or by name and RUT, shows their attendance for the working year in a
 * grid, and adds or removes a justification on a double click. chkcurso chooses between the two
 * searches: the combos cascade from type to level to letter, while the text boxes lead through a
 * pick list to rutElegido_. Both paths end in cargaLista, which refills alumnos_ and repaints the
 * grid, so grid row n stands for alumnos_[n - 1]. A double click acts on the student's estado(),
 * and the panel works on the copy held in enPanel_. abre() has to run before any search, because
 * it sets the year and the types that the queries use.
 */
#include "attendance/ui/form_aut_inasis.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/cierre.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

namespace {

// Hands the widget back with its own type, so the constructor can create, name and store it in one
// expression.
template <typename W>
W* nombraAutInasis(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

const QString kTituloKalmeo = QStringLiteral("Kalmeo");

}  // namespace

Form_aut_inasis::Form_aut_inasis(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_aut_inasis"));
    setWindowTitle(QStringLiteral("Autorizar Inasistencias"));
    chkcurso = nombraAutInasis(new QCheckBox(QStringLiteral("Buscar por Curso"), this), "chkcurso");
    cmbListaModal = nombraAutInasis(new QComboBox(this), "cmbListaModal");
    cmbListaNiveles = nombraAutInasis(new QComboBox(this), "cmbListaNiveles");
    cmbListaLetras = nombraAutInasis(new QComboBox(this), "cmbListaLetras");
    txt_nombre = nombraAutInasis(new QLineEdit(this), "txt_nombre");
    txt_rut = nombraAutInasis(new QLineEdit(this), "txt_rut");
    list_nombre = nombraAutInasis(new QListWidget(this), "list_nombre");
    list_rut = nombraAutInasis(new QListWidget(this), "list_rut");
    cmb_cambia = nombraAutInasis(new QPushButton(QStringLiteral("Otro Alumno"), this), "cmb_cambia");
    cmb_calir = nombraAutInasis(new QPushButton(QStringLiteral("Salir"), this), "cmb_calir");
    grd_alumnos = nombraAutInasis(new platform::FlexGrid(this), "grd_alumnos");
    frm_justifica = nombraAutInasis(new QGroupBox(QStringLiteral("Justifica Inasistencias"), this), "frm_justifica");
    lbl_justifica = nombraAutInasis(new QLabel(frm_justifica), "lbl_justifica");
    opt_certificados = nombraAutInasis(new QRadioButton(QStringLiteral("Certificados Médicos"), frm_justifica),
                                       "opt_certificados");
    opt_decreto = nombraAutInasis(new QRadioButton(QStringLiteral("Decreto Nº"), frm_justifica), "opt_decreto");
    txt_numdecreto = nombraAutInasis(new QLineEdit(frm_justifica), "txt_numdecreto");
    common::LimitaCaja(txt_numdecreto, 92);  // "Decreto " and the number fill the concept's 100
    cmb_aceptaina = nombraAutInasis(new QPushButton(QStringLiteral("Aceptar"), frm_justifica), "cmb_aceptaina");
    cmb_cancelaina = nombraAutInasis(new QPushButton(QStringLiteral("Cancelar"), frm_justifica), "cmb_cancelaina");
    // The two radio buttons share a parent, so Qt keeps them exclusive. With one checked from the
    // start there is always a choice, and cmb_aceptaina_Click needs to read just this button.
    opt_certificados->setChecked(true);

    auto* panel = new QGridLayout(frm_justifica);
    panel->addWidget(lbl_justifica, 0, 0, 1, 2);
    panel->addWidget(opt_certificados, 1, 0);
    panel->addWidget(opt_decreto, 2, 0);
    panel->addWidget(txt_numdecreto, 2, 1);
    panel->addWidget(cmb_aceptaina, 3, 0);
    panel->addWidget(cmb_cancelaina, 3, 1);
    // The panel stays hidden until grd_alumnos_DblClick opens it for a student whose estado() is
    // 1.
    frm_justifica->hide();

    auto* seleccion = new QGridLayout;
    seleccion->addWidget(chkcurso, 0, 0);
    seleccion->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), this), 1, 0);
    seleccion->addWidget(cmbListaModal, 1, 1);
    seleccion->addWidget(new QLabel(QStringLiteral("Nivel"), this), 1, 2);
    seleccion->addWidget(cmbListaNiveles, 1, 3);
    seleccion->addWidget(new QLabel(QStringLiteral("Letra"), this), 1, 4);
    seleccion->addWidget(cmbListaLetras, 1, 5);
    seleccion->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 2, 0);
    seleccion->addWidget(txt_nombre, 2, 1, 1, 3);
    seleccion->addWidget(new QLabel(QStringLiteral("Run:"), this), 2, 4);
    seleccion->addWidget(txt_rut, 2, 5);
    seleccion->addWidget(list_nombre, 3, 1, 1, 3);
    seleccion->addWidget(list_rut, 3, 5);
    seleccion->addWidget(cmb_cambia, 2, 6);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(seleccion);
    todo->addWidget(new QLabel(QStringLiteral("Para agregar o eliminar la justificación de la asistencia debe hacer doble "
                                              "click sobre el nombre del alumno."),
                               this));
    todo->addWidget(grd_alumnos);
    todo->addWidget(frm_justifica);
    todo->addWidget(cmb_calir);
    list_nombre->hide();
    list_rut->hide();
    for (QComboBox* c : {cmbListaNiveles, cmbListaLetras})
        c->setEnabled(false);

    // Row 0 is the fixed heading and students start at row 1. The ten columns must keep the order
    // of the titles below and of the cells that cargaLista writes.
    grd_alumnos->setRows(1);
    grd_alumnos->setCols(10);
    grd_alumnos->setFixedRows(1);
    grd_alumnos->setFixedCols(0);
    const QStringList titulos{QStringLiteral("Nombre Alumno"),    QStringLiteral("Rut"),
                              QStringLiteral("Curso"),            QStringLiteral("Dias Asistidos"),
                              QStringLiteral("Dias Inasistidos"), QStringLiteral("Dias para 100% "),
                              QStringLiteral("% Asistido"),       QStringLiteral("Justifica"),
                              QStringLiteral("Nº Decreto"),       QStringLiteral("sw")};
    for (int c = 0; c < titulos.size(); ++c)
        grd_alumnos->setTextMatrix(0, c, titulos[c]);
    grd_alumnos->setColWidth(0, 3500);
    grd_alumnos->setColWidth(1, 1000);
    grd_alumnos->setColWidth(2, 800);
    grd_alumnos->setColWidth(7, 2000);
    // Column 9 carries estado() as text and has no width, so the user does not see it.
    grd_alumnos->setColWidth(9, 0);

    busquedaNombre_ = new common::CajaBusqueda(txt_nombre, {.mayusculas = true});
    busquedaRut_ = new common::CajaBusqueda(txt_rut, {.mayusculas = true});
    // As children of the window, both search helpers are deleted with it.
    busquedaNombre_->setParent(this);
    busquedaRut_->setParent(this);
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaNombre(t); });
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaRut(t); });
    // clicked and the combos' activated fire on user action and not when code changes the widget.
    // Handlers can therefore set indexes without setting each other off, and must call the next
    // handler themselves.
    connect(chkcurso, &QCheckBox::clicked, this, [this] { chkcurso_Click(); });
    connect(cmbListaModal, &QComboBox::activated, this, [this] { cmbListaModal_Click(); });
    connect(cmbListaNiveles, &QComboBox::activated, this, [this] { cmbListaNiveles_Click(); });
    connect(cmbListaLetras, &QComboBox::activated, this, [this] { cmbListaLetras_Click(); });
    common::EligeConDobleClic(*list_nombre, [this](QListWidgetItem* i) { list_nombre_Click(list_nombre->row(i)); });
    common::EligeConDobleClic(*list_rut, [this](QListWidgetItem* i) { list_rut_Click(list_rut->row(i)); });
    connect(cmb_cambia, &QPushButton::clicked, this, [this] { cmb_cambia_Click(); });
    connect(grd_alumnos, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) { grd_alumnos_DblClick(fila); });
    connect(cmb_aceptaina, &QPushButton::clicked, this, [this] { cmb_aceptaina_Click(); });
    connect(cmb_cancelaina, &QPushButton::clicked, this, [this] { cmb_cancelaina_Click(); });
    connect(cmb_calir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

// Prepares the window for the working year. The query is not wrapped in AtrapaEnVentana as in the
// handlers, so an exception from it reaches the caller. A year text that is not a number gives 0.
void Form_aut_inasis::abre()
{
    anno_ = common::loginState().AnnoActual.toInt();
    tipos_ = TiposEnsenanza(common::mainConnection());
    for (const TipoEnsenanza& t : tipos_)
        cmbListaModal->addItem(t.descripcion);
    // Qt selects the first item added to an empty combo. Going back to -1 leaves the type blank
    // until the user picks one.
    cmbListaModal->setCurrentIndex(-1);
}

// Finds the type by the text on display, so no choice gives nullopt. If two types had the same
// description, the first in tipos_ would be returned.
std::optional<TipoEnsenanza> Form_aut_inasis::tipoElegido() const
{
    for (const TipoEnsenanza& t : tipos_)
        if (t.descripcion == cmbListaModal->currentText())
            return t;
    return std::nullopt;
}

// Empties alumnos_ and the grid together, since a row left without its student would break the
// match between them. The heading row stays.
void Form_aut_inasis::listaVacia()
{
    alumnos_.clear();
    grd_alumnos->setRows(1);
}

// Switches between the two searches. Course mode locks the name and RUT boxes and cmb_cambia;
// leaving it clears the course combos. In both directions the chosen student and the list are
// dropped, so nothing from the previous search stays on display.
void Form_aut_inasis::chkcurso_Click()
{
    const bool curso = chkcurso->isChecked();
    busquedaNombre_->escribeSinBuscar({});
    busquedaRut_->escribeSinBuscar({});
    txt_nombre->setEnabled(!curso);
    txt_rut->setEnabled(!curso);
    txt_nombre->setReadOnly(false);
    txt_rut->setReadOnly(false);
    cmb_cambia->setEnabled(!curso);
    cmbListaModal->setEnabled(true);
    if (!curso) {
        cmbListaModal->setCurrentIndex(-1);
        cmbListaNiveles->clear();
        cmbListaLetras->clear();
        cmbListaNiveles->setEnabled(false);
        cmbListaLetras->setEnabled(false);
    }
    // With no RUT held, cargaLista loads nothing in name mode until a student is picked again.
    rutElegido_.clear();
    listaVacia();
}

// First step of the cascade: fills the levels from 1 to gradoMaximo, so a maximum of 8 offers 1 to
// 8, then goes on with the first one. A maximum below 1 leaves levels and letters empty and stops
// here.
void Form_aut_inasis::cmbListaModal_Click()
{
    const auto tipo = tipoElegido();
    if (!tipo)
        return;
    cmbListaNiveles->clear();
    cmbListaNiveles->setEnabled(true);
    for (int g = 1; g <= tipo->gradoMaximo; ++g)
        cmbListaNiveles->addItem(QString::number(g));
    cmbListaLetras->clear();
    if (cmbListaNiveles->count() == 0)
        return;
    cmbListaNiveles->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the letters would not be loaded without this
    // call.
    cmbListaNiveles_Click();
}

// Second step: reads the letters of the chosen type and level for the year, selects the first and
// loads its students.
void Form_aut_inasis::cmbListaNiveles_Click()
{
    const auto tipo = tipoElegido();
    if (!tipo)
        return;
    common::AtrapaEnVentana(this, [&] {
        const QStringList letras =
            LetrasDeCurso(tipo->codEns, cmbListaNiveles->currentText().toInt(), anno_, common::mainConnection());
        cmbListaLetras->clear();
        cmbListaLetras->addItems(letras);
        cmbListaLetras->setEnabled(true);
        // Leaves the lambda with the letter combo empty, so there is no course to load.
        if (letras.isEmpty())
            return;
        cmbListaLetras->setCurrentIndex(0);
        listaVacia();
        cmbListaLetras_Click();
    });
}

void Form_aut_inasis::cmbListaLetras_Click()
{
    cargaLista();
}

// Loads the students of the current search and repaints the grid. Course mode needs a type and a
// letter, name mode a RUT; when these are lacking it returns with alumnos_ and the grid untouched.
// Run it after any change to a justification, since the rows show what was read last.
void Form_aut_inasis::cargaLista()
{
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        if (chkcurso->isChecked()) {
            const auto tipo = tipoElegido();
            if (!tipo || cmbListaLetras->currentText().isEmpty())
                return;
            alumnos_ = AlumnosDeCurso(tipo->codEns, cmbListaNiveles->currentText().toInt(), cmbListaLetras->currentText(),
                                      anno_, cn);
        } else {
            if (rutElegido_.isEmpty())
                return;
            alumnos_ = AlumnoPorRut(rutElegido_, anno_, cn);
        }
        // One row for the heading plus one for each student; an empty result leaves the heading
        // alone.
        grd_alumnos->setRows(1 + int(alumnos_.size()));
        const QColor celeste(192, 192, 255), amarillo(255, 255, 192);
        for (size_t i = 0; i < alumnos_.size(); ++i) {
            const AlumnoJustificacion& a = alumnos_[i];
            const int fila = int(i) + 1;
            // Without recorded days the three counts show 0. Otherwise, with asiT 150 and asiR
            // 170, the cells read 150 attended, 20 missed and 170 for 100%.
            const bool sinDias = a.asistencia.sinDias();
            const QStringList celdas{a.nombre,
                                     a.ciAlu,
                                     a.curso,
                                     QString::number(sinDias ? 0 : a.asistencia.asiT),
                                     QString::number(sinDias ? 0 : a.asistencia.asiR - a.asistencia.asiT),
                                     QString::number(sinDias ? 0 : a.asistencia.asiR),
                                     a.asistencia.textoPorcentaje(),
                                     a.justificado ? a.concepto : QString(),
                                     a.justificado ? QString::number(a.numeroDecreto) : QString(),
                                     QString::number(a.estado())};
            for (int c = 0; c < celdas.size(); ++c)
                grd_alumnos->setTextMatrix(fila, c, celdas[c]);
            // State 2, already justified, is painted yellow and any other state except 0 light
            // blue; state 0 gets no colour here. The loop stops before column 9, which is hidden.
            if (a.estado() != 0)
                for (int c = 0; c < 9; ++c)
                    grd_alumnos->setCellBackColor(fila, c, a.estado() == 2 ? amarillo : celeste);
        }
    });
}

void Form_aut_inasis::buscaNombre(const QString& texto)
{
    if (texto.isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        const auto encontrados = BuscaPorNombre(texto, common::mainConnection());
        list_nombre->clear();
        if (encontrados.empty())
            return;
        for (const NombreRut& n : encontrados) {
            // Giving the list as parent inserts the item and makes the list its owner.
            auto* item = new QListWidgetItem(n.nombre, list_nombre);
            item->setData(Qt::UserRole, n.ciAlu);
        }
        // Showing one pick list hides the other, so a pick comes from the latest search that found
        // something.
        list_nombre->show();
        list_rut->hide();
    });
}

void Form_aut_inasis::buscaRut(const QString& texto)
{
    if (texto.isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        const QStringList ruts = BuscaPorRut(texto, common::mainConnection());
        list_rut->clear();
        if (ruts.isEmpty())
            return;
        list_rut->addItems(ruts);
        list_rut->show();
        list_nombre->hide();
    });
}

// Fixes the student by the RUT stored in the item and loads the grid. The row is checked because
// callers may pass one outside the list.
void Form_aut_inasis::list_nombre_Click(int fila)
{
    if (fila < 0 || fila >= list_nombre->count())
        return;
    // The pick carries the student's RUT: two students of one name stay apart.
    const QListWidgetItem* item = list_nombre->item(fila);
    busquedaNombre_->escribeSinBuscar(item->text());
    busquedaRut_->escribeSinBuscar(item->data(Qt::UserRole).toString());
    rutElegido_ = item->data(Qt::UserRole).toString();
    list_nombre->hide();
    list_rut->hide();
    // Locked so that the boxes keep matching rutElegido_; cmb_cambia_Click and chkcurso_Click
    // unlock them.
    txt_nombre->setReadOnly(true);
    txt_rut->setReadOnly(true);
    cargaLista();
}

// Same end as list_nombre_Click, but the item holds just the RUT, so the name has to be looked up
// to fill its box.
void Form_aut_inasis::list_rut_Click(int fila)
{
    if (fila < 0 || fila >= list_rut->count())
        return;
    rutElegido_ = list_rut->item(fila)->text();
    busquedaRut_->escribeSinBuscar(rutElegido_);
    list_nombre->hide();
    list_rut->hide();
    common::AtrapaEnVentana(this, [this] {
        const auto alumno = AlumnoPorRut(rutElegido_, anno_, common::mainConnection());
        // A RUT with no student for the year leaves the name blank.
        busquedaNombre_->escribeSinBuscar(alumno.empty() ? QString() : alumno.front().nombre);
    });
    txt_nombre->setReadOnly(true);
    txt_rut->setReadOnly(true);
    cargaLista();
}

// Returns the name search to its starting point. It also runs after a justification is removed,
// which leaves the grid with its heading alone.
void Form_aut_inasis::cmb_cambia_Click()
{
    busquedaNombre_->escribeSinBuscar({});
    busquedaRut_->escribeSinBuscar({});
    txt_nombre->setReadOnly(false);
    txt_rut->setReadOnly(false);
    list_nombre->hide();
    list_rut->hide();
    rutElegido_.clear();
    listaVacia();
}

void Form_aut_inasis::grd_alumnos_DblClick(int fila)
{
    // Row 0 is the heading, so valid rows run from 1 to the number of students; row 3 is
    // alumnos_[2].
    if (fila < 1 || fila > int(alumnos_.size()))
        return;
    // Taken by value, because cargaLista and cmb_cambia_Click replace the contents of alumnos_.
    const AlumnoJustificacion a = alumnos_[size_t(fila - 1)];
    switch (a.estado()) {
    case 1:
        // Accepting works on this student even if the grid is reloaded while the panel is open.
        enPanel_ = a;
        lbl_justifica->setText(QStringLiteral("Dias a justificar %1").arg(a.asistencia.diasAJustificar()));
        frm_justifica->show();
        return;
    case 2: {
        if (platform::msgBox(QStringLiteral("La inasistencia del alumno ya ha sido justificada ¿Desea eliminar esta "
                                            "justificación?"),
                             platform::Icon::Question, kTituloKalmeo, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        // Two flags tell three outcomes apart: hecho stays false when the action was cut short by
        // an exception, while quitada tells whether there was a justification to remove.
        bool quitada = false;
        bool hecho = false;
        common::AtrapaEnVentana(this, [&] {
            quitada = QuitaJustificacion(a.ciAlu, anno_, common::mainConnection());
            hecho = true;
        });
        if (!hecho)
            return;
        if (!quitada) {
            platform::msgBox(kJustificacionYaNoExiste, platform::Icon::Information, kTituloKalmeo);
            // The grid was out of date, so it is read again to show the present state.
            cargaLista();
            return;
        }
        platform::msgBox(QStringLiteral("La justificación de inasistencia del alumno fue eliminada"),
                         platform::Icon::Information, kTituloKalmeo);
        cmb_cambia_Click();
        return;
    }
    default:
        platform::msgBox(QStringLiteral("Alumno no necesita justificar inasistencias"), platform::Icon::Information,
                         kTituloKalmeo);
    }
}

// Saves the justification for the student in enPanel_, after a confirmation and, for a decree, a
// check that its number was typed. A refusal or an error leaves the panel open with its data, so
// the user can correct it and accept again.
void Form_aut_inasis::cmb_aceptaina_Click()
{
    if (!enPanel_)
        return;
    if (platform::msgBox(QStringLiteral("¿Está seguro de justificar estas inasistencias?"), platform::Icon::Question,
                         kTituloKalmeo, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const bool certificados = opt_certificados->isChecked();
    if (!certificados && txt_numdecreto->text().isEmpty()) {
        platform::msgBox(kDebeIngresarDecreto, platform::Icon::Warning, QStringLiteral("Atención"));
        return;
    }
    bool hecho = false;
    common::AtrapaEnVentana(this, [&] {
        // Justifica answers with the reason for a refusal, or an empty text when it was saved.
        const QString rechazo = Justifica(*enPanel_, anno_, certificados, txt_numdecreto->text(), common::mainConnection());
        if (!rechazo.isEmpty())
            platform::msgBox(rechazo, platform::Icon::Warning);
        hecho = rechazo.isEmpty();
    });
    if (!hecho)
        return;
    if (!cmbListaModal->currentText().isEmpty() && chkcurso->isChecked())
        cmbListaModal_Click();
    platform::msgBox(QStringLiteral("Las inasistencias del alumnos han sido justificadas"), platform::Icon::Information,
                     kTituloKalmeo);
    // Success closes the panel the same way as cancelling, and the reload there brings the new
    // state into the grid.
    cmb_cancelaina_Click();
}

// Closes the panel and forgets its student, so cmb_aceptaina_Click does nothing until another one
// is opened.
void Form_aut_inasis::cmb_cancelaina_Click()
{
    frm_justifica->hide();
    enPanel_.reset();
    cargaLista();
}

}  // namespace kalmeo::attendance
