/*
 * Builds and drives the bill window's two panels, one for a single guardian and one for a mass run
 * over new or returning students; the opening mode decides which is shown. In the single panel,
 * choosing a guardian fills the address and the acceptor, and year plus student kind fill the
 * student grid. Generation then checks acceptor, date and folio before handing a request to
 * GeneraLetras. In the mass panel a search fills seleccion_ and enables the buttons of the run.
 * ApoderadoElegido, EsTitular, ColegioLetras_ and seleccion_ carry the state from one handler to
 * the next.
 */
#include "finance/bills/ui/form_letras_principal.h"

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "data/letras.h"
#include "data/letras_trabajo.h"
#include "finance/bills/busqueda_masiva.h"
#include "finance/bills/genera_letras.h"
#include "finance/bills/ui/hacia_letras_datos.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Six titles split by commas, in the order in which Lst_Indtipoalu_letras_Click pushes its six
// cells; a column added to one must be added to the other.
const char* const kTitulosAlumnos = "Rut Alumno, Codens   , Nivel  ,   Rut Apod., Año Mat.  ,Matriculado ";

// Names the widget and hands it back with its own type, so that creating, naming and assigning fit
// in one expression.
template <typename T>
T* control(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

QLineEdit* caja(const char* nombre, QWidget* padre)
{
    return control(new QLineEdit(padre), nombre);
}

QComboBox* combo(const char* nombre, QWidget* padre)
{
    return control(new QComboBox(padre), nombre);
}

QGroupBox* marco(const char* nombre, const QString& titulo, QWidget* padre)
{
    return control(new QGroupBox(titulo, padre), nombre);
}

// A caption beside its box: the box's messages name the field by it.
void rotulo(QGridLayout* l, const QString& texto, QWidget* w, int fila, int columna, int ancho = 1)
{
    // The label is made without a parent: the layout gives it one, at once if it already belongs
    // to a widget, or else when it is added to one that does.
    auto* r = new QLabel(texto);
    r->setBuddy(w);
    l->addWidget(r, fila, columna);
    // The span counts the box's columns alone: column 2 with a span of 3 puts the caption in
    // column 2 and the box in columns 3 to 5.
    l->addWidget(w, fila, columna + 1, 1, ancho);
}

// A date box that starts on today. Its display format is also the wording of the emission date in
// the question asked before generating, which takes the box's text.
QDateEdit* fecha(const char* nombre, QWidget* padre)
{
    auto* d = control(new platform::DateBox(QDate::currentDate(), padre), nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// True for Yes alone; any other answer counts as a refusal, and the callers stop there.
bool pregunta(const QString& texto)
{
    platform::MessageRequest r;
    r.text = texto;
    r.icon = platform::Icon::Question;
    r.buttons = platform::Buttons::YesNo;
    return platform::dialogs().message(r) == platform::Answer::Yes;
}

void avisa(const QString& texto)
{
    platform::dialogs().message(platform::MessageRequest{texto});
}

// The grid's marks, and the legend's squares beside it.
const QColor kRojo(255, 128, 128);      // a reservation renounced
const QColor kVerde(192, 255, 192);     // the eldest, who carries the guardian's account
const QColor kAmarillo(255, 255, 192);  // the eldest with a full scholarship

// The colour goes in through the palette, and a label paints its Window colour only with
// autoFillBackground on; without it just the box outline would show.
QLabel* cuadroLeyenda(const QColor& color, QWidget* padre)
{
    auto* c = new QLabel(padre);
    c->setFixedSize(16, 16);
    c->setAutoFillBackground(true);
    QPalette p = c->palette();
    p.setColor(QPalette::Window, color);
    c->setPalette(p);
    c->setFrameShape(QFrame::Box);
    return c;
}

// The returning students' grid: twelve columns, only the guardian's and the student's names shown.
void iniciaGrillaAlumnos(platform::FlexGrid& g)
{
    static const char* const titulos[] = {"Nombre Apoderado", "Rut", "Nombre Alumno", "rutapo",  "dir",
                                          "comuna",           "esmayor", "in_cup",     "asignada"};
    g.clear();
    g.setCols(12);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Nine titles for twelve columns: the last three stay untitled and keep the default alignment.
    // Width 0 hides a column while its text stays readable by code.
    for (int c = 0; c < 12; ++c) {
        g.setTextMatrix(0, c, c < 9 ? QString::fromUtf8(titulos[c]) : QString());
        g.setColWidth(c, c == 0 || c == 2 ? 3300 : 0);
        if (c < 9)
            g.setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Writes student i in row i + 1, row 0 being the headings; an empty list leaves the headings
// alone.
void muestraAlumnos(platform::FlexGrid& g, const std::vector<AlumnoAntiguoLetras>& filas)
{
    g.setRows(1 + static_cast<int>(filas.size()));
    const auto marca = [](bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const AlumnoAntiguoLetras& a = filas[static_cast<size_t>(i)];
        const int f = i + 1;
        // Twelve cells in the column order set by iniciaGrillaAlumnos. Flags are written as "1" or
        // "0" and the scholarship as "100" or "0"; the last three, province, course and eldest
        // with scholarship, fall in the untitled columns.
        const QStringList celdas{a.nombreApoderado, a.rutAlumno,  a.nombreAlumno,
                                 a.rutApoderado,    a.direccion,  a.comuna,
                                 marca(a.esMayor),  a.indCup,     a.beca ? QStringLiteral("100") : QStringLiteral("0"),
                                 a.provincia,       a.curso,      marca(a.mayorBeca)};
        for (int c = 0; c < celdas.size(); ++c)
            g.setTextMatrix(f, c, celdas[c]);
        // The first test that holds wins: an eldest student with a full scholarship whose reserva
        // is 2 shows red, not yellow. With no test met the colour stays invalid and the row is
        // left unpainted.
        QColor color;
        if (a.reserva == 2)
            color = kRojo;
        else if (a.mayorBeca)
            color = kAmarillo;
        else if (a.esMayor)
            color = kVerde;
        if (color.isValid())
            for (int c = 0; c <= 6; ++c)
                g.setCellBackColor(f, c, color);
    }
}

// Clears a radio button of a pair, which a click alone never does.
void desmarca(QRadioButton* o)
{
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the change and put back after it.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

// The code behind the teaching type chosen: none for "<Todos>" or nothing chosen.
QString codigoElegido(const QComboBox& c)
{
    return c.currentIndex() >= 0 ? c.currentData().toString() : QString();
}

// Index -1 undoes the selection a combo makes when its first entry arrives; the empty text it
// leaves is how the searches see that nothing was chosen.
void llenaSinElegir(QComboBox& c, const QStringList& textos)
{
    c.clear();
    common::LlenaCombo(c, textos);
    c.setCurrentIndex(-1);
}

// The combo cascade of both search frames, from the control the user changed.
void cascada(Form_Letras_Principal& w, QObject* cambiado)
{
    platform::Connection& cn = *common::ConexionBD;
    // The dates listed belong to the former year, so they go, and the date kind with them: the
    // user has to choose it again, which loads the dates of the new year. For a typed year this
    // runs at each change of the text.
    if (cambiado == w.cmb_anho_letras_0) {
        desmarca(w.Opt_Tipo_Fecha_0);
        desmarca(w.Opt_Tipo_Fecha_1);
        w.Cmb_FechaBus_Nuevos->clear();
        return;
    }
    if (cambiado == w.Opt_Tipo_Fecha_0 || cambiado == w.Opt_Tipo_Fecha_1) {
        auto* o = static_cast<QRadioButton*>(cambiado);
        // Dates are looked up by year, so without one the button is cleared again; left checked,
        // it would claim a date kind with no dates behind it.
        if (w.cmb_anho_letras_0->currentText().trimmed().isEmpty()) {
            desmarca(o);
            avisa(QStringLiteral("Seleccione año de Postulación"));
            return;
        }
        w.Cmb_FechaBus_Nuevos->clear();
        const int anno = w.cmb_anho_letras_0->currentText().trimmed().toInt();
        const auto tipo =
            o == w.Opt_Tipo_Fecha_1 ? data::FechaPostulantesAux::Evaluacion : data::FechaPostulantesAux::Postulacion;
        // The text is what the user sees; the date itself travels as item data, and
        // Btn_Buscar_Datos_Click reads it from there without parsing the text.
        for (const FechaBusquedaMasiva& f : FechasBusquedaMasiva(anno, tipo, cn))
            w.Cmb_FechaBus_Nuevos->addItem(f.texto, f.fecha);
        w.Cmb_FechaBus_Nuevos->setCurrentIndex(-1);
        return;
    }
    // The control that changed tells the frame: either of the two combos ending in _1 selects the
    // returning students' pair, anything else the new students' pair.
    const bool antiguos = cambiado == w.Cmb_CodEns_Letras_1 || cambiado == w.Cmb_NumGra_LEtras_1;
    QComboBox* tipo = antiguos ? w.Cmb_CodEns_Letras_1 : w.Cmb_CodEns_Letras_0;
    QComboBox* grado = antiguos ? w.Cmb_NumGra_LEtras_1 : w.Cmb_NumGra_LEtras_0;
    if (cambiado == tipo) {
        if (tipo->currentText().isEmpty())
            return;
        // Grades depend on the teaching type, so the list is reloaded with none chosen; a grade
        // picked under the former type does not survive.
        llenaSinElegir(*grado, GradosMasiva(codigoElegido(*tipo), cn));
        return;
    }
    // Only the returning students' frame has a class letter, which depends on type, grade and
    // school year together; all three are read at this moment.
    if (cambiado == w.Cmb_NumGra_LEtras_1) {
        llenaSinElegir(*w.Cmb_LetCur_Ant, LetrasMasiva(codigoElegido(*tipo), grado->currentText().toInt(),
                                                        w.cmb_anho_letras_1->currentText().trimmed().toInt(), cn));
        // The contracts follow a search, not a grade chosen since.
        w.Btn_Contratos->setEnabled(false);
    }
}

// Closes the window and opens it again, fresh, in the mode given, as the menu opens it.
void reabre(QWidget& ventana, const QString& modo)
{
    // Inside a container the window's parent is what the user sees as the window, so that one is
    // closed; a window with no parent closes itself.
    QWidget* marcoVentana = ventana.parentWidget() ? ventana.parentWidget() : &ventana;
    // The new window opens only after the old one is destroyed, so it is not taken for one still
    // open. The application is the context, since the closing window could not outlive its own
    // connection, and the mode is captured by copy for the same reason.
    QObject::connect(marcoVentana, &QObject::destroyed, qApp, [modo] {
        // The signal comes from within a destructor; the zero timer puts the opening off until
        // control is back in the event loop.
        QTimer::singleShot(0, qApp, [modo] {
            common::openWindow(QStringLiteral("Form_Letras_Principal"), {modo, true});
        });
    });
    marcoVentana->close();
}

}  // namespace

// Builds both panels whatever the mode, then opens one, so the handlers find every control in
// existence. The mode is fixed for the life of the window; changing it means closing and
// reopening, as reabre does.
Form_Letras_Principal::Form_Letras_Principal(const QString& ModoLetras, QWidget* parent)
    : QWidget(parent), modo_(ModoLetras)
{
    setObjectName(QStringLiteral("Form_Letras_Principal"));
    setWindowTitle(QStringLiteral("Letras de Cambio"));
    // The panel is chosen once; asked for the other mode while open, the window says so.
    setProperty(common::kModoAbierto, modo_);
    construyeIndividual();
    construyeMasivo();
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame_Individual_Letras);
    l->addWidget(Frame_Masivo_Letras);
    // The mass panel's search frames show after a kind is chosen: the window makes room for them.
    common::CreceConSuContenido(this);
    // Opening reads the database, so it runs inside the guard, after layouts and signals are in
    // place. Any mode other than "masivo" opens the single panel.
    common::AtrapaEnVentana(this, [this] {
        if (modo_ == QLatin1String("masivo"))
            abreMasivo();
        else
            abreIndividual();
    });
}

// Creates, lays out and connects the single guardian's panel without reading any data;
// abreIndividual fills it.
void Form_Letras_Principal::construyeIndividual()
{
    Frame_Individual_Letras = marco("Frame_Individual_Letras", QString(), this);
    QWidget* fi = Frame_Individual_Letras;

    auto* busqueda = marco("Frame_Busqueda_Apoderados", QStringLiteral("Búsqueda de Apoderados"), fi);
    Txt_IndRutApo_Letra = caja("Txt_IndRutApo_Letra", busqueda);
    Txt_IndNomApo_Letra = caja("Txt_IndNomApo_Letra", busqueda);
    Lst_IndRutApo_Letra = control(new QListWidget(busqueda), "Lst_IndRutApo_Letra");
    Lst_IndNomApo_Letra = control(new QListWidget(busqueda), "Lst_IndNomApo_Letra");
    txt_dirapo_Letra = caja("txt_dirapo_Letra", busqueda);
    txt_comunaapo_letra = caja("txt_comunaapo_letra", busqueda);
    txt_ciudadapo_letra = caja("txt_ciudadapo_letra", busqueda);
    // Filled by muestraApoderado from the guardian's record and copied by Datostitular to the
    // acceptor, so they are not for typing.
    for (QLineEdit* c : {txt_dirapo_Letra, txt_comunaapo_letra, txt_ciudadapo_letra})
        c->setReadOnly(true);
    Cmb_IndAnho_Letras = combo("Cmb_IndAnho_Letras", busqueda);
    Cmb_Indcolegio_letras = combo("Cmb_Indcolegio_letras", busqueda);
    Lst_Indtipoalu_letras = control(new QListWidget(busqueda), "Lst_Indtipoalu_letras");
    // Each click switches one entry without touching the rest, so new and returning students can
    // be listed together.
    Lst_Indtipoalu_letras->setSelectionMode(QAbstractItemView::MultiSelection);
    // The entries are read by position: 1 is new students, 2 is returning ones, and entry 0 is
    // deselected on each click. Reordering them changes what Lst_Indtipoalu_letras_Click asks for.
    Lst_Indtipoalu_letras->addItems({QStringLiteral("Deshabilitado"), QStringLiteral("Matriculados Nuevos"),
                                     QStringLiteral("Matriculados Antiguos")});
    // Three rows and 8 pixels more: with rows of 17 pixels the list is at most 59 high.
    Lst_Indtipoalu_letras->setMaximumHeight(Lst_Indtipoalu_letras->sizeHintForRow(0) * 3 + 8);
    Grd_IndAlu_Letras = control(new platform::FlexGrid(busqueda), "Grd_IndAlu_Letras");
    Chk_titular_letras = control(new QCheckBox(QStringLiteral("Apoderado es Titular"), busqueda), "Chk_titular_letras");
    btn_otro_apod = control(new QPushButton(QStringLiteral("Otro Apoderado"), busqueda), "btn_otro_apod");
    // The result lists open under their boxes; the student grid takes the height left.
    auto* lb = new QGridLayout;
    rotulo(lb, QStringLiteral("Rut"), Txt_IndRutApo_Letra, 0, 0);
    rotulo(lb, QStringLiteral("Apoderado"), Txt_IndNomApo_Letra, 0, 2, 3);
    lb->addWidget(Lst_IndRutApo_Letra, 1, 1);
    lb->addWidget(Lst_IndNomApo_Letra, 1, 3, 1, 3);
    rotulo(lb, QStringLiteral("Domicilio"), txt_dirapo_Letra, 2, 0, 3);
    rotulo(lb, QStringLiteral("Comuna"), txt_comunaapo_letra, 3, 0);
    rotulo(lb, QStringLiteral("Ciudad"), txt_ciudadapo_letra, 3, 2);
    rotulo(lb, QStringLiteral("Año"), Cmb_IndAnho_Letras, 4, 0);
    rotulo(lb, QStringLiteral("Colegio"), Cmb_Indcolegio_letras, 4, 2, 3);
    rotulo(lb, QStringLiteral("Tipo de Alumnos"), Lst_Indtipoalu_letras, 5, 0, 2);
    lb->addWidget(Chk_titular_letras, 5, 3);
    lb->addWidget(btn_otro_apod, 5, 4);
    lb->setColumnStretch(3, 1);
    auto* lbv = new QVBoxLayout(busqueda);
    lbv->addLayout(lb);
    lbv->addWidget(Grd_IndAlu_Letras, 1);
    const int anchoRut = Txt_IndRutApo_Letra->fontMetrics().horizontalAdvance(QStringLiteral("NNNNNNNNNNNN"));
    for (QWidget* w : {static_cast<QWidget*>(Txt_IndRutApo_Letra), static_cast<QWidget*>(Lst_IndRutApo_Letra)})
        w->setMinimumWidth(anchoRut);
    // Room for a guardian's two surnames and two names, as most are written.
    Txt_IndNomApo_Letra->setMinimumWidth(Txt_IndNomApo_Letra->fontMetrics().averageCharWidth() * 44);

    Frame_Aceptante_Letras = marco("Frame_Aceptante_Letras", QStringLiteral("Datos del Titular"), fi);
    QWidget* fa = Frame_Aceptante_Letras;
    txt_rut_acep = caja("txt_rut_acep", fa);
    txt_nom_acep = caja("txt_nom_acep", fa);
    txt_ape_pat_acep = caja("txt_ape_pat_acep", fa);
    txt_ape_mat_acep = caja("txt_ape_mat_acep", fa);
    txt_dir_acep = caja("txt_dir_acep", fa);
    // This combo and the next two are parallel lists: entry i of each belongs to the same
    // district. eligeComuna moves the three at once, which is how the geographic code, without a
    // caption, follows the district's name.
    Cmb_Comuna_Acep = combo("Cmb_Comuna_Acep", fa);
    cmb_ciudad_acep = combo("cmb_ciudad_acep", fa);
    cmb_codgeo_acep = combo("cmb_codgeo_acep", fa);
    auto* la = new QGridLayout(fa);
    rotulo(la, QStringLiteral("Rut"), txt_rut_acep, 0, 0);
    rotulo(la, QStringLiteral("Nombre"), txt_nom_acep, 1, 0);
    rotulo(la, QStringLiteral("Ap.Paterno"), txt_ape_pat_acep, 2, 0);
    rotulo(la, QStringLiteral("Ap.Materno"), txt_ape_mat_acep, 3, 0);
    rotulo(la, QStringLiteral("Domicilio"), txt_dir_acep, 4, 0);
    rotulo(la, QStringLiteral("Comuna"), Cmb_Comuna_Acep, 5, 0);
    rotulo(la, QStringLiteral("Ciudad"), cmb_ciudad_acep, 6, 0);
    la->addWidget(cmb_codgeo_acep, 7, 1);

    Frame_Generacion_Letras = marco("Frame_Generacion_Letras", QStringLiteral("Generación de Letras"), fi);
    QWidget* fg = Frame_Generacion_Letras;
    txt_indFolio_inicial = caja("txt_indFolio_inicial", fg);
    // Digits and blanks only; any other key is dropped.
    txt_indFolio_inicial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), txt_indFolio_inicial));
    Dtp_IndFecha_emision = fecha("Dtp_IndFecha_emision", fg);
    Opt_IndCta_Mayor_Menor_0 =
        control(new QRadioButton(QStringLiteral("Cuenta total en hermano M&enor"), fg), "Opt_IndCta_Mayor_Menor_0");
    Opt_IndCta_Mayor_Menor_1 =
        control(new QRadioButton(QStringLiteral("Cuenta total en hermano M&ayor"), fg), "Opt_IndCta_Mayor_Menor_1");
    Opt_IndCta_Mayor_Menor_0->setEnabled(false);
    Opt_IndCta_Mayor_Menor_1->setChecked(true);
    Btn_IndProcesar = control(new QPushButton(QStringLiteral("&Generar Letras"), fg), "Btn_IndProcesar");
    auto* lg = new QGridLayout(fg);
    rotulo(lg, QStringLiteral("Folio Inicial"), txt_indFolio_inicial, 0, 0);
    rotulo(lg, QStringLiteral("Fecha de Emision"), Dtp_IndFecha_emision, 1, 0);
    lg->addWidget(Opt_IndCta_Mayor_Menor_0, 2, 0, 1, 2);
    lg->addWidget(Opt_IndCta_Mayor_Menor_1, 3, 0, 1, 2);
    lg->addWidget(Btn_IndProcesar, 4, 0, 1, 2);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame_Aceptante_Letras);
    derecha->addWidget(Frame_Generacion_Letras);
    derecha->addStretch();
    auto* li = new QHBoxLayout(fi);
    li->addWidget(busqueda, 3);
    li->addLayout(derecha, 2);

    // Each helper watches its box and emits buscar with the text to look up. It also offers
    // escribeSinBuscar, which the handlers use to fill the box without starting another search.
    busquedaRut_ = new common::CajaBusqueda(Txt_IndRutApo_Letra, {.mayusculas = true});
    busquedaNombre_ = new common::CajaBusqueda(Txt_IndNomApo_Letra, {.mayusculas = true});
    busquedaRut_->setParent(this);
    busquedaNombre_->setParent(this);
    // Turns an action into a slot that runs inside AtrapaEnVentana. The action is copied into the
    // slot, which takes no arguments, so the same wrapper fits signals that carry a flag, an index
    // or an item.
    auto atrapa = [this](auto accion) { return [this, accion] { common::AtrapaEnVentana(this, accion); }; };
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { common::AtrapaEnVentana(this, [&] { buscaRut(t); }); });
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { common::AtrapaEnVentana(this, [&] { buscaNombre(t); }); });
    connect(Lst_IndRutApo_Letra, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        common::AtrapaEnVentana(this, [&] { Lst_IndRutApo_Letra_DblClick(i->text()); });
    });
    // The entry itself is passed on, not its text: a name may belong to several guardians, and the
    // RUT is stored in the entry.
    connect(Lst_IndNomApo_Letra, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        common::AtrapaEnVentana(this, [&] { Lst_IndNomApo_Letra_DblClick(i); });
    });
    // clicked comes from the user alone, not from setChecked. Code that ticks the box therefore
    // has to call Chk_titular_letras_Click itself, as both double-click handlers do.
    connect(Chk_titular_letras, &QCheckBox::clicked, this, atrapa([this] { Chk_titular_letras_Click(); }));
    // activated is not emitted by setCurrentIndex, so eligeComuna can move this same combo without
    // calling itself again.
    connect(Cmb_Comuna_Acep, &QComboBox::activated, this, [this](int i) { eligeComuna(i); });
    connect(Cmb_Indcolegio_letras, &QComboBox::activated, this, atrapa([this] { Cmb_Indcolegio_letras_Click(); }));
    connect(Lst_Indtipoalu_letras, &QListWidget::itemClicked, this, atrapa([this] { Lst_Indtipoalu_letras_Click(); }));
    connect(btn_otro_apod, &QPushButton::clicked, this, atrapa([this] { btn_otro_apod_Click(); }));
    connect(Btn_IndProcesar, &QPushButton::clicked, this, atrapa([this] { Btn_IndProcesar_Click(); }));
    // A line edit has no signal for losing focus alone, since editingFinished also comes with
    // Enter; eventFilter picks the event out instead.
    txt_rut_acep->installEventFilter(this);
}

