/*
 * Builds the report-card frame of the shared window and runs the printing of the cards. The
 * constructor creates the widgets, wires their signals to the handlers and leaves the frames
 * hidden; CargaNotas then fills the choices and starts in the one-student scope. A search and a
 * pick fill the student's boxes, or a teaching type fills the course list, and
 * btn_impri_notas_Click gathers those widgets into one request for GeneraBoletines. Periods, found
 * students and courses are kept in vectors matched to the visible lists by position, so a list and
 * its vector have to agree row for row.
 */
#include "reports/ui/form_fechas.h"

#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/placeholder_window.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"
#include "reports/fechas_notas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::reports {

using platform::Icon;

namespace {

// Goes before the handler's name in the origin given to AvisaErrorBD: a failed search is reported
// as FormFechas.txt_nom_alu_Change.
const QString kOrigen = QStringLiteral("FormFechas.");

// The parent owns the widget, so nothing here deletes it. The object name matters beyond
// debugging: ocultaFrames and muestraFrame find frames with findChild, which matches this string.
template <typename T>
T* crea(QWidget* padre, const char* nombre)
{
    auto* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Read-only rather than disabled, so the user can still select and copy the text while only code
// changes it.
QLineEdit* soloLectura(QWidget* padre, const char* nombre)
{
    auto* c = crea<QLineEdit>(padre, nombre);
    c->setReadOnly(true);
    return c;
}

QRadioButton* opcion(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* o = crea<QRadioButton>(padre, nombre);
    o->setText(texto);
    return o;
}

// The lists take picks only: a key typed into them is discarded.
class SinTeclas : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the event here, so the combo does not see the key. The keys let through
    // open the list, move in it, accept or leave; a letter such as A is swallowed, which also
    // turns off the combo's jump to the entry that starts with it.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Moving through the list and leaving it stay possible.
        return !(k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Up || k == Qt::Key_Down ||
                 k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_F4 || k == Qt::Key_Space ||
                 k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape);
    }
};

// The crest printed on the cards: aguilita.gif of the system folder (the copy from the logo share),
// of the program folder, else the stand-in that travels with the report templates. Empty when none
// is there: the card prints without it.
QString logoColegio()
{
    QStringList lugares{platform::systemFolder(), platform::programFolder()};
    lugares << platform::reportTemplateFolders();
    for (const QString& carpeta : lugares) {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("aguilita.gif"));
        if (QFileInfo::exists(ruta))
            return ruta;
    }
    return {};
}

}  // namespace

QStringList ImpresorasNotas()
{
    QStringList lista = platform::PrinterSurface::printerNames();
    // btn_impri_notas_Click compares the chosen text with kVistaPrevia, so this entry is both what
    // the user reads and what sends the run to the preview. It also keeps the box from being
    // empty, so that CargaNotas has a row 0 to select.
    if (lista.isEmpty())
        lista << academic::kVistaPrevia;
    return lista;
}

