/*
 * Runs the grade entry window: lists for year, teaching type, grade, letter, sector and subject
 * narrow the choice, and picking a subject loads its grades into a GrillaNotas. That model holds
 * the grades and the FlexGrid only shows them: the model's callbacks repaint what changed, while
 * bulk loads mute the callbacks and repaint once at the end. An event filter passes keys to
 * TeclasNotas, which edits the model. cargada_ says which subject the model holds; typing and
 * closing a subject need it, and emptying the grid resets it. Long work sets ocupado_, which holds
 * back keys and closing.
 */
#include "academic/grades/ui/form_notas.h"

#include "academic/grades/exporta_notas.h"
#include "academic/grades/graba_notas.h"
#include "common/cursos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/form_progress.h"
#include "data/bitacoras.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::academic {

using common::loginState;
using platform::Answer;
using platform::Icon;

namespace {

// The value packs red in the lowest byte, then green, then blue: 255 becomes (255, 0, 0) and
// 0xFF0000 becomes (0, 0, 255). The two special values are tested first, since unpacking them
// would give a meaningless colour; kSinColor turns into an invalid QColor.
QColor colorDe(quint32 valor)
{
    if (valor == kSinColor)
        return {};
    if (valor == kColorMenu)
        return QColor(240, 240, 240);
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

void muestra(const platform::MessageRequest& m)
{
    platform::dialogs().message(m);
}

// The grid is shown again once a whole load is done, not cell by cell.
class SinSincronizar {
public:
    // The earlier value is stored before the flag is cleared, so a guard inside another one
    // restores false and leaves the outer guard in force.
    explicit SinSincronizar(bool& bandera) : bandera_(bandera), antes_(bandera) { bandera_ = false; }
    // This runs on exceptions too. Without it a load stopped by a database error would leave the
    // grid deaf to later changes of the model.
    ~SinSincronizar() { bandera_ = antes_; }

private:
    bool& bandera_;
    bool antes_;
};

// The window and its buttons stay off while a long piece of work runs.
class Ocupado {
public:
    // The flag is needed besides the disabled window because closeEvent and tecla test it. Unlike
    // SinSincronizar this guard does not remember the former state, so use one at a time: an inner
    // one would enable the window while the outer work still runs.
    Ocupado(QWidget& ventana, bool& ocupado) : ventana_(ventana), ocupado_(ocupado)
    {
        ocupado_ = true;
        ventana_.setEnabled(false);
    }
    ~Ocupado()
    {
        ventana_.setEnabled(true);
        ocupado_ = false;
    }

private:
    QWidget& ventana_;
    bool& ocupado_;
};

QComboBox* listaNotas(const QString& nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    // The object name is more than a label: Btn_Ace_Not_Click finds the control to focus by this
    // name when the selection is not valid.
    c->setObjectName(nombre);
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

void vacia(QComboBox* c)
{
    c->clear();
}

// Entries are appended, so callers empty a list before refilling it. The code goes in as item
// data, where codigoElegido reads it.
void llena(QComboBox* c, const std::vector<common::ItemCodigo>& items)
{
    for (const common::ItemCodigo& i : items)
        c->addItem(i.texto, i.codigo);
    // Adding entries to an empty combo box selects the first one. Going back to -1 makes the user
    // choose, and lets an empty text mean "not chosen yet" in the handlers.
    c->setCurrentIndex(-1);
}

// These entries carry no item data; grade and letter are read back through their text.
void llena(QComboBox* c, const QStringList& textos)
{
    c->addItems(textos);
    c->setCurrentIndex(-1);
}

const QString kOrigenNotas = QStringLiteral("Form_Notas.");

}  // namespace

Form_Notas* Form_Notas::Abre()
{
    if (const auto rechazo = RechazoAccesoNotas(loginState().UsuarioActual, common::mainConnection())) {
        muestra(*rechazo);
        return nullptr;
    }
    return new Form_Notas;
}

Form_Notas::Form_Notas(QWidget* parent) : Form_Notas(Variante::Simple, parent) {}

// The model starts with a default layout so that grilla_ is never null while the widgets are
// built; abre replaces it with the school's layout. construye must run before abre, which fills
// the widgets it creates.
Form_Notas::Form_Notas(Variante variante, QWidget* parent)
    : QWidget(parent), variante_(variante), grilla_(std::make_unique<GrillaNotas>(DisenoNotas()))
{
    setObjectName(variante == Variante::Formativa ? QStringLiteral("Form_Notas_Formativa")
                                                  : QStringLiteral("Form_Notas"));
    setWindowTitle(QStringLiteral("Calificaciones de Asignaturas"));
    construye();
    abre();
}

Form_Notas_Formativa* Form_Notas_Formativa::Abre()
{
    platform::Connection& cn = common::mainConnection();
    // Access is tested before the campus, so a user without access gets that refusal whatever the
    // school.
    if (const auto rechazo = RechazoAccesoNotas(loginState().UsuarioActual, cn)) {
        muestra(*rechazo);
        return nullptr;
    }
    // Opened by its name, the window still belongs to the campus that grades twice alone.
    if (!PoliticaDe(ValorCfg(QStringLiteral("CODVQ"), cn)).dosTiposEvaluacion) {
        platform::msgBox(QStringLiteral("Este modulo no esta disponible para este colegio"), Icon::Information);
        return nullptr;
    }
    return new Form_Notas_Formativa;
}

Form_Notas_Formativa::Form_Notas_Formativa(QWidget* parent) : Form_Notas(Variante::Formativa, parent) {}

// The null test covers the plain window, where construye creates no radio buttons: it answers 0,
// as the formative window does while "Sumativa" is chosen.
int Form_Notas::tipoElegido() const
{
    return Option2 && Option2->isChecked() ? 1 : 0;
}

Form_Notas::~Form_Notas() = default;

// Creates and connects the widgets without touching the database; the data and the rules that
// depend on role or campus come in abre.
void Form_Notas::construye()
{
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    if (variante_ == Variante::Formativa) {
        auto* frameEvaluacion = new QGroupBox(QStringLiteral("Evaluación"), this);
        auto* evaluacion = new QVBoxLayout(frameEvaluacion);
        Option1 = new QRadioButton(QStringLiteral("Sumativa"), frameEvaluacion);
        Option1->setObjectName(QStringLiteral("Option1"));
        Option2 = new QRadioButton(QStringLiteral("Formativa"), frameEvaluacion);
        Option2->setObjectName(QStringLiteral("Option2"));
        // The handlers below listen to clicked, which a change made by code does not send, so this
        // initial choice starts no reload.
        Option1->setChecked(true);
        evaluacion->addWidget(Option1);
        evaluacion->addWidget(Option2);
        arriba->addWidget(frameEvaluacion);
        // clicked is also sent when the option was already chosen, so clicking it again empties
        // the grid as well.
        connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
        connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });
    }
    frameCurso_ = new QGroupBox(QStringLiteral("Curso"), this);
    auto* curso = new QGridLayout(frameCurso_);
    cmb_agno = listaNotas(QStringLiteral("cmb_agno"), frameCurso_);
    // The lists take what room the window has; their least widths keep the window within a
    // 1366-pixel screen beside the main window's shortcut bar.
    Cmb_Cod_ens = listaNotas(QStringLiteral("Cmb_Cod_ens"), frameCurso_);
    Cmb_Cod_ens->setMinimumContentsLength(12);
    Cmb_Grado = listaNotas(QStringLiteral("Cmb_Grado"), frameCurso_);
    Cmb_Let_Cur = listaNotas(QStringLiteral("Cmb_Let_Cur"), frameCurso_);
    const QList<QPair<QString, QComboBox*>> campos = {{QStringLiteral("Año Escolar"), cmb_agno},
                                                      {QStringLiteral("Tipo de enseñanza"), Cmb_Cod_ens},
                                                      {QStringLiteral("Grado"), Cmb_Grado},
                                                      {QStringLiteral("Letra Curso"), Cmb_Let_Cur}};
    for (int i = 0; i < campos.size(); ++i) {
        curso->addWidget(new QLabel(campos[i].first, frameCurso_), 0, i);
        curso->addWidget(campos[i].second, 1, i);
    }
    curso->setColumnStretch(1, 1);
    // Grade and letter stay off until the handler of the list before them has filled them.
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
    arriba->addWidget(frameCurso_, 1);