// Creates, lays out and connects the mass panel; abreMasivo fills it and sets which parts start
// hidden or disabled. The suffix 0 marks the new students' controls and 1 the returning ones' in
// both search frames, and the handlers get that same number.
void Form_Letras_Principal::construyeMasivo()
{
    Frame_Masivo_Letras = marco("Frame_Masivo_Letras", QString(), this);
    QWidget* fm = Frame_Masivo_Letras;

    Frame_Menu_Letras = marco("Frame_Menu_Letras", QStringLiteral("Búsqueda de Información Masiva"), fm);
    Cmb_Colegio_Letras = combo("Cmb_Colegio_Letras", Frame_Menu_Letras);
    Opt_Menu_Letras_0 = control(new QRadioButton(QStringLiteral("Alumnos Nuevos"), Frame_Menu_Letras), "Opt_Menu_Letras_0");
    Opt_Menu_Letras_1 =
        control(new QRadioButton(QStringLiteral("Alumnos Antiguos"), Frame_Menu_Letras), "Opt_Menu_Letras_1");
    Btn_Menu_Letras_Salir =
        control(new QPushButton(QStringLiteral("&Salir"), Frame_Menu_Letras), "Btn_Menu_Letras_Salir");
    auto* lm = new QGridLayout(Frame_Menu_Letras);
    rotulo(lm, QStringLiteral("Colegio"), Cmb_Colegio_Letras, 0, 0, 2);
    lm->addWidget(Opt_Menu_Letras_0, 1, 1);
    lm->addWidget(Opt_Menu_Letras_1, 1, 2);
    lm->addWidget(Btn_Menu_Letras_Salir, 1, 3);

    // New students' search.
    Frame_Busqueda_Nuevos = marco("Frame_Busqueda_Nuevos", QStringLiteral("Alumnos Nuevos"), fm);
    QWidget* fn = Frame_Busqueda_Nuevos;
    cmb_anho_letras_0 = combo("cmb_anho_letras_0", fn);
    Opt_Tipo_Fecha_0 = control(new QRadioButton(QStringLiteral("Fecha Postulacion"), fn), "Opt_Tipo_Fecha_0");
    Opt_Tipo_Fecha_1 = control(new QRadioButton(QStringLiteral("Fecha Evaluacion"), fn), "Opt_Tipo_Fecha_1");
    Cmb_FechaBus_Nuevos = combo("Cmb_FechaBus_Nuevos", fn);
    Cmb_CodEns_Letras_0 = combo("Cmb_CodEns_Letras_0", fn);
    Cmb_NumGra_LEtras_0 = combo("Cmb_NumGra_LEtras_0", fn);
    Cmb_IndTipoAluNew_Mas = combo("Cmb_IndTipoAluNew_Mas", fn);
    Btn_Buscar_Datos_0 = control(new QPushButton(QStringLiteral("Buscar Datos"), fn), "Btn_Buscar_Datos_0");
    Btn_Limpiar_2 = control(new QPushButton(QStringLiteral("Limpiar"), fn), "Btn_Limpiar_2");
    auto* ln = new QGridLayout(fn);
    rotulo(ln, QStringLiteral("Año Postulación"), cmb_anho_letras_0, 0, 0);
    ln->addWidget(Opt_Tipo_Fecha_0, 1, 0);
    ln->addWidget(Opt_Tipo_Fecha_1, 1, 1);
    rotulo(ln, QStringLiteral("Fecha de búsqueda"), Cmb_FechaBus_Nuevos, 2, 0);
    rotulo(ln, QStringLiteral("Tipo enseñanza"), Cmb_CodEns_Letras_0, 3, 0);
    rotulo(ln, QStringLiteral("Grado"), Cmb_NumGra_LEtras_0, 4, 0);
    rotulo(ln, QStringLiteral("Tipo de Alumnos"), Cmb_IndTipoAluNew_Mas, 5, 0);
    ln->addWidget(Btn_Buscar_Datos_0, 6, 0);
    ln->addWidget(Btn_Limpiar_2, 6, 1);

    // Returning students' search.
    Frame_Busqueda_Antiguos = marco("Frame_Busqueda_Antiguos", QStringLiteral("Alumnos Antiguos"), fm);
    QWidget* fa = Frame_Busqueda_Antiguos;
    cmb_anho_letras_1 = combo("cmb_anho_letras_1", fa);
    auto* alumnos = marco("Frame_Busqueda_Alumnos", QStringLiteral("Búsqueda de Alumnos"), fa);
    Cmb_CodEns_Letras_1 = combo("Cmb_CodEns_Letras_1", alumnos);
    Cmb_NumGra_LEtras_1 = combo("Cmb_NumGra_LEtras_1", alumnos);
    Cmb_LetCur_Ant = combo("Cmb_LetCur_Ant", alumnos);
    Btn_Buscar_Datos_1 = control(new QPushButton(QStringLiteral("Buscar Datos"), alumnos), "Btn_Buscar_Datos_1");
    Btn_Limpiar_0 = control(new QPushButton(QStringLiteral("Limpiar"), alumnos), "Btn_Limpiar_0");
    auto* la = new QGridLayout(fa);
    rotulo(la, QStringLiteral("Año Escolar"), cmb_anho_letras_1, 0, 0);
    auto* lal = new QGridLayout(alumnos);
    rotulo(lal, QStringLiteral("Tipo enseñanza"), Cmb_CodEns_Letras_1, 0, 0);
    rotulo(lal, QStringLiteral("Grado"), Cmb_NumGra_LEtras_1, 1, 0);
    rotulo(lal, QStringLiteral("Letra"), Cmb_LetCur_Ant, 2, 0);
    lal->addWidget(Btn_Buscar_Datos_1, 3, 0);
    lal->addWidget(Btn_Limpiar_0, 3, 1);
    la->addWidget(alumnos, 1, 0, 1, 2);
    // A year outside the list may be typed, as four digits at most.
    for (QComboBox* c : {cmb_anho_letras_0, cmb_anho_letras_1})
        c->setEditable(true);

    Frame_muestraalumnos = marco("Frame_muestraalumnos", QStringLiteral("Listado Alumnos"), fm);
    grd_alumnos = control(new platform::FlexGrid(Frame_muestraalumnos), "grd_alumnos");
    Btn_Contratos =
        control(new QPushButton(QStringLiteral("Generar Contratos"), Frame_muestraalumnos), "Btn_Contratos");
    Btn_Cartas = control(new QPushButton(QStringLiteral("Cartas Valorización"), Frame_muestraalumnos), "Btn_Cartas");
    // Height for eight rows at the default row size, the headings included.
    grd_alumnos->setMinimumHeight(grd_alumnos->verticalHeader()->defaultSectionSize() * 8);
    auto* ll = new QGridLayout(Frame_muestraalumnos);
    ll->addWidget(grd_alumnos, 0, 0, 1, 4);
    ll->addWidget(cuadroLeyenda(kVerde, Frame_muestraalumnos), 1, 0);
    ll->addWidget(new QLabel(QStringLiteral("Alumno Sin Problemas"), Frame_muestraalumnos), 1, 1);
    ll->addWidget(cuadroLeyenda(kAmarillo, Frame_muestraalumnos), 2, 0);
    ll->addWidget(new QLabel(QStringLiteral("Alumno con 100% Beca"), Frame_muestraalumnos), 2, 1);
    ll->addWidget(Btn_Contratos, 3, 0, 1, 2);
    ll->addWidget(Btn_Cartas, 3, 2);
    ll->setColumnStretch(3, 1);

    Frame_Proceso = marco("Frame_Proceso", QStringLiteral("Generación de Letras"), fm);
    Txt_Folio_Inicial = caja("Txt_Folio_Inicial", Frame_Proceso);
    Dtp_Fecha_Emision = fecha("Dtp_Fecha_Emision", Frame_Proceso);
    Lbl_Reg_Encontrados = control(new QLabel(Frame_Proceso), "Lbl_Reg_Encontrados");
    Btn_Procesar = control(new QPushButton(QStringLiteral("Generar Letras"), Frame_Proceso), "Btn_Procesar");
    auto* lp = new QGridLayout(Frame_Proceso);
    rotulo(lp, QStringLiteral("Folio Inicial"), Txt_Folio_Inicial, 0, 0);
    rotulo(lp, QStringLiteral("Fecha de Emisión"), Dtp_Fecha_Emision, 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Apoderados a Procesar : "), Frame_Proceso), 2, 0);
    lp->addWidget(Lbl_Reg_Encontrados, 2, 1);
    lp->addWidget(Btn_Procesar, 3, 0, 1, 2);

    // The search and the run on the left, the list beside them with the window's whole height: one
    // above the other they did not fit a 768-line screen, and the list's rows ran over its buttons.
    auto* l = new QHBoxLayout(fm);
    l->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame_Menu_Letras);
    izquierda->addWidget(Frame_Busqueda_Nuevos);
    izquierda->addWidget(Frame_Busqueda_Antiguos);
    izquierda->addWidget(Frame_Proceso);
    izquierda->addStretch();
    l->addLayout(izquierda);
    l->addWidget(Frame_muestraalumnos, 1);

    auto atrapa = [this](auto accion) { return [this, accion] { common::AtrapaEnVentana(this, accion); }; };
    connect(Btn_Menu_Letras_Salir, &QPushButton::clicked, this, &QWidget::close);
    connect(Opt_Menu_Letras_0, &QRadioButton::clicked, this, atrapa([this] { Opt_Menu_Letras_Click(0); }));
    connect(Opt_Menu_Letras_1, &QRadioButton::clicked, this, atrapa([this] { Opt_Menu_Letras_Click(1); }));
    // One cascade for both frames: each combo says which it is.
    for (QComboBox* c : {Cmb_CodEns_Letras_0, Cmb_CodEns_Letras_1, Cmb_NumGra_LEtras_1})
        connect(c, &QComboBox::activated, this, [this, c] { common::AtrapaEnVentana(this, [&] { cascada(*this, c); }); });
    // editTextChanged covers both a typed year and one picked from the list.
    connect(cmb_anho_letras_0, &QComboBox::editTextChanged, this, [this] { cascada(*this, cmb_anho_letras_0); });
    for (QRadioButton* o : {Opt_Tipo_Fecha_0, Opt_Tipo_Fecha_1})
        connect(o, &QRadioButton::clicked, this, [this, o] { common::AtrapaEnVentana(this, [&] { cascada(*this, o); }); });
    connect(Btn_Buscar_Datos_0, &QPushButton::clicked, this, atrapa([this] { Btn_Buscar_Datos_Click(0); }));
    connect(Btn_Buscar_Datos_1, &QPushButton::clicked, this, atrapa([this] { Btn_Buscar_Datos_Click(1); }));
    // Both search frames have their own clear button, and the two do the same: the window is
    // reopened in mass mode.
    for (QPushButton* b : {Btn_Limpiar_0, Btn_Limpiar_2})
        connect(b, &QPushButton::clicked, this, atrapa([this] { Btn_Limpiar_Click(); }));
    connect(Btn_Procesar, &QPushButton::clicked, this, atrapa([this] { Btn_Procesar_Click(); }));
    connect(Btn_Contratos, &QPushButton::clicked, this, atrapa([this] { Btn_Contratos_Click(); }));
    connect(Btn_Cartas, &QPushButton::clicked, this, atrapa([this] { Btn_Cartas_Click(); }));
}