// Builds and wires only; the choices are loaded later by CargaNotas or CargaModo. The layout raiz
// has to exist before construyeRegistros runs, because that method adds the other frames to it.
FormFechas::FormFechas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormFechas"));
    auto* raiz = new QVBoxLayout(this);
    Frame_fuentes = crea<QGroupBox>(this, "Frame_fuentes");
    Frame_fuentes->setTitle(QStringLiteral("Impresión de Informes de notas"));
    raiz->addWidget(Frame_fuentes);
    auto* g = new QGridLayout(Frame_fuentes);

    // Year and period.
    auto* periodo = new QVBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Año a procesar"), Frame_fuentes));
    cmb_agno = crea<QComboBox>(Frame_fuentes, "cmb_agno");
    periodo->addWidget(cmb_agno);
    periodo->addWidget(new QLabel(QStringLiteral("Seleccione período a procesar"), Frame_fuentes));
    lst_periodos = crea<QListWidget>(Frame_fuentes, "lst_periodos");
    lst_periodos->setMaximumHeight(110);
    periodo->addWidget(lst_periodos);
    opt_final_parcial[0] = opcion(Frame_fuentes, "opt_final_parcial_0", QStringLiteral("Informe Final de notas"));
    opt_final_parcial[1] = opcion(Frame_fuentes, "opt_final_parcial_1", QStringLiteral("Informe Parcial de notas"));
    // Radio buttons with the same parent exclude each other by default. This pair and the
    // Individual and General pair both sit in Frame_fuentes, so each gets a group of its own; as
    // one set, picking General would uncheck the report type.
    auto* grupoTipo = new QButtonGroup(this);
    for (QRadioButton* o : opt_final_parcial) {
        grupoTipo->addButton(o);
        o->hide();  // kept, never offered
    }
    // The hidden pair still counts: btn_impri_notas_Click reads this button into informeFinal.
    opt_final_parcial[0]->setChecked(true);
    auto* alcance = new QHBoxLayout;
    opt_indiv_gral[0] = opcion(Frame_fuentes, "opt_indiv_gral_0", QStringLiteral("Individual"));
    opt_indiv_gral[1] = opcion(Frame_fuentes, "opt_indiv_gral_1", QStringLiteral("General"));
    auto* grupoAlcance = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        // The ids 0 and 1 are what idClicked hands to opt_indiv_gral_Click, where 0 stands for one
        // student.
        grupoAlcance->addButton(opt_indiv_gral[i], i);
        alcance->addWidget(opt_indiv_gral[i]);
    }
    periodo->addLayout(alcance);
    g->addLayout(periodo, 0, 0);

    // Individual.
    Frame_individual = crea<QGroupBox>(Frame_fuentes, "Frame_individual");
    auto* gi = new QGridLayout(Frame_individual);
    txt_nom_alu = crea<QLineEdit>(Frame_individual, "txt_nom_alu");
    lst_nom_alu = crea<QListWidget>(Frame_individual, "lst_nom_alu");
    txt_rut_alu = soloLectura(Frame_individual, "txt_rut_alu");
    txt_nivel_alu = soloLectura(Frame_individual, "txt_nivel_alu");
    txt_letra_alu = soloLectura(Frame_individual, "txt_letra_alu");
    txt_mod_alu = soloLectura(Frame_individual, "txt_mod_alu");
    txt_apo_alu = soloLectura(Frame_individual, "txt_apo_alu");
    txt_estado_alu = soloLectura(Frame_individual, "txt_estado_alu");
    btn_otro_alu = crea<QPushButton>(Frame_individual, "btn_otro_alu");
    btn_otro_alu->setText(QStringLiteral("Otro Alumno"));
    txt_nivel_alu->setMaximumWidth(40);
    txt_letra_alu->setMaximumWidth(40);
    gi->addWidget(new QLabel(QStringLiteral("Alumno"), Frame_individual), 0, 0);
    gi->addWidget(txt_nom_alu, 0, 1, 1, 3);
    gi->addWidget(lst_nom_alu, 1, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("Rut"), Frame_individual), 2, 0);
    gi->addWidget(txt_rut_alu, 2, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("Curso"), Frame_individual), 3, 0);
    gi->addWidget(txt_nivel_alu, 3, 1);
    gi->addWidget(txt_letra_alu, 3, 2);
    gi->addWidget(txt_mod_alu, 3, 3);
    gi->addWidget(new QLabel(QStringLiteral("Apoderado"), Frame_individual), 4, 0);
    gi->addWidget(txt_apo_alu, 4, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("Estado"), Frame_individual), 5, 0);
    gi->addWidget(txt_estado_alu, 5, 1, 1, 2);
    gi->addWidget(btn_otro_alu, 5, 3, Qt::AlignRight);
    gi->setColumnStretch(3, 1);
    gi->setRowStretch(6, 1);

    // General, in the same place.
    Frame_general = crea<QGroupBox>(Frame_fuentes, "Frame_general");
    auto* gg = new QGridLayout(Frame_general);
    cmb_mod_notas = crea<QComboBox>(Frame_general, "cmb_mod_notas");
    lst_cursosinf = crea<QListWidget>(Frame_general, "lst_cursosinf");
    // In this mode a plain click adds or removes one course and leaves the others chosen, without
    // Ctrl.
    lst_cursosinf->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_notas = crea<QCheckBox>(Frame_general, "chk_todos_notas");
    chk_todos_notas->setText(QStringLiteral("Todos los cursos"));
    gg->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame_general), 0, 0);
    gg->addWidget(cmb_mod_notas, 1, 0);
    gg->addWidget(new QLabel(QStringLiteral("Cursos"), Frame_general), 2, 0);
    gg->addWidget(lst_cursosinf, 3, 0);
    gg->addWidget(chk_todos_notas, 4, 0);
    // Both frames share one grid cell. opt_indiv_gral_Click hides one before it shows the other,
    // so they do not lie on top of each other.
    g->addWidget(Frame_individual, 0, 1);
    g->addWidget(Frame_general, 0, 1);
    g->setColumnStretch(1, 1);

    // Output.
    auto* salida = crea<QGroupBox>(Frame_fuentes, "Frame_salida");
    salida->setTitle(QStringLiteral("Salida"));
    auto* gs = new QGridLayout(salida);
    cmb_printers = crea<QComboBox>(salida, "cmb_printers");
    Opt_destino[0] = opcion(salida, "Opt_destino_0", QStringLiteral("Impresora"));
    Opt_destino[1] = opcion(salida, "Opt_destino_1", QStringLiteral("Pantalla"));
    Opt_destino[1]->hide();  // kept, never offered
    Opt_destino[0]->setChecked(true);
    gs->addWidget(Opt_destino[0], 0, 0);
    gs->addWidget(cmb_printers, 0, 1, 1, 3);
    opt_tipopapel[0] = opcion(salida, "opt_tipopapel_0", QStringLiteral("Carta"));
    opt_tipopapel[1] = opcion(salida, "opt_tipopapel_1", QStringLiteral("Oficio"));
    // Opt_destino has the same parent. Without a separate group, choosing a paper size would
    // uncheck Impresora.
    auto* grupoPapel = new QButtonGroup(this);
    grupoPapel->addButton(opt_tipopapel[0]);
    grupoPapel->addButton(opt_tipopapel[1]);
    gs->addWidget(opt_tipopapel[0], 1, 0);
    gs->addWidget(opt_tipopapel[1], 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Tipo de letra"), salida), 1, 2, Qt::AlignRight);
    cmb_fuentes = crea<QComboBox>(salida, "cmb_fuentes");
    cmb_fuentes->setMinimumContentsLength(16);
    gs->addWidget(cmb_fuentes, 1, 3);
    chk_lineasverticales = crea<QCheckBox>(salida, "chk_lineasverticales");
    chk_lineasverticales->setText(QStringLiteral("No dibujar líneas verticales para acelerar impresión"));
    gs->addWidget(chk_lineasverticales, 2, 0, 1, 4);
    gs->setColumnStretch(3, 1);
    g->addWidget(salida, 1, 0, 1, 2);

    // Run.
    auto* pie = new QGridLayout;
    pie->addWidget(new QLabel(QStringLiteral("Nº de Páginas"), Frame_fuentes), 0, 0);
    txt_paginas = soloLectura(Frame_fuentes, "txt_paginas");
    txt_paginas->setMaximumWidth(70);
    pie->addWidget(txt_paginas, 0, 1);
    pie->addWidget(new QLabel(QStringLiteral("Curso activo"), Frame_fuentes), 0, 2);
    txt_cursoproceso = soloLectura(Frame_fuentes, "txt_cursoproceso");
    txt_cursoproceso->setMaximumWidth(70);
    pie->addWidget(txt_cursoproceso, 0, 3);
    btn_impri_notas = crea<QPushButton>(Frame_fuentes, "btn_impri_notas");
    btn_impri_notas->setText(QStringLiteral("Generar Informes"));
    btn_can_notas = crea<QPushButton>(Frame_fuentes, "btn_can_notas");
    btn_can_notas->setText(QStringLiteral("Cancelar"));
    pie->addWidget(btn_impri_notas, 0, 5);
    pie->addWidget(btn_can_notas, 0, 6);
    pie->setColumnStretch(4, 1);
    Prgbar_Notas_curso = crea<QProgressBar>(Frame_fuentes, "Prgbar_Notas_curso");
    Prgbar_Notas_total = crea<QProgressBar>(Frame_fuentes, "Prgbar_Notas_total");
    for (QProgressBar* b : {Prgbar_Notas_curso, Prgbar_Notas_total}) {
        // A range of 0 to 0 makes a QProgressBar show endless activity. Raising the maximum to 1
        // with the value at 0 gives an empty bar until the run reports something.
        b->setRange(0, 0);
        b->setMaximum(1);
        b->setValue(0);
        b->setTextVisible(false);
    }
    pie->addWidget(Prgbar_Notas_curso, 1, 0, 1, 7);
    pie->addWidget(Prgbar_Notas_total, 2, 0, 1, 7);
    g->addLayout(pie, 2, 0, 1, 2);

    // Each filter is a child of its combo and is deleted with it.
    for (QComboBox* c : {cmb_mod_notas, cmb_printers, cmb_fuentes})
        c->installEventFilter(new SinTeclas(c));

    busqueda_ = new common::CajaBusqueda(txt_nom_alu, {.mayusculas = true, .buscaVacio = true, .pausaMs = 0});
    connect(busqueda_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { Busca(t); });
    connect(lst_nom_alu, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_alu_DblClick(); });
    connect(btn_otro_alu, &QPushButton::clicked, this, [this] { btn_otro_alu_Click(); });
    // activated and clicked fire for the user's own actions, not when code sets a value, so code
    // that changes these controls calls the handler itself where it needs the effect.
    // currentRowChanged of lst_periodos fires in both cases.
    connect(cmb_agno, &QComboBox::activated, this, [this] { cmb_agno_Click(); });
    connect(cmb_mod_notas, &QComboBox::activated, this, [this] { cmb_mod_notas_Click(); });
    connect(chk_todos_notas, &QCheckBox::clicked, this, [this] { chk_todos_notas_Click(); });
    connect(lst_periodos, &QListWidget::currentRowChanged, this, [this] { lst_periodos_Click(); });
    connect(grupoAlcance, &QButtonGroup::idClicked, this, [this](int i) { opt_indiv_gral_Click(i); });
    connect(cmb_printers, &QComboBox::activated, this, [this] { cmb_printers_Click(); });
    connect(btn_impri_notas, &QPushButton::clicked, this, [this] { btn_impri_notas_Click(); });
    connect(btn_can_notas, &QPushButton::clicked, this, &QWidget::close);

    construyeRegistros(this);
    Frame_fuentes->hide();
}

