/*
 * Lets the user find bills by folio range or by guardian and annul a chosen one. Both searches end
 * in llenaGrilla, which keeps the bills in letras_ and writes one grid row for each, so grid row n
 * stands for letras_[n - 1]. A double click on a live row opens the confirmation panel and locks
 * the search controls and the grid; accepting annuls the bill through AnulaLetraListada and
 * rewrites its row, and closing the panel unlocks them. A guardian chosen from either pick list is
 * passed to the search through the hidden label lbl_Run, which therefore has to be set first.
 */
#include "finance/bills/ui/form_letras_estado.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>


namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Returns the pointer it was given with its own type, so a widget can be created, named and
// assigned in one expression.
template <typename W>
W* nombrado(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

const QColor kRojoClaro(255, 192, 192);
// Counted from 0, this is the column headed "Clave Letra". The double click reads "V" from it and
// an annulment writes "A" into it, so a change of column order must move this index too.
constexpr int kColEstado = 8;
// Widths in twips, in the grid's column order: each heading whole, a RUN of eight digits, two
// surnames and two names on one line, an amount of millions with its thousands.
constexpr int kAnchos[kColumnasLetrasEstado] = {1000, 1500, 4200, 1500, 1000, 1300, 1200, 4200, 1150, 1000, 1000};

platform::Connection& cn()
{
    return common::mainConnection();
}

}  // namespace