    frameAsignatura_ = new QGroupBox(QStringLiteral("Asignatura"), this);
    auto* asignatura = new QGridLayout(frameAsignatura_);
    // Sector and subsector names run long ("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES"): their row is
    // the window's whole width, and a list grows to its longest entry so the chosen one shows whole.
    Cmb_Sector = listaNotas(QStringLiteral("Cmb_Sector"), frameAsignatura_);
    Cmb_Asi = listaNotas(QStringLiteral("Cmb_Asi"), frameAsignatura_);
    for (QComboBox* lista : {Cmb_Sector, Cmb_Asi}) {
        lista->setMinimumContentsLength(12);
        lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    // Cmb_Sector_Click turns this list on once a sector gives it subjects.
    Cmb_Asi->setEnabled(false);
    cerrar_asignatura =
        boton(QStringLiteral("cerrar_asignatura"), QStringLiteral("Cerrar Asignatura"), frameAsignatura_);
    // Enabled only after a subject has loaded, and disabled again by limpiaNotas.
    cerrar_asignatura->setEnabled(false);
    asignatura->addWidget(new QLabel(QStringLiteral("Sector"), frameAsignatura_), 0, 0);
    asignatura->addWidget(Cmb_Sector, 1, 0);
    asignatura->addWidget(new QLabel(QStringLiteral("Subsector"), frameAsignatura_), 0, 1);
    asignatura->addWidget(Cmb_Asi, 1, 1);
    asignatura->addWidget(cerrar_asignatura, 1, 2);
    asignatura->setColumnStretch(0, 1);
    asignatura->setColumnStretch(1, 1);
    raiz->addLayout(arriba);
    raiz->addWidget(frameAsignatura_);

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The filter sees the grid's keys before the grid does, and also learns when the grid loses
    // the focus.
    MSFlexGrid1->installEventFilter(this);
    // Grades and weighted averages stay on one line in their narrow columns.
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    raiz->addWidget(MSFlexGrid1, 1);

    auto* abajo = new QHBoxLayout;
    Btn_Ace_Not = boton(QStringLiteral("Btn_Ace_Not"), QStringLiteral("Grabar"), this);
    Btn_Can_Not = boton(QStringLiteral("Btn_Can_Not"), QStringLiteral("Cancelar"), this);
    cmd_exportar = boton(QStringLiteral("cmd_exportar"), QStringLiteral("Exportar Notas Excel"), this);
    Command1 = boton(QStringLiteral("Command1"), QStringLiteral("Exp. Prom."), this);
    Command2 = boton(QStringLiteral("Command2"), QString(), this);
    Command2->setVisible(false);
    Command5 = boton(QStringLiteral("Command5"), QStringLiteral("Ranking"), this);
    ProgBar1 = new QProgressBar(this);
    ProgBar1->setObjectName(QStringLiteral("ProgBar1"));
    ProgBar1->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ace_Not, Btn_Can_Not, cmd_exportar, Command1, Command5})
        abajo->addWidget(w);
    abajo->addWidget(ProgBar1, 1);
    raiz->addLayout(abajo);

    // The period list and its three averages share one parent widget, so abre can show or hide
    // them in one call.
    estadisticas_ = new QWidget(this);
    auto* est = new QHBoxLayout(estadisticas_);
    est->setContentsMargins(0, 0, 0, 0);
    lblPeriodo_ = new QLabel(QStringLiteral("Período"), estadisticas_);
    Cmd_Per = listaNotas(QStringLiteral("Cmd_Per"), estadisticas_);
    Cmd_Per->setMinimumContentsLength(20);
    LbPromL = new QLabel(estadisticas_);
    LbPromL->setObjectName(QStringLiteral("LbPromL"));
    LbPromH = new QLabel(estadisticas_);
    LbPromH->setObjectName(QStringLiteral("LbPromH"));
    LbPromG = new QLabel(estadisticas_);
    LbPromG->setObjectName(QStringLiteral("LbPromG"));
    est->addWidget(lblPeriodo_);
    est->addWidget(Cmd_Per);
    est->addWidget(new QLabel(QStringLiteral("Promedio más bajo :"), estadisticas_));
    est->addWidget(LbPromL);
    est->addWidget(new QLabel(QStringLiteral("Promedio más alto :"), estadisticas_));
    est->addWidget(LbPromH);
    est->addWidget(new QLabel(QStringLiteral("Promedio general :"), estadisticas_));
    est->addWidget(LbPromG);
    est->addStretch(1);
    raiz->addWidget(estadisticas_);

    auto* acciones = new QGroupBox(QStringLiteral("Acciones Rápidas"), this);
    auto* ayuda = new QVBoxLayout(acciones);
    for (const char* texto : {"Presione la letra 'c' de su teclado para borrar una columna completa por semestre",
                              "Presione la letra 'f' de su teclado para borrar una fila completa por semestre",
                              "Presione la tecla 'Esc' de su teclado para borrar una casilla completa"})
        ayuda->addWidget(new QLabel(QString::fromUtf8(texto), acciones));
    Label11 =
        new QLabel(QStringLiteral("Columna Amarilla: Examen 20% o 30%, XP2: Promedio Segundo Semestre, XP: Promedio "
                                  "al 80% o 20%, XF: Promedio 100 (30% + 70%)"),
                   acciones);
    Label11->setObjectName(QStringLiteral("Label11"));
    // Hidden until abre has read from the campus policy whether the legend applies.
    Label11->setVisible(false);
    ayuda->addWidget(Label11);
    raiz->addWidget(acciones);

    // activated is sent for a pick by the user and not for setCurrentIndex or clear. The handlers
    // can therefore refill one another's lists without setting off a chain, and code that wants a
    // handler's effect must call it.
    connect(cmb_agno, &QComboBox::activated, this, [this] { cmb_agno_Click(); });
    connect(Cmb_Cod_ens, &QComboBox::activated, this, [this] { Cmb_Cod_ens_Click(); });
    connect(Cmb_Grado, &QComboBox::activated, this, [this] { Cmb_Grado_Click(); });
    connect(Cmb_Let_Cur, &QComboBox::activated, this, [this] { Cmb_Let_Cur_Click(); });
    connect(Cmb_Sector, &QComboBox::activated, this, [this] { Cmb_Sector_Click(); });
    connect(Cmb_Asi, &QComboBox::activated, this, [this] { Cmb_Asi_Click(); });
    connect(Cmd_Per, &QComboBox::activated, this, [this] { Cmd_Per_Click(); });
    connect(Btn_Ace_Not, &QPushButton::clicked, this, [this] { Btn_Ace_Not_Click(); });
    connect(Btn_Can_Not, &QPushButton::clicked, this, [this] { close(); });
    connect(cmd_exportar, &QPushButton::clicked, this, [this] { cmd_exportar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cerrar_asignatura, &QPushButton::clicked, this, [this] { cerrar_asignatura_Click(); });
    // Unlike activated, this signal may also come from moves made by code, which is why
    // seleccionCambiada tests GrillaLista.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this,
            [this](int fila, int col) { seleccionCambiada(fila, col); });
}