// Stops with false at the first set-up step that fails, after a message: an empty table, no
// periods defined or a database error. What follows the try block runs only on success and gives
// the frame its starting state: one student, Carta, and the all-courses box locked until a
// teaching type is chosen.
bool FormFechas::CargaNotas()
{
    modo_ = QStringLiteral("notas");
    ocultaFrames();
    Frame_fuentes->show();
    try {
        auto& cn = common::mainConnection();
        if (const auto vacias = TablasVaciasNotas(cn)) {
            platform::msgBox(*vacias);
            return false;
        }
        cmb_agno->addItems(AgnosNotas(cn));
        // The user may type a year, so ElegirAlumno and cmb_mod_notas_Click check the text with
        // ValorNumero before they use it. As the box is editable, the working year shows even when
        // it is not among the listed years.
        cmb_agno->setEditable(true);
        cmb_agno->setEditText(common::loginState().AnnoActual);
        BusquedaActiva = 1;
        lst_nom_alu->hide();
        setWindowTitle(QStringLiteral("Informe de notas"));
        cmb_mod_notas->addItems(EnsenanzasNotas(cn));
        cmb_mod_notas->setCurrentIndex(-1);
        ColegioActual = CampusActual(cn);

        const std::vector<PeriodoNotas> periodos = PeriodosNotas(ColegioActual, cn);
        if (periodos.empty()) {
            platform::msgBox(QStringLiteral("No estan definidos los periodos para este año escolar"), Icon::Warning,
                             QStringLiteral("ALERTA"));
            return false;
        }
        {
            // Signals are held until each period has its code in ArrCodPeriodos at the position of
            // its row. The setCurrentRow after this block then runs lst_periodos_Click with both
            // complete.
            const QSignalBlocker bloqueo(lst_periodos);
            for (const PeriodoNotas& p : periodos) {
                lst_periodos->addItem(p.texto);
                ArrCodPeriodos.push_back(p.codigo);
            }
        }
        // The suggested row is capped at the last one: a suggestion of 5 with four periods gives
        // min(5, 3), so row 3 is selected.
        lst_periodos->setCurrentRow(std::min(PeriodoInicialNotas(cn), lst_periodos->count() - 1));

        cmb_printers->addItems(ImpresorasNotas());
        cmb_printers->setCurrentIndex(0);
        // Fills the font box. If the period just selected is the annual one, lst_periodos_Click
        // asked for Arial while this box was still empty; this call puts Arial in, provided the
        // font list has it.
        cmb_printers_Click();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("Form_Load"));
        return false;
    }
    // About 8600 by 6090 twips.
    resize(760, 560);
    common::centraAlAbrir(this);
    opt_indiv_gral[0]->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called here to bring up the
    // one-student frame.
    opt_indiv_gral_Click(0);
    opt_tipopapel[0]->setChecked(true);
    chk_todos_notas->setChecked(false);
    chk_todos_notas->setEnabled(false);
    return true;
}

