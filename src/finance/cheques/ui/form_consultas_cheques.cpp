/*
 * Runs two query windows that list cheques in a grid and export that grid to a spreadsheet. One
 * looks cheques up by holder or by account, the other by a date range together with a RUT. In
 * both, a search box feeds a suggestion list, the chosen entry is written back to the boxes, and
 * the query button reads the boxes at that moment, so the boxes themselves are the state shared
 * between the steps. Queries go through the common main connection, and button actions other than
 * closing run inside AtrapaEnVentana. Both windows export through one helper, which works on
 * whatever the grid currently holds.
 */
#include "finance/cheques/ui/form_consultas_cheques.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/cheques/consulta_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/marco_titular_cheques.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// addItems appends, so the list is cleared first; otherwise the results of earlier searches would
// pile up.
void llenaLista(QListWidget* l, const QStringList& items)
{
    l->clear();
    l->addItems(items);
}

// With an empty pedida the path is built from base and the finished sheet is handed over through
// EntregaPlanilla. With a path given, the file is written there and the handover is skipped.
void exporta(QWidget* ventana, const platform::FlexGrid& g, QProgressBar* barra, const QString& base,
             const common::FormatoExportacion& formato, const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(base) : pedida;
    // The maximum is kept at 1 or more because QProgressBar shows a busy indicator when minimum
    // and maximum are both 0. A grid of 11 rows gives 0 to 10; a grid with just its heading gives
    // 0 to 1.
    barra->setRange(0, std::max(1, g.rows() - 1));
    common::ExportaGrillaConsulta(g, ruta, formato, [barra](int fila, int) { barra->setValue(fila); });
    // The count leaves out the heading row, so 11 rows are 10 cheques. An emptied grid can still
    // have a blank row 1, hence the test of cell (1, 1), which makes it count as 0. The row count
    // is tested first so that row 1 is not read when it does not exist.
    if (pedida.isEmpty())
        common::EntregaPlanilla(ruta, ChequesExportados(g.rows() > 1 && !g.textMatrix(1, 1).isEmpty() ? g.rows() - 1 : 0),
                                ventana->windowTitle());
}

}  // namespace

// ---- Form_busqueda_cheques ----

