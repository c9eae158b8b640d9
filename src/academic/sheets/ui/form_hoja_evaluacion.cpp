/*
 * Shows a course's evaluation sheet as a grid of students by items, to be filled in, saved,
 * closed, reopened and printed. The lists for year, teaching, level and letter fill one another in
 * a chain, and "Ver" loads the chosen course into hoja_. From then on the grid is a view: an edit
 * goes to hoja_ first and to the cell after. A single combo box floats over the cell being edited,
 * and escribeEditor must run before its text is needed elsewhere. The remarks box likewise
 * remembers its own student in filaObs_, apart from the grid's current row. Saving goes through
 * grabar, which closing a report also runs first.
 */
#include "academic/sheets/ui/form_hoja_evaluacion.h"

#include "academic/sheets/impresion_hoja.h"
#include "academic/grades/seleccion_notas.h"
#include "academic/sheets/ui/lanza_informe.h"
#include "common/anchos.h"
#include "common/conexion.h"
#include "common/lookups.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::loginState;
using platform::Answer;
using platform::Icon;

namespace {

// Grid layout: column 0 holds the student's identifier, 1 the visible label, 2 to 4 the index of
// item types. The items start here, and the remark takes the column after the last of them.
constexpr int kPrimeraColItem = 5;
// Longest remark, in characters; used both for the limit on the box and for the check in
// escribeObservacion.
constexpr int kLargoObservacion = 1000;
const QString kCerrado = QStringLiteral("No se puede modificar este informe, debido a que ya fue cerrado");

// Returns the widget with its own type, so naming fits into the assignment that creates it.
template <typename W>
W* nombradoHoja(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

void avisaHoja(const QString& texto)
{
    platform::msgBox(texto, Icon::Information);
}

void muestraMensajeHoja(const platform::MessageRequest& m)
{
    platform::dialogs().message(m);
}

}  // namespace

// Checks that the user may open the sheet and creates the window class of the profile's family.
// Returns null after a refusal, which has already been shown, so the caller must test the result.
// The window has no parent, and the caller takes charge of it.
Form_HojaEvaluacion* Form_HojaEvaluacion::Abre(const PerfilHoja& perfil)
{
    if (const auto r = RechazoHoja(perfil, OperacionHoja::Abrir, loginState().UsuarioActual, loginState().CargoUsuario,
                                   nullptr, common::mainConnection())) {
        muestraMensajeHoja(*r);
        return nullptr;
    }
    switch (perfil.familia) {
    case data::Familia::Desarrollo:
        return new Form_Informe_Personalidad;
    case data::Familia::PreEval:
        return new Form_pre_eval_evaluacion;
    case data::Familia::PreSemestre:
        return new Form_pre_eval_evaluacion_Semestre;
    case data::Familia::PreEval2:
        return new Form_pre_2_eval_evaluacion;
    // Leaves the switch for the return at the end, which also gives the function a result for a
    // value that matches no case.
    case data::Familia::Preescolar:
        break;
    }
    return new Form_pre_3_eval_evaluacion;
}

Form_HojaEvaluacion::Form_HojaEvaluacion(const PerfilHoja& perfil, QWidget* parent) : QWidget(parent), perfil_(perfil)
{
    setObjectName(perfil.ventana);
    setWindowTitle(perfil.titulo);
    // The widgets must exist before the lines below, which enable, show and fill them.
    construye();
    auto& cn = common::mainConnection();
    usuario_ = LeeUsuarioHoja(loginState().UsuarioActual, cn);
    // Reopening reports is a right of the user; construye left the button disabled until it was
    // known.
    Command3->setEnabled(usuario_.reabre);
    try {
        // A failure here is only reported: the choice of font size is a detail, and the window
        // still opens.
        marcoFuente_->setVisible(MuestraFuentes(perfil_, campus()));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Load"));
    }
    IC_Agno->addItems(AnnosHoja(QDate::currentDate()));
    // The year never goes below 2005: a clock set to 2003 would select 2005.
    IC_Agno->setCurrentText(QString::number(std::max(2005, QDate::currentDate().year())));
    // Setting the text in code does not send activated, so the chain that fills the other lists is
    // started by hand.
    IC_Agno_Click();
}

void Form_HojaEvaluacion::construye()
{
    Frame1 = nombradoHoja(new QGroupBox(QStringLiteral("Selección por Curso"), this), QStringLiteral("Frame1"));
    IC_Agno = nombradoHoja(new QComboBox(Frame1), QStringLiteral("IC_Agno"));
    IC_Ensenanza = nombradoHoja(new QComboBox(Frame1), QStringLiteral("IC_Ensenanza"));
    IC_Ensenanza->setMinimumContentsLength(18);
    IC_Nivel = nombradoHoja(new QComboBox(Frame1), QStringLiteral("IC_Nivel"));
    // Never shown. It works as a flag: cargaNiveles loads the letters only while it is checked,
    // and cargaLetras clears it when there are none.
    Check_Letra = nombradoHoja(new QCheckBox(QStringLiteral("Letra"), Frame1), QStringLiteral("Check_Letra"));
    Check_Letra->setChecked(true);
    Check_Letra->hide();
    IC_Letra = nombradoHoja(new QComboBox(Frame1), QStringLiteral("IC_Letra"));
    IC_Periodo = nombradoHoja(new QComboBox(Frame1), QStringLiteral("IC_Periodo"));
    IC_Periodo->addItems({QStringLiteral("Primer Semestre"), QStringLiteral("Segundo Semestre")});
    IC_Periodo->setCurrentText(perfil_.periodoInicial);
    Btn_Ver_Lista = nombradoHoja(new QPushButton(QStringLiteral("Ver"), Frame1), QStringLiteral("Btn_Ver_Lista"));
    auto* sel = new QGridLayout(Frame1);
    const std::pair<const char*, QWidget*> campos[] = {{"Año", IC_Agno},     {"Enseñanza", IC_Ensenanza},
                                                       {"Nivel", IC_Nivel},  {"Letra", IC_Letra},
                                                       {"Periodo", IC_Periodo}};
    int c = 0;
    // Each label goes in row 0 above its list in row 1. Five pairs take columns 0 to 4, so c ends
    // at 5, the place of the "Ver" button.
    for (const auto& [texto, w] : campos) {
        sel->addWidget(new QLabel(QString::fromUtf8(texto), Frame1), 0, c);
        sel->addWidget(w, 1, c++);
    }
    sel->addWidget(Btn_Ver_Lista, 1, c);

    MSFlexGrid1 = nombradoHoja(new platform::FlexGrid(this), QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->installEventFilter(this);
    // A child of the viewport, not of the grid, so the cell rectangle that abreEditor gets from
    // visualRect can be used as it is. The profile decides whether the user may type freely or
    // only pick from the list.
    text1 = nombradoHoja(new QComboBox(MSFlexGrid1->viewport()), perfil_.editorLibre ? QStringLiteral("text1")
                                                                                    : QStringLiteral("text2"));
    text1->setEditable(perfil_.editorLibre);
    text1->hide();
    text1->installEventFilter(this);

    Barra = nombradoHoja(new QGroupBox(QStringLiteral("Actualización de Datos"), this), QStringLiteral("Barra"));
    progreso = nombradoHoja(new QProgressBar(Barra), QStringLiteral("progreso"));
    auto* barra = new QVBoxLayout(Barra);
    barra->addWidget(new QLabel(QStringLiteral("Espere Mientras el Sistema Actualiza los Datos"), Barra));
    barra->addWidget(progreso);
    Barra->hide();

    auto* marcoObs = new QGroupBox(QStringLiteral("Observación"), this);
    txt_observacion = nombradoHoja(new QPlainTextEdit(marcoObs), QStringLiteral("txt_observacion"));
    // Read-only until a student whose report is open is chosen; eligeCelda and dobleClic unlock
    // it, and losing the focus locks it again.
    txt_observacion->setReadOnly(true);
    txt_observacion->installEventFilter(this);
    common::LimitaCaja(txt_observacion, kLargoObservacion, QStringLiteral("Observación"));
    (new QVBoxLayout(marcoObs))->addWidget(txt_observacion);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), this);
    Label4 = nombradoHoja(new QLabel(consulta), QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    (new QVBoxLayout(consulta))->addWidget(Label4);

    auto* marcoFuente = new QGroupBox(QStringLiteral("Seleccione tamaño de la fuente"), this);
    marcoFuente->setObjectName(QStringLiteral("Frame4"));
    marcoFuente_ = marcoFuente;
    auto* fuenteLayout = new QHBoxLayout(marcoFuente);
    for (const QString& f : perfil_.fuentes) {
        // Any caption other than these two gets the name of the small option.
        const QString nombre = f == QLatin1String("Grande")   ? QStringLiteral("opt_grande")
                               : f == QLatin1String("Normal") ? QStringLiteral("opt_normal")
                                                              : QStringLiteral("opt_chica");
        auto* r = nombradoHoja(new QRadioButton(f, marcoFuente), nombre);
        // The radio buttons share a parent, so only one can be checked; this sets the starting
        // choice.
        r->setChecked(f == QLatin1String("Normal"));
        fuenteLayout->addWidget(r);
        fuentes.push_back(r);
    }

    cmd_Grabar = nombradoHoja(new QPushButton(QStringLiteral("Grabar"), this), QStringLiteral("cmd_Grabar"));
    cmd_imprimir = nombradoHoja(new QPushButton(QStringLiteral("Imprimir"), this), QStringLiteral("cmd_imprimir"));
    cmd_Limpiar = nombradoHoja(new QPushButton(QStringLiteral("Limpiar"), this), QStringLiteral("cmd_Limpiar"));
    Command2 = nombradoHoja(new QPushButton(QStringLiteral("Cerrar Informe"), this), QStringLiteral("Command2"));
    Command3 = nombradoHoja(new QPushButton(QStringLiteral("Abrir Informe"), this), QStringLiteral("Command3"));
    Command3->setEnabled(false);
    Command3->setVisible(perfil_.botonAbrir);
    Command1 = nombradoHoja(new QPushButton(perfil_.botonAnteriores, this), QStringLiteral("Command1"));
    // A profile without a caption has no such button.
    Command1->setVisible(!perfil_.botonAnteriores.isEmpty());
    cmd_Salir = nombradoHoja(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("cmd_Salir"));

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_Grabar, cmd_imprimir, cmd_Limpiar, Command2, Command3, Command1, cmd_Salir})
        botones->addWidget(b);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(marcoObs, 3);
    abajo->addWidget(consulta, 2);
    abajo->addWidget(marcoFuente, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Barra);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addLayout(abajo);
    todo->addLayout(botones);
    resize(1100, 700);

    connect(IC_Agno, &QComboBox::activated, this, [this] { IC_Agno_Click(); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { IC_Ensenanza_Click(); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { IC_Nivel_Click(); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { Btn_Ver_Lista_Click(); });
    connect(cmd_Grabar, &QPushButton::clicked, this, [this] { cmd_Grabar_Click(); });
    connect(cmd_Limpiar, &QPushButton::clicked, this, [this] { cmd_Limpiar_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmd_imprimir, &QPushButton::clicked, this, [this] { cmd_imprimir_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmd_Salir, &QPushButton::clicked, this, [this] { close(); });
    // A double click selects the cell before opening the editor, so dobleClic, which works on the
    // grid's current cell, gets the one that was clicked.
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, [this](int f, int c) { eligeCelda(f, c); });
    connect(MSFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this, [this](int f, int c) {
        eligeCelda(f, c);
        dobleClic();
    });
    // Moving by keyboard sends this too. The editor remembers its own cell, so its text still goes
    // to the cell being left and not to the new one.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this](int, int) { escribeEditor(); });
    // Wheel, scroll bar or keyboard: whatever scrolls the grid hides the editor.
    connect(MSFlexGrid1->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { alDesplazarse(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { alDesplazarse(); });
    // Picking from the drop-down list writes the choice and closes the editor in one step.
    connect(text1, &QComboBox::activated, this, [this](int) { escribeEditor(); });
    // The signal also comes when code fills the box; cargandoObs_ tells that case apart, or
    // showing a student's remark would count as an edit.
    connect(txt_observacion, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargandoObs_)
            escribeObservacion(txt_observacion->toPlainText());
    });
}

QString Form_HojaEvaluacion::campus() const
{
    return ValorCfg(QStringLiteral("CODVQ"), common::mainConnection());
}

// Reads the course from the lists as they stand. Once a sheet is loaded its own curso() is used in
// its place. An empty level becomes 0, which printing takes as no course chosen.
data::CursoPeriodo Form_HojaEvaluacion::cursoElegido() const
{
    data::CursoPeriodo c;
    c.agno = IC_Agno->currentText().toInt();
    c.codEns = IC_Ensenanza->currentData().toString();
    c.numGra = IC_Nivel->currentText().toInt();
    c.letra = IC_Letra->currentText();
    c.periodo = PeriodoDeTexto(IC_Periodo->currentText());
    return c;
}

// Start of the chain: year, then teachings, levels and letters. The list is enabled first, because
// an earlier year without teachings may have disabled it; cargaEnsenanzas disables it again if
// there are still none.
void Form_HojaEvaluacion::IC_Agno_Click()
{
    IC_Ensenanza->setEnabled(true);
    cargaEnsenanzas();
}

// Enters the chain one step lower: the teachings stay, and the levels and what depends on them are
// filled again.
void Form_HojaEvaluacion::IC_Ensenanza_Click()
{
    IC_Nivel->setEnabled(true);
    cargaNiveles();
}

// Last link of the chain. It loads the letters directly, without looking at Check_Letra as
// cargaNiveles does.
void Form_HojaEvaluacion::IC_Nivel_Click()
{
    IC_Letra->setEnabled(true);
    cargaLetras();
}

// Fills the teachings this user may see in the chosen year, selects the first and goes on to the
// levels. With none, or after a query that failed at once, all three dependent lists are disabled
// and the chain stops.
void Form_HojaEvaluacion::cargaEnsenanzas()
{
    IC_Ensenanza->clear();
    try {
        for (const common::ItemCodigo& e : EnsenanzasHoja(perfil_, usuario_, loginState().CargoUsuario,
                                                         IC_Agno->currentText().toInt(), common::mainConnection()))
            IC_Ensenanza->addItem(e.texto, e.codigo);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".CargaEnsenanzas"));
    }
    if (IC_Ensenanza->count() == 0) {
        for (QComboBox* c : {IC_Ensenanza, IC_Nivel, IC_Letra})
            c->setEnabled(false);
        return;
    }
    IC_Ensenanza->setCurrentIndex(0);
    IC_Nivel->setEnabled(true);
    // Stays off until cargaNiveles has found a level to look up letters for.
    IC_Letra->setEnabled(false);
    cargaNiveles();
}

// Lists the levels for the year and teaching now selected, so those two must be set first. Without
// levels neither this list nor the letters can be used.
void Form_HojaEvaluacion::cargaNiveles()
{
    IC_Nivel->clear();
    try {
        IC_Nivel->addItems(NivelesHoja(perfil_, usuario_, IC_Agno->currentText().toInt(),
                                       IC_Ensenanza->currentData().toString(), common::mainConnection()));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".CargaNiveles"));
    }
    if (IC_Nivel->count() == 0) {
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Nivel->setCurrentIndex(0);
    // Reads the hidden flag; when it is clear the letter list stays disabled and is not filled.
    if (Check_Letra->isChecked()) {
        IC_Letra->setEnabled(true);
        cargaLetras();
    }
}