// Runs when the name box reports a text, and with an empty one from btn_otro_alu_Click. The list
// and ArrAlumnosBusqueda are emptied first and filled in the same loop, so a row number leads to
// its rut. Empty text, no match or a failed query leaves nothing to pick.
void FormFechas::Busca(const QString& texto)
{
    // BusquedaActiva is 0 while a student is picked; changes of the name box then leave alone the
    // list the pick came from.
    if (BusquedaActiva != 1)
        return;
    btn_otro_alu->setEnabled(false);
    lst_nom_alu->clear();
    ArrAlumnosBusqueda.clear();
    if (texto.isEmpty()) {
        lst_nom_alu->hide();
        return;
    }
    try {
        const auto encontrados = BuscaAlumnosBoletin(texto, common::mainConnection());
        lst_nom_alu->hide();
        if (encontrados.empty())
            return;
        lst_nom_alu->show();
        for (const AlumnoBuscado& a : encontrados) {
            lst_nom_alu->addItem(a.listado);
            ArrAlumnosBusqueda.push_back({a.rut, a.nombre});
        }
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("txt_nom_alu_Change"));
    }
}

void FormFechas::lst_nom_alu_DblClick()
{
    // A double-click with no current entry has nobody to pick.
    if (lst_nom_alu->currentRow() < 0)
        return;
    ElegirAlumno(lst_nom_alu->currentRow());
}