// Shows the single panel in its starting state. The combos are filled here and not while building,
// so the mass mode does not read the districts it has no use for.
void Form_Letras_Principal::abreIndividual()
{
    Lst_IndRutApo_Letra->hide();
    Lst_IndNomApo_Letra->hide();
    ApoderadoElegido = false;
    Frame_Masivo_Letras->hide();
    // Lengths are kept in twips, 1440 to the inch, so they follow the screen's density: 120 twips
    // are 8 pixels at 96 dpi.
    const int margen = platform::FlexGrid::twipsToPixels(120, logicalDpiX());
    layout()->setContentsMargins(margen, margen, margen, margen);
    Frame_Individual_Letras->show();
    LlenaComboAgno();
    // Only the width is set, 934 pixels at 96 dpi; the height stays as the layout left it.
    resize(platform::FlexGrid::twipsToPixels(14010, logicalDpiX()), height());
    LlenaComunas();
    Inigrillaalu();
    QStringList codigos;
    // Fills the combo with the campus texts and codigos with their codes, entry i of one matching
    // entry i of the other.
    common::LlenaComboCodigos(*Cmb_Indcolegio_letras, ColegiosLetras(*common::ConexionBD), codigos);
    if (Cmb_Indcolegio_letras->count() > 0)
        Cmb_Indcolegio_letras->setCurrentIndex(0);
    // value(0) gives an empty string when there is no campus, where indexing an empty list would
    // fail.
    ColegioLetras_ = codigos.value(0);
    Dtp_IndFecha_emision->setDate(QDate::currentDate());

    common::LimitaCajas(QStringLiteral("apoderados"), {{Txt_IndRutApo_Letra, "rut_apo"}}, *common::ConexionBD);
    common::LimitaCajas(QStringLiteral("fnza_rut_letra"),
                        {{txt_nom_acep, "nombre_apo_letra"},
                         {txt_ape_pat_acep, "ape1_apo_letra"},
                         {txt_ape_mat_acep, "ape2_apo_letra"},
                         {txt_dir_acep, "dir_apo_letra"}},
                        *common::ConexionBD);
    // The RUT may be typed with its dots ("12.345.678-9"); it is stored as ValidaRut writes it.
    common::LimitaCaja(txt_rut_acep, 12);
    // Three folios on from the first must still be a whole number of the table.
    common::LimitaCaja(txt_indFolio_inicial, 9);
}