// Builds the window with the guardian search chosen. It already needs the database connection,
// because the limits of the guardian boxes are taken from the column widths. The signals are
// connected before the initial state is set, and that state is put in place by hand at the end.
Form_letras_estado::Form_letras_estado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_letras_estado"));
    setWindowTitle(QStringLiteral("Anular Letras"));

    frm_opciones = nombrado(new QGroupBox(QStringLiteral("Opciones")), "frm_opciones");
    Option1[0] = nombrado(new QRadioButton(QStringLiteral("Por Folio")), "Option1_0");
    Option1[1] = nombrado(new QRadioButton(QStringLiteral("Por Apoderado")), "Option1_1");
    auto* opciones = new QHBoxLayout(frm_opciones);
    opciones->addWidget(new QLabel(QStringLiteral("Seleccionar")));
    opciones->addWidget(Option1[0]);
    opciones->addWidget(Option1[1]);
    opciones->addStretch();

    frm_folio = nombrado(new QGroupBox, "frm_folio");
    text_desde = nombrado(new QLineEdit, "text_desde");
    text_hasta = nombrado(new QLineEdit, "text_hasta");
    cmb_buscar = nombrado(new QPushButton(QStringLiteral("Buscar")), "cmb_buscar");
    auto* folio = new QHBoxLayout(frm_folio);
    folio->addWidget(new QLabel(QStringLiteral("Folio Desde")));
    folio->addWidget(text_desde);
    folio->addWidget(new QLabel(QStringLiteral("Folio Hasta")));
    folio->addWidget(text_hasta);
    folio->addWidget(cmb_buscar);
    folio->addStretch();

    frm_apo = nombrado(new QGroupBox(QStringLiteral("Apoderado")), "frm_apo");
    txt_rut_apo = nombrado(new QLineEdit, "txt_rut_apo");
    txt_nom_apo = nombrado(new QLineEdit, "txt_nom_apo");
    lst_rut_apo = nombrado(new QListWidget, "lst_rut_apo");
    lst_nom_apo = nombrado(new QListWidget, "lst_nom_apo");
    // Never shown by the code here: it holds the RUT of the chosen guardian, which
    // BuscaLetrasApoderado reads instead of the box, where the user may have typed something else
    // since.
    lbl_Run = nombrado(new QLabel, "lbl_Run");
    lbl_Run->hide();
    auto* apo = new QGridLayout(frm_apo);
    apo->addWidget(new QLabel(QStringLiteral("Run")), 0, 0);
    apo->addWidget(txt_rut_apo, 0, 1);
    apo->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 2);
    apo->addWidget(txt_nom_apo, 0, 3);
    // The pick lists share the place under the boxes: one shows at a time.
    apo->addWidget(lst_rut_apo, 1, 1);
    apo->addWidget(lst_nom_apo, 1, 3);
    apo->addWidget(lbl_Run, 2, 0);
    apo->setColumnStretch(3, 1);
    for (QListWidget* l : {lst_rut_apo, lst_nom_apo}) {
        // Twips are 1/1440 of an inch, so 1200 of them come to 80 pixels at 96 dpi.
        l->setFixedHeight(platform::FlexGrid::twipsToPixels(1200, logicalDpiY()));
        // A list that shows or hides does not move the rest of the window.
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
        l->hide();
    }
    txt_nom_apo->setMinimumWidth(platform::FlexGrid::twipsToPixels(4500, logicalDpiX()));

    PgBar = nombrado(new QProgressBar, "PgBar");
    PgBar->setValue(0);

    frm_cuponeras = nombrado(new QGroupBox(QStringLiteral("Cuponeras")), "frm_cuponeras");
    msh_letras = nombrado(new platform::FlexGrid, "msh_letras");
    (new QVBoxLayout(frm_cuponeras))->addWidget(msh_letras);

    frm_estado = nombrado(new QGroupBox(QStringLiteral("Anular Letra")), "frm_estado");
    cmb_anula = nombrado(new QPushButton(QStringLiteral("Aceptar")), "cmb_anula");
    cmb_cancela = nombrado(new QPushButton(QStringLiteral("Cancelar")), "cmb_cancela");
    auto* estado = new QHBoxLayout(frm_estado);
    estado->addWidget(new QLabel(QStringLiteral("Al aceptar la letra quedará NULA. ¿Desea Continuar?")));
    estado->addWidget(cmb_anula);
    estado->addWidget(cmb_cancela);
    frm_estado->hide();
    // The panel's Show event is watched so that panelEnPantalla can run each time the panel opens.
    frm_estado->installEventFilter(this);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(frm_opciones);
    // The folio frame and the guardian frame take the same place; one shows at a time.
    auto* busqueda = new QWidget;
    auto* lugar = new QGridLayout(busqueda);
    lugar->setContentsMargins(0, 0, 0, 0);
    lugar->addWidget(frm_folio, 0, 0);
    lugar->addWidget(frm_apo, 0, 0);
    // Room for the larger of the two frames is reserved in each direction. The window follows its
    // layout's size, so without this it could change size when one frame replaces the other.
    busqueda->setMinimumSize(frm_folio->sizeHint().expandedTo(frm_apo->sizeHint()));
    principal->addWidget(busqueda);
    principal->addWidget(PgBar);
    principal->addWidget(frm_cuponeras);
    principal->addWidget(frm_estado);

    // The guardian boxes hold what their columns hold; the name box the three parts and two blanks.
    common::LimitaCajas(QStringLiteral("apoderados"), {{txt_rut_apo, "rut_apo"}}, cn());
    // Starts at 2 for the blanks between the three parts. With columns of 20, 20 and 30
    // characters, for example, the box would take 2 + 20 + 20 + 30 = 72.
    qint64 nombre = 2;
    for (const char* parte : {"ape1_apo", "ape2_apo", "noms_apo"})
        nombre += common::AnchoColumna(QStringLiteral("apoderados"), QString::fromLatin1(parte), cn()).caracteres;
    common::LimitaCaja(txt_nom_apo, static_cast<int>(nombre), QStringLiteral("Nombre"));
    // A whole number of folio.
    common::LimitaCaja(text_desde, 10, QStringLiteral("Folio Desde"));
    common::LimitaCaja(text_hasta, 10, QStringLiteral("Folio Hasta"));

    busquedaRut_ = new common::CajaBusqueda(txt_rut_apo, {.mayusculas = true});
    busquedaNombre_ = new common::CajaBusqueda(txt_nom_apo, {.mayusculas = true});
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, &Form_letras_estado::buscaRuts);
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, &Form_letras_estado::buscaNombres);
    // Qt runs the filter installed last first, so this window sees Enter before any filter put on
    // these boxes earlier.
    for (QLineEdit* caja : {text_desde, text_hasta, txt_rut_apo, txt_nom_apo})
        caja->installEventFilter(this);

    // It is clicked, not toggled, that is connected: only a user's choice runs Option1_Click, and
    // the setChecked at the end of the constructor does not.
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(cmb_buscar, &QPushButton::clicked, this, &Form_letras_estado::cmb_buscar_Click);
    connect(lst_nom_apo, &QListWidget::itemDoubleClicked, this, &Form_letras_estado::lst_nom_apo_DblClick);
    connect(lst_rut_apo, &QListWidget::itemDoubleClicked, this, &Form_letras_estado::lst_rut_apo_DblClick);
    // The slot takes none of the signal's arguments; it asks the grid for its current row instead.
    connect(msh_letras, &platform::FlexGrid::cellDoubleClicked, this, &Form_letras_estado::msh_letras_DblClick);
    connect(cmb_anula, &QPushButton::clicked, this, &Form_letras_estado::cmb_anula_Click);
    connect(cmb_cancela, &QPushButton::clicked, this, &Form_letras_estado::cmb_cancela_Click);

    IniGrillaLetrasEstado();
    // As many of the eleven columns in sight as a work area of the smaller screens leaves room for
    // beside the window's frames; the rest scroll sideways.
    constexpr int kAnchoMaximoTwips = 15600;
    // The narrower of the two widths wins: all the columns if they fit within the limit, otherwise
    // the limit.
    msh_letras->setMinimumSize(std::min(msh_letras->widthShowingAllColumns(),
                                        platform::FlexGrid::twipsToPixels(kAnchoMaximoTwips, logicalDpiX())),
                               platform::FlexGrid::twipsToPixels(4000, logicalDpiY()));
    Option1[1]->setChecked(true);
    // Since setChecked does not run Option1_Click, the folio frame has to be hidden here to match
    // the option just checked.
    frm_folio->hide();
    // The window keeps to its layout's size hint: it cannot be resized by hand, and it grows when
    // frm_estado shows and shrinks when that hides.
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