// Loads one row of the search results and locks the name box until btn_otro_alu_Click frees it.
// cmb_agno_Click also calls it, to load the same student under another year.
void FormFechas::ElegirAlumno(int indice)
{
    if (academic::ValorNumero(cmb_agno->currentText()) <= 0) {
        platform::msgBox(QStringLiteral("Ingrese el año a consultar"), Icon::Information, QStringLiteral("Faltan Datos"));
        return;
    }
    if (indice < 0 || indice >= static_cast<int>(ArrAlumnosBusqueda.size()))
        return;
    // Searching is switched off before the name is written into the box. A search started by that
    // write would empty the list, whose current row cmb_agno_Click needs to pick the student
    // again.
    BusquedaActiva = 0;
    busqueda_->setSilencio(true);
    lst_nom_alu->hide();
    const Alumno alumno = ArrAlumnosBusqueda[static_cast<std::size_t>(indice)];
    try {
        const AlumnoElegido e = EligeAlumnoBoletin(alumno.rut, cmb_agno->currentText(), common::mainConnection());
        RutApoderado = e.rutApoderado;
        btn_otro_alu->setEnabled(true);
        txt_nom_alu->setEnabled(false);
        // With conCurso false the course boxes are not filled. Otro Alumno has been enabled just
        // before, so the user can still go on to another name.
        if (!e.conCurso)
            return;
        busqueda_->escribeSinBuscar(alumno.nombre);
        txt_rut_alu->setText(e.rut);
        txt_nivel_alu->setText(e.grado);
        txt_letra_alu->setText(e.letra);
        txt_mod_alu->setText(e.ensenanza);
        txt_apo_alu->setText(e.apoderado);
        txt_estado_alu->setText(e.estado);
    } catch (const platform::DbError& ex) {
        common::AvisaErrorBD(ex, kOrigen + QStringLiteral("lst_nom_alu_DblClick"));
    }
}