// Shows the mass panel with only the menu of student kinds to start from. It has to run once per
// window: a second call would connect the campus combo a second time.
void Form_Letras_Principal::abreMasivo()
{
    Frame_Individual_Letras->hide();
    layout()->setContentsMargins(0, 0, 0, 0);
    Frame_Masivo_Letras->show();
    QStringList codigos;
    common::LlenaComboCodigos(*Cmb_Colegio_Letras, ColegiosLetras(*common::ConexionBD), codigos);
    if (Cmb_Colegio_Letras->count() > 0)
        Cmb_Colegio_Letras->setCurrentIndex(0);
    // The first campus holds until the user picks another. The slot below keeps its own copy of
    // the codes, since this local list ends with the method.
    ColegioLetras_ = codigos.value(0);
    // The runs store and print their bills under the campus chosen here.
    connect(Cmb_Colegio_Letras, &QComboBox::activated, this, [this, codigos](int i) { ColegioLetras_ = codigos.value(i); });
    Dtp_IndFecha_emision->setDate(QDate::currentDate());
    Dtp_Fecha_Emision->setDate(QDate::currentDate());
    // Neither search is offered until Opt_Menu_Letras_Click knows the kind of student.
    Frame_Busqueda_Nuevos->hide();
    Frame_Busqueda_Antiguos->hide();
    Frame_muestraalumnos->hide();
    // The columns get their widths here, so this has to come before the minimum width is worked
    // out from them.
    iniciaGrillaAlumnos(*grd_alumnos);
    // The guardian's and the student's names side by side, without scrolling sideways.
    grd_alumnos->setMinimumWidth(grd_alumnos->widthShowingAllColumns());
    // Nothing can be run before a search has found a guardian. The process button is disabled both
    // by itself and through its frame, so a search has to enable the two.
    Btn_Contratos->setEnabled(false);
    Btn_Procesar->setEnabled(false);
    Frame_Proceso->setEnabled(false);
    // The information letters are offered to administrators only.
    Btn_Cartas->setVisible(common::loginState().CargoUsuario == QLatin1String("#ADM#"));
    // Starts with an empty selection; each search that passes its filter replaces it whole.
    seleccion_ = SeleccionMasiva{};
    for (QComboBox* c : {cmb_anho_letras_0, cmb_anho_letras_1})
        common::LimitaCaja(c, 4);
    // Three folios for each guardian on from the first must still be a whole number of the table.
    common::LimitaCaja(Txt_Folio_Inicial, 9);
    // 6690 twips are 446 pixels at 96 dpi, enough for the menu alone; the window grows when the
    // search frames appear.
    resize(platform::FlexGrid::twipsToPixels(6690, logicalDpiX()), height());
}

