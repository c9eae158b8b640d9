/*
 * Edits which evaluation items apply to one teaching, level and year, with a grid tab per item
 * type. A choice in the lists reads the rows into tabs_ and fixes their level in cargado_; clicks
 * flip marks in memory, and saving or purging sends tabs_ for cargado_. The add dialog writes an
 * item by itself, and on closing enables the editor again and makes it reload. A launcher closes
 * the other ambit editors before it opens one, and the functions at the end turn the item type
 * tables into the tabs of this one editor class.
 */
#include "academic/sheets/ui/form_formato_evaluacion.h"

#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "common/login_state.h"
#include "academic/grades/seleccion_notas.h"
#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

using platform::Answer;
using platform::Icon;

namespace {

// Background of the rows: green for a marked item, red for an unmarked one.
const QColor kVerdeFormato(192, 255, 192);
const QColor kRojoFormato(255, 192, 192);

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression.
template <typename W>
W* nombradoFormato(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

// The earlier generations' editors and item dialogs delete and add evaluation data: the refusal
// list of evaluation modules is asked again before each write (true: refused, and told).
bool rechazoAlEscribir(data::Familia f)
{
    // These two families skip this check, so the caller goes on to write.
    if (f == data::Familia::Desarrollo || f == data::Familia::Preescolar)
        return false;
    const common::LoginState& l = common::loginState();
    try {
        // The earlier families share the PreEval profile here, asked for the open operation and
        // with no course.
        if (const auto r = RechazoHoja(PerfilPreEval(), OperacionHoja::Abrir, l.UsuarioActual, l.CargoUsuario, nullptr,
                                       common::mainConnection())) {
            platform::dialogs().message(*r);
            return true;
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_FormatoEvaluacion"));
        // A check that could not be made counts as a refusal: the error is shown and the caller
        // writes nothing.
        return true;
    }
    return false;
}

}  // namespace

// The tabs are built before the lists are filled, because the last call, cargaGrados, ends in
// CargaGrillas, which indexes MSFlexGrid1 once for each entry of tipos_.
Form_FormatoEvaluacion::Form_FormatoEvaluacion(data::Familia familia, const QString& nombre, const QString& titulo,
                                               const std::vector<std::pair<QString, QString>>& tipos, QWidget* parent)
    : QWidget(parent), familia_(familia), tipos_(tipos)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    auto* marco = new QGroupBox(QStringLiteral("Detalles del Nivel, Curso y Año a Definir"), this);
    auto* listas = new QHBoxLayout;
    const char* etiquetas[] = {"Enseñanza :", "Nivel :", "Año :"};
    // The position gives each list its meaning: 0 is the teaching, 1 the level and 2 the year.
    // nivelElegido and IC_CodEns_Click rely on that order.
    for (int i = 0; i < 3; ++i) {
        IC_CodEns[i] = nombradoFormato(new QComboBox(marco), QStringLiteral("IC_CodEns_%1").arg(i));
        listas->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), marco));
        listas->addWidget(IC_CodEns[i], i == 0 ? 2 : 1);
        // The activated signal comes only from a choice by the user, so filling the lists in code
        // does not set off a reload for each step.
        connect(IC_CodEns[i], &QComboBox::activated, this, [this, i] { IC_CodEns_Click(i); });
    }
    SSTab1 = nombradoFormato(new QTabWidget(marco), QStringLiteral("SSTab1"));
    const bool pre = data::EsPreescolar(familia);
    for (size_t t = 0; t < tipos.size(); ++t) {
        auto* pagina = new QWidget;
        auto* g = nombradoFormato(new platform::FlexGrid(pagina), QStringLiteral("MSFlexGrid1_%1").arg(t));
        g->setCols(7);
        g->setFixedCols(0);
        // A width of 0 hides a column: 0 to 2 carry the teaching, level and year of the row, and 6
        // the stored state. The user sees 3 to 5: number, text and current mark.
        const int anchos[] = {0, 0, 0, 400, 7340, 900, 0};
        for (int c = 0; c < 7; ++c)
            g->setColWidth(c, anchos[c]);
        g->setTextMatrix(0, 3, QStringLiteral("Nº"));
        g->setTextMatrix(0, 4, QStringLiteral("Item Evaluador Disponible"));
        g->setTextMatrix(0, 5, QStringLiteral("Estado"));
        // The column is dropped, so a click anywhere on a row flips its mark. The tab number is
        // captured by value because t changes as the loop goes on.
        connect(g, &platform::FlexGrid::cellClicked, this, [this, t](int f, int) { MSFlexGrid1_Click(static_cast<int>(t), f); });
        auto* guardar = nombradoFormato(new QPushButton(QStringLiteral("Guardar"), pagina), QStringLiteral("Command1_%1").arg(t));
        guardar->setToolTip(QStringLiteral("GrabarTodo"));
        auto* nuevo = nombradoFormato(new QPushButton(pre ? QStringLiteral("Agregar") : QStringLiteral("Nuevo"), pagina),
                                      QStringLiteral("Command2_%1").arg(t));
        nuevo->setToolTip(QStringLiteral("Nuevo Item"));
        // Neither button passes its tab: saving covers all the tabs at once, and adding takes the
        // one in front.
        connect(guardar, &QPushButton::clicked, this, [this] { Command1_Click(); });
        connect(nuevo, &QPushButton::clicked, this, [this] { Command2_Click(); });
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(nuevo);
        botones->addWidget(guardar);
        auto* v = new QVBoxLayout(pagina);
        v->addWidget(g, 1);
        v->addLayout(botones);
        SSTab1->addTab(pagina, tipos[t].second);
        // These vectors grow in step with the tabs, so one index t finds the type, grid and
        // buttons of a tab.
        MSFlexGrid1.push_back(g);
        Command1.push_back(guardar);
        Command2.push_back(nuevo);
    }
    Command3 = nombradoFormato(new QPushButton(QStringLiteral("Borrar"), marco), QStringLiteral("Command3"));
    // Purging without saving is offered only to the pre-school families.
    Command3->setVisible(pre);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    auto* mv = new QVBoxLayout(marco);
    mv->addLayout(listas);
    mv->addWidget(SSTab1, 1);
    mv->addWidget(Command3, 0, Qt::AlignRight);
    (new QVBoxLayout(this))->addWidget(marco);
    resize(760, 500);

    auto& cn = common::mainConnection();
    // The text is what the user sees; the code travels as item data and is what nivelElegido reads
    // back.
    for (const common::ItemCodigo& e : EnsenanzasFormato(familia, cn))
        IC_CodEns[0]->addItem(e.texto, e.codigo);
    // With no teachings the index is -1, currentData converts to an empty string, and CargaGrillas
    // then lists empty grids without a query.
    IC_CodEns[0]->setCurrentIndex(IC_CodEns[0]->count() > 0 ? 0 : -1);
    IC_CodEns[2]->addItems(AnnosFormato(QDate::currentDate()));
    // The list is not editable, so this selects the current year if it is present and otherwise
    // leaves the selection alone.
    IC_CodEns[2]->setCurrentText(QString::number(QDate::currentDate().year()));
    cargaGrados();
}