Form_busqueda_cheques::Form_busqueda_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_busqueda_cheques"));
    setWindowTitle(QStringLiteral("Busqueda de cheques"));
    // The lambda compares against CampoBusqueda each time it is called, so it follows the box
    // chosen last through eligeCampo() and not the one current at construction.
    PerfilTitularCheques titular = BuscaTitular(NombresApoderado(
        QStringLiteral("Seleccion por Titular"), [this](const QLineEdit* c) { return c == CampoBusqueda; }));
    // The account box and its list are requested by name here, before the profile is moved into
    // the frame; after the move, titular must not be used again.
    titular.cuenta = "txt_ctacte";
    titular.listaCuenta = "lst_ctacte";
    titular_ = new MarcoTitularCheques(std::move(titular), this);
    connect(titular_, &MarcoTitularCheques::clic, this, [this](QLineEdit* c) { eligeCampo(c); });
    // The frame creates these controls and the window keeps pointers to them. The order of the
    // names has to match the order of the tuple; its first element is not needed here.
    std::tie(std::ignore, txt_nom_apo, txt_rut_apo, lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado) = titular_->controles();
    txt_ctacte = titular_->cuenta;
    lst_ctacte = titular_->listaCuenta;
    Btn_Ver_Apoderado->setEnabled(false);
    cmd_limpiar = grillas::nombrado(new QPushButton(QStringLiteral("Limpiar"), titular_), "cmd_limpiar");
    // columnCount() is the first column past those in use, so the button lands to the right of
    // whatever the frame has laid out.
    titular_->disposicion->addWidget(cmd_limpiar, 0, titular_->disposicion->columnCount());

    // This call fills in grid and progreso, so it has to come before anything that uses them.
    auto* listado = ListadoCheques(this, grid, progreso);
    grid->setFixedCols(1);

    Command2 = grillas::nombrado(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    cmd_salir = grillas::nombrado(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    pgbar = grillas::nombrado(new QProgressBar(this), "pgbar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(pgbar, 1);
    botones->addWidget(Command2);
    botones->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titular_);
    todo->addWidget(listado, 1);
    todo->addLayout(botones);

    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { limpiar(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 620);
}

// Remembers the box in use; the predicate handed to the frame in the constructor reads it to tell
// which box is the search box.
void Form_busqueda_cheques::eligeCampo(QLineEdit* caja)
{
    CampoBusqueda = caja;
}

void Form_busqueda_cheques::busca(QLineEdit* caja, const QString& texto)
{
    titular_->busca(caja, texto);
}

void Form_busqueda_cheques::lst_nom_apo_Click(const QString& nombre)
{
    titular_->eligeNombre(nombre);
}

void Form_busqueda_cheques::lst_rut_apo_Click(const QString& run)
{
    titular_->eligeRun(run);
}

void Form_busqueda_cheques::lst_ctacte_Click(const QString& cuenta)
{
    titular_->eligeCuenta(cuenta);
}

// Accepts either a complete holder, name and RUT together, or an account alone. A name without a
// RUT and without an account shows the message and leaves the grid untouched.
void Form_busqueda_cheques::Btn_Ver_Apoderado_Click()
{
    const bool titular = !txt_nom_apo->text().isEmpty() && !txt_rut_apo->text().isEmpty();
    if (!titular && txt_ctacte->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para realizar la busqueda primero debe seleccionar un criterio"),
                         platform::Icon::Information);
        return;
    }
    // The previous result is dropped before the new query runs. Two rows and two columns leave a
    // heading and one blank row, so cell (1, 1) exists for the export to test.
    grid->clear();
    grid->setRows(2);
    grid->setCols(2);
    llena_grilla_con_cheques();
}

// Works with trimmed text, whereas the button handler tests it untrimmed. An account box holding
// just spaces passes there, becomes empty here and stops with the message, when the grid has
// already been reset.
void Form_busqueda_cheques::llena_grilla_con_cheques()
{
    const QString run = txt_rut_apo->text().trimmed();
    const QString cuenta = txt_ctacte->text().trimmed();
    if (run.isEmpty() && cuenta.isEmpty()) {
        platform::msgBox(QStringLiteral("No se han seleccionado criterios de busqueda"), platform::Icon::Information);
        return;
    }
    // A false result ends the method here, because the lines below address row 1 and columns up to
    // 8, which need a filled grid.
    if (!MuestraCheques(*grid, *progreso, ChequesDeTitular(run, cuenta, common::mainConnection())))
        return;
    // The list's widths, never narrower than what the column holds.
    grid->setColWidth(2, std::max(950, grid->colWidth(2)));
    grid->setColWidth(3, std::max(1000, grid->colWidth(3)));
    grid->setColWidth(4, std::max(1500, grid->colWidth(4)));
    // The list opens on its first cheque, marked from the first column up to the cheque's number.
    grid->setRow(1);
    grid->setCol(1);
    // The starting cell is set first and the far end of the marking last, so the marked range runs
    // from column 1 to column 8.
    grid->setColSel(8);
    // Eighteen columns: the window takes the room the work area has for them.
    common::CreceHastaVerLaGrilla(this, grid);
}

void Form_busqueda_cheques::limpiar()
{
    for (QLineEdit* c : {txt_nom_apo, txt_rut_apo, txt_ctacte}) {
        c->setReadOnly(false);
        c->clear();  // emptying the account box while it is the search box lists every account
    }
    Btn_Ver_Apoderado->setEnabled(true);
    // One row leaves just the heading, which an export then counts as 0 cheques.
    grid->setRows(1);
}

// Columns are numbered from 0, so 12 is sheet column M (A is 0, B is 1). The button calls this
// without a path; a caller that passes ruta gets the file written there directly.
void Form_busqueda_cheques::Command2_Click(const QString& ruta)
{
    // "Monto" (M), shown with its thousands, is a number cell.
    exporta(this, *grid, pgbar, QStringLiteral("Busqueda de cheques"), {.columnasMiles = {12}}, ruta);
}

// ---- Form_Consulta_Titular ----

Form_Consulta_Titular::Form_Consulta_Titular(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Consulta_Titular"));
    setWindowTitle(QStringLiteral("Consultar Titular"));
    auto* frame = grillas::nombrado(new QGroupBox(QStringLiteral("Seleccione Titular"), this), "Frame_Apo_Caja");
    txt_NombreCompleto = grillas::nombrado(new QLineEdit(frame), "txt_NombreCompleto");
    txt_RutBusqueda = grillas::nombrado(new QLineEdit(frame), "txt_RutBusqueda");
    lst_Nombre = grillas::nombrado(new QListWidget(frame), "lst_Nombre");
    lst_RutBusqueda = grillas::nombrado(new QListWidget(frame), "lst_RutBusqueda");
    // The suggestion lists stay hidden until a search opens them, and the height limit keeps a
    // long result from taking over the window.
    for (QListWidget* l : {lst_Nombre, lst_RutBusqueda}) {
        l->hide();
        l->setMaximumHeight(140);
    }
    auto* fl = new QGridLayout(frame);
    fl->addWidget(new QLabel(QStringLiteral("Nombre"), frame), 0, 0);
    fl->addWidget(txt_NombreCompleto, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("R.u.t."), frame), 0, 2);
    fl->addWidget(txt_RutBusqueda, 0, 3);
    fl->addWidget(lst_Nombre, 1, 1);
    fl->addWidget(lst_RutBusqueda, 1, 3);
    fl->setColumnStretch(1, 3);

    auto* fechas = new QGroupBox(QStringLiteral("Seleccione Rango de fecha"), this);
    // Both dates start at today, so a query made without touching them asks for today alone.
    DTP_inicio = grillas::nombrado(new platform::DateBox(QDate::currentDate(), fechas), "DTP_inicio");
    DTP_hasta = grillas::nombrado(new platform::DateBox(QDate::currentDate(), fechas), "DTP_hasta");
    for (QDateEdit* d : {DTP_inicio, DTP_hasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* dl = new QHBoxLayout(fechas);
    dl->addWidget(new QLabel(QStringLiteral("Desde"), fechas));
    dl->addWidget(DTP_inicio);
    dl->addWidget(new QLabel(QStringLiteral("Hasta"), fechas));
    dl->addWidget(DTP_hasta);
    dl->addStretch();

    auto* titulares = grillas::nombrado(new QGroupBox(QStringLiteral("Titulares"), this), "Frame_Titular");
    MSFlexGrid1 = grillas::nombrado(new platform::FlexGrid(titulares), "MSFlexGrid1");
    MSFlexGrid1->setFixedCols(1);
    Frame_Proceso = new QFrame(titulares);
    Frame_Proceso->setObjectName(QStringLiteral("Frame_Proceso"));
    auto* pl = new QHBoxLayout(Frame_Proceso);
    pl->addWidget(new QLabel(QStringLiteral("En proceso"), Frame_Proceso));
    Frame_Proceso->hide();
    auto* tl = new QVBoxLayout(titulares);
    tl->addWidget(Frame_Proceso);
    tl->addWidget(MSFlexGrid1);

    Command1 = grillas::nombrado(new QPushButton(QStringLiteral("Listar Apoderado"), this), "Command1");
    Command2 = grillas::nombrado(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    Command3 = grillas::nombrado(new QPushButton(QStringLiteral("Limpiar"), this), "Command3");
    cmd_salir = grillas::nombrado(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    pgbar = grillas::nombrado(new QProgressBar(this), "pgbar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(pgbar, 1);
    for (QPushButton* b : {Command1, Command2, Command3, cmd_salir})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(frame);
    todo->addWidget(fechas);
    todo->addWidget(titulares, 1);
    todo->addLayout(botones);

    bNombre_ = new common::CajaBusqueda(txt_NombreCompleto, {.mayusculas = true});
    // Unlike the name box, this one also searches when its text is empty; buscaRut() handles that
    // case without opening the list.
    bRut_ = new common::CajaBusqueda(txt_RutBusqueda, {.mayusculas = true, .buscaVacio = true});
    connect(bNombre_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { common::AtrapaEnVentana(this, [&] { buscaNombre(t); }); });
    connect(bRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { common::AtrapaEnVentana(this, [&] { buscaRut(t); }); });
    // The name list passes the row and not the text, because the holder's number is stored in the
    // item and two holders may share a name.
    common::EligeConDobleClic(*lst_Nombre, [this](QListWidgetItem* i) {
        common::AtrapaEnVentana(this, [&] { lst_Nombre_Click(lst_Nombre->row(i)); });
    });
    common::EligeConDobleClic(*lst_RutBusqueda, [this](QListWidgetItem* i) {
        common::AtrapaEnVentana(this, [&] { lst_RutBusqueda_Click(i->text()); });
    });
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 620);
}

// Empty text returns before the list is cleared, so the earlier suggestions stay. Each item shows
// the name and carries the holder's cuerpo under Qt::UserRole, from which lst_Nombre_Click()
// derives the RUT. Creating an item with the list as parent already adds it.
void Form_Consulta_Titular::buscaNombre(const QString& texto)
{
    if (texto.isEmpty())
        return;
    lst_Nombre->clear();
    for (const TitularLista& t : BuscaTitularesConsulta(texto, common::mainConnection())) {
        auto* item = new QListWidgetItem(t.nombre, lst_Nombre);
        item->setData(Qt::UserRole, t.cuerpo);
    }
    lst_Nombre->show();
}

// The list is refilled even for empty text, but it is opened just when there is both text and a
// match. Otherwise its visibility is left as it was.
void Form_Consulta_Titular::buscaRut(const QString& texto)
{
    const QStringList ruts = BuscaRutsConsulta(texto, common::mainConnection());
    llenaLista(lst_RutBusqueda, ruts);
    if (!texto.isEmpty() && !ruts.isEmpty())
        lst_RutBusqueda->show();
}

// Both ways of choosing a holder end here. The boxes are written without searching, since an
// ordinary write would start a new search and bring suggestions back. If no name is found for the
// RUT, the name box keeps its text. The boxes are locked once both are filled, so name and RUT
// cannot drift apart; Command3_Click() unlocks them.
void Form_Consulta_Titular::escribeAmbos(const QString& rut)
{
    bRut_->escribeSinBuscar(rut);
    const QString nombre = TitularDeRun(rut, common::mainConnection());
    if (!nombre.isEmpty())
        bNombre_->escribeSinBuscar(nombre);
    lst_Nombre->hide();
    lst_RutBusqueda->hide();
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
    }
}

void Form_Consulta_Titular::lst_Nombre_Click(int fila)
{
    // item() returns null for a row outside the list, such as -1, and the click then does nothing.
    if (QListWidgetItem* item = lst_Nombre->item(fila))
        escribeAmbos(RutDeCuerpo(item->data(Qt::UserRole).toLongLong()));
}

void Form_Consulta_Titular::lst_RutBusqueda_Click(const QString& rut)
{
    escribeAmbos(rut);
}

// The query takes the dates and the trimmed RUT; the name box plays no part in it. An empty RUT is
// passed on as it is.
void Form_Consulta_Titular::Command1_Click()
{
    Frame_Proceso->show();
    const auto filas =
        ChequesIngresados(DTP_inicio->date(), DTP_hasta->date(), txt_RutBusqueda->text().trimmed(), common::mainConnection());
    // With no results the old rows are removed, so they cannot be taken for the answer to this
    // range, and the progress label is hidden before the message appears.
    if (filas.isEmpty()) {
        MSFlexGrid1->clear();
        MSFlexGrid1->setRows(2);
        Frame_Proceso->hide();
        platform::msgBox(QStringLiteral("No hay titulares en el rango seleccionado"), platform::Icon::Information);
        return;
    }
    // Amounts with their thousands, dates as the date boxes above write them.
    common::LlenaGrillaRecordset(*MSFlexGrid1, filas,
                                 {.miles = {QStringLiteral("MONTO_CHQ")}, .formatoFecha = QStringLiteral("dd/MM/yyyy")});
    Frame_Proceso->hide();
}

// Column numbers start at 0: 5 is sheet column F and 6 is G. They depend on the order of the
// columns the query returns, so a change there has to be carried over here.
void Form_Consulta_Titular::Command2_Click(const QString& ruta)
{
    // The cheque's date (sheet column G) goes in as text, in a column wide enough to show it whole.
    // The amount (F), shown with its thousands, is a number cell.
    const common::FormatoExportacion formato{.columnasTexto = {6},
                                             .columnas = {{.columna = 6, .ancho = 20, .texto = true}},
                                             .columnasMiles = {5}};
    exporta(this, *MSFlexGrid1, pgbar, QStringLiteral("Consultar Titular"), formato, ruta);
}

// Lifts the lock set by escribeAmbos() and empties the boxes so another holder can be searched.
// The dates and the listed cheques stay, so the grid can still be exported.
void Form_Consulta_Titular::Command3_Click()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
}

}  // namespace kalmeo::finance