// Leaves no year chosen on purpose: Lst_Indtipoalu_letras_Click refuses to list students until the
// user picks one.
void Form_Letras_Principal::LlenaComboAgno()
{
    Cmb_IndAnho_Letras->clear();
    Cmb_IndAnho_Letras->addItems(AgnosLetras(QDate::currentDate()));
    Cmb_IndAnho_Letras->setCurrentIndex(-1);
}

// Adds one entry to each of the three combos for every district, so their indexes stay in step.
// Sorting or filtering one alone would join a district to another's province and code.
void Form_Letras_Principal::LlenaComunas()
{
    for (QComboBox* c : {Cmb_Comuna_Acep, cmb_ciudad_acep, cmb_codgeo_acep})
        c->clear();
    for (const ComunaLetras& c : ComunasLetras(*common::ConexionBD)) {
        Cmb_Comuna_Acep->addItem(c.comuna);
        cmb_ciudad_acep->addItem(c.provincia);
        cmb_codgeo_acep->addItem(c.codGeo);
    }
    // A combo selects its first entry as it arrives, so the selection is taken back; otherwise the
    // first district would pass for the acceptor's.
    eligeComuna(-1);
}

// Keeps the three combos on the same entry. An index of -1 empties them, and findText returns just
// that for a district not in the list.
void Form_Letras_Principal::eligeComuna(int indice)
{
    for (QComboBox* c : {Cmb_Comuna_Acep, cmb_ciudad_acep, cmb_codgeo_acep})
        c->setCurrentIndex(indice);
}