void Form_letras_estado::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Of fixed size: its frame offers neither minimise nor maximise.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Flags are changed only while one of the two buttons is still present, so later shows
        // leave the frame as it is. Outside an MDI subwindow the cast gives null and nothing is
        // done.
        const Qt::WindowFlags sin = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        if (marco->windowFlags() & sin)
            marco->setWindowFlags(marco->windowFlags() & ~sin);
    }
}

// Empties the rows kept in letras_ together with the grid, so the two never disagree about which
// bill a row stands for. Two rows remain, the heading and a blank one; the blank row has no "V" in
// its state column, so a double click on it offers nothing.
void Form_letras_estado::IniGrillaLetrasEstado()
{
    letras_.clear();
    PgBar->setValue(PgBar->minimum());
    msh_letras->setRows(2);
    msh_letras->clear();
    msh_letras->setFormatString(QStringLiteral(" Folio  |Rut apoderado |Nombre apoderado| Vencimiento | Año |Valor |"
                                               "Rut Alumno| Nombre Alumno|Clave Letra| Folio_Int|Colegio"));
    msh_letras->setFixedRows(1);
    msh_letras->setFixedCols(0);
    for (int c = 0; c < kColumnasLetrasEstado; ++c)
        msh_letras->setColWidth(c, kAnchos[c]);
}