// Text that is no number becomes 0, so an empty level list gives numGra 0, which guarda and
// Command3_Click take as no level chosen.
NivelFormato Form_FormatoEvaluacion::nivelElegido() const
{
    return {IC_CodEns[0]->currentData().toString(), IC_CodEns[1]->currentText().toInt(),
            IC_CodEns[2]->currentText().toInt()};
}

// Fills the levels of the chosen teaching and then always reloads the grids, even after a failed
// query, so they do not go on showing the rows of the former teaching as if they were current.
void Form_FormatoEvaluacion::cargaGrados()
{
    // Cleared before the query, so a failure leaves an empty list and not the levels of another
    // teaching.
    IC_CodEns[1]->clear();
    try {
        IC_CodEns[1]->addItems(GradosFormato(IC_CodEns[0]->currentData().toString(), common::mainConnection()));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".CargaGrados"));
    }
    IC_CodEns[1]->setCurrentIndex(IC_CodEns[1]->count() > 0 ? 0 : -1);
    CargaGrillas();
}

// A new teaching changes which levels exist, so it goes through cargaGrados, which reloads the
// grids in turn; a new level or year needs only the grids.
void Form_FormatoEvaluacion::IC_CodEns_Click(int indice)
{
    if (indice == 0)
        cargaGrados();
    else
        CargaGrillas();
    // The test covers a window built with no item types, where front() would have no element to
    // return.
    if (!MSFlexGrid1.empty())
        MSFlexGrid1.front()->setFocus();
}