void Form_Letras_Principal::Cmb_Comuna_Acep_Click()
{
    eligeComuna(Cmb_Comuna_Acep->currentIndex());
}

// Leaves the headings and one blank row. Btn_IndProcesar_Click reads that blank first cell as "no
// students", so emptying the grid also blocks generation.
void Form_Letras_Principal::Inigrillaalu()
{
    platform::FlexGrid& g = *Grd_IndAlu_Letras;
    g.clear();
    g.setRows(2);
    g.setCols(6);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setFormatString(QStringLiteral(" Rut Alumno| CodEns |Nivel |Rut Apod.| Año Mat. |MatReal"));
    anchosAlumnos();
}

// Called after the grid is set up and again after each fill, since LlenaGrilla sets the grid anew.
void Form_Letras_Principal::anchosAlumnos()
{
    platform::FlexGrid& g = *Grd_IndAlu_Letras;
    const int anchos[] = {2000, 1000, 1000, 2000, 1000, 1000};
    // The second test keeps the loop inside the grid should it have fewer than six columns.
    for (int c = 0; c < 6 && c < g.cols(); ++c) {
        g.setColWidth(c, anchos[c]);
        g.setMergeCol(c, true);
    }
}

// Another campus empties the student grid; the students have to be listed again before bills can
// be generated.
void Form_Letras_Principal::Cmb_Indcolegio_letras_Click()
{
    Inigrillaalu();
}

// Gives 0 when no year is chosen, as toInt does for an empty text.
int Form_Letras_Principal::agno() const
{
    return Cmb_IndAnho_Letras->currentText().toInt();
}

// --- Guardian search ------------------------------------------------------------------------------

void Form_Letras_Principal::buscaRut(const QString& texto)
{
    // Once a guardian is chosen the searches stay quiet, so a late search cannot reopen the lists
    // over the choice. An empty text is not searched either, and leaves the list as it was.
    if (ApoderadoElegido || texto.isEmpty())
        return;
    Lst_IndRutApo_Letra->clear();
    Lst_IndRutApo_Letra->addItems(BuscaRutsApoderadoLetras(texto, *common::ConexionBD));
    Lst_IndRutApo_Letra->show();
}

void Form_Letras_Principal::buscaNombre(const QString& texto)
{
    if (ApoderadoElegido || texto.isEmpty())
        return;
    Lst_IndNomApo_Letra->clear();
    // An item built with the list as its parent adds itself to it and is deleted with it. The RUT
    // is stored beside the name for the double click to read.
    for (const ApoderadoEncontrado& a : BuscaNombresApoderadoLetras(texto, *common::ConexionBD))
        (new QListWidgetItem(a.nombre, Lst_IndNomApo_Letra))->setData(Qt::UserRole, a.rut);
    Lst_IndNomApo_Letra->show();
}

// Fills the boxes that Datostitular copies as the acceptor's address, so it has to run before the
// guardian is marked as acceptor.
void Form_Letras_Principal::muestraApoderado(const ApoderadoLetras& a)
{
    txt_dirapo_Letra->setText(a.direccion);
    txt_comunaapo_letra->setText(a.comuna);
    txt_ciudadapo_letra->setText(a.provincia);
}

void Form_Letras_Principal::Lst_IndNomApo_Letra_DblClick(const QListWidgetItem* entrada)
{
    // A plain setText could set off another search for the name just chosen.
    busquedaNombre_->escribeSinBuscar(entrada->text());
    // A name longer than the box is shown from its beginning, not from its end.
    Txt_IndNomApo_Letra->setCursorPosition(0);
    Lst_IndRutApo_Letra->hide();
    Lst_IndNomApo_Letra->hide();
    // The guardian behind the entry, not the first of that name: namesakes stay apart.
    if (const auto a = LeeApoderadoLetras(entrada->data(Qt::UserRole).toString(), *common::ConexionBD)) {
        // With the guardian found, both boxes are locked: going on to another guardian is done
        // with btn_otro_apod, which opens a fresh window.
        Txt_IndRutApo_Letra->setReadOnly(true);
        Txt_IndNomApo_Letra->setReadOnly(true);
        busquedaRut_->escribeSinBuscar(a->rut);
        muestraApoderado(*a);
    }
    ApoderadoElegido = true;
    // Guardians accept their own bills unless the user unticks this. setChecked does not emit
    // clicked, so the handler is called by hand, last, when the RUT and address it copies are
    // already in their boxes.
    Chk_titular_letras->setChecked(true);
    Chk_titular_letras_Click();
}

// The same choice reached from the RUT list, where the entry's text is the key itself. The full
// name is built from the record for the other box.
void Form_Letras_Principal::Lst_IndRutApo_Letra_DblClick(const QString& rut)
{
    busquedaRut_->escribeSinBuscar(rut);
    Lst_IndRutApo_Letra->hide();
    Lst_IndNomApo_Letra->hide();
    if (const auto a = LeeApoderadoLetras(rut, *common::ConexionBD)) {
        busquedaNombre_->escribeSinBuscar(a->nombreCompleto());
        Txt_IndNomApo_Letra->setCursorPosition(0);
        muestraApoderado(*a);
    }
    ApoderadoElegido = true;
    Chk_titular_letras->setChecked(true);
    Chk_titular_letras_Click();
}

// Chooses a guardian from code by way of the same search and double click a user would make. The
// first RUT the search lists is taken; when it lists none, no guardian is chosen.
void Form_Letras_Principal::LetraxRut(const QString& RutProc)
{
    busquedaRut_->escribeSinBuscar(RutProc);
    // The choice has to be dropped before searching: buscaRut returns at once while a guardian is
    // chosen.
    ApoderadoElegido = false;
    buscaRut(RutProc);
    if (Lst_IndRutApo_Letra->count() > 0)
        Lst_IndRutApo_Letra_DblClick(Lst_IndRutApo_Letra->item(0)->text());
}

// Starts over in a new window, so no acceptor, student list or locked box of the former guardian
// is left behind.
void Form_Letras_Principal::btn_otro_apod_Click()
{
    reabre(*this, QStringLiteral("individual"));
}

// --- Acceptor --------------------------------------------------------------------------------------

void Form_Letras_Principal::Chk_titular_letras_Click()
{
    // EsTitular keeps the answer for Btn_IndProcesar_Click, which uses it to decide whether an
    // acceptor is stored and which form of the RUT goes on the bill.
    EsTitular = Chk_titular_letras->isChecked();
    Datostitular(EsTitular);
    // While the guardian is the acceptor the details are a copy and not open to editing; a
    // disabled frame also keeps eventFilter from looking the RUT up.
    Frame_Aceptante_Letras->setEnabled(!EsTitular);
}

// Copies the guardian into the acceptor's boxes, or empties them for someone else to be typed in.
void Form_Letras_Principal::Datostitular(bool Es)
{
    if (!Es) {
        for (QLineEdit* c : {txt_rut_acep, txt_nom_acep, txt_ape_pat_acep, txt_ape_mat_acep, txt_dir_acep})
            c->clear();
        eligeComuna(-1);
        return;
    }
    const QString rut = Txt_IndRutApo_Letra->text().trimmed();
    txt_rut_acep->setText(rut);
    // The record is read again because the search box holds the whole name in one text, while the
    // acceptor needs names and both surnames apart. With no record the three are left empty, and
    // generation stops for lack of them.
    const auto a = LeeApoderadoLetras(rut, *common::ConexionBD);
    txt_nom_acep->setText(a ? a->nombres : QString());
    txt_ape_pat_acep->setText(a ? a->ape1 : QString());
    txt_ape_mat_acep->setText(a ? a->ape2 : QString());
    txt_dir_acep->setText(txt_dirapo_Letra->text());
    // A district missing from the list leaves all three combos empty, and Btn_IndProcesar_Click
    // then asks for the fields to be completed.
    eligeComuna(Cmb_Comuna_Acep->findText(txt_comunaapo_letra->text()));
}