// The order matters: policy and role first, then the lists that depend on them, then the model,
// the key handler that refers to it, and at last the first painting.
void Form_Notas::abre()
{
    platform::Connection& cn = common::mainConnection();
    const common::LoginState& login = loginState();
    CodigoColegio = ValorCfg(QStringLiteral("CODVQ"), cn);
    const PoliticaNotas& politica = PoliticaDe(CodigoColegio);
    Label11->setVisible(politica.leyendaExamen);

    ExportaPromedios = false;
    const bool administrador = login.CargoUsuario == QLatin1String("#ADM#");
    Command1->setEnabled(administrador);
    // What acts on the whole year or closes a subject is shown to administrators only; the formative
    // window offers neither ranking nor closing, and shows its statistics to everyone.
    if (variante_ == Variante::Formativa) {
        Command1->setVisible(administrador);
        Command5->setVisible(false);
        cerrar_asignatura->setVisible(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command5, cerrar_asignatura, estadisticas_})
            w->setVisible(administrador);
    }
    clase_ = ClaseDeRol(login.CargoUsuario);
    // Kept false during the set-up, so that cell changes caused by resizing the grid do not reach
    // teclas_ before it exists.
    GrillaLista = false;
    common::centraAlAbrir(this);
    // A long sector or subsector chosen widens its list, and the window with it, within the screen.
    common::CreceConSuContenido(this);

    // The working year is added in front when no enrolment carries it yet, so it can be selected
    // below. An empty working year is not added, and findText then leaves the list without a
    // choice.
    QStringList annos = AnnosMatricula(cn);
    if (!login.AnnoActual.isEmpty() && !annos.contains(login.AnnoActual))
        annos.prepend(login.AnnoActual);
    cmb_agno->addItems(annos);
    cmb_agno->setCurrentIndex(cmb_agno->findText(login.AnnoActual));

    // Together with clase_ this is passed to the queries behind the teaching type, grade, letter,
    // sector and subject lists, so both must be set before the first list is filled.
    RutProfesor = RutUsuario(login.UsuarioActual, cn);
    llena(Cmb_Cod_ens, Ensenanzas(clase_, RutProfesor, cmb_agno->currentText(), cn));

    // The working year and the school do not change while the window is open.
    reglaGeneral_ = LeeReglaGeneral(login.AnnoActual, cn);
    diseno_ = LeeDiseno(cn);
    grilla_ = std::make_unique<GrillaNotas>(diseno_);
    // Both callbacks look at sincronizando_ when they are called, so a SinSincronizar guard mutes
    // them without having to detach them.
    grilla_->alCambiarCelda = [this](int fila, int col) {
        if (sincronizando_)
            sincronizaCelda(fila, col);
    };
    grilla_->alCambiarForma = [this] {
        if (sincronizando_)
            sincroniza();
    };
    // TeclasNotas keeps references to this model and to contexto_. Replacing grilla_ later would
    // leave it pointing at a destroyed object unless teclas_ were rebuilt as well.
    teclas_ = std::make_unique<TeclasNotas>(*grilla_, contexto_);

    // Entries read as the position from 1, a dash and the description: the first period, described
    // as "Primero", shows as "1-Primero". Entry 0 is the prompt, so the list index equals that
    // number.
    if (diseno_.numPeriodos() > 0) {
        Cmd_Per->addItem(QStringLiteral("Seleccione Periodo"));
        for (int p = 0; p < diseno_.numPeriodos(); ++p)
            Cmd_Per->addItem(QString::number(p + 1) + QLatin1Char('-') +
                             diseno_.periodos()[static_cast<size_t>(p)].desPer);
        Cmd_Per->setCurrentIndex(0);
        // setCurrentIndex does not send activated, so the handler is called by hand to fill the
        // three averages.
        Cmd_Per_Click();
    }

    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(grilla_->columnas());
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // The slots of an evaluation type share one heading text, shown once over all of them.
    MSFlexGrid1->mergeEqualCells(0);
    // The widths are zeroed in the model, not in the grid, because sincroniza copies the model's
    // widths and would undo a change made to the grid alone.
    for (int c : politica.ocultasAlAbrir)
        grilla_->ponAncho(c, 0);
    sincroniza();
    // Leaves the heading and a single row while no course is chosen.
    MSFlexGrid1->setRows(2);
    // The first selection change treats this cell as the one being left, so it has to be a valid
    // position.
    FilaAnterior = 1;
    ColAnterior = 2;
    // From here on a change of cell is handled as leaving the previous one.
    GrillaLista = true;
}