// Starts the chosen kind of search from nothing: the grid, both pick lists, all the boxes and the
// RUT kept in lbl_Run are cleared, so no result of the other search stays in sight. Index 0 shows
// the folio frame, 1 the guardian frame.
void Form_letras_estado::Option1_Click(int indice)
{
    IniGrillaLetrasEstado();
    lst_rut_apo->hide();
    lst_nom_apo->hide();
    busquedaRut_->escribeSinBuscar(QString());
    busquedaNombre_->escribeSinBuscar(QString());
    text_desde->clear();
    text_hasta->clear();
    lbl_Run->clear();
    frm_folio->hide();
    frm_apo->hide();
    frm_folio->setEnabled(true);
    frm_apo->setEnabled(true);
    (indice == 0 ? frm_folio : frm_apo)->show();
}

void Form_letras_estado::buscaNombres(const QString& texto)
{
    common::AtrapaEnVentana(this, [&] {
        // The query comes before the list is cleared: if it throws, the entries already listed
        // stay as they were.
        const std::vector<ApoderadoConLetras> apoderados = ApoderadosConLetrasPorNombre(texto, cn());
        lst_nom_apo->clear();
        for (const ApoderadoConLetras& a : apoderados) {
            // The entry carries its guardian's RUT: namesakes stay apart.
            auto* item = new QListWidgetItem(a.nombre, lst_nom_apo);
            item->setData(Qt::UserRole, a.rut);
            item->setToolTip(a.rut);
        }
        lst_nom_apo->show();
        lst_rut_apo->hide();
    });
}

void Form_letras_estado::buscaRuts(const QString& texto)
{
    common::AtrapaEnVentana(this, [&] {
        const QStringList ruts = RutsApoderadosConLetras(texto, cn());
        lst_rut_apo->clear();
        lst_rut_apo->addItems(ruts);
        lst_rut_apo->show();
        lst_nom_apo->hide();
    });
}

// Enter in a guardian box acts as a double click on the first entry of its list. With the list
// hidden or empty after the search, nothing is chosen and the grid stays as it was.
void Form_letras_estado::eligePrimero(common::CajaBusqueda* busqueda, QListWidget* lista)
{
    // What was typed last is searched first, so the entry is the one the box asks for.
    busqueda->buscaAhora();
    if (lista->isHidden() || lista->count() == 0)
        return;
    lista->setCurrentRow(0);
    // This pointer is good only while no new search runs, because buscaNombres and buscaRuts clear
    // their list and that deletes its items.
    QListWidgetItem* primero = lista->item(0);
    busqueda->escribeSinBuscar(primero->text());
    if (lista == lst_nom_apo)
        lst_nom_apo_DblClick(primero);
    else
        lst_rut_apo_DblClick(primero);
}

void Form_letras_estado::lst_nom_apo_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    IniGrillaLetrasEstado();
    // The RUT comes from the entry's data, not from a lookup by name, which could not tell two
    // guardians of the same name apart.
    const QString rut = item->data(Qt::UserRole).toString();
    busquedaNombre_->escribeSinBuscar(item->text());
    busquedaRut_->escribeSinBuscar(rut);
    lbl_Run->setText(rut);
    lst_rut_apo->hide();
    lst_nom_apo->hide();
    BuscaLetrasApoderado();
}

void Form_letras_estado::lst_rut_apo_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    IniGrillaLetrasEstado();
    const QString rut = item->text();
    busquedaRut_->escribeSinBuscar(rut);
    // An entry of this list carries only the RUT, so the name needs a query of its own; an entry
    // of the name list already has both.
    common::AtrapaEnVentana(this, [&] { busquedaNombre_->escribeSinBuscar(NombreApoderadoLetras(rut, cn())); });
    lbl_Run->setText(rut);
    lst_rut_apo->hide();
    lst_nom_apo->hide();
    BuscaLetrasApoderado();
}

void Form_letras_estado::BuscaLetrasApoderado()
{
    common::AtrapaEnVentana(this, [&] {
        // The finance:: qualifier is needed: inside the class the bare name means this method,
        // which takes no arguments and hides the free function.
        std::vector<LetraEstado> letras = finance::BuscaLetrasApoderado(lbl_Run->text(), cn());
        if (letras.empty()) {
            platform::msgBox(QStringLiteral("no se han encontrado letras para ese apoderado"));
            return;
        }
        llenaGrilla(std::move(letras), 0);
    });
}