bool Form_Letras_Principal::eventFilter(QObject* objeto, QEvent* evento)
{
    // Disabling the frame takes the focus away from the box as well; the lookup is meant for a
    // user who leaves it while it can be edited.
    if (objeto == txt_rut_acep && evento->type() == QEvent::FocusOut && txt_rut_acep->isEnabled() &&
        Frame_Aceptante_Letras->isEnabled())
        common::AtrapaEnVentana(this, [this] { txt_rut_acep_LostFocus(); });
    // The event goes on to the box, which still needs it to finish its own handling of the focus.
    return QWidget::eventFilter(objeto, evento);
}

void Form_Letras_Principal::txt_rut_acep_LostFocus()
{
    // Looked up as it is stored; a RUT too short to be one finds nobody.
    QString rut = txt_rut_acep->text().trimmed();
    // ValidaRut rewrites its argument in the stored form, which is what the lookup needs. Its
    // answer is not used here; a RUT that fails the check is turned down when the bills are
    // generated.
    try {
        ValidaRut(rut);
    } catch (const ErrorFinanzas&) {
        txt_nom_acep->setFocus();
        return;
    }
    const auto a = data::BuscaAceptante(rut, *common::ConexionBD);
    // An acceptor not stored yet is no error: the cursor goes to the name so the rest can be
    // typed, and what is already in the boxes stays.
    if (!a) {
        txt_nom_acep->setFocus();
        return;
    }
    txt_nom_acep->setText(a->nombres);
    txt_ape_pat_acep->setText(a->ape1);
    txt_ape_mat_acep->setText(a->ape2);
    txt_dir_acep->setText(a->direccion);
    eligeComuna(Cmb_Comuna_Acep->findText(a->comuna));
    // With the acceptor complete there is nothing left to type in this frame, so the focus goes to
    // the generate button.
    Btn_IndProcesar->setFocus();
}

// --- Students --------------------------------------------------------------------------------------

void Form_Letras_Principal::Lst_Indtipoalu_letras_Click()
{
    {
        // Entry 0 is no student kind, so a click on it is undone; the blocker keeps that change
        // from reaching the list's listeners.
        const QSignalBlocker quieto(Lst_Indtipoalu_letras);
        Lst_Indtipoalu_letras->item(0)->setSelected(false);
    }
    if (Cmb_IndAnho_Letras->currentText().isEmpty()) {
        avisa(QStringLiteral("Seleccione año"));
        Cmb_IndAnho_Letras->setFocus();
        return;
    }
    // Both flags are read afresh on each click, so unticking a kind rebuilds the list without it.
    const TiposAlumnoLetras tipos{Lst_Indtipoalu_letras->item(1)->isSelected(),
                                  Lst_Indtipoalu_letras->item(2)->isSelected()};
    platform::Connection& cn = *common::ConexionBD;
    // The result is not returned: MatriculaAux leaves it in the database and AlumnosMatAux reads
    // it back, so the two have to run in this order.
    MatriculaAux(Txt_IndRutApo_Letra->text().trimmed(), txt_rut_acep->text().trimmed(), agno(), tipos, cn);
    common::ArregloGrilla filas;
    for (const data::AlumnoMatAux& a : data::AlumnosMatAux(cn))
        filas.push_back({a.ciAlu, a.codEns, a.numGra, a.rutApo, a.annoMat, a.matri});
    common::LlenaGrilla(*Grd_IndAlu_Letras, QString::fromUtf8(kTitulosAlumnos), filas);
    // The fill sets the columns anew, so the widths are put back after it.
    anchosAlumnos();
}

// --- Generation ------------------------------------------------------------------------------------

void Form_Letras_Principal::Btn_IndProcesar_Click()
{
    // Either the headings stand alone or the first row is blank, as Inigrillaalu leaves it; both
    // mean there is nobody to bill.
    if (Grd_IndAlu_Letras->rows() < 2 || Grd_IndAlu_Letras->textMatrix(1, 0).isEmpty()) {
        avisa(QStringLiteral("No Existen Alumnos para el apoderado\nImposible Generar Letras"));
        return;
    }
    // All seven fields share one message, so their order does not matter. Blanks alone count as
    // empty.
    for (const QString& campo : {cmb_ciudad_acep->currentText(), Cmb_Comuna_Acep->currentText(), txt_dir_acep->text(),
                                 txt_ape_mat_acep->text(), txt_ape_pat_acep->text(), txt_nom_acep->text(),
                                 txt_rut_acep->text()})
        if (campo.trimmed().isEmpty()) {
            avisa(QStringLiteral("Faltan Completar campos esenciales para la emisión"));
            return;
        }
    // Another acceptor goes on as ValidaRut writes it, the form the stored bills and acceptors hold;
    // the guardian as the guardian's record holds the RUT, so that a bill's acceptor and guardian
    // stay equal and mark it as accepted by the guardian.
    QString rutAceptante = txt_rut_acep->text().trimmed();
    // Stays false both when ValidaRut answers no and when it throws, so a malformed RUT and one
    // that fails the check get the same message.
    bool rutValido = false;
    try {
        rutValido = ValidaRut(rutAceptante);
    } catch (const ErrorFinanzas&) {
    }
    if (EsTitular)
        rutAceptante = txt_rut_acep->text().trimmed();
    if (!rutValido) {
        common::AvisaYSelecciona(*txt_rut_acep, QStringLiteral("Rut erróneo, sírvase a corregirlo"));
        return;
    }
    // The date and, below, the folio are confirmed before anything is written; a No puts the
    // cursor in the box concerned and ends the attempt.
    if (!pregunta(QStringLiteral("Fecha de emisión es correcta : ") + Dtp_IndFecha_emision->text())) {
        Dtp_IndFecha_emision->setFocus();
        return;
    }
    if (txt_indFolio_inicial->text().trimmed().isEmpty()) {
        common::AvisaYSelecciona(*txt_indFolio_inicial, QStringLiteral("Ingrese Folio Inicial"));
        return;
    }
    if (!pregunta(QStringLiteral("Folio es Correcto : ") + txt_indFolio_inicial->text())) {
        txt_indFolio_inicial->setFocus();
        return;
    }

    platform::Connection& cn = *common::ConexionBD;
    const QString rutApo = Txt_IndRutApo_Letra->text().trimmed();
    // A guardian who accepts the bills already has a record, so only another person is stored as
    // acceptor.
    if (!EsTitular) {
        const data::Aceptante aceptante{rutAceptante,          txt_nom_acep->text(), txt_ape_pat_acep->text(),
                                        txt_ape_mat_acep->text(), txt_dir_acep->text(), cmb_codgeo_acep->currentText(),
                                        {},                    {}};
        // Nothing is written that its column could not hold whole.
        if (const auto largo = common::BuscaTextoLargo(
                QStringLiteral("fnza_rut_letra"),
                {{QStringLiteral("rut_letra"), aceptante.rut, QStringLiteral("Rut"), {}},
                 {QStringLiteral("nombre_apo_letra"), aceptante.nombres, QStringLiteral("Nombre"), {}},
                 {QStringLiteral("ape1_apo_letra"), aceptante.ape1, QStringLiteral("Ap.Paterno"), {}},
                 {QStringLiteral("ape2_apo_letra"), aceptante.ape2, QStringLiteral("Ap.Materno"), {}},
                 {QStringLiteral("dir_apo_letra"), aceptante.direccion, QStringLiteral("Domicilio"), {}}},
                cn)) {
            platform::dialogs().message(largo->mensaje);
            return;
        }
        // This comes before the folio check, so the acceptor stays stored even when the folio is
        // then refused.
        data::GuardaAceptante(aceptante, rutApo, cn);
    }

    // The box lets blanks through, and toLongLong would give 0 for a number with blanks inside:
    // "12 345" becomes 12345.
    const qint64 folio = txt_indFolio_inicial->text().remove(QLatin1Char(' ')).toLongLong();
    // Bills go on three consecutive physical folios. From 12345, the folios 12345, 12346 and 12347
    // must all be unused; one taken is enough to refuse the whole attempt.
    if (data::ExisteFolioFisicoEnRango(folio, folio + 2, cn)) {
        avisa(QStringLiteral("Folio No permitido ya que se encuentra en sistema"));
        return;
    }

    // A new run each time, so nothing of an earlier one, such as its list of paid months, is
    // reported again.
    corrida_ = CorridaLetras{ColegioLetras_};
    const TitularLetras titular = AlumnoTitularLetras(rutApo, agno(), cn);
    PedidoLetras pedido;
    pedido.Fecha_emision = Dtp_IndFecha_emision->date();
    pedido.Rut_acep_letra = rutAceptante;
    pedido.rut_apo = rutApo;
    // Each part is trimmed before joining, so stray blanks in the boxes do not widen the gaps: "A
    // ", "B" and " C" give "A B C".
    pedido.Noms_Apo = QStringList{txt_nom_acep->text().trimmed(), txt_ape_pat_acep->text().trimmed(),
                                  txt_ape_mat_acep->text().trimmed()}
                          .join(QLatin1Char(' '));
    pedido.dir_apo = txt_dir_acep->text();
    pedido.comuna_apo = Cmb_Comuna_Acep->currentText();
    pedido.provincia_apo = cmb_ciudad_acep->currentText();
    pedido.Agnoletraproc = agno();
    pedido.Rut_Alumno_Titular = titular.run;
    pedido.Nom_alumno_titular = titular.nombre;

    // The destination's run has to be started before GeneraLetras sends bills to it.
    HaciaLetrasDatos destino;
    destino.IniciaCorrida();
    // GeneraLetras is given the folio before the first one to use: 12344 when the user typed
    // 12345.
    qint64 FolioLetra = folio - 1;
    GeneraLetras(pedido, FolioLetra, corrida_, destino, cn);
    // The months already paid are not billed: the user is told why the bills ask less.
    if (!corrida_.pagados.isEmpty())
        platform::dialogs().message({corrida_.pagados.join(QLatin1Char('\n')), {}, platform::Icon::Information});
}