// The last step of the chain. A level without letters leaves the list empty, so cursoElegido gives
// an empty letter, which Btn_Ver_Lista_Click rejects only for some profiles.
void Form_HojaEvaluacion::cargaLetras()
{
    IC_Letra->clear();
    try {
        IC_Letra->addItems(LetrasHoja(perfil_, usuario_, IC_Agno->currentText().toInt(),
                                      IC_Ensenanza->currentData().toString(), IC_Nivel->currentText().toInt(),
                                      common::mainConnection()));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".CargaLetras"));
    }
    if (IC_Letra->count() == 0) {
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->setCurrentIndex(0);
}

// Loads the chosen course into hoja_ and shows it. After a successful load the lists and this
// button stay disabled until cmd_Limpiar_Click, so what the lists show cannot drift away from the
// loaded course.
void Form_HojaEvaluacion::Btn_Ver_Lista_Click()
{
    if (IC_Ensenanza->currentIndex() < 0 || IC_Nivel->currentText().isEmpty()) {
        avisaHoja(QStringLiteral("Elija la enseñanza y el nivel del curso."));
        return;
    }
    // Only profiles that require a loaded sheet to close a report insist on the letter here.
    if (perfil_.cierreExigeCarga && IC_Letra->currentText().isEmpty()) {
        avisaHoja(QStringLiteral("Elija la enseñanza, el nivel y la letra del curso."));
        return;
    }
    auto& cn = common::mainConnection();
    const data::CursoPeriodo curso = cursoElegido();
    try {
        // The right to load is asked for this very course, so it can differ from the right to open
        // the window.
        if (const auto r = RechazoHoja(perfil_, OperacionHoja::Cargar, loginState().UsuarioActual,
                                       loginState().CargoUsuario, &curso, cn)) {
            muestraMensajeHoja(*r);
            return;
        }
        Barra->show();
        // If the load throws, hoja_ keeps its former value and the lists stay usable for another
        // try.
        hoja_ = CargaHoja(perfil_, curso, campus(), cn);
    } catch (const std::exception& e) {
        Barra->hide();
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Btn_Ver_Lista_Click"));
        return;
    }
    muestraHoja();
    Btn_Ver_Lista->setEnabled(false);
    Barra->hide();
    Frame1->setEnabled(false);
    text1->clear();
    // The choices of the cell editor come from the loaded sheet, so they can only be filled now.
    text1->addItems(hoja_->listaEditor());
    // A sheet with no items still counts as loaded; the user is told why the grid has no columns
    // to fill.
    if (hoja_->items().empty())
        avisaHoja(QStringLiteral("No se ha definido formato para este nivel de enseñanza"));
}