// Replaces the rows of every tab with what is stored. Marks not yet saved go with the old rows, so
// whoever calls this must mean to drop them.
void Form_FormatoEvaluacion::CargaGrillas()
{
    tabs_.clear();
    // The rows belong to this level and year: "Guardar" and "Borrar" write for it, whatever the
    // lists show by then.
    cargado_ = nivelElegido();
    const NivelFormato n = cargado_;
    try {
        for (size_t t = 0; t < tipos_.size(); ++t) {
            // A missing teaching code gives each type an empty list without asking the database,
            // which leaves its grid with the heading alone.
            tabs_[tipos_[t].first] =
                n.codEns.isEmpty() ? std::vector<FilaItemFormato>{}
                                   : LeeFormato(familia_, n, tipos_[t].first, common::mainConnection());
            platform::FlexGrid* g = MSFlexGrid1[t];
            const auto& filas = tabs_[tipos_[t].first];
            // One row more than the items, for the heading: 12 items give 13 rows, the items being
            // in rows 1 to 12.
            g->setRows(static_cast<int>(filas.size()) + 1);
            for (int f = 1; f <= static_cast<int>(filas.size()); ++f)
                muestraFila(static_cast<int>(t), f);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".CargaGrillas"));
    }
}

// Paints one grid row from tabs_ and never the other way round, so change the data first and call
// this after. The row must be between 1 and the number of items.
void Form_FormatoEvaluacion::muestraFila(int tab, int f)
{
    platform::FlexGrid* g = MSFlexGrid1[static_cast<size_t>(tab)];
    // Row 0 is the heading, so grid row 3 shows element 2.
    const FilaItemFormato& r = tabs_[tipos_[static_cast<size_t>(tab)].first][static_cast<size_t>(f - 1)];
    const NivelFormato n = nivel();
    g->setTextMatrix(f, 0, n.codEns);
    g->setTextMatrix(f, 1, QString::number(n.numGra));
    g->setTextMatrix(f, 2, QString::number(n.agno));
    g->setTextMatrix(f, 3, QString::number(r.nItem));
    g->setTextMatrix(f, 4, r.descripcion);
    // Column 5 shows the mark as it is now and hidden column 6 the stored one; between a click and
    // the save the two can differ.
    g->setTextMatrix(f, 5, r.marcado ? QStringLiteral("OK") : QStringLiteral("NO"));
    g->setTextMatrix(f, 6, r.guardado ? QStringLiteral("OK") : QStringLiteral("NO"));
    for (int c = 3; c <= 5; ++c)
        g->setCellBackColor(f, c, r.marcado ? kVerdeFormato : (c == 5 || !r.marcado ? kRojoFormato : QColor()));
}

// Flips the mark in memory and repaints that row. The stored state is untouched, so a second click
// brings the row back to unchanged: stored NO goes to OK, then to NO, and closing has nothing to
// ask about.
void Form_FormatoEvaluacion::MSFlexGrid1_Click(int tab, int fila)
{
    auto& filas = tabs_[tipos_[static_cast<size_t>(tab)].first];
    // The limits come from the rows in memory, not from the grid, so a click on the heading or on
    // a row with no item behind it does nothing.
    if (fila < 1 || fila > static_cast<int>(filas.size()))
        return;
    filas[static_cast<size_t>(fila - 1)].marcado = !filas[static_cast<size_t>(fila - 1)].marcado;
    muestraFila(tab, fila);
}

NivelFormato Form_FormatoEvaluacion::nivel() const
{
    return cargado_;
}