// Undoes a pick: boxes emptied, name box open, searching on again. opt_indiv_gral_Click uses it
// too, so choosing Individual starts with nobody picked even if a student was on display.
void FormFechas::btn_otro_alu_Click()
{
    // Emptying the name box after a pick runs no search: the list keeps its entries.
    if (BusquedaActiva == 1)
        Busca(QString());
    busqueda_->escribeSinBuscar(QString());
    for (QLineEdit* c : {txt_rut_alu, txt_nivel_alu, txt_letra_alu, txt_mod_alu, txt_apo_alu, txt_estado_alu})
        c->clear();
    txt_nom_alu->setEnabled(true);
    txt_nom_alu->setFocus();
    btn_otro_alu->setEnabled(false);
    BusquedaActiva = 1;
    busqueda_->setSilencio(false);
}

// Grade, letter and state can differ from year to year, so a new year loads the picked student
// again. The list is hidden after a pick but keeps its current row, and that row tells whom to
// load.
void FormFechas::cmb_agno_Click()
{
    if (opt_indiv_gral[0]->isChecked() && lst_nom_alu->count() > 0 && lst_nom_alu->currentRow() >= 0)
        ElegirAlumno(lst_nom_alu->currentRow());
}

// Needs a year and a period first. When one is missing the type goes back to no choice, so the box
// does not name a type whose courses were not loaded. Setting the index in code emits no
// activated, so the handler is not entered again.
void FormFechas::cmb_mod_notas_Click()
{
    if (academic::ValorNumero(cmb_agno->currentText()) == 0) {
        platform::msgBox(QStringLiteral("No se ha indicado el año a seleccionar."), Icon::Warning,
                         QStringLiteral("Falta Información"));
        cmb_mod_notas->setCurrentIndex(-1);
        cmb_agno->setFocus();
        return;
    }
    if (lst_periodos->currentRow() < 0) {
        platform::msgBox(QStringLiteral("Debe seleccionar un periodo."), Icon::Warning,
                         QStringLiteral("Falta Información"));
        cmb_mod_notas->setCurrentIndex(-1);
        lst_periodos->setFocus();
        return;
    }
    chk_todos_notas->setEnabled(true);
    try {
        auto& cn = common::mainConnection();
        CodEnsenanza = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                        QStringLiteral("des_ens = ?"), {cmb_mod_notas->currentText()}, cn);
        const auto cursos = CursosNotas(cmb_mod_notas->currentText(), cmb_agno->currentText(), cn);
        if (cursos.empty())
            return;
        lst_cursosinf->clear();
        ArrAlumnos.clear();
        // Row and vector entry are added together: btn_impri_notas_Click takes grade and letter
        // from ArrAlumnos by row number instead of splitting the visible text.
        for (const CursoNotas& c : cursos) {
            lst_cursosinf->addItem(c.grado + QLatin1Char(' ') + c.letra);
            ArrAlumnos.emplace_back(c.grado, c.letra);
        }
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("cmb_mod_notas_Click"));
    }
}