// The grid is emptied before the folios are checked, so a rejected entry leaves no earlier result
// under the new values.
void Form_letras_estado::cmb_buscar_Click()
{
    IniGrillaLetrasEstado();
    const std::optional<qint64> desde = FolioEntero(text_desde->text());
    const std::optional<qint64> hasta = FolioEntero(text_hasta->text());
    if (!desde || !hasta) {
        platform::msgBox(QStringLiteral("Los folios Desde y Hasta deben ser números enteros."), Icon::Warning);
        // If both folios are invalid, desde is empty and the focus goes to the first box; the
        // second is chosen only when the first is good.
        QLineEdit* mala = desde ? text_hasta : text_desde;
        mala->setFocus();
        mala->selectAll();
        return;
    }
    common::AtrapaEnVentana(this, [&] {
        std::vector<LetraEstado> letras = BuscaLetrasPorFolio(*desde, *hasta, cn());
        if (letras.empty()) {
            platform::msgBox(QStringLiteral("no se han encontrado letras en ese rango"));
            return;
        }
        llenaGrilla(std::move(letras), 1);
    });
}

// Takes over the bills found and draws them. desdeColumna is the first column tinted on annulled
// rows: 0 for a guardian's bills, 1 for a folio range, where the folio column keeps its colour. It
// is kept in a member because a later annulment tints its row by the same rule.
void Form_letras_estado::llenaGrilla(std::vector<LetraEstado> letras, int desdeColumna)
{
    letras_ = std::move(letras);
    desdeColumnaAnulada_ = desdeColumna;
    const int n = static_cast<int>(letras_.size());
    // Both callers return early on an empty result, so n is at least 1. A range of 0 to 0 would
    // turn a QProgressBar into a busy indicator.
    PgBar->setRange(0, n);
    PgBar->setValue(0);
    // The bar reaches i as the i-th bill's row is written.
    msh_letras->fillRows(1, n, [&](int i, int col) {
        if (col == 0)
            PgBar->setValue(i + 1);
        return CeldaLetraEstado(letras_[static_cast<size_t>(i)], col);
    });
    // Annulled rows are coloured in a second pass, once their cells are written. Index i is grid
    // row i + 1, below the heading.
    for (int i = 0; i < n; ++i)
        if (letras_[static_cast<size_t>(i)].anulada())
            marcaAnulada(i + 1);
}

void Form_letras_estado::marcaAnulada(int fila)
{
    for (int c = desdeColumnaAnulada_; c < kColumnasLetrasEstado; ++c)
        msh_letras->setCellBackColor(fila, c, kRojoClaro);
}

// Opens the confirmation panel for the current row. The search controls and the grid are disabled
// along with it, so the user cannot move to another row or replace the results while the question
// is open.
void Form_letras_estado::msh_letras_DblClick()
{
    const int fila = msh_letras->row();
    if (fila < msh_letras->fixedRows() || fila >= msh_letras->rows())
        return;
    // The grid's state decides: an annulled bill offers nothing.
    if (msh_letras->textMatrix(fila, kColEstado) != QLatin1String("V"))
        return;
    frm_estado->show();
    habilitaBusqueda(false);
}

// The panel's own buttons are not in this list, so they still work while the rest is locked.
void Form_letras_estado::habilitaBusqueda(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{frm_apo, frm_folio, frm_opciones, msh_letras})
        w->setEnabled(habilita);
}