// Builds the whole grid again from hoja_, which must be set. Called after loading and after a
// successful save. Drawing is off meanwhile, so the user does not see the half-built steps.
void Form_HojaEvaluacion::muestraHoja()
{
    const HojaEvaluacion& h = *hoja_;
    const int m = static_cast<int>(h.items().size());
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clear();
    MSFlexGrid1->setFixedCols(0);
    // The extra column is for the remark: 3 items use columns 5, 6 and 7, the remark goes to 8,
    // and the grid has 9.
    MSFlexGrid1->setCols(kPrimeraColItem + m + 1);
    const auto tipos = h.tipos();
    // The earlier second generation keeps a row per item type even without its student.
    const int filas = perfil_.filasSinAlumno ? std::max(h.filas(), static_cast<int>(tipos.size())) : h.filas();
    MSFlexGrid1->setRows(filas + 1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(2);
    // Width 0 hides the identifier here, and below the type index in columns 2 to 4; the texts are
    // still stored in the cells.
    MSFlexGrid1->setColWidth(0, 0);
    MSFlexGrid1->setColWidth(1, 4000);
    for (int c = 2; c < kPrimeraColItem; ++c)
        MSFlexGrid1->setColWidth(c, 0);
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Alumnos"));
    for (int k = 0; k < m; ++k) {
        MSFlexGrid1->setColWidth(kPrimeraColItem + k, 1500);
        // The heading is only the item's number, counted from 1; its full text appears in Label4
        // on a double click.
        MSFlexGrid1->setTextMatrix(0, kPrimeraColItem + k, QString::number(k + 1));
        MSFlexGrid1->setColAlignment(kPrimeraColItem + k, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The remark travels in a hidden column; the user reads it in the box below the grid.
    MSFlexGrid1->setColWidth(kPrimeraColItem + m, 0);
    // The type index, beside the rows it fits in (a course may have fewer students than types).
    for (size_t t = 0; t < tipos.size() && static_cast<int>(t) < filas; ++t) {
        MSFlexGrid1->setTextMatrix(static_cast<int>(t) + 1, 2, tipos[t].tItem);
        // Positions in the sheet become grid columns: a type whose items run from 0 to 2 is stored
        // as 5 and 7.
        MSFlexGrid1->setTextMatrix(static_cast<int>(t) + 1, 3, QString::number(kPrimeraColItem + tipos[t].primero));
        MSFlexGrid1->setTextMatrix(static_cast<int>(t) + 1, 4, QString::number(kPrimeraColItem + tipos[t].ultimo));
    }
    // Runs over the students, not over the grid's rows, so rows added only for the item types stay
    // without a name.
    for (int f = 0; f < h.filas(); ++f) {
        const AlumnoHoja& a = h.alumnos()[static_cast<size_t>(f)];
        MSFlexGrid1->setTextMatrix(f + 1, 0, a.ciAlu);
        MSFlexGrid1->setTextMatrix(f + 1, 1, a.ciAlu + QStringLiteral(" - ") + a.nombre);
        for (int k = 0; k < m; ++k)
            MSFlexGrid1->setTextMatrix(f + 1, kPrimeraColItem + k, h.celda(f, k));
        MSFlexGrid1->setTextMatrix(f + 1, kPrimeraColItem + m, h.observacion(f));
    }
    MSFlexGrid1->setRedraw(true);
}

// Turns grid positions into sheet positions: cell (3, 7) reads student 2, item 2. It shows what
// hoja_ holds now, so call it after setCelda. It makes no range check; esCeldaItem must have
// accepted the cell.
void Form_HojaEvaluacion::muestraCelda(int fila, int col)
{
    MSFlexGrid1->setTextMatrix(fila, col, hoja_->celda(fila - 1, col - kPrimeraColItem));
}

// Guards the index arithmetic of the other methods. With 20 students and 3 items it accepts rows 1
// to 20 and columns 5 to 7; headings, names, hidden columns and rows without a student fail, and
// so does everything while no sheet is loaded.
bool Form_HojaEvaluacion::esCeldaItem(int fila, int col) const
{
    return hoja_ && fila >= 1 && fila <= hoja_->filas() && col >= kPrimeraColItem &&
           col < kPrimeraColItem + static_cast<int>(hoja_->items().size());
}

// Asks again at each call instead of keeping the answer, so a report closed since the sheet was
// loaded is noticed. It needs a loaded sheet and the row of a student.
bool Form_HojaEvaluacion::cerrada(int fila)
{
    try {
        return HojaCerrada(perfil_.familia, hoja_->curso(), hoja_->alumnos()[static_cast<size_t>(fila - 1)].ciAlu,
                           common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Cerrado"));
        // When the state cannot be read, the report counts as closed, so nothing is edited on a
        // guess.
        return true;
    }
}

// Makes a cell current and shows its student's remark. The text is shown even for a closed report,
// which can be read but not changed.
void Form_HojaEvaluacion::eligeCelda(int fila, int col)
{
    if (fila < 0 || col < 0 || fila >= MSFlexGrid1->rows() || col >= MSFlexGrid1->cols())
        return;
    if (MSFlexGrid1->row() != fila || MSFlexGrid1->col() != col) {
        // Writes the pending edit before the current cell moves.
        escribeEditor();
        MSFlexGrid1->setRow(fila);
        MSFlexGrid1->setCol(col);
    }
    MSFlexGrid1->setColSel(0);
    // The heading and rows without a student leave the remarks box as it was, still tied to the
    // former student.
    if (!hoja_ || fila < 1 || fila > hoja_->filas())
        return;
    // The owner of the box is set together with its text, under the flag that keeps textChanged
    // from treating it as typing. obsMostrada_ keeps the text to go back to if a later edit is too
    // long.
    filaObs_ = fila;
    cargandoObs_ = true;
    txt_observacion->setPlainText(hoja_->observacion(fila - 1));
    obsMostrada_ = hoja_->observacion(fila - 1);
    cargandoObs_ = false;
    if (cerrada(fila)) {
        avisaHoja(kCerrado);
        txt_observacion->setReadOnly(true);
    } else {
        txt_observacion->setReadOnly(false);
    }
}

void Form_HojaEvaluacion::mueveFila(int fila)
{
    // Leaving the cell writes the editor's choice; the remarks box keeps its student.
    escribeEditor();
    // Only the row changes, so the arrow keys go down or up one item's column. The caller checks
    // that the row exists.
    MSFlexGrid1->setRow(fila);
}

// Opens the editor on the current cell, from a double click or from Enter. The item's description
// is shown before the closed check, so it can be read on a closed report too.
void Form_HojaEvaluacion::dobleClic()
{
    const int fila = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (!esCeldaItem(fila, col))
        return;
    // The item of the column is the one read with the sheet, whatever the format holds now.
    Label4->setText(hoja_->items()[static_cast<size_t>(col - kPrimeraColItem)].descripcion);
    if (cerrada(fila)) {
        avisaHoja(kCerrado);
        txt_observacion->setReadOnly(true);
        return;
    }
    const QString defecto = DefectoDobleClic(perfil_, campus(), hoja_->curso().codEns);
    QString texto = hoja_->celda(fila - 1, col - kPrimeraColItem);
    if (perfil_.editorLibre) {
        // With the free editor an empty cell takes the default at once, in the sheet as well as in
        // the grid, so Escape afterwards closes the editor but leaves the default there. A filled
        // cell opens with its own text.
        if (texto.isEmpty()) {
            hoja_->setCelda(fila - 1, col - kPrimeraColItem, defecto);
            muestraCelda(fila, col);
            texto = defecto;
        }
    } else {
        // With the fixed list the editor opens on the default whatever the cell holds; the cell
        // itself changes only when the editor is written.
        texto = defecto;
    }
    abreEditor(texto);
    txt_observacion->setReadOnly(false);
}

// Places the combo box over the current cell and remembers that cell. It checks neither the range
// nor whether the report is closed; dobleClic and tecla do both first.
void Form_HojaEvaluacion::abreEditor(const QString& texto)
{
    const int fila = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    filaEditor_ = fila;
    colEditor_ = col;
    // A text missing from the list is taken only by the free editor; the other keeps the choice it
    // had.
    const int i = text1->findText(texto);
    if (i >= 0)
        text1->setCurrentIndex(i);
    else if (perfil_.editorLibre)
        text1->setEditText(texto);
    // The grid's fixed rows and columns are its headings, outside the model.
    const QModelIndex indice =
        MSFlexGrid1->model()->index(fila - MSFlexGrid1->fixedRows(), col - MSFlexGrid1->fixedCols());
    // With one fixed row and two fixed columns, grid cell (3, 7) is model index (2, 5). The
    // rectangle is in viewport coordinates, which are those of the editor's parent.
    const QRect r = MSFlexGrid1->visualRect(indice);
    // At least 120 wide so that the choices can be read in a narrow column; the height is the
    // combo box's own, not the cell's.
    text1->setGeometry(r.x(), r.y(), std::max(r.width(), 120), text1->sizeHint().height());
    text1->show();
    text1->setFocus();
}

// Commits the editor's text to the cell it was opened for, wherever the grid has gone since. It
// can be called at any moment: with no editor open, no sheet or no valid cell it only hides the
// box.
void Form_HojaEvaluacion::escribeEditor()
{
    if (!editorVisible() || !hoja_ || !esCeldaItem(filaEditor_, colEditor_)) {
        text1->hide();
        return;
    }
    hoja_->setCelda(filaEditor_ - 1, colEditor_ - kPrimeraColItem, text1->currentText());
    muestraCelda(filaEditor_, colEditor_);
    // Also clears the remembered cell, so calling this method twice in a row writes once.
    ocultaEditor();
}

// Closes the editor and drops its text. With the position at -1, esCeldaItem fails and a late
// escribeEditor cannot write to an old cell.
void Form_HojaEvaluacion::ocultaEditor()
{
    text1->hide();
    filaEditor_ = colEditor_ = -1;
}

void Form_HojaEvaluacion::alDesplazarse()
{
    if (!editorVisible())
        return;
    // The view scrolls to a new current cell before it tells of the change; leaving the cell writes
    // the choice, as it does without a scroll. A scroll alone drops it.
    const QModelIndex actual = MSFlexGrid1->currentIndex();
    // Adding the fixed rows and columns turns the model index back into a grid position, (2, 5)
    // into (3, 7), to compare it with the editor's cell.
    if (actual.isValid() && (actual.row() + MSFlexGrid1->fixedRows() != filaEditor_ ||
                             actual.column() + MSFlexGrid1->fixedCols() != colEditor_))
        escribeEditor();
    else
        ocultaEditor();
}

bool Form_HojaEvaluacion::editorVisible() const
{
    // isHidden tells only whether the box itself was hidden; isVisible would also be false
    // whenever the window is not on screen, and a pending edit would then be taken for none.
    return !text1->isHidden();
}

// Sets the editor's content without writing it to the sheet; escribeEditor still has to follow. A
// text outside the list is ignored unless the editor is free.
void Form_HojaEvaluacion::eligeEnEditor(const QString& texto)
{
    const int i = text1->findText(texto);
    if (i >= 0)
        text1->setCurrentIndex(i);
    else if (perfil_.editorLibre)
        text1->setEditText(texto);
}

// One entry for two modes. With the editor open it handles the keys that leave it; with it closed,
// Enter acts as a double click and other keys open the editor. The code may be a Qt key or a
// character, as eventFilter sends both.
void Form_HojaEvaluacion::tecla(int codigo)
{
    if (editorVisible()) {
        switch (codigo) {
        case Qt::Key_Escape:
            ocultaEditor();
            MSFlexGrid1->setFocus();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter only gives the focus back to the grid; the text is written when the cell is
            // left.
            MSFlexGrid1->setFocus();
            return;
        case Qt::Key_Down:
            MSFlexGrid1->setFocus();
            // Stops at the last row: with 21 rows, Down in row 20 moves nowhere. Up stops in the
            // same way at the first row below the heading.
            if (MSFlexGrid1->row() < MSFlexGrid1->rows() - 1)
                mueveFila(MSFlexGrid1->row() + 1);
            return;
        case Qt::Key_Up:
            MSFlexGrid1->setFocus();
            if (MSFlexGrid1->row() > MSFlexGrid1->fixedRows())
                mueveFila(MSFlexGrid1->row() - 1);
            return;
        default:
            return;
        }
    }
    // 13 is the carriage return character, which eventFilter sends for either Enter key.
    if (codigo == 13 || codigo == Qt::Key_Return || codigo == Qt::Key_Enter) {
        dobleClic();
        return;
    }
    const int fila = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (!esCeldaItem(fila, col))
        return;
    if (cerrada(fila)) {
        avisaHoja(kCerrado);
        return;
    }
    // Opens with what the cell holds, not with the default as dobleClic may. The key pressed only
    // opens the editor; its character is not passed on.
    abreEditor(hoja_->celda(fila - 1, col - kPrimeraColItem));
}

void Form_HojaEvaluacion::escribeObservacion(const QString& texto)
{
    // The remark belongs to the student the box shows, wherever the grid's current row has gone.
    if (!hoja_ || filaObs_ < 1 || filaObs_ > hoja_->filas())
        return;
    // Both conditions are needed so that a stored remark already over the limit can still be
    // shortened. From 1200 characters, 1199 is accepted and 1201 is undone; from 990, 1005 is
    // undone.
    if (common::CaracteresDe(texto) > kLargoObservacion && common::CaracteresDe(texto) > common::CaracteresDe(obsMostrada_)) {
        // What the box let through longer than the remark's column: the remark stays as it was, and
        // the user is told why.
        cargandoObs_ = true;
        txt_observacion->setPlainText(obsMostrada_);
        cargandoObs_ = false;
        platform::dialogs().message(common::MensajeTextoLargo(QStringLiteral("Observación"),
                                                              common::AnchoTexto{kLargoObservacion, 0}, texto));
        return;
    }
    // Asked at each change, since the report may have been closed after the box was unlocked. The
    // text then does not reach the sheet.
    if (cerrada(filaObs_)) {
        avisaHoja(kCerrado);
        return;
    }
    // True only when the text came from a caller and not from the box. Setting it again while the
    // user types would send the cursor back to the start.
    if (txt_observacion->toPlainText() != texto) {
        cargandoObs_ = true;
        txt_observacion->setPlainText(texto);
        cargandoObs_ = false;
    }
    // The accepted text becomes the one to go back to, and is then stored in the sheet and in the
    // grid's hidden last column.
    obsMostrada_ = texto;
    hoja_->setObservacion(filaObs_ - 1, texto);
    MSFlexGrid1->setTextMatrix(filaObs_, MSFlexGrid1->cols() - 1, texto);
}

// Saves the loaded sheet. Returns false when the save was refused or failed, with the reason
// already shown. Without a sheet it returns true after the permission check, which lets callers go
// on with the course in the lists.
bool Form_HojaEvaluacion::grabar(bool conDefecto, bool avisarExito)
{
    auto& cn = common::mainConnection();
    const data::CursoPeriodo curso = hoja_ ? hoja_->curso() : cursoElegido();
    try {
        if (const auto r = RechazoHoja(perfil_, OperacionHoja::Grabar, loginState().UsuarioActual,
                                       loginState().CargoUsuario, &curso, cn)) {
            muestraMensajeHoja(*r);
            return false;
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Grabar"));
        return false;
    }
    // Before the sheet is handed over, so a cell still being edited is saved as well.
    escribeEditor();
    if (!hoja_)
        return true;
    Barra->show();
    // One step more than there are students: 30 give a range from 1 to 31. With none, the maximum
    // stays at 1.
    progreso->setRange(1, std::max(1, hoja_->filas() + 1));
    progreso->setValue(1);
    ResultadoHoja r;
    try {
        r = GrabaHoja(*hoja_, conDefecto, [this](int paso) { progreso->setValue(paso); }, cn);
    } catch (const std::exception& e) {
        // The transaction is rolled back by now; the grid keeps what the user typed.
        Barra->hide();
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Grabar"));
        return false;
    }
    Barra->hide();
    // This result and the refusal below end the save as failed, and the grid is not rebuilt.
    if (!r.runCorregido.isEmpty()) {
        platform::msgBox(r.runCorregido, Icon::Warning);
        return false;
    }
    if (r.rechazo) {
        muestraMensajeHoja(*r.rechazo);
        return false;
    }
    // Shows the sheet as it stands after the save call, which received hoja_ itself.
    muestraHoja();
    // Students outside the course and conflicts are reported, but the save still counts as done
    // and the result is true.
    if (!r.fueraDelCurso.isEmpty())
        platform::msgBox(r.fueraDelCurso, Icon::Warning);
    if (const auto aviso = AvisoConflictosHoja(r.conflictos))
        muestraMensajeHoja(*aviso);
    if (avisarExito)
        avisaHoja(QStringLiteral("Los cambios han sido grabados exitosamente"));
    return true;
}

bool Form_HojaEvaluacion::cmd_Grabar_Click()
{
    // The first argument goes on to GrabaHoja as conDefecto. Closing a report and printing pass
    // true too; closeEvent passes false.
    return grabar(true, true);
}

// Drops the sheet and gives the lists back for another course, without asking or saving.
void Form_HojaEvaluacion::cmd_Limpiar_Click()
{
    Btn_Ver_Lista->setEnabled(true);
    // The sheet goes before the grid is cleared, so if clearing it sends a cell change,
    // escribeEditor finds no sheet to write to.
    hoja_.reset();
    ocultaEditor();
    MSFlexGrid1->clear();
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    // Unties the remarks box from its student; text changes are then ignored until another row is
    // chosen.
    filaObs_ = -1;
    Frame1->setEnabled(true);
}

// Closes the course's reports in three steps: save, check that the sheet is complete, close. The
// save comes first so that what gets closed is what the user sees.
void Form_HojaEvaluacion::Command2_Click()
{
    if (perfil_.cierreExigeCarga && !hoja_) {
        avisaHoja(QStringLiteral("Cargue primero el curso con \"Ver\"; no se cerró ningún informe."));
        return;
    }
    if (!grabar(true, true))
        return;
    // Without a loaded sheet there is nothing to check: the course counts as complete unless the
    // profile demands remarks, in which case closing stops here.
    const bool completa = hoja_ ? hoja_->completa() : !perfil_.cierreExigeObservacion;
    if (!completa) {
        avisaHoja(QStringLiteral("Para poder cerrar el curso debe completar primero el informe de desarrollo y social "
                                 "para cada alumno"));
        return;
    }
    try {
        CierraCurso(perfil_.familia, hoja_ ? hoja_->curso() : cursoElegido(), common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command2_Click"));
    }
}

void Form_HojaEvaluacion::Command3_Click()
{
    // Repeats the right that enables the button, for calls that do not come from a click.
    if (!usuario_.reabre)
        return;
    try {
        AbreCurso(perfil_.familia, hoja_ ? hoja_->curso() : cursoElegido(), common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command3_Click"));
        return;
    }
    avisaHoja(QStringLiteral("El curso a sido abierto satisfactoriamente"));
}

// The caption itself is the value passed to printing; with no button checked the size is Normal.
QString Form_HojaEvaluacion::fuenteElegida() const
{
    for (QRadioButton* r : fuentes)
        if (r->isChecked())
            return r->text();
    return QStringLiteral("Normal");
}

// Prints the loaded course, or the one in the lists when there is none. Personal development saves
// first and builds its own request; the other families need the right to load and print without
// saving.
void Form_HojaEvaluacion::cmd_imprimir_Click()
{
    auto& cn = common::mainConnection();
    const data::CursoPeriodo curso = hoja_ ? hoja_->curso() : cursoElegido();
    if (curso.codEns.isEmpty() || curso.numGra == 0) {
        avisaHoja(QStringLiteral("Elija la enseñanza y el nivel del curso."));
        return;
    }
    try {
        if (perfil_.familia == data::Familia::Desarrollo) {
            if (!grabar(true, true))
                return;
            PreparaTrozosDesarrollo(curso, cn);
            // An empty result means the school's row is missing; the request below needs it.
            const std::optional<CampusImpresion> campus = LeeCampusImpresion(cn);
            if (!campus) {
                avisaHoja(QStringLiteral("El código del colegio (CODVQ) no tiene su fila en la tabla de colegios."));
                return;
            }
            const PedidoInforme p = InformeCursoDesarrollo(curso, IC_Periodo->currentText(), *campus,
                                                           fuenteElegida() == QStringLiteral("Pequeño"),
                                                           InspectorGeneral(curso, cn), QDateTime::currentDateTime());
            // Without a template there is nothing to launch.
            if (p.plantilla.isEmpty())
                return;
            LanzaInforme(p);
            return;
        }
        if (const auto r = RechazoHoja(perfil_, OperacionHoja::Cargar, loginState().UsuarioActual,
                                       loginState().CargoUsuario, &curso, cn)) {
            muestraMensajeHoja(*r);
            return;
        }
        const auto preparado =
            perfil_.familia == data::Familia::Preescolar
                ? PreparaImpresionPreescolar(curso, IC_Periodo->currentText(), fuenteElegida(), cn)
                : PreparaImpresionPreEvalAnterior(perfil_, curso, fuenteElegida(), cn);
        // The preparation gives either a message, which is shown and ends the printing, or the
        // request that is launched below.
        if (const auto* m = std::get_if<platform::MessageRequest>(&preparado)) {
            muestraMensajeHoja(*m);
            return;
        }
        LanzaInforme(std::get<PedidoInforme>(preparado));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".cmd_imprimir_Click"));
    }
}

void Form_HojaEvaluacion::Command1_Click()
{
    // A profile can name the window of its earlier reports, and may also close this one after
    // opening it. Without a name, the campus decides which earlier generation opens.
    if (!perfil_.ventanaAnteriores.isEmpty()) {
        common::openWindow(perfil_.ventanaAnteriores);
        if (perfil_.anterioresCierra)
            close();
        return;
    }
    common::openWindow(campus() == QLatin1String("QRA001") ? QStringLiteral("Form_pre_2_eval_evaluacion")
                                                          : QStringLiteral("Form_pre_eval_evaluacion"));
}

void Form_HojaEvaluacion::closeEvent(QCloseEvent* event)
{
    // Asked only when something would be lost.
    if (perfil_.preguntaAlCerrar && hoja_ && !cerrando_) {
        // The open editor is written first, so a choice not yet in the sheet counts as a change.
        escribeEditor();
        if (hoja_->hayCambios() &&
            platform::msgBox(QStringLiteral("¿Desea Guardar antes de salir?"), Icon::Warning, {},
                             platform::Buttons::YesNo) == Answer::Yes) {
            // Saving shows messages, and another close may arrive while one is open. The flag lets
            // that one pass without asking or saving again.
            cerrando_ = true;
            const bool guardado = grabar(false, true);
            cerrando_ = false;
            if (!guardado && hoja_->hayCambios()) {
                // A save that failed keeps the window open with what was typed.
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}

// Takes over the keys that open or leave the cell editor, and locks the remarks box when it loses
// the focus. Returning true keeps a key from the widget; what is not handled goes to the base
// class.
bool Form_HojaEvaluacion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == MSFlexGrid1 && !editorVisible()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                tecla(13);
                return true;
            }
            // Arrow keys carry no printable text, so they reach the grid and move its current cell
            // as usual.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                tecla(k->text().at(0).unicode());
                return true;
            }
        }
        // Without this, the combo box would use the arrows to change its own choice. Other keys
        // pass through, so the user can type in it.
        if (watched == text1 && (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return ||
                                 k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            tecla(k->key());
            return true;
        }
    }
    if (watched == txt_observacion && event->type() == QEvent::FocusOut)
        txt_observacion->setReadOnly(true);
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalmeo::academic