void FormFechas::chk_todos_notas_Click()
{
    if (chk_todos_notas->isChecked()) {
        lst_cursosinf->selectAll();
        return;
    }
    // NoUpdate makes the first course current without selecting it, so unticking the box leaves no
    // course chosen.
    lst_cursosinf->clearSelection();
    if (lst_cursosinf->count() > 0)
        lst_cursosinf->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// The row number is the index into ArrCodPeriodos: row 2 gives the third code. Without a selected
// period the result is an empty string.
QString FormFechas::codigoPeriodo() const
{
    const int i = lst_periodos->currentRow();
    return i >= 0 && i < static_cast<int>(ArrCodPeriodos.size()) ? ArrCodPeriodos[static_cast<std::size_t>(i)]
                                                                 : QString();
}

// The annual period is tied to the final report, Carta and Arial, so these are set and the
// controls that could change them are locked. Another period unlocks paper and font but keeps
// their present values until the user changes them.
void FormFechas::lst_periodos_Click()
{
    if (codigoPeriodo() == academic::kCodigoAnual) {
        Opt_destino[0]->setChecked(true);
        opt_final_parcial[0]->setChecked(true);
        opt_tipopapel[1]->setEnabled(false);
        opt_tipopapel[0]->setChecked(true);
        cmb_fuentes->setEnabled(false);
        cmb_fuentes->setCurrentText(QStringLiteral("Arial"));
        return;
    }
    cmb_fuentes->setEnabled(true);
    opt_tipopapel[1]->setEnabled(true);
}

// Each scope starts empty: Individual through btn_otro_alu_Click, General with no teaching type,
// no courses and the all-courses box locked until cmb_mod_notas_Click accepts a type.
void FormFechas::opt_indiv_gral_Click(int indice)
{
    Opt_destino[0]->setChecked(true);
    if (indice == 0) {
        Frame_general->hide();
        Frame_individual->show();
        btn_otro_alu_Click();
        return;
    }
    Frame_individual->hide();
    Frame_general->show();
    cmb_mod_notas->setCurrentIndex(-1);
    lst_cursosinf->clear();
    chk_todos_notas->setChecked(false);
    chk_todos_notas->setEnabled(false);
    cmb_mod_notas->setFocus();
}

// The font list is requested without naming a printer. It is rebuilt at each choice, and the text
// returns to Arial, or to nothing when Arial is not listed.
void FormFechas::cmb_printers_Click()
{
    cmb_fuentes->clear();
    cmb_fuentes->setEditable(true);  // holds "Arial" as its text even when it is not listed
    cmb_fuentes->setCurrentText(QString());
    const QStringList fuentes = platform::DrawingSurface::fontFamilies();
    cmb_fuentes->addItems(fuentes);
    // Adding entries to an empty combo selects the first one, so the index goes back to none
    // before the text is set.
    cmb_fuentes->setCurrentIndex(-1);
    cmb_fuentes->setCurrentText(fuentes.contains(QStringLiteral("Arial")) ? QStringLiteral("Arial") : QString());
    // The line edit exists only while the combo is editable, hence after setEditable. Read-only
    // keeps the user from typing a font name.
    cmb_fuentes->lineEdit()->setReadOnly(true);
}

// Gathers the frame's state into a request, ties the run's progress to the boxes and bars, decides
// where the pages go and calls GeneraBoletines. The student's boxes and the selected courses are
// both copied; corrida tells which of the two the user asked for.
void FormFechas::btn_impri_notas_Click()
{
    academic::PedidoBoletines p;
    p.corrida = opt_indiv_gral[0]->isChecked() ? academic::Corrida::Individual : academic::Corrida::General;
    if (!opt_indiv_gral[0]->isChecked() && !opt_indiv_gral[1]->isChecked())
        return;
    p.anno = cmb_agno->currentText();
    if (lst_periodos->currentRow() >= 0) {
        p.periodo = lst_periodos->currentItem()->text();
        p.codPeriodo = codigoPeriodo();
    }
    p.impresora = cmb_printers->currentText();
    p.fuente = cmb_fuentes->currentText();
    p.oficio = opt_tipopapel[1]->isChecked();
    p.logo = logoColegio();
    p.informeFinal = opt_final_parcial[0]->isChecked();
    p.sinLineasVerticales = chk_lineasverticales->checkState() != Qt::Unchecked;
    p.rut = txt_rut_alu->text();
    p.grado = txt_nivel_alu->text();
    p.letra = txt_letra_alu->text();
    p.ensenanza = txt_mod_alu->text();
    p.ensenanzaGeneral = cmb_mod_notas->currentText();
    // List row of each requested course, in the order of p.cursos. With rows 2 and 5 selected,
    // index 1 of the run is filas[1], which is row 5.
    std::vector<int> filas;
    for (int i = 0; i < lst_cursosinf->count(); ++i)
        if (lst_cursosinf->item(i)->isSelected() && i < static_cast<int>(ArrAlumnos.size())) {
            p.cursos.push_back({ArrAlumnos[static_cast<std::size_t>(i)].first,
                                ArrAlumnos[static_cast<std::size_t>(i)].second});
            filas.push_back(i);
        }

    academic::AvanceBoletines avance;
    avance.curso = [this](const QString& curso) {
        txt_cursoproceso->setText(curso);
        // repaint draws at once. An ordinary update waits for the event loop, to which this
        // handler returns only after the run.
        txt_cursoproceso->repaint();
    };
    avance.paginas = [this](int pagina) { txt_paginas->setText(QString::number(pagina)); };
    // Receives a position in p.cursos, not a list row, and translates it through filas.
    // setSelected comes after setCurrentItem so that the mark ends as elegido says, whatever
    // moving the current item did to it.
    avance.seleccion = [this, filas](std::size_t indice, bool elegido) {
        if (indice >= filas.size())
            return;
        QListWidgetItem* item = lst_cursosinf->item(filas[indice]);
        if (elegido)
            lst_cursosinf->setCurrentItem(item);
        item->setSelected(elegido);
        lst_cursosinf->repaint();
    };
    avance.barraCurso = [this](int valor, int maximo) {
        // The maximum stays at 1 or more, because 0 would turn the bar into a busy indicator. The
        // value is cut to it, since setValue ignores a number above the maximum: 7 out of 5
        // becomes min(7, 5), a full bar.
        Prgbar_Notas_curso->setMaximum(std::max(1, maximo));
        Prgbar_Notas_curso->setValue(std::min(valor, std::max(1, maximo)));
    };
    avance.barraTotal = [this](int valor, int maximo) {
        Prgbar_Notas_total->setMaximum(std::max(1, maximo));
        Prgbar_Notas_total->setValue(std::min(valor, std::max(1, maximo)));
    };

    std::unique_ptr<academic::DestinoBoletines> destino;
    // Points at the object destino owns. It stays null for a printer, which is how the end of this
    // method knows whether there may be pages to show.
    academic::DestinoVistaPrevia* vista = nullptr;
    if (p.impresora == academic::kVistaPrevia) {
        auto d = std::make_unique<academic::DestinoVistaPrevia>();
        vista = d.get();
        destino = std::move(d);
    } else {
        destino = std::make_unique<academic::DestinoImpresora>(p.impresora);
    }
    platform::RecordingSurface superficie;
    try {
        academic::GeneraBoletines(p, superficie, *destino, common::mainConnection(), avance);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("btn_impri_notas_Click"));
    } catch (const platform::PrintError& e) {
        // The cards drawn before the failure went out; the rest did not.
        platform::msgBox(QStringLiteral("No se pudo imprimir en ") + p.impresora + QStringLiteral(":\n") +
                                 e.description(),
                         Icon::Critical, QStringLiteral("Informe de notas"));
    }
    // Also reached after a caught error, so pages that the preview already holds are still shown.
    if (vista && vista->paginas()) {
        // What the cards are about, for the name "Guardar PDF" proposes: the student, or the courses.
        QStringList cursos;
        for (int fila : filas)
            cursos << lst_cursosinf->item(fila)->text().trimmed();
        muestraVistaPrevia(vista->paginas(), p.corrida == academic::Corrida::Individual ? txt_nom_alu->text().trimmed()
                                                                                        : cursos.join(QStringLiteral(", ")));
    }
}

void FormFechas::muestraVistaPrevia(std::shared_ptr<platform::RecordingSurface> paginas, const QString& asunto)
{
    // One preview at a time: a new run replaces the one on screen.
    if (vistaPrevia_)
        vistaPrevia_->close();
    // The shared pointer is passed on, so the pages can outlive the DestinoVistaPrevia of the run.
    // The viewer is a child of this window and is destroyed with it at the latest.
    auto* vista = new platform::report::ReportViewer(platform::report::recordedPages(std::move(paginas)), this);
    // The viewer is deleted when it closes. vistaPrevia_ is a QPointer and turns null at that
    // moment, so the test above does not meet a viewer that is gone.
    vista->setAttribute(Qt::WA_DeleteOnClose);
    vista->setWindowTitle(QStringLiteral("Informe de notas"));
    vista->setSubject(asunto);
    vistaPrevia_ = vista;
    vista->show();
}

}  // namespace kalmeo::reports