// Returns false when the write was refused or failed, which has then already been told to the
// user. It returns true after a save, and also when the loaded level is incomplete and nothing is
// written.
bool Form_FormatoEvaluacion::guarda()
{
    if (nivel().codEns.isEmpty() || nivel().numGra == 0 || nivel().agno == 0)
        return true;
    // Asked after the level test, so no refusal appears when there would be nothing to write.
    if (rechazoAlEscribir(familia_))
        return false;
    try {
        // All the tabs go in one call, those not in front included.
        GuardaFormato(familia_, nivel(), tabs_, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Guardar"));
        return false;
    }
    // Repaints every row from tabs_, which the save received, so grid and memory agree again.
    for (size_t t = 0; t < tipos_.size(); ++t)
        for (int f = 1; f <= static_cast<int>(tabs_[tipos_[t].first].size()); ++f)
            muestraFila(static_cast<int>(t), f);
    SSTab1->setCurrentIndex(SSTab1->count() - 1);
    return true;
}

// The result can be dropped, since guarda has reported any problem itself.
void Form_FormatoEvaluacion::Command1_Click()
{
    guarda();
}

void Form_FormatoEvaluacion::Command3_Click()
{
    // The refusal check stands last in the condition: with an incomplete level the test ends
    // earlier and no message appears.
    if (nivel().codEns.isEmpty() || nivel().numGra == 0 || nivel().agno == 0 || rechazoAlEscribir(familia_))
        return;
    try {
        PurgaFormato(familia_, nivel(), tabs_, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Borrar"));
    }
    SSTab1->setCurrentIndex(SSTab1->count() - 1);
}

// Opens the dialog for the type of the tab in front and returns it; the pointer is good only until
// the dialog closes. The teaching is the one in the list, and the window needs at least one tab.
Form_AgregaItemEvaluacion* Form_FormatoEvaluacion::Command2_Click()
{
    // currentIndex is -1 when no tab is current; the first type is used then.
    const int t = std::max(0, SSTab1->currentIndex());
    auto* dialogo = new Form_AgregaItemEvaluacion(*this, IC_CodEns[0]->currentData().toString(),
                                                  tipos_[static_cast<size_t>(t)].first);
    // The dialog has no parent to free it, so it deletes itself on closing.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Paired with the dialog's closeEvent, which enables this window again; without that call the
    // editor would stay unusable.
    setEnabled(false);
    dialogo->show();
    return dialogo;
}

void Form_FormatoEvaluacion::closeEvent(QCloseEvent* event)
{
    // Asked only when a row shows a state other than the stored one.
    bool cambios = false;
    // Compares the two states of each row, not whether there was a click, so a mark flipped twice
    // counts as no change.
    for (const auto& [tipo, filas] : tabs_)
        for (const FilaItemFormato& r : filas)
            cambios |= r.marcado != r.guardado;
    if (!cambios) {
        event->accept();
        return;
    }
    // Two questions guard against losing work. Yes to the first saves; No leads to the second,
    // which asks whether the user is sure not to save, so there No saves and Yes discards.
    const Answer guardar = platform::msgBox(QStringLiteral("¿Desea guardar antes de salir?"), Icon::Question, {},
                                            platform::Buttons::YesNo);
    bool escribe = guardar == Answer::Yes;
    if (!escribe)
        escribe = platform::msgBox(QStringLiteral("¿Esta seguro que no desea guardar los cambios efectuados?"),
                                   Icon::Question, {}, platform::Buttons::YesNo) == Answer::No;
    if (escribe && guarda())
        platform::msgBox(QStringLiteral("Los cambios fueron guardados exitosamente"));
    event->accept();
}

// ---- the item dialog ----

Form_AgregaItemEvaluacion::Form_AgregaItemEvaluacion(Form_FormatoEvaluacion& editor, const QString& codEns,
                                                     const QString& tItem, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(&editor), codEns_(codEns), tItem_(tItem)
{
    // These two flags select among three variants: personal development, the current pre-school
    // family, and the earlier pre-school families. Name, title, text limit and the source of the
    // type name depend on them.
    const bool pre = data::EsPreescolar(editor.familia());
    const bool anterior = pre && editor.familia() != data::Familia::Preescolar;
    setObjectName(pre ? QStringLiteral("Form_pre_3_eval_Add_Item") : QStringLiteral("Form_DesaPerSoc_Add_Item"));
    setWindowTitle(pre ? QStringLiteral("Agregar nuevo Item a la evaluación de Pre-Basica")
                       : QStringLiteral("Agregar un Nuevo Item de Evaluación Personal y Social"));
    if (anterior) {
        // Replaces the name and title set just above, which stay only for the current pre-school
        // family and for personal development.
        const auto [nombre, titulo] = DialogoItemAnterior(editor.familia());
        setObjectName(nombre);
        setWindowTitle(titulo);
    }
    // The box holds what its column holds.
    largoMaximo_ = pre && !anterior ? 200 : 150;
    auto* marco = new QGroupBox(QStringLiteral("Datos Nuevos"), this);
    nuevoitem0 = nombradoFormato(new QLineEdit(marco), QStringLiteral("nuevoitem_0"));
    nuevoitem1 = nombradoFormato(new QLineEdit(marco), QStringLiteral("nuevoitem_1"));
    // Type and number are for reading only: the first comes from the tab, the second from llena.
    nuevoitem0->setEnabled(false);
    nuevoitem1->setEnabled(false);
    nuevoitem2 = nombradoFormato(new QPlainTextEdit(marco), QStringLiteral("nuevoitem_2"));
    nuevoitem2->setToolTip(QStringLiteral("Debe ingresar el nuevo detalle del item a evaluar"));
    common::LimitaCaja(nuevoitem2, largoMaximo_, QStringLiteral("Item"));
    // Enter moves on to Aceptar: this filter goes ahead of the limit's (which puts itself first once
    // the event loop runs), or a full box would take Enter for a line break it has no room for.
    nuevoitem2->installEventFilter(this);
    // Qt runs the filter installed last first, and installing the same one again moves it to the
    // front instead of adding a second. With this window as context, the queued call is dropped if
    // the dialog is gone by then.
    QMetaObject::invokeMethod(this, [this] { nuevoitem2->installEventFilter(this); }, Qt::QueuedConnection);
    auto* form = new QFormLayout(marco);
    form->addRow(QStringLiteral("Tipo de Item :"), nuevoitem0);
    form->addRow(QStringLiteral("Nº Item :"), nuevoitem1);
    form->addRow(QStringLiteral("Item:"), nuevoitem2);
    Command1 = nombradoFormato(new QPushButton(QStringLiteral("&Aceptar"), this), QStringLiteral("Command1"));
    Command2 = nombradoFormato(new QPushButton(QStringLiteral("&Cancelar"), this), QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancelling only closes; closeEvent does the work of giving the editor back.
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(botones);
    // The lambdas are called on the spot, and each searches its table for the code of the type. A
    // code they do not find gives an empty string, and the box stays blank.
    const QString nombre = anterior ? [&] {
        if (const AmbitoAnterior* a = AmbitoDeTipo(editor.familia(), tItem))
            for (const TipoAmbito& t : a->tipos)
                if (t.codigo == tItem)
                    return t.nombre;
        return QString();
    }()
                           : pre ? NombreTipoPreescolar(tItem) : [&] {
        for (const TipoItem& t : TiposDesarrollo())
            if (t.codigo == tItem)
                return t.nombre;
        return QString();
    }();
    nuevoitem0->setText(nombre);
    llena();
}

// Readies the dialog for an item: proposes its number, empties the text and puts the cursor there.
// It runs on opening and after each item added. If the query fails, numero_ keeps its former
// value, 0 the first time.
void Form_AgregaItemEvaluacion::llena()
{
    try {
        numero_ = NumeroPropuesto(editor_->familia(), codEns_, tItem_, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Carga"));
    }
    nuevoitem1->setText(QString::number(numero_));
    nuevoitem2->clear();
    nuevoitem2->setFocus();
}

// Adds the item and stays open for the next one. A refusal or a failed write returns early, with
// the typed text still in the box for another try.
void Form_AgregaItemEvaluacion::Command1_Click()
{
    // Trimmed first, so a text of blanks counts as empty and takes the cancelling path.
    const QString texto = nuevoitem2->toPlainText().trimmed();
    if (texto.isEmpty()) {
        platform::msgBox(QStringLiteral("No ha ingresado datos, por lo tanto se cancelará el ingreso"), Icon::None,
                         QStringLiteral("Advertencia"));
        close();
        return;
    }
    if (rechazoAlEscribir(editor_->familia()))
        return;
    try {
        // Uses the number llena proposed and showed, not one worked out at this moment.
        AgregaItem(editor_->familia(), codEns_, tItem_, numero_, texto, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Aceptar"));
        return;
    }
    if (data::EsPreescolar(editor_->familia()))
        platform::msgBox(QStringLiteral("Registro a sido agregado a la base de datos"), Icon::Information);
    // Asks for a new number, since the one just used belongs to the item added.
    llena();
}

void Form_AgregaItemEvaluacion::closeEvent(QCloseEvent* event)
{
    // The QPointer turns null if the editor was destroyed before the dialog, and there is then
    // nothing to give back. The editor is enabled before setFocus because a disabled widget takes
    // no focus.
    if (editor_) {
        editor_->setEnabled(true);
        // The editor lists the new items at once.
        editor_->CargaGrillas();
        editor_->setFocus();
    }
    event->accept();
}

bool Form_AgregaItemEvaluacion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nuevoitem2 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Both codes are needed: Key_Return is the main key and Key_Enter the one on the keypad.
        // Returning true keeps the line break out of the text; only the focus moves, and nothing
        // is saved yet.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Command1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the pre-school format window ----

QStringList EditoresLanzador(bool semestre, const QString& campus)
{
    // The order of the result matters: the launcher uses the position of its button as the index
    // into this list.
    QStringList v;
    if (!semestre) {
        for (const AmbitoPreescolar& a : AmbitosPreescolar())
            v << a.ventana;
        return v;
    }
    // The semester launcher reaches the second generation's editors at QRA001.
    const data::Familia f = campus == QLatin1String("QRA001") ? data::Familia::PreEval2 : data::Familia::PreSemestre;
    // The earlier ambits of both families share one table; the filter keeps its order, so the
    // first match belongs to the first button.
    for (const AmbitoAnterior& a : AmbitosAnteriores())
        if (a.familia == f)
            v << a.ventana;
    return v;
}

Form_pre_eval_formato::Form_pre_eval_formato(bool semestre, QWidget* parent) : QWidget(parent)
{
    setObjectName(semestre ? QStringLiteral("Form_pre_eval_formato_Semestre") : QStringLiteral("Form_pre_eval_formato"));
    setWindowTitle(QStringLiteral("Definición de Formato"));
    auto* v = new QVBoxLayout(this);
    const char* captions[] = {"Ambito Desarrollo Personal y Social", "Ambito Comunicación Integral",
                              "Ambito Interacción y Comprensión del Entorno"};
    const char* semestrales[] = {"Ambito Formación Personal y Social", "Ambito Comunicación",
                                 "Ambito Relación Medio Natural y Cultural / Participación de la Familia"};
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 while i counts from 0: the first ambit button is Command1 and the
        // third Command3, which leaves Command4 for the exit button.
        auto* b = nombradoFormato(new QPushButton(QString::fromUtf8(semestre ? semestrales[i] : captions[i]), this),
                                  QStringLiteral("Command%1").arg(i + 1));
        // The campus is looked up at each click, not when the window is built. If that fails, the
        // error is shown and no editor is closed or opened.
        connect(b, &QPushButton::clicked, this, [semestre, i] {
            QStringList editores;
            try {
                editores = EditoresLanzador(semestre, ValorCfg(QStringLiteral("CODVQ"), common::mainConnection()));
            } catch (const std::exception& e) {
                common::AvisaExcepcion(e, QStringLiteral("Form_pre_eval_formato"));
                return;
            }
            // At most one ambit editor open: the others close (with their questions) first.
            for (int j = 0; j < editores.size(); ++j)
                if (j != i)
                    if (QWidget* w = common::findWindow(editores[j]))
                        common::CierraVentana(w);
            // Unlike the index operator, value gives an empty name when the list is shorter than
            // the row of buttons.
            common::openWindow(editores.value(i));
        });
        v->addWidget(b);
        ambitos.push_back(b);
    }
    auto* salir = nombradoFormato(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("Command4"));
    connect(salir, &QPushButton::clicked, this, [this] { close(); });
    v->addWidget(salir);
}

// Pairs each item type with its tab caption. The window is created without a parent, so the caller
// takes charge of it, as with the next two functions.
Form_FormatoEvaluacion* NuevoFormatoDesarrollo()
{
    std::vector<std::pair<QString, QString>> tipos;
    for (const TipoItem& t : TiposDesarrollo())
        tipos.emplace_back(t.codigo, t.pestana);
    return new Form_FormatoEvaluacion(data::Familia::Desarrollo, QStringLiteral("Form_Desa_Persoc_Def"),
                                      QStringLiteral("Definicion de Informe de Desarrollo Personal y Social"), tipos);
}

Form_FormatoEvaluacion* NuevoFormatoAmbito(const AmbitoPreescolar& ambito, const QString& campus)
{
    // A copy, so the caption changed below does not alter the ambit passed in. That change needs
    // the ambit to have at least two types.
    std::vector<std::pair<QString, QString>> tipos = ambito.tipos;
    const bool personal = ambito.ventana == QLatin1String("Form_pre_3_desarrollo_personal_social");
    if (personal && campus == QLatin1String("QRA001"))
        tipos[1].second = QStringLiteral("&CONVIVENCIA Y CIUDADANIA");
    auto* w = new Form_FormatoEvaluacion(data::Familia::Preescolar, ambito.ventana, ambito.titulo, tipos);
    // Tabs count from 0. Away from QRA001 the personal ambit opens on its second tab, the
    // interaction ambit opens on its third at any campus, and the remaining cases stay on the
    // first.
    if (personal && campus != QLatin1String("QRA001"))
        w->SSTab1->setCurrentIndex(1);
    else if (ambito.ventana == QLatin1String("Form_pre_3_interaccion_y_comprension_del_entorno"))
        w->SSTab1->setCurrentIndex(2);
    return w;
}

Form_FormatoEvaluacion* NuevoFormatoAnterior(const AmbitoAnterior& ambito, const QString& campus)
{
    std::vector<std::pair<QString, QString>> tipos;
    for (const TipoAmbito& t : ambito.tipos) {
        // True for a leading '!', which hides the tab at that campus, despite what the name
        // suggests. With "!X", campus X gives true == true and the tab is skipped, while another
        // gives false == true and it stays. With plain "X" the results are reversed.
        const bool soloAlli = t.campus.startsWith(QLatin1Char('!'));
        const QString donde = soloAlli ? t.campus.mid(1) : t.campus;
        // A tab shown only at a campus, or everywhere but there; the caption some tabs take there.
        if (!t.campus.isEmpty() && (campus == donde) == soloAlli)
            continue;
        // The alternative caption needs both a text of its own and campus QRA001; otherwise the
        // usual one is used.
        tipos.emplace_back(t.codigo, !t.pestanaEn.isEmpty() && campus == QLatin1String("QRA001") ? t.pestanaEn : t.pestana);
    }
    auto* w = new Form_FormatoEvaluacion(ambito.familia, ambito.ventana, ambito.titulo, tipos);
    // The tab in front when the window opens, as each generation had it.
    const bool semestre = ambito.familia == data::Familia::PreSemestre;
    // PreEval2 keeps the first tab. Otherwise "relacion" opens the second; outside the semester
    // family "formacion" opens the third, and any other ambit the second unless the campus is
    // QRA001. Indexes count the tabs left after the campus filter.
    if (ambito.familia != data::Familia::PreEval2) {
        if (ambito.ventana.contains(QLatin1String("relacion")))
            w->SSTab1->setCurrentIndex(1);
        else if (!semestre && ambito.ventana.contains(QLatin1String("formacion")))
            w->SSTab1->setCurrentIndex(2);
        else if (!semestre && campus != QLatin1String("QRA001"))
            w->SSTab1->setCurrentIndex(1);
    }
    return w;
}

}  // namespace kalmeo::academic