// --- Mass panel: the searches --------------------------------------------------------------------

void Form_Letras_Principal::Opt_Menu_Letras_Click(int indice)
{
    // The button is checked here as well, so a call from code leaves the panel looking as a click
    // would.
    const bool nuevos = indice == 0;
    (nuevos ? Opt_Menu_Letras_0 : Opt_Menu_Letras_1)->setChecked(true);
    Frame_Busqueda_Nuevos->setVisible(nuevos);
    Frame_Busqueda_Antiguos->setVisible(!nuevos);
    if (nuevos) {
        Frame_muestraalumnos->hide();
        // The position in this list is what the search receives as the student type: 0 accepted, 1
        // enrolled, 2 both.
        llenaSinElegir(*Cmb_IndTipoAluNew_Mas,
                       {QStringLiteral("Aceptados"), QStringLiteral("Matriculados"), QStringLiteral("Ambos")});
    } else {
        Frame_muestraalumnos->show();
        // Sets the same widths as iniciaGrillaAlumnos, so the columns are right when the frame
        // appears, before any search.
        for (int c = 0; c < grd_alumnos->cols(); ++c) {
            grd_alumnos->setColWidth(c, c == 0 || c == 2 ? 3300 : 0);
            if (c < 9)
                grd_alumnos->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    QComboBox* anno = nuevos ? cmb_anho_letras_0 : cmb_anho_letras_1;
    anno->clear();
    common::LlenaCombo(*anno, AgnosBusquedaMasiva(QDate::currentDate()));
    // The first year is proposed, not left blank. For new students this change of text runs
    // cascada, which drops the date kind and dates of an earlier choice.
    anno->setCurrentIndex(0);
    QComboBox* tipo = nuevos ? Cmb_CodEns_Letras_0 : Cmb_CodEns_Letras_1;
    tipo->clear();
    // The entry for all types carries an empty code, so codigoElegido gives none for it.
    tipo->addItem(kTodosMasiva, QString());
    for (const common::ItemCodigo& t : TiposEnsenanzaMasiva(*common::ConexionBD))
        tipo->addItem(t.texto, t.codigo);
    // Nothing chosen and "all types" both give an empty code; the empty text left by -1 is what
    // tells them apart, which is why the filters get text and code.
    tipo->setCurrentIndex(-1);
}

void Form_Letras_Principal::Btn_Buscar_Datos_Click(int indice)
{
    platform::Connection& cn = *common::ConexionBD;
    const QString falta = QStringLiteral("Falta seleccionar campos");
    if (indice == 0) {
        // The raw choices are gathered first and judged by FiltroNuevos, which returns nothing
        // when one is lacking; the grid and the former selection are then left untouched.
        CamposNuevos campos;
        campos.anno = cmb_anho_letras_0->currentText();
        campos.tipoEns = Cmb_CodEns_Letras_0->currentText();
        campos.codEns = codigoElegido(*Cmb_CodEns_Letras_0);
        campos.grado = Cmb_NumGra_LEtras_0->currentText();
        // -1 stands for no date kind chosen, the same value the student type has when its combo
        // has no selection.
        campos.tipoFecha = Opt_Tipo_Fecha_0->isChecked() ? 0 : Opt_Tipo_Fecha_1->isChecked() ? 1 : -1;
        campos.fecha = Cmb_FechaBus_Nuevos->currentText();
        campos.fechaElegida = Cmb_FechaBus_Nuevos->currentData().toDate();
        campos.tipoAlumnos = Cmb_IndTipoAluNew_Mas->currentIndex();
        const auto filtro = FiltroNuevos(campos);
        if (!filtro) {
            avisa(falta);
            return;
        }
        iniciaGrillaAlumnos(*grd_alumnos);
        const int apoderados = BuscaNuevosMasiva(*filtro, cn);
        // New students leave no rows in the selection and a count of 0; their guardians are
        // counted by the search and shown in the label alone.
        seleccion_ = SeleccionMasiva{TipoSeleccionMasiva::Nuevos, QString::number(filtro->anno), {}, 0};
        Lbl_Reg_Encontrados->setText(QString::number(apoderados));
        if (apoderados < 1) {
            Frame_Proceso->setEnabled(false);
            avisa(QStringLiteral("NO SE ENCONTRARON DATOS"));
            return;
        }
        // Both are needed: the button was disabled on its own when the panel opened, and would
        // stay so inside an enabled frame.
        Frame_Proceso->setEnabled(true);
        Btn_Procesar->setEnabled(true);
        return;
    }

    const auto filtro = FiltroAntiguos({cmb_anho_letras_1->currentText(), Cmb_CodEns_Letras_1->currentText(),
                                        codigoElegido(*Cmb_CodEns_Letras_1), Cmb_NumGra_LEtras_1->currentText(),
                                        Cmb_LetCur_Ant->currentText()});
    if (!filtro) {
        avisa(falta);
        return;
    }
    iniciaGrillaAlumnos(*grd_alumnos);
    ResultadoAntiguos r = BuscaAntiguosMasiva(*filtro, cn);
    muestraAlumnos(*grd_alumnos, r.filas);
    // The rows are moved, not copied, so the grid has to be filled from them before this. The
    // count and the notices are not moved and can still be read below.
    seleccion_ = SeleccionMasiva{TipoSeleccionMasiva::Antiguos, QString::number(filtro->anno), std::move(r.filas),
                                 r.ApoderadosAProcesar};
    Lbl_Reg_Encontrados->setText(QString::number(r.ApoderadosAProcesar));
    // Puts the current row on the headings, so no student looks chosen after a search.
    grd_alumnos->setRow(0);
    // The students the eldest test found nothing for, in one message.
    if (!r.avisos.isEmpty())
        avisa(r.avisos.join(QLatin1Char('\n')));
    // One guardian to process is enough. The students may fill the grid and still leave no
    // guardian, so the count decides, not the number of rows.
    const bool hay = r.ApoderadosAProcesar >= 1;
    Frame_Proceso->setEnabled(hay);
    Btn_Procesar->setEnabled(hay);
    Btn_Contratos->setEnabled(hay);
    if (!hay)
        avisa(QStringLiteral("Faltan seleccionar campos"));
}

// Reopens the window instead of emptying each control, so the selection, the grid and the disabled
// buttons return to the state abreMasivo gives them.
void Form_Letras_Principal::Btn_Limpiar_Click()
{
    reabre(*this, QStringLiteral("masivo"));
}

}  // namespace kalmeo::finance