// Copies the whole model to the grid. The size is set first because sincronizaCelda drops cells
// outside the grid's present rows and columns.
void Form_Notas::sincroniza()
{
    platform::FlexGrid& g = *MSFlexGrid1;
    const GrillaNotas& m = *grilla_;
    g.setRows(m.filas());
    g.setCols(m.columnas());
    for (int c = 0; c < m.columnas(); ++c) {
        g.setTextMatrix(0, c, m.texto(0, c));
        g.setColWidth(c, m.ancho(c));
        g.setColAlignment(c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    for (int f = 1; f < m.filas(); ++f)
        for (int c = 0; c < m.columnas(); ++c)
            sincronizaCelda(f, c);
    // The students' column is as wide as its longest name (RUN, number and full name), never less
    // than the layout gives it.
    if (m.columnas() > 0 && m.ancho(0) > 0) {
        // A students' column of width zero is hidden and skips this step, which would otherwise
        // make it visible again.
        int texto = 0;
        for (int f = 1; f < m.filas(); ++f)
            texto = std::max(texto, g.fontMetrics().horizontalAdvance(m.texto(f, 0)));
        // The 12 pixels are margin around the longest name. At 96 DPI a name of 288 pixels gives
        // 300 pixels, or 4500 twips, which is used if the layout's own width is smaller.
        const int twips = platform::FlexGrid::pixelsToTwips(texto + 12, g.logicalDpiX());
        g.setColWidth(0, std::max(m.ancho(0), twips));
    }
}

void Form_Notas::sincronizaCelda(int fila, int col)
{
    // A callback may name a cell of the model that the grid has no room for yet; the next
    // sincroniza paints it.
    if (fila >= MSFlexGrid1->rows() || col >= MSFlexGrid1->cols())
        return;
    MSFlexGrid1->setTextMatrix(fila, col, grilla_->texto(fila, col));
    MSFlexGrid1->setCellForeColor(fila, col, colorDe(grilla_->colorTexto(fila, col)));
    MSFlexGrid1->setCellBackColor(fila, col, colorDe(grilla_->colorFondo(fila, col)));
}

// The teaching type comes from CodEns, the code stored at the last pick, since its list shows a
// description; the other three are the texts on show.
CursoElegido Form_Notas::curso() const
{
    return {CodEns, Cmb_Grado->currentText(), Cmb_Let_Cur->currentText(), cmb_agno->currentText()};
}

QString Form_Notas::codigoElegido(const QComboBox* lista) const
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

// A snapshot of what the lists show, so that the save button and closeEvent validate the same
// fields. The sector carries a separate flag that tells whether an entry is selected.
FormularioNotas Form_Notas::formulario() const
{
    FormularioNotas f;
    f.ensenanza = Cmb_Cod_ens->currentText();
    f.grado = Cmb_Grado->currentText();
    f.letra = Cmb_Let_Cur->currentText();
    f.sectorElegido = Cmb_Sector->currentIndex() >= 0;
    f.sector = Cmb_Sector->currentText();
    f.asignatura = Cmb_Asi->currentText();
    return f;
}

// --- The selectors -----------------------------------------------------------------------------------

void Form_Notas::limpiaNotas()
{
    // An emptied grid is no longer the subject it was loaded from: it is never saved over it.
    grilla_->LimpiaNotas();
    // With this empty, tecla ignores keys, closeEvent asks nothing and the save button passes a
    // null subject to RechazoBoton.
    cargada_.reset();
    cerrar_asignatura->setEnabled(false);
}

void Form_Notas::eligeCelda(int fila, int col)
{
    if (fila < 1 || fila >= MSFlexGrid1->rows() || col < 1 || col >= MSFlexGrid1->cols())
        return;
    // The fixed row and column are not part of the view's model, so positions shift by one: cell
    // (1, 2) is index (0, 1). The test above keeps both indexes from going negative.
    MSFlexGrid1->setCurrentIndex(MSFlexGrid1->model()->index(fila - 1, col - 1));
}

void Form_Notas::limpia_seleccion_asi()
{
    // Runs first because it may go through Cmb_Grado_Click, which refills the subjects while a
    // sector is still selected. Emptying Cmb_Asi before it could be undone.
    cmb_agno_Click();
    Cmb_Sector->setCurrentIndex(-1);
    vacia(Cmb_Asi);
}

void Form_Notas::Option_Click()
{
    // Grades are loaded for one evaluation type. Dropping the sector and subject makes the user
    // pick them again, and that pick loads the newly chosen type.
    limpia_seleccion_asi();
    limpiaNotas();
}

void Form_Notas::cmb_agno_Click()
{
    limpiaNotas();
    // A chosen letter belongs to the former year, so the grade handler reruns: it keeps the grade,
    // reloads the letters for the new year and leaves none selected.
    if (!Cmb_Let_Cur->currentText().isEmpty())
        Cmb_Grado_Click();
}

void Form_Notas::Cmb_Cod_ens_Click()
{
    try {
        if (!Cmb_Cod_ens->currentText().isEmpty()) {
            platform::Connection& cn = common::mainConnection();
            // Stored before the grades are read, because that query and those of the later lists
            // use CodEns rather than the list itself.
            CodEns = codigoElegido(Cmb_Cod_ens);
            Cmb_Grado->setEnabled(true);
            vacia(Cmb_Grado);
            llena(Cmb_Grado, Grados(clase_, CodEns, RutProfesor, cmb_agno->currentText(), cn));
            // Letters depend on the grade, which has just lost its selection, so the old ones
            // cannot stay.
            vacia(Cmb_Let_Cur);
        }
        limpiaNotas();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmb_Cod_ens_Click"));
    }
}

void Form_Notas::Cmb_Grado_Click()
{
    if (cmb_agno->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe ingresar el año a procesar"));
        // Undoes the pick, so that choosing the same grade again after the year starts from an
        // unselected list.
        Cmb_Grado->setCurrentIndex(-1);
        return;
    }
    try {
        platform::Connection& cn = common::mainConnection();
        NumGra = Cmb_Grado->currentText();
        vacia(Cmb_Let_Cur);
        llena(Cmb_Let_Cur, Letras(clase_, CodEns, NumGra, RutProfesor, cmb_agno->currentText(), cn));
        Cmb_Let_Cur->setEnabled(true);
        vacia(Cmb_Asi);
        // The sector survives a change of grade, so its subjects are refilled here. This query
        // takes no letter, as none is selected at this point; picking a letter later reloads the
        // sectors and empties the subjects.
        if (Cmb_Sector->currentIndex() >= 0)
            llena(Cmb_Asi, AsignaturasDelSector(CodEns, NumGra, CodSec, cn));
        limpiaNotas();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmb_Grado_Click"));
    }
}

void Form_Notas::Cmb_Let_Cur_Click()
{
    // Off until the students are in. A missing year or a database error leaves the grid off, so
    // nothing can be typed beside the students of another course.
    MSFlexGrid1->setEnabled(false);
    if (cmb_agno->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe seleccionar Año escolar"));
        return;
    }
    try {
        platform::Connection& cn = common::mainConnection();
        const CursoElegido c = curso();
        const PoliticaNotas& politica = PoliticaDe(CodigoColegio);
        {
            // The guard ends with this block. The students are written with the callbacks muted,
            // and the single sincroniza after it paints the result.
            SinSincronizar sin(sincronizando_);
            LlenaAlumnos(*grilla_, LeeAlumnos(c, std::nullopt, cn), politica,
                         politica.tinte2021 && c.anno == QLatin1String("2021"));
        }
        sincroniza();
        MSFlexGrid1->setEnabled(true);
        if (!c.letra.isEmpty()) {
            vacia(Cmb_Sector);
            vacia(Cmb_Asi);
            llena(Cmb_Sector, Sectores(clase_, c, RutProfesor, cn));
            // Sector codes are stored with an "S" in front, which Cmb_Sector_Click strips with
            // mid(1): "12" is kept as "S12" and read back as "12". Change the two together.
            for (int i = 0; i < Cmb_Sector->count(); ++i)
                Cmb_Sector->setItemData(i, QStringLiteral("S") + Cmb_Sector->itemData(i).toString());
        }
        limpiaNotas();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmb_Let_Cur_Click"));
    }
}

void Form_Notas::Cmb_Sector_Click()
{
    limpiaNotas();
    if (Cmb_Cod_ens->currentText().isEmpty())
        return;
    try {
        // Drops the "S" put there by Cmb_Let_Cur_Click. With no selection the string is empty, and
        // mid(1) of it is empty too.
        CodSec = codigoElegido(Cmb_Sector).mid(1).trimmed();
        vacia(Cmb_Asi);
        llena(Cmb_Asi, Asignaturas(clase_, curso(), CodSec, RutProfesor, common::mainConnection()));
        Cmb_Asi->setEnabled(true);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmb_Sector_Click"));
    }
}

void Form_Notas::Cmb_Asi_Click()
{
    // Saving stays off until the load below has finished, so an early return or an error leaves an
    // emptied grid that the button cannot save.
    Btn_Ace_Not->setEnabled(false);
    limpiaNotas();
    if (cmb_agno->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe seleccionar Año escolar"));
        return;
    }
    if (Cmb_Asi->currentText().isEmpty())
        return;
    try {
        platform::Connection& cn = common::mainConnection();
        // The campus code is read again for each load, so the policy applied is the one configured
        // now rather than when the window opened.
        CodigoColegio = ValorCfg(QStringLiteral("CODVQ"), cn);
        const CursoElegido c = curso();
        CodAsi = codigoElegido(Cmb_Asi).toInt();
        const AsignaturaElegida asignatura = LeeAsignatura(CodEns, c.numGra, CodSec, CodAsi, cn);
        PnAsignatura = asignatura.pn;
        {
            // No pick or key reaches the window until the subject is loaded.
            Ocupado ocupado(*this, ocupado_);
            SinSincronizar sin(sincronizando_);
            // Locals are destroyed in reverse order: the progress goes first, then the callbacks
            // are restored, and the window is enabled last.
            common::ProgressRun progreso(QStringLiteral("Cargando ..."), 0);
            // The type is fixed for this load. A later change of option goes through Option_Click,
            // which discards the loaded subject.
            TipoEva = tipoElegido();
            cargada_ = CargaAsignatura(
                *grilla_, c, asignatura, Cmb_Sector->currentText(), CodigoColegio, reglaGeneral_,
                [this, &progreso](int fila) {
                    // The run starts with a maximum of 0 because the row count is not known until
                    // the load has shaped the grid, so it is set from inside the callback. The
                    // heading row is not counted.
                    progreso.window().setMaximum(grilla_->filas() - 1);
                    progreso.pasoSinEventos(fila);
                },
                cn, TipoEva);
            // Keeps the name of the loaded subject, so that later log entries do not depend on
            // what the list shows by then.
            cargada_->nomAsi = Cmb_Asi->currentText();
            // Assigned into the existing object on purpose: teclas_ holds a reference to contexto_
            // and so recomputes averages with the new subject's data without being rebuilt.
            contexto_ = cargada_->contexto;
        }
        sincroniza();
        // The remembered cell goes back to the start, so the next move does not process a position
        // left over from the previous subject.
        FilaAnterior = 1;
        ColAnterior = 2;
        Btn_Ace_Not->setEnabled(true);
        if (Cmd_Per->count() > 0) {
            // The averages on show belong to the previous subject, so the period returns to the
            // prompt and the handler rewrites them.
            Cmd_Per->setCurrentIndex(0);
            Cmd_Per_Click();
        }
        cerrar_asignatura->setEnabled(true);
        const QString jefe = RutJefeCurso(c, cn);
        // Must come before setFocus below, since a disabled widget does not take the focus.
        MSFlexGrid1->setEnabled(true);
        data::BitacoraProfesor(jefe, QStringLiteral("Consulta de notas"),
                               DetalleConsulta(cargada_->nomAsi, Cmb_Sector->currentText(), c), cn);
        eligeCelda(1, 2);
        MSFlexGrid1->setFocus();
    } catch (const platform::DbError& e) {
        // A load that failed half-way leaves nothing that could be saved over the subject.
        limpiaNotas();
        sincroniza();
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmb_Asi_Click"));
    }
}

// --- The grid ------------------------------------------------------------------------------------------

void Form_Notas::seleccionCambiada(int fila, int col)
{
    if (!GrillaLista)
        return;
    // The signal brings just the new cell, so the old one comes from the remembered pair and must
    // be processed before the pair is overwritten. Leaving a cell typed as "65" turns it into
    // "6,5" and recomputes the row.
    teclas_->SaleDeCelda(FilaAnterior, ColAnterior);
    FilaAnterior = fila;
    ColAnterior = col;
}

// Finishes the current cell without a move of the selection. Losing the focus, saving and
// exporting call it, because otherwise the last grade would still be in its typed form and missing
// from the averages.
void Form_Notas::saleDeCelda()
{
    if (GrillaLista)
        teclas_->SaleDeCelda(FilaAnterior, ColAnterior);
}

// Returning true keeps a key from the grid. Focus loss is observed but passed on, since the grid
// needs that event for itself.
bool Form_Notas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSFlexGrid1) {
        if (event->type() == QEvent::FocusOut) {
            saleDeCelda();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            // Stays -1 for keys without printable text, such as the arrows, which then go on to
            // the grid and move the selection. A "7" gives 55, its character code.
            int codigo = -1;
            // Backspace and Escape are matched by key because their text is not printable and
            // would fail the last test. Enter is swallowed without an action.
            if (tecla->key() == Qt::Key_Backspace)
                codigo = kTeclaRetroceso;
            else if (tecla->key() == Qt::Key_Escape)
                codigo = kTeclaEscape;
            else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                return true;
            else if (!tecla->text().isEmpty() && tecla->text().front().isPrint())
                codigo = tecla->text().front().unicode();
            if (codigo >= 0) {
                this->tecla(codigo);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Notas::tecla(int codigo)
{
    // Without a loaded subject there is nothing the typed grade could be saved to, so the key is
    // dropped in silence.
    if (!MSFlexGrid1->isEnabled() || ocupado_ || !cargada_)
        return;
    // The cell is read once, before any dialog, so the answer to a question applies to the cell
    // where the key was pressed.
    const int fila = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    ResultadoTecla r;
    try {
        platform::Connection& cn = common::mainConnection();
        ReglasTeclas reglas;
        // The settings are read at each key, so a change in the configuration takes effect while
        // the window is open. A database error drops the key before it reaches the model.
        reglas.campus = ValorCfg(QStringLiteral("CODVQ"), cn);
        reglas.modificarNotas = static_cast<int>(platform::val(ValorCfg(QStringLiteral("modificarnotas"), cn)));
        // Years are compared as numbers: 2023 chosen with 2024 as the working year gives true, and
        // Tecla then refuses the key without a message.
        reglas.annoAnterior = platform::val(cmb_agno->currentText()) < platform::val(loginState().AnnoActual);
        r = teclas_->Tecla(codigo, fila, col, reglas);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("MSFlexGrid1_KeyPress"));
        return;
    }
    if (r.aviso)
        muestra(*r.aviso);
    // For "f" and "c" the model is still unchanged here. The deletion runs only on Yes and uses
    // the column ranges of the policy that the Tecla call above has just stored.
    if (r.pregunta != PreguntaTecla::Ninguna) {
        if (platform::dialogs().message(TeclasNotas::PreguntaDe(r.pregunta)) != Answer::Yes)
            return;
        if (r.pregunta == PreguntaTecla::BorrarFila)
            teclas_->BorraFila(fila, col);
        else
            teclas_->BorraColumna(col);
    }
    // Comes after the dialogs, which take the focus away from the grid.
    if (r.enfocaGrilla)
        MSFlexGrid1->setFocus();
}

// --- Saving ----------------------------------------------------------------------------------------------

bool Form_Notas::grabar()
{
    // Brings the last typed grade into its final form before the model is written. The function
    // reads cargada_ without testing it, so callers must have a loaded subject; it returns true
    // only when the grades were stored.
    saleDeCelda();
    platform::Connection& cn = common::mainConnection();
    ResultadoGrabacion r;
    try {
        const QString jefe = RutJefeCurso(curso(), cn);
        // Its scope is the try block, so the window is enabled again before the messages below
        // appear.
        Ocupado ocupado(*this, ocupado_);
        common::ProgressRun progreso(QStringLiteral("Guardando ..."), grilla_->filas() - 1);
        r = GrabaCalificaciones(
            *grilla_, *cargada_, jefe, [&progreso](int fila) { progreso.pasoSinEventos(fila); }, cn);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("GrabaCalificaciones"));
        return false;
    }
    // This outcome counts as a failed save: its text is shown in place of the success message, and
    // false keeps a closing window open.
    if (!r.runCorregido.isEmpty()) {
        platform::msgBox(r.runCorregido, Icon::Warning);
        return false;
    }
    platform::msgBox(QStringLiteral("Las Calificaciones han sido grabadas exitosamente"));
    // From here the save has succeeded. Students outside the course, conflicts and rejections are
    // reported as additional notices and do not change the result.
    if (!r.fueraDelCurso.isEmpty())
        platform::msgBox(r.fueraDelCurso, Icon::Warning);
    if (const auto aviso = AvisoConflictos(r.conflictos))
        muestra(*aviso);
    if (const auto aviso = AvisoRechazos(r.rechazos))
        muestra(*aviso);
    return true;
}

void Form_Notas::Btn_Ace_Not_Click()
{
    try {
        platform::Connection& cn = common::mainConnection();
        CodigoColegio = ValorCfg(QStringLiteral("CODVQ"), cn);
        const FormularioNotas f = formulario();
        // Checks run from the campus rules to the form and then to the user's permission, and the
        // first refusal shows its message and ends the click. A null pointer stands for "no
        // subject loaded".
        if (const auto rechazo = RechazoBoton(CodigoColegio, f, cargada_ ? &*cargada_ : nullptr)) {
            muestra(*rechazo);
            return;
        }
        if (const auto fallo = ValidaSeleccion(f)) {
            platform::msgBox(fallo->mensaje, Icon::Warning);
            // The failure names its control by object name. If no widget has that name, the
            // message alone is shown.
            if (auto* control = findChild<QWidget*>(fallo->control))
                control->setFocus();
            return;
        }
        const QString jefe = RutJefeCurso(curso(), cn);
        if (!PuedeModificarNotas(loginState().UsuarioActual, cn)) {
            // A refused attempt is logged as a consultation, with the names taken from the loaded
            // subject and not from the lists.
            data::BitacoraProfesor(jefe, QStringLiteral("Consulta de notas"),
                                   DetalleConsulta(cargada_->nomAsi, cargada_->nomSec, cargada_->curso), cn);
            platform::msgBox(QStringLiteral("Ud. no tiene privilegios para modificar notas en este modulo"),
                             Icon::Information);
            return;
        }
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Btn_Ace_Not_Click"));
        return;
    }
    // Outside the try because grabar reports its own database errors under a different origin.
    grabar();
}

void Form_Notas::closeEvent(QCloseEvent* event)
{
    // Exports call processEvents, so a close request can arrive in the middle of one. Accepting it
    // would close the window that the work is still using.
    if (ocupado_) {
        event->ignore();
        return;
    }
    // Only a grade that differs from what was loaded or last saved is worth the question.
    if (!cargada_ || grilla_->celdasCambiadas().empty()) {
        event->accept();
        return;
    }
    platform::MessageRequest pregunta;
    pregunta.text = QStringLiteral("¿Desea guardar antes de salir?");
    pregunta.icon = Icon::Question;
    pregunta.buttons = platform::Buttons::YesNo;
    if (platform::dialogs().message(pregunta) != Answer::Yes) {
        event->accept();
        return;
    }
    // After a Yes, an incomplete selection or a missing permission shows its message and then lets
    // the window close without saving; there the changes are given up.
    if (const auto fallo = ValidaSeleccion(formulario())) {
        platform::msgBox(fallo->mensaje, Icon::Warning);
        event->accept();
        return;
    }
    try {
        if (!PuedeModificarNotas(loginState().UsuarioActual, common::mainConnection())) {
            platform::msgBox(QStringLiteral("Ud. no tiene privilegios para modificar notas en este modulo"),
                             Icon::Information);
            event->accept();
            return;
        }
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Form_Unload"));
        // Here the permission is unknown, not denied, so the window stays open with the grades in
        // it and the user can try again.
        event->ignore();
        return;
    }
    // A save that failed keeps the window, and what was typed, open.
    if (grabar())
        event->accept();
    else
        event->ignore();
}

// --- Closing a subject, exports, statistics -------------------------------------------------------------

void Form_Notas::cerrar_asignatura_Click()
{
    if (!cargada_)
        return;
    try {
        // Acts on the key stored at load time, so the subject closed is the one in the grid.
        if (const auto aviso = CerrarAsignatura(cargada_->clave, common::mainConnection()))
            muestra(*aviso);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("cerrar_asignatura_Click"));
    }
}

void Form_Notas::Cmd_Per_Click()
{
    try {
        // The plain window asks for evaluation type 0, while the formative one passes no type at
        // all.
        QString texto =
            EstadisticaPeriodo(Cmd_Per->currentText(), curso(), CodSec, CodAsi, common::mainConnection(),
                               variante_ == Variante::Formativa ? std::nullopt : std::optional<int>(0));
        // "Seleccione Periodo" answers one "0,0": the plain window leaves the highest empty, the
        // campus's window shows "0,0" in all three.
        if (variante_ == Variante::Formativa && texto.size() == 3)
            texto = texto.repeated(3);
        // The answer packs lowest, highest and general average as three characters apiece:
        // "3,26,85,1" splits into "3,2", "6,8" and "5,1". A lone "0,0" gives "0,0" on the left and
        // right and nothing in the middle.
        LbPromL->setText(texto.left(3));
        LbPromH->setText(texto.mid(3, 3));
        LbPromG->setText(texto.right(3));
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Cmd_Per_Click"));
    }
}

void Form_Notas::cmd_exportar_Click()
{
    // The workbook is written from the model, so the cell still being typed has to be finished
    // first.
    saleDeCelda();
    const QString ruta =
        RutaLibroGrilla(common::TextoCurso(Cmb_Grado->currentText(), Cmb_Let_Cur->currentText(), CodEns).trimmed(),
                        Cmb_Asi->currentText());
    try {
        Ocupado ocupado(*this, ocupado_);
        // The maximum is kept at 1 or more, so the range stays valid even for a model without
        // rows.
        ProgBar1->setRange(1, std::max(grilla_->filas(), 1));
        ProgBar1->setValue(1);
        EscribeLibroGrilla(*grilla_, ruta, [this](int fila) {
            ProgBar1->setValue(fila);
            // Lets the bar repaint during the export. The Ocupado guard above keeps the user from
            // acting on the window while these events are handled.
            QCoreApplication::processEvents();
        });
        ProgBar1->setValue(ProgBar1->maximum());
    } catch (const platform::FileError& e) {
        common::AvisaError(e.description(), e.path(), QStringLiteral("Exportar Notas Excel"));
        return;
    }
    // The workbook is already on disk at this point, so a failure to open it is reported with its
    // path and not as a failed export.
    if (!common::AbreDocumento(ruta))
        platform::msgBox(QStringLiteral("No se pudo abrir el libro. Quedó guardado en:\r\n") +
                             QDir::toNativeSeparators(ruta),
                         Icon::Information);
}

void Form_Notas::Command1_Click()
{
    // The role is tested again at the click, independently of abre, which only sets the button's
    // state when the window opens.
    if (loginState().CargoUsuario != QLatin1String("#ADM#")) {
        platform::msgBox(kSinPrivilegiosModulo, Icon::Information);
        return;
    }
    if (ExportaPromedios)
        return;
    ResultadoExportacion r;
    try {
        Ocupado ocupado(*this, ocupado_);
        // Marks the export as running, so another call returns at once. It is cleared on both the
        // error path and the normal one; a path that skipped this would block exports until the
        // window was reopened.
        ExportaPromedios = true;
        ProgBar1->setRange(0, 100);
        ProgBar1->setValue(0);
        r = ExportaPromediosAnno(
            cmb_agno->currentText(), ValorCfg(QStringLiteral("CODVQ"), common::mainConnection()),
            loginState().AnnoActual,
            [this](int hechas, int total) {
                // Integer percentage: 3 of 8 subjects give 300 / 8 = 37. A total of zero shows a
                // full bar instead of dividing by zero.
                ProgBar1->setValue(total > 0 ? 100 * hechas / total : 100);
                // repaint draws at once without handling other events, so unlike the grid export
                // no other handler can run between two subjects.
                ProgBar1->repaint();
            },
            common::mainConnection(), tipoElegido());
    } catch (const platform::DbError& e) {
        ExportaPromedios = false;
        ProgBar1->setValue(0);
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Command1_Click"));
        return;
    }
    ExportaPromedios = false;
    ProgBar1->setValue(0);
    if (const auto aviso = AvisoRechazos(r.rechazos))
        muestra(*aviso);
    platform::msgBox(QStringLiteral("Promedios exportados de %1 asignaturas del año %2.")
                         .arg(r.asignaturas)
                         .arg(cmb_agno->currentText()),
                     Icon::Information);
}

void Form_Notas::Command5_Click()
{
    QStringList escritos;
    const QString carpeta = CarpetaRanking();
    try {
        platform::Connection& cn = common::mainConnection();
        const QString anno = cmb_agno->currentText();
        std::vector<CursoElegido> cursos;
        // Walks the teaching types of the list, their grades and their letters for the chosen
        // year, whatever is selected in the form. The queries take clase_ and RutProfesor, as the
        // lists do.
        for (int i = 0; i < Cmb_Cod_ens->count(); ++i) {
            const QString codEns = Cmb_Cod_ens->itemData(i).toString();
            for (const QString& grado : Grados(clase_, codEns, RutProfesor, anno, cn))
                for (const QString& letra : Letras(clase_, codEns, grado, RutProfesor, anno, cn))
                    cursos.push_back({codEns, grado, letra, anno});
        }
        // Starts after the courses are collected, so an error in those queries never disables the
        // window.
        Ocupado ocupado(*this, ocupado_);
        ProgBar1->setRange(0, 100);
        ProgBar1->setValue(0);
        const int total = static_cast<int>(cursos.size());
        escritos = EscribeRanking(
            cursos, carpeta,
            [this, total](int hechos) {
                // With 5 of 20 courses done the bar shows 25. The total is captured by value, as
                // it is fixed before the writing starts.
                ProgBar1->setValue(total > 0 ? 100 * hechos / total : 100);
                QCoreApplication::processEvents();
            },
            cn);
        ProgBar1->setValue(0);
    } catch (const platform::DbError& e) {
        // Both error paths reset the bar themselves, because the reset inside the try is skipped
        // when something throws.
        ProgBar1->setValue(0);
        common::AvisaErrorBD(e, kOrigenNotas + QStringLiteral("Command5_Click"));
        return;
    } catch (const platform::FileError& e) {
        ProgBar1->setValue(0);
        common::AvisaError(e.description(), e.path(), QStringLiteral("Ranking"));
        return;
    }
    // The number shown counts the entries returned by EscribeRanking, not the courses collected
    // above.
    platform::msgBox(QStringLiteral("Se escribieron %1 archivos de ranking en:\r\n%2")
                         .arg(escritos.size())
                         .arg(QDir::toNativeSeparators(carpeta)),
                     Icon::Information);
}

}  // namespace kalmeo::academic