void Form_letras_estado::cmb_anula_Click()
{
    const int fila = msh_letras->row();
    // After a search with no result the grid still has its blank row 1 while letras_ is empty; 1 >
    // 0 then ends the call before anything is indexed.
    if (fila < 1 || fila > static_cast<int>(letras_.size()))
        return;
    // A reference into letras_, used until the last message below, so letras_ must not be refilled
    // before this method ends.
    const LetraEstado& letra = letras_[static_cast<size_t>(fila - 1)];
    // Any answer but Yes returns with the panel still open and the search still locked; the user
    // leaves through "Cancelar" or accepts again.
    if (platform::msgBox(QStringLiteral("Esta Seguro que Desea Eliminar la lefra Folio Nº:") + letra.folio,
                         Icon::Question, {}, Buttons::YesNo) != Answer::Yes)
        return;
    frm_estado->hide();
    // Stays empty if the annulment gives no result. Neither branch below runs then: the row is
    // left unchanged and only the closing step follows.
    std::optional<data::LetraAnulada> r;
    common::AtrapaEnVentana(this, [&] { r = AnulaLetraListada(letra, cn()); });
    if (r && r->resultado == data::ResultadoAnulaLetra::OtroFolio) {
        // Reprinted on another form since the search: the user confirmed another form's bill.
        platform::msgBox(QStringLiteral("La letra folio Nº:%1 se reimprimió con el folio Nº:%2 después de la búsqueda; "
                                        "no se anuló. Búsquela de nuevo.")
                             .arg(letra.folio)
                             .arg(r->folioActual),
                         Icon::Information);
    } else if (r) {
        // Annulled now or meanwhile, the bill is annulled: its row says so, in the colour of the
        // annulled, and so does a word.
        const bool yaAnulada = r->resultado == data::ResultadoAnulaLetra::NoVigente;
        // The state is written twice, in the kept row and in the grid cell. The cell is what
        // msh_letras_DblClick reads, so from now on this row no longer opens the panel.
        letras_[static_cast<size_t>(fila - 1)].estado = QStringLiteral("A");
        msh_letras->setTextMatrix(fila, kColEstado, QStringLiteral("A"));
        marcaAnulada(fila);
        platform::msgBox((yaAnulada ? QStringLiteral("La letra folio Nº:%1 ya estaba anulada; no se anuló de nuevo.")
                                    : QStringLiteral("La letra folio Nº:%1 quedó anulada."))
                             .arg(letra.folio),
                         Icon::Information);
    }
    // Reached on every outcome after a Yes, this unlocks the search controls and the grid, which
    // would otherwise stay disabled.
    cmb_cancela_Click();
}

void Form_letras_estado::cmb_cancela_Click()
{
    frm_estado->hide();
    habilitaBusqueda(true);
}

void Form_letras_estado::panelEnPantalla()
{
    // The window grows by the panel, moved back inside the work area: the panel stays on screen
    // wherever the window stood.
    layout()->activate();
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && marco->mdiArea()) {
        marco->adjustSize();
        const int alto = marco->mdiArea()->viewport()->height();
        // With a work area 700 high, a frame at y 300 and 500 high would end at 800, so it moves
        // up to 200. One 750 high would get -50, and the limit of 0 keeps its title bar in sight.
        if (marco->y() + marco->height() > alto)
            marco->move(marco->x(), std::max(0, alto - marco->height()));
    }
}

bool Form_letras_estado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == frm_estado && evento->type() == QEvent::Show) {
        // The filter runs before the panel has received its Show event, so the adjustment waits
        // for the next turn of the event loop. Returning false lets the event go on to the panel.
        QTimer::singleShot(0, this, [this] { panelEnPantalla(); });
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == text_desde) {
                // Enter in the first box copies its folio to the second, so pressing Enter twice
                // after typing 1520 searches the range 1520 to 1520, a single folio. For a wider
                // range the second box is changed in between.
                text_hasta->setText(text_desde->text());
                text_hasta->setFocus();
            } else if (objeto == text_hasta) {
                cmb_buscar_Click();
            } else if (objeto == txt_nom_apo) {
                eligePrimero(busquedaNombre_, lst_nom_apo);
            } else if (objeto == txt_rut_apo) {
                eligePrimero(busquedaRut_, lst_rut_apo);
            }
            // Enter ends here for every watched object, so it reaches neither the box itself nor
            // any parent widget.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
