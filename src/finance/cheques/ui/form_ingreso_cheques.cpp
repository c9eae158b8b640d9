/*
 * Builds and runs the window where a student's cheques are entered, edited, deleted and linked to
 * movements for one year. A search by name or run fixes the student, the guardian's data is read
 * next, and Btn_Ver_Click then loads the three grids from the database. A click on a cheque row
 * copies that cheque into the edit frame, and nearly every action that writes ends by calling
 * Btn_Ver_Click again, so the grids show what was stored. The profile given at construction
 * decides which boxes and buttons exist and how many rows can be linked at once.
 */
#include "finance/cheques/ui/form_ingreso_cheques.h"

#include "common/dinero.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/mayusculas.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/informes.h"
#include "finance/cheques/cheques_vinculados.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <set>

namespace kalmeo::finance {

namespace {

// Background of a row in Grid_Chq_Solo whose cheque has an assigned amount above zero; the other
// rows there get the white below.
const QColor kAmarillo(255, 255, 192);
const QColor kBlancoCheque(255, 255, 255);

// The object name is more than a label: Btn_Grabar_Chq_Click finds the box to focus by this name,
// so renaming a box breaks that jump. The parent widget owns the box.
QLineEdit* cajaIngreso(const char* nombre, QWidget* padre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

QPushButton* botonIngreso(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

QLabel* etiqueta(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// Makes a box read-only for the user and paints it in the button colour so that it does not look
// editable. Code can still fill it with setText.
void soloDisplay(QLineEdit* c)
{
    c->setReadOnly(true);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, c->palette().color(QPalette::Button));
    c->setPalette(p);
}

// The pattern must match the whole text, so with [0-9]* typing 12a is refused while an empty box
// is accepted. The box is the validator's parent and deletes it.
void filtra(QLineEdit* c, const QString& patron)
{
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), c));
}

// Tells a data row from the heading and from the empty row that formatea adds at the bottom:
// column 0 must hold a number above zero. With three records the grid has rows 0 to 4; rows 1 to 3
// pass, and row 4 fails because its text is no number.
bool esFilaDatos(const platform::FlexGrid& g, int fila)
{
    if (fila < 1 || fila >= g.rows())
        return false;
    bool ok = false;
    const int n = g.textMatrix(fila, 0).toInt(&ok);
    return ok && n > 0;
}

// The active row and the other end of the selection, walked from the active row outwards.
std::vector<int> recorrido(const platform::FlexGrid& g)
{
    // Starts from the active row, so a grid with no selection still yields that one row if it
    // holds data.
    const int activa = g.row();
    int otra = activa;
    if (auto* sel = g.selectionModel())
        for (const QModelIndex& i : sel->selectedIndexes()) {
            // The selection model does not count the fixed heading rows, while row() and
            // textMatrix do, so they are added back before comparing.
            const int f = i.row() + g.fixedRows();
            if (std::abs(f - activa) > std::abs(otra - activa))
                otra = f;
        }
    std::vector<int> filas;
    const int paso = otra >= activa ? 1 : -1;
    // The end test comes after the push, so both ends are included. With row 5 active and rows 3
    // to 5 selected, otra is 3, paso is -1 and the result is 5, 4, 3.
    for (int f = activa;; f += paso) {
        if (esFilaDatos(g, f))
            filas.push_back(f);
        if (f == otra)
            break;
    }
    return filas;
}

}  // namespace

// The widgets must be built first, since everything after that call uses them. The window then
// opens with no student, the proposed year selected, empty grids and the edit frame cleared.
Form_Ingreso_Cheques::Form_Ingreso_Cheques(PerfilIngreso perfil, QWidget* parent) : QWidget(parent), perfil_(perfil)
{
    setObjectName(perfil == PerfilIngreso::Principal ? QStringLiteral("Form_Ingreso_Cheques")
                                                      : QStringLiteral("Form_Ingreso_Cheques_tol"));
    setWindowTitle(QStringLiteral("Ingreso de cheques"));
    CrystalReport1.setConnectionSource([] { return common::conexionInformes(); });
    construye();

    // Opening.
    Flag_Sub = ModoNuevoCheque = ModoEdicionCheque = ChequeElegido = MovimientoElegido = false;
    const AgnosIngreso agnos = AgnosCheques(QDate::currentDate(), perfil_);
    {
        // The combo is already connected at this point, and filling it changes its index. Without
        // the blocker Cmb_Agno_Click would run while the window is still being set up.
        const QSignalBlocker sinEleccion(Cmb_Agno);
        Cmb_Agno->addItems(agnos.agnos);
        Cmb_Agno->setCurrentIndex(agnos.seleccionado);
    }
    formateaGrillas();
    LimpiaEdicionCheque();
    // The DICOM label and box exist only in this profile, so the campus is read only here. It
    // decides whether they show, and later whether leeFrame takes their text.
    if (perfil_ == PerfilIngreso::Principal) {
        campus_ = CampusActual(common::mainConnection());
        const bool dicom = campus_ == QLatin1String(kCampusDicom);
        lbl_dicom->setVisible(dicom);
        txt_dicom->setVisible(dicom);
    }
    // Run through atrapa, so a database failure here shows a notice and the window still opens.
    atrapa([this] {
        common::LimitaCajas(QStringLiteral("fnza_cheques_recibidos"),
                            {{Text3, "nom_titular"}, {Text4, "run_titular"}, {Text5, "tel_titular"}, {Text7, "cta_cte"},
                             {Text8, "chq_serie"}, {Text9, "chq_numero"}, {txt_verificacion, "verificacion"},
                             {txt_banco_plaza, "banco_plaza"}, {txt_dicom, "dicom"}},
                            common::mainConnection());
    });
}

// Creates the widgets, lays them out and connects their signals. DTPicker2, the verification, bank
// and DICOM boxes, Command1 and Command2 are created only for the Principal profile, which is why
// other methods test those pointers before using them.
void Form_Ingreso_Cheques::construye()
{
    const bool principal = perfil_ == PerfilIngreso::Principal;

    Frame_Alu = new QGroupBox(QStringLiteral("Alumno"), this);
    Frame_Alu->setObjectName(QStringLiteral("Frame_Alu"));
    Text1 = cajaIngreso("Text1", Frame_Alu);
    Text2 = cajaIngreso("Text2", Frame_Alu);
    Cmb_Agno = new QComboBox(Frame_Alu);
    Cmb_Agno->setObjectName(QStringLiteral("Cmb_Agno"));
    Text10 = cajaIngreso("Text10", Frame_Alu);
    Text11 = cajaIngreso("Text11", Frame_Alu);
    Text12 = cajaIngreso("Text12", Frame_Alu);
    for (QLineEdit* c : {Text10, Text11, Text12})
        soloDisplay(c);
    Btn_Ver = botonIngreso("Btn_Ver", QStringLiteral("Ver Alumno"), Frame_Alu);
    Btn_Cancelar = botonIngreso("Btn_Cancelar", QStringLiteral("Cambiar Alumno"), Frame_Alu);
    // The two result lists belong to the window, not to the student frame, and stay hidden until a
    // search finds something. A hidden widget takes no room in the layout, so the grids move down
    // only while a list is shown.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
    auto* alu = new QGridLayout(Frame_Alu);
    alu->addWidget(etiqueta(QStringLiteral("Nombre:"), Frame_Alu), 0, 0);
    alu->addWidget(Text1, 0, 1);
    alu->addWidget(etiqueta(QStringLiteral("Run:"), Frame_Alu), 0, 2);
    alu->addWidget(Text2, 0, 3);
    alu->addWidget(etiqueta(QStringLiteral("Año:"), Frame_Alu), 0, 4);
    alu->addWidget(Cmb_Agno, 0, 5);
    alu->addWidget(Btn_Ver, 0, 6);
    alu->addWidget(etiqueta(QStringLiteral("Colegio:"), Frame_Alu), 1, 0);
    alu->addWidget(Text10, 1, 1, 1, 5);
    alu->addWidget(Btn_Cancelar, 1, 6);
    alu->addWidget(etiqueta(QStringLiteral("Apoderado:"), Frame_Alu), 2, 0);
    alu->addWidget(Text11, 2, 1);
    alu->addWidget(etiqueta(QStringLiteral("Run:"), Frame_Alu), 2, 2);
    alu->addWidget(Text12, 2, 3);
    alu->setColumnStretch(1, 3);
    alu->setColumnStretch(3, 1);

    Frame_Mvto_Chq = new QGroupBox(QStringLiteral("Estado de cheques"), this);
    Frame_Mvto_Chq->setObjectName(QStringLiteral("Frame_Mvto_Chq"));
    auto grilla = [this](const char* nombre) {
        auto* g = new platform::FlexGrid(Frame_Mvto_Chq);
        g->setObjectName(QLatin1String(nombre));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Campus links several cheques and movements in one go and reads the range with recorrido,
        // so its selection must be contiguous. Principal links one cheque to one movement, so a
        // single row is enough.
        g->setSelectionMode(perfil_ == PerfilIngreso::Campus ? QAbstractItemView::ContiguousSelection
                                                             : QAbstractItemView::SingleSelection);
        // Lets eventFilter see the keys pressed in the grid, which is how Backspace reaches the
        // delete and unlink handlers.
        g->installEventFilter(this);
        return g;
    };
    Grid_Mvto_Solo = grilla("Grid_Mvto_Solo");
    Grid_Chq_Mvto_Ok = grilla("Grid_Chq_Mvto_Ok");
    Grid_Chq_Solo = grilla("Grid_Chq_Solo");
    // The three grids side by side, each the frame's whole height: stacked under the edit frame,
    // on a 768-line screen they showed three or four rows each.
    auto* grillas = new QGridLayout(Frame_Mvto_Chq);
    grillas->addWidget(etiqueta(QStringLiteral("Movimientos sin cheques Ingresados"), Frame_Mvto_Chq), 0, 0);
    grillas->addWidget(Grid_Mvto_Solo, 1, 0);
    grillas->addWidget(etiqueta(QStringLiteral("Movientos con cheques Ingresados"), Frame_Mvto_Chq), 0, 1);
    grillas->addWidget(Grid_Chq_Mvto_Ok, 1, 1);
    grillas->addWidget(etiqueta(QStringLiteral("Cheques sin Movimientos Asociados"), Frame_Mvto_Chq), 0, 2);
    grillas->addWidget(Grid_Chq_Solo, 1, 2);

    Frame_Chq_Edicion = new QGroupBox(QStringLiteral("Agregar / Editar Cheque"), this);
    Frame_Chq_Edicion->setObjectName(QStringLiteral("Frame_Chq_Edicion"));
    QWidget* f = Frame_Chq_Edicion;
    Text13 = cajaIngreso("Text13", f);
    Text14 = cajaIngreso("Text14", f);
    soloDisplay(Text13);
    soloDisplay(Text14);
    Text3 = cajaIngreso("Text3", f);
    common::EscribeEnMayusculas(Text3);
    Text4 = cajaIngreso("Text4", f);
    Text5 = cajaIngreso("Text5", f);
    filtra(Text5, QStringLiteral("[0-9]*"));
    Text6 = cajaIngreso("Text6", f);
    filtra(Text6, common::PatronMontoTecleado(true));
    Text7 = cajaIngreso("Text7", f);
    filtra(Text7, QStringLiteral("[0-9-]*"));
    Text8 = cajaIngreso("Text8", f);
    Text9 = cajaIngreso("Text9", f);
    filtra(Text9, QStringLiteral("[0-9-]*"));
    ICmb_Banco = new QComboBox(f);
    ICmb_Banco->setObjectName(QStringLiteral("ICmb_Banco"));
    DTPicker1 = new platform::DateBox(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    LB_Folio_chq = new QLabel(f);
    LB_Folio_chq->setObjectName(QStringLiteral("LB_Folio_chq"));
    lbl_estadocheque = new QLabel(f);
    lbl_estadocheque->setObjectName(QStringLiteral("lbl_estadocheque"));
    Btn_Grabar_Chq = botonIngreso("Btn_Grabar_Chq", QStringLiteral("Grabar Cheque"), f);
    Btn_Cancelar_Chq = botonIngreso("Btn_Cancelar_Chq", QStringLiteral("Cancelar"), f);
    Btn_Limpiar_chq = botonIngreso("Btn_Limpiar_chq", QStringLiteral("Limpiar Datos"), f);
    auto* ed = new QGridLayout(f);
    // The names (guardian, holder) take the width; the RUTs, amounts and numbers need less.
    ed->setColumnStretch(1, 3);
    ed->setColumnStretch(3, 2);
    // Room for about 32 capital letters of the box's own font, so the width follows the font size.
    Text13->setMinimumWidth(Text13->fontMetrics().horizontalAdvance(QLatin1Char('N')) * 32);
    int r = 0;
    // Puts a label in column col and its widget in the next one, on the current row r. It captures
    // r by reference and never advances it, so the caller adds one after each finished row.
    auto par = [&](const QString& texto, QWidget* w, int col) {
        ed->addWidget(etiqueta(texto, f), r, col);
        ed->addWidget(w, r, col + 1);
    };
    par(QStringLiteral("Apoderado:"), Text13, 0);
    par(QStringLiteral("Run Apoderado:"), Text14, 2);
    ed->addWidget(LB_Folio_chq, r, 4);
    ++r;
    par(QStringLiteral("Nombre Titular:"), Text3, 0);
    par(QStringLiteral("Run titular:"), Text4, 2);
    ed->addWidget(lbl_estadocheque, r, 4);
    ++r;
    par(QStringLiteral("Teléfono Titular:"), Text5, 0);
    par(QStringLiteral("Monto Cheque:"), Text6, 2);
    ++r;
    par(QStringLiteral("Cta. Corriente:"), Text7, 0);
    par(QStringLiteral("Banco:"), ICmb_Banco, 2);
    ++r;
    par(QStringLiteral("Serie Cheque:"), Text8, 0);
    par(QStringLiteral("Número cheque:"), Text9, 2);
    ++r;
    par(QStringLiteral("Fecha Cheque:"), DTPicker1, 0);
    // The issue date completes the row begun by the cheque date. Principal then uses rows 6 and 7
    // for its own boxes and puts the buttons on row 8; in the campus profile the buttons land on
    // row 6.
    if (principal) {
        DTPicker2 = new platform::DateBox(f);
        DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
        DTPicker2->setCalendarPopup(true);
        DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        par(QStringLiteral("Fecha Emisión:"), DTPicker2, 2);
        ++r;
        txt_verificacion = cajaIngreso("txt_verificacion", f);
        txt_banco_plaza = cajaIngreso("txt_banco_plaza", f);
        txt_dicom = cajaIngreso("txt_dicom", f);
        par(QStringLiteral("Verificación:"), txt_verificacion, 0);
        par(QStringLiteral("Banco y Plaza:"), txt_banco_plaza, 2);
        ++r;
        lbl_dicom = etiqueta(QStringLiteral("Dicom:"), f);
        ed->addWidget(lbl_dicom, r, 0);
        ed->addWidget(txt_dicom, r, 1);
    }
    ++r;
    auto* botonesEd = new QHBoxLayout;
    botonesEd->addWidget(Btn_Grabar_Chq);
    botonesEd->addWidget(Btn_Cancelar_Chq);
    botonesEd->addWidget(Btn_Limpiar_chq);
    ed->addLayout(botonesEd, r, 0, 1, 5);
    // Disabling the frame also disables the boxes and the three buttons inside it. New and Edit
    // open it, and cierraFrame closes it again.
    Frame_Chq_Edicion->setEnabled(false);

    Btn_Chq_New = botonIngreso("Btn_Chq_New", QStringLiteral("Agregar Cheque"), this);
    Btn_Chq_Edit = botonIngreso("Btn_Chq_Edit", QStringLiteral("Editar Cheque"), this);
    Btn_Chq_Link = botonIngreso("Btn_Chq_Link", QStringLiteral("Vincular Cheque"), this);
    Btn_Imprimir = botonIngreso("Btn_Imprimir", QStringLiteral("Imprimir"), this);
    // New and Edit wait for Btn_Ver_Click, which needs a student. Link waits until
    // HabilitaVincular sees both a cheque and a movement chosen.
    for (QPushButton* b : {Btn_Chq_New, Btn_Chq_Edit, Btn_Chq_Link})
        b->setEnabled(false);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Btn_Chq_New);
    botones->addWidget(Btn_Chq_Edit);
    botones->addWidget(Btn_Chq_Link);
    if (principal) {
        Command1 = botonIngreso("Command1", QStringLiteral("Vinculación Contado"), this);
        Command1->setEnabled(false);
        Command2 = botonIngreso("Command2", QStringLiteral("Vincular Todos"), this);
        botones->addWidget(Command1);
        botones->addWidget(Command2);
    }
    botones->addWidget(Btn_Imprimir);
    botones->addStretch();

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame_Chq_Edicion, 1);
    abajo->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame_Alu);
    todo->addWidget(List1);
    todo->addWidget(List2);
    // The only stretch in this column, so extra window height goes to the grids.
    todo->addWidget(Frame_Mvto_Chq, 1);
    todo->addLayout(abajo);

    busquedaNombre_ = new common::CajaBusqueda(Text1, {.mayusculas = true});
    busquedaRun_ = new common::CajaBusqueda(Text2, {.mayusculas = true});
    // Handlers are connected through atrapa because Qt does not support exceptions that leave a
    // slot; a failed query has to end as a notice here.
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { atrapa([&] { buscaNombre(t); }); });
    connect(busquedaRun_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { atrapa([&] { buscaRun(t); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { atrapa([&] { List1_DblClick(i->text()); }); });
    connect(List2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { atrapa([&] { List2_DblClick(i->text()); }); });
    // This signal also fires when code changes the index, not just when the user does. Code that
    // sets the year itself therefore blocks signals first, as the constructor and prellena do.
    connect(Cmb_Agno, &QComboBox::currentIndexChanged, this, [this] { atrapa([this] { Cmb_Agno_Click(); }); });
    connect(Btn_Ver, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Ver_Click(); }); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Cancelar_Click(); }); });
    // The handlers ignore the cell passed by the signal and ask the grid for its current row.
    connect(Grid_Mvto_Solo, &platform::FlexGrid::cellClicked, this, [this] { atrapa([this] { Grid_Mvto_Solo_Click(); }); });
    connect(Grid_Chq_Solo, &platform::FlexGrid::cellClicked, this, [this] { atrapa([this] { Grid_Chq_Solo_Click(); }); });
    connect(Grid_Chq_Mvto_Ok, &platform::FlexGrid::cellClicked, this,
            [this] { atrapa([this] { Grid_Chq_Mvto_Ok_Click(); }); });
    connect(Btn_Chq_New, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Chq_New_Click(); }); });
    connect(Btn_Chq_Edit, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Chq_Edit_Click(); }); });
    connect(Btn_Cancelar_Chq, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Cancelar_Chq_Click(); }); });
    connect(Btn_Limpiar_chq, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Limpiar_chq_Click(); }); });
    connect(Btn_Grabar_Chq, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Grabar_Chq_Click(); }); });
    connect(Btn_Chq_Link, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Chq_Link_Click(); }); });
    connect(Btn_Imprimir, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Imprimir_Click(); }); });
    if (principal) {
        connect(Command1, &QPushButton::clicked, this, [this] { atrapa([this] { Command1_Click(); }); });
        connect(Command2, &QPushButton::clicked, this, [this] { atrapa([this] { Command2_Click(); }); });
    }
    resize(980, 760);
}

// Runs a handler and turns what it throws into a notice. Whatever followed the throwing line
// inside accion is skipped, so a failed save or delete does not go on to reload the grids. The
// body of the template lives in this source file, so it can be instantiated only here.
template <typename F>
void Form_Ingreso_Cheques::atrapa(F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, windowTitle());
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::Icon::Critical, QStringLiteral("ANOMALÍA"));
    }
}

// Backspace deletes the cheque in Grid_Chq_Solo and removes the link in Grid_Chq_Mvto_Ok.
// Returning true consumes the key, so the grid does not handle it as well. In Grid_Mvto_Solo the
// key has no special meaning and goes on to the base class.
bool Form_Ingreso_Cheques::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        if (watched == Grid_Chq_Solo) {
            atrapa([this] { Grid_Chq_Solo_Backspace(); });
            return true;
        }
        if (watched == Grid_Chq_Mvto_Ok) {
            atrapa([this] { Grid_Chq_Mvto_Ok_Backspace(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The selected year as a number, or 0 when the combo is empty or its text is not a number.
int Form_Ingreso_Cheques::agno() const
{
    return Cmb_Agno->currentText().toInt();
}

// An empty optional means there is nothing to tell the user, so no dialog opens.
void Form_Ingreso_Cheques::muestra(const std::optional<platform::MessageRequest>& aviso)
{
    if (aviso)
        platform::dialogs().message(*aviso);
}

// Call this before code writes to Text1 or Text2, and Flag_Sub_False once the writing is done. In
// between, the search boxes are silenced and buscaNombre and buscaRun return at once, so filling
// in a student does not start a search for it.
void Form_Ingreso_Cheques::Flag_Sub_True()
{
    Flag_Sub = true;
    busquedaNombre_->setSilencio(true);
    busquedaRun_->setSilencio(true);
}

void Form_Ingreso_Cheques::Flag_Sub_False()
{
    Flag_Sub = false;
    busquedaNombre_->setSilencio(false);
    busquedaRun_->setSilencio(false);
}

// Opens the window on a student already known to the caller. Name and run are written silently and
// locked, just as after a pick from the lists, so Btn_Cancelar_Click is needed to change student.
void Form_Ingreso_Cheques::prellena(const common::AperturaCheques& a)
{
    Flag_Sub_True();
    Text1->setText(a.nombreAlumno);
    Text2->setText(a.runAlumno);
    Flag_Sub_False();
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    List1->hide();
    List2->hide();
    // These values stay when no year is given. With a year, Cmb_Agno_Click empties both boxes and
    // reads them again for that year.
    if (!a.nombreApoderado.isEmpty() || !a.rutApoderado.isEmpty()) {
        Text11->setText(a.nombreApoderado);
        Text12->setText(a.rutApoderado);
    }
    if (a.agno) {
        // A year missing from the combo gives -1 and leaves the selection as it was.
        const int i = Cmb_Agno->findText(QString::number(*a.agno));
        if (i >= 0) {
            // Blocked so that the explicit call below is the one and only run of Cmb_Agno_Click;
            // without it a changed year would load the grids twice.
            const QSignalBlocker una(Cmb_Agno);
            Cmb_Agno->setCurrentIndex(i);
        }
        Cmb_Agno_Click();  // also when the year was already selected
    }
    show();
    raise();
}

// Fills List1 with the matching names and hides List2, so the results of one search replace those
// of the other. With no match List1 is emptied and neither list is shown or hidden.
void Form_Ingreso_Cheques::buscaNombre(const QString& texto)
{
    if (Flag_Sub || texto.isEmpty())
        return;
    const QStringList nombres = BuscaAlumnosPorNombre(texto, perfil_, common::mainConnection());
    List1->clear();
    if (!nombres.isEmpty()) {
        List1->addItems(nombres);
        List1->show();
        List2->hide();
    }
}

// The counterpart of buscaNombre for the run: same guards, with the two lists swapped.
void Form_Ingreso_Cheques::buscaRun(const QString& texto)
{
    if (Flag_Sub || texto.isEmpty())
        return;
    const QStringList runs = BuscaAlumnosPorRun(texto, perfil_, common::mainConnection());
    List2->clear();
    if (!runs.isEmpty()) {
        List2->addItems(runs);
        List2->show();
        List1->hide();
    }
}

// Takes the picked name, looks up its run and locks both boxes. It fills in the school and
// guardian but does not load the grids; that waits for Btn_Ver_Click or a change of year.
void Form_Ingreso_Cheques::List1_DblClick(const QString& nombre)
{
    Flag_Sub_True();
    Text1->setText(nombre);
    List1->hide();
    List2->hide();
    // The name alone is the key here, so with equal names the choice of run rests with
    // RunDeNombre.
    Text2->setText(RunDeNombre(nombre, common::mainConnection()));
    Flag_Sub_False();
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    llena_info_adicional();
}

// Same steps as List1_DblClick in the other direction: the run is given and the name is looked up.
void Form_Ingreso_Cheques::List2_DblClick(const QString& run)
{
    Flag_Sub_True();
    Text2->setText(run);
    List1->hide();
    List2->hide();
    Text1->setText(NombreDeRun(run, common::mainConnection()));
    Flag_Sub_False();
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    llena_info_adicional();
}

// Writes only what was found, so a missing school or guardian leaves the old text in place. A
// caller that changes the year must empty the boxes first, as Cmb_Agno_Click does.
void Form_Ingreso_Cheques::llena_info_adicional()
{
    const InfoAlumno info = InfoAdicional(Text2->text(), agno(), perfil_, common::mainConnection());
    if (info.colegio)
        Text10->setText(*info.colegio);
    // Name and run of the guardian are written together. If only the run is known the name is
    // emptied, so the run never stands beside another guardian's name.
    if (info.rutApoderado) {
        Text11->setText(info.nombreApoderado.value_or(QString()));
        Text12->setText(*info.rutApoderado);
    }
}

// School and guardian are read per year, so they are emptied before anything else, even when no
// student is chosen yet.
void Form_Ingreso_Cheques::Cmb_Agno_Click()
{
    Text10->clear();
    Text11->clear();
    Text12->clear();
    if (Text2->text().isEmpty())
        return;
    // Must come before Btn_Ver_Click: llenaGrillas looks up the unlinked cheques by the guardian's
    // run in Text12, which this call fills.
    llena_info_adicional();
    Btn_Ver_Click();
}

// Empties a grid and gives it headings and widths for the given number of data rows. The column
// order set here must match the order in which llenaGrillas builds its cells, and the column
// numbers that the click, delete and link handlers read.
void Form_Ingreso_Cheques::formatea(platform::FlexGrid* g, int filas)
{
    const bool principal = perfil_ == PerfilIngreso::Principal;
    QString formato;
    std::vector<std::pair<int, int>> anchos;
    if (g == Grid_Mvto_Solo) {
        formato = principal ? QStringLiteral("^Nº|>folio_mvto|>run_alu|^Vencimiento|>Monto|>Asignado|^Fecha Pago")
                            : QStringLiteral("^Nº|>folio_mvto|>run_alu|^Vencimiento|>Monto|^Fecha Pago");
        // Widths are in twips, 1440 to the inch, so 630 is 42 pixels at 96 dpi. A width of 0 hides
        // a column, but its text can still be read: Btn_Chq_Link_Click takes the movement's folio
        // from hidden column 1.
        anchos = {{1, 0}, {2, 0}, {4, 630}};
    } else if (g == Grid_Chq_Mvto_Ok) {
        formato = principal
            ? QStringLiteral(">Nº|>run_alu|>folio_mvto|>folio_chq|^Vencimiento|>Monto|>Asignado|>Serie-Nº Chq.|>Run Apo")
            : QStringLiteral(">Nº|>run_alu|>folio_mvto|>folio_chq|^Vencimiento|>Monto|>Serie-Nº Chq.|>Run Apo");
        anchos = {{1, 0}, {2, 0}, {3, 0}, {5, 630}, {7, 0}};
    } else {
        formato = QStringLiteral(">Nº|>run_apo|>folio_chq|>Cta. Cte.|>Serie|>Número|>Banco|>Monto|>Asignado");
        // Column 2, the cheque's folio, is hidden here but is the key for loading, deleting and
        // linking the cheque.
        anchos = {{1, 0}, {2, 0}, {3, 1100}, {4, 800}, {7, 630}};
    }
    g->clear();
    g->setRows(filas + 2);  // the heading, the data and one empty row under it
    g->setFormatString(formato);
    for (const auto& [col, ancho] : anchos)
        g->setColWidth(col, ancho);
}

// Leaves the three grids with headings and no data. No row can count as chosen any more, so both
// flags drop and the link button goes off with them.
void Form_Ingreso_Cheques::formateaGrillas()
{
    for (platform::FlexGrid* g : {Grid_Mvto_Solo, Grid_Chq_Mvto_Ok, Grid_Chq_Solo})
        formatea(g, 0);
    ChequeElegido = MovimientoElegido = false;
    HabilitaVincular();
}

// Reads the three lists for the current student and year and rewrites the grids from them. Text2,
// Text12 and the year must already be set. Earlier choices are dropped, because after a reload a
// row number may stand for another record.
void Form_Ingreso_Cheques::llenaGrillas()
{
    auto& cn = common::mainConnection();
    const bool principal = perfil_ == PerfilIngreso::Principal;
    const QString run = Text2->text();
    const int a = agno();

    const auto movimientos = MovimientosSinCheques(run, a, perfil_, cn);
    // Drawing is off while the cells are written one by one, and has to be switched on again after
    // the loop.
    Grid_Mvto_Solo->setRedraw(false);
    formatea(Grid_Mvto_Solo, int(movimientos.size()));
    for (int i = 0; i < int(movimientos.size()); ++i) {
        const auto& m = movimientos[i];
        QStringList c{QString::number(i + 1), QString::number(m.folioMvto), m.runAlu, m.vencimiento,
                      QString::number(m.monto)};
        // The assigned amount is a column only in the Principal format. Adding its cell in the
        // other profile would push the payment date one column too far.
        if (principal)
            c << QString::number(m.asignado);
        c << m.fechaPago;
        for (int k = 0; k < c.size(); ++k)
            Grid_Mvto_Solo->setTextMatrix(i + 1, k, c[k]);
    }
    Grid_Mvto_Solo->setRedraw(true);
    // Parks the current row on the empty row under the data. With three movements that is row 4,
    // which esFilaDatos rejects, so no movement counts as chosen after a reload.
    Grid_Mvto_Solo->setRow(int(movimientos.size()) + 1);
    MovimientoElegido = false;
    HabilitaVincular();

    const auto vinculados = MovimientosConCheques(run, a, perfil_, cn);
    Grid_Chq_Mvto_Ok->setRedraw(false);
    formatea(Grid_Chq_Mvto_Ok, int(vinculados.size()));
    for (int i = 0; i < int(vinculados.size()); ++i) {
        const auto& v = vinculados[i];
        QStringList c{QString::number(i + 1), v.runAlu, QString::number(v.folioMvto), QString::number(v.folioChq),
                      v.vencimiento, QString::number(v.monto)};
        if (principal)
            c << QString::number(v.asignado);
        c << v.serieNumero << v.runApo;
        for (int k = 0; k < c.size(); ++k)
            Grid_Chq_Mvto_Ok->setTextMatrix(i + 1, k, c[k]);
    }
    Grid_Chq_Mvto_Ok->setRedraw(true);
    Grid_Chq_Mvto_Ok->setRow(int(vinculados.size()) + 1);

    // Unlike the two lists above, this one is searched by the guardian's run, not the student's.
    const auto cheques = ChequesSinMovimientos(Text12->text(), a, perfil_, cn);
    Grid_Chq_Solo->setRedraw(false);
    formatea(Grid_Chq_Solo, int(cheques.size()));
    for (int i = 0; i < int(cheques.size()); ++i) {
        const auto& q = cheques[i];
        const QStringList c{QString::number(i + 1), q.runApo, QString::number(q.folioChq), q.ctaCte, q.serie,
                            q.numero, q.banco, QString::number(q.monto), QString::number(q.asignado)};
        for (int k = 0; k < c.size(); ++k) {
            Grid_Chq_Solo->setTextMatrix(i + 1, k, c[k]);
            // Column 0 keeps its own colour. In the rest of the row an assigned amount of 0 gives
            // white, and 1 or more gives yellow.
            if (k >= 1)
                Grid_Chq_Solo->setCellBackColor(i + 1, k, q.asignado > 0 ? kAmarillo : kBlancoCheque);
        }
    }
    Grid_Chq_Solo->setRedraw(true);
    Grid_Chq_Solo->setRow(int(cheques.size()) + 1);
    ChequeElegido = false;
    HabilitaVincular();
    // Widths are measured from the cell texts, so this waits until the grids are filled; the
    // window is then sized from the widths that result.
    for (platform::FlexGrid* g : {Grid_Mvto_Solo, Grid_Chq_Mvto_Ok, Grid_Chq_Solo})
        ensanchaVisibles(*g);
    creceHastaVerLasColumnas();
}

// The grids may have been filled before the window was shown, when their sizes were not yet final,
// so the fit is measured again here.
void Form_Ingreso_Cheques::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    creceHastaVerLasColumnas();
}

// The grids stand side by side, each as wide as its columns ask beside the others: the window
// widens, within its work area, until each shows its columns without scrolling sideways.
void Form_Ingreso_Cheques::creceHastaVerLasColumnas()
{
    // The cast relies on construye giving this frame a QGridLayout; another kind of layout there
    // would make it invalid.
    auto* grillas = static_cast<QGridLayout*>(Frame_Mvto_Chq->layout());
    // Counts along with the grids, so the list must keep the order in which construye placed them
    // in columns 0, 1 and 2.
    int columna = 0;
    for (const platform::FlexGrid* g : {Grid_Mvto_Solo, Grid_Chq_Mvto_Ok, Grid_Chq_Solo})
        grillas->setColumnStretch(columna++, g->widthShowingAllColumns());
    // Applies the new stretches at once, so that the widths read below are those of the new
    // layout.
    if (QLayout* l = layout())
        l->activate();
    // Adds up what each grid lacks. A grid with room to spare counts as 0 and does not offset the
    // others: shortfalls of 40 and 25 beside a grid with 20 to spare give 65.
    int falta = 0;
    for (const platform::FlexGrid* g : {Grid_Mvto_Solo, Grid_Chq_Mvto_Ok, Grid_Chq_Solo})
        falta += std::max(0, g->widthShowingAllColumns() - g->width());
    // The window only grows here; when nothing is lacking it keeps the size the user gave it.
    if (falta > 0)
        common::CreceDentroDelArea(this, size() + QSize(falta, 0));
}

// The grids' widths are those of the old window's small font: a shown column widens to what it
// holds, so amounts and RUTs are never cut; hidden columns stay hidden.
void Form_Ingreso_Cheques::ensanchaVisibles(platform::FlexGrid& g)
{
    const QFontMetrics medida(g.font());
    // One capital M of air, so the text does not touch the edge of the cell.
    const int margen = medida.horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < g.cols(); ++c) {
        // A width of 0 marks a hidden column; widening it would bring the internal folios into
        // view.
        if (g.colWidth(c) == 0)
            continue;
        int pixeles = 0;
        // Starts at row 0, so the heading is measured along with the data.
        for (int r = 0; r < g.rows(); ++r)
            pixeles = std::max(pixeles, medida.horizontalAdvance(g.textMatrix(r, c)));
        // Texts are measured in pixels but column widths are kept in twips. At 96 dpi, 90 pixels
        // of text plus a margin of 10 make 1500 twips, so a column of 630 would be widened.
        const int twips = platform::FlexGrid::pixelsToTwips(pixeles + margen, g.logicalDpiX());
        if (twips > g.colWidth(c))
            g.setColWidth(c, twips);
    }
}

// The common reload: it runs from its own button, on a change of year and after saving, deleting
// or linking. It needs both name and run and does nothing without them.
void Form_Ingreso_Cheques::Btn_Ver_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    llenaGrillas();
    // Enabled after the load, so if a query throws the buttons stay as they were.
    Btn_Chq_New->setEnabled(true);
    Btn_Chq_Edit->setEnabled(true);
    if (Command1)
        Command1->setEnabled(true);
}

// Frees the window for another student: unlocks the search boxes, empties the student's data, the
// grids and the edit frame, and switches New and Edit off.
void Form_Ingreso_Cheques::Btn_Cancelar_Click()
{
    Text1->setReadOnly(false);
    Text2->setReadOnly(false);
    // Clearing the search boxes counts as a change of text, so they are silenced first.
    Flag_Sub_True();
    // The last three boxes are missing in the campus profile, hence the null test in the loop.
    for (QLineEdit* c : {Text1, Text2, Text10, Text11, Text12, txt_verificacion, txt_banco_plaza, txt_dicom})
        if (c)
            c->clear();
    Flag_Sub_False();
    formateaGrillas();
    Btn_Chq_New->setEnabled(false);
    Btn_Chq_Edit->setEnabled(false);
    LimpiaEdicionCheque();
}

// The button does not follow the flags by itself, so this has to be called after each change to
// either of them.
void Form_Ingreso_Cheques::HabilitaVincular()
{
    Btn_Chq_Link->setEnabled(ChequeElegido && MovimientoElegido);
}

// A click on the empty bottom row takes the choice back and switches the link button off.
void Form_Ingreso_Cheques::Grid_Mvto_Solo_Click()
{
    MovimientoElegido = esFilaDatos(*Grid_Mvto_Solo, Grid_Mvto_Solo->row());
    HabilitaVincular();
}

void Form_Ingreso_Cheques::Grid_Chq_Solo_Click()
{
    const int fila = Grid_Chq_Solo->row();
    ChequeElegido = esFilaDatos(*Grid_Chq_Solo, fila);
    HabilitaVincular();
    // Cleared before loading, because cargaCheque returns without writing when there is no cheque.
    // On the empty row the folio text converts to 0, so the frame stays blank and Edit has nothing
    // to open.
    LimpiaEdicionCheque();
    cargaCheque(Grid_Chq_Solo->textMatrix(fila, 2).toLongLong());
}

void Form_Ingreso_Cheques::Grid_Chq_Mvto_Ok_Click()
{
    const int fila = Grid_Chq_Mvto_Ok->row();
    LimpiaEdicionCheque();
    // In this grid the cheque's folio is in column 3, since column 2 holds the movement's. The
    // click does not touch ChequeElegido, so a cheque already linked is never marked for linking
    // from here.
    cargaCheque(Grid_Chq_Mvto_Ok->textMatrix(fila, 3).toLongLong());
    // The fill gives these rows no colour of their own: every row reads "in portfolio".
    const QColor fondo = Grid_Chq_Mvto_Ok->cellBackColor(fila, Grid_Chq_Mvto_Ok->col());
    if (!fondo.isValid()) {
        lbl_estadocheque->setText(QStringLiteral("EN CARTERA"));
        lbl_estadocheque->setStyleSheet(QStringLiteral("color: rgb(0,0,0)"));
    } else if (fondo == QColor(0, 255, 0)) {
        lbl_estadocheque->setText(QStringLiteral("COBRADO"));
        lbl_estadocheque->setStyleSheet(QStringLiteral("color: rgb(0,128,0)"));
    } else if (fondo == QColor(255, 128, 128)) {
        lbl_estadocheque->setText(QStringLiteral("PROTESTADO"));
        lbl_estadocheque->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    }
}

// Copies a stored cheque into the edit frame. A folio of zero or less, or one not found, leaves
// the frame untouched, so callers clear it first. The guardian's run placed in Text14 is later
// used by Btn_Chq_Link_Click.
void Form_Ingreso_Cheques::cargaCheque(qint64 folio)
{
    if (folio <= 0)
        return;
    const auto c = CargaChequeEdicion(folio, common::mainConnection());
    if (!c)
        return;
    LB_Folio_chq->setText(QString::number(c->folio));
    Text13->setText(c->nomApoderado);
    Text14->setText(c->runApoderado);
    Text3->setText(c->nomTitular);
    Text4->setText(c->runTitular);
    Text5->setText(c->telTitular);
    Text6->setText(c->monto);
    Text7->setText(c->ctaCte);
    Text8->setText(c->serie);
    Text9->setText(c->numero);
    // An invalid date is skipped and the picker keeps today's, set by LimpiaEdicionCheque.
    if (c->fecha.isValid())
        DTPicker1->setDate(c->fecha);
    // The second picker and the boxes below are created together in construye, so one test covers
    // them.
    if (DTPicker2) {
        // The stored issue date, not today's: an edit must not overwrite it.
        if (c->fechaInicio.isValid())
            DTPicker2->setDate(c->fechaInicio);
        txt_verificacion->setText(c->verificacion);
        txt_banco_plaza->setText(c->bancoPlaza);
        txt_dicom->setText(c->dicom);  // the stored DICOM, never the previous cheque's
    }
    // Banks are matched by the code stored as item data, not by the visible name. A code that is
    // not in the list leaves the selection alone.
    const int i = ICmb_Banco->findData(c->banco);
    if (i >= 0)
        ICmb_Banco->setCurrentIndex(i);
}

// Empties the cheque's boxes and the folio label, sets the dates to today and reads the bank list
// again. The verification, bank and DICOM boxes are not touched here; the callers that need them
// empty do it themselves.
void Form_Ingreso_Cheques::LimpiaEdicionCheque()
{
    for (QLineEdit* c : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text13, Text14})
        c->clear();
    LB_Folio_chq->clear();
    DTPicker1->setDate(QDate::currentDate());
    if (DTPicker2)
        DTPicker2->setDate(QDate::currentDate());
    const auto bancos = BancosCheques(common::mainConnection());
    // With no banks returned, the list already in the combo is kept.
    if (!bancos.empty()) {
        ICmb_Banco->clear();
        // Items go in the order of bancos because the index from BancoInicial refers to that list.
        // The code stored with each item is what cargaCheque searches for and leeFrame reads back.
        for (const Banco& b : bancos)
            ICmb_Banco->addItem(b.descripcion, b.codigo);
        ICmb_Banco->setCurrentIndex(BancoInicial(bancos));
    }
}

// Opens the edit frame for a new cheque. The grids and the student frame are disabled, so neither
// student nor year can change before saving. The holder's boxes keep what they show.
void Form_Ingreso_Cheques::Btn_Chq_New_Click()
{
    Frame_Mvto_Chq->setEnabled(false);
    Frame_Alu->setEnabled(false);
    Frame_Chq_Edicion->setEnabled(true);
    ModoNuevoCheque = true;
    ModoEdicionCheque = false;
    // An empty label makes leeFrame return folio 0, so the new cheque does not carry the number of
    // the one last looked at.
    LB_Folio_chq->clear();
    // The guardian is copied from the student's data, replacing that of a cheque loaded earlier.
    Text13->setText(Text11->text());
    Text14->setText(Text12->text());
    Text3->setFocus();
}

void Form_Ingreso_Cheques::Btn_Chq_Edit_Click()
{
    // The label is filled by cargaCheque, so an empty one means no stored cheque has been loaded
    // and there is nothing to edit.
    if (LB_Folio_chq->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("No ha sido seleccionado ningun cheque para editar."),
                         platform::Icon::Information, QStringLiteral("Falta Información"));
        return;
    }
    Frame_Mvto_Chq->setEnabled(false);
    Frame_Chq_Edicion->setEnabled(true);
    ModoEdicionCheque = true;
    ModoNuevoCheque = false;
}

// The shared end of New and Edit, after saving and after cancelling. Both modes go off and the
// grids and student frame can be used again; the texts in the edit frame are left alone.
void Form_Ingreso_Cheques::cierraFrame()
{
    Frame_Mvto_Chq->setEnabled(true);
    Frame_Alu->setEnabled(true);
    Frame_Chq_Edicion->setEnabled(false);
    ModoNuevoCheque = ModoEdicionCheque = false;
}

// Nothing is written to the database, and what was typed remains visible in the disabled frame.
void Form_Ingreso_Cheques::Btn_Cancelar_Chq_Click()
{
    cierraFrame();
}

void Form_Ingreso_Cheques::Btn_Limpiar_chq_Click()
{
    LimpiaEdicionCheque();
    // LimpiaEdicionCheque leaves these three alone, so they are emptied here; they are null in the
    // campus profile.
    for (QLineEdit* c : {txt_verificacion, txt_banco_plaza, txt_dicom})
        if (c)
            c->clear();
}

// Gathers the edit frame into one value without checking it; ValidaCheque does that next. An empty
// folio label gives 0, and the amount stays as typed text.
ChequeEditado Form_Ingreso_Cheques::leeFrame() const
{
    ChequeEditado c;
    c.folio = LB_Folio_chq->text().trimmed().toLongLong();
    c.nomTitular = Text3->text();
    c.runTitular = Text4->text();
    c.telTitular = Text5->text();
    c.monto = Text6->text();
    c.ctaCte = Text7->text();
    c.serie = Text8->text();
    c.numero = Text9->text();
    c.banco = ICmb_Banco->currentData().toString();
    c.nombreBanco = ICmb_Banco->currentText();
    c.fecha = DTPicker1->date();
    // In the campus profile these fields keep the defaults of ChequeEditado.
    if (DTPicker2) {
        c.fechaInicio = DTPicker2->date();
        c.verificacion = txt_verificacion->text();
        c.bancoPlaza = txt_banco_plaza->text();
        // The condition covers the whole of the or, so the text is taken if either test holds.
        // isVisible is also false while the window itself is hidden, so the campus is tested too.
        // Elsewhere the field is saved empty.
        c.dicom = txt_dicom->isVisible() || campus_ == QLatin1String(kCampusDicom) ? txt_dicom->text() : QString();
    }
    c.nomApoderado = Text13->text();
    c.runApoderado = Text14->text();
    return c;
}

// Reads the frame, validates it, asks for confirmation and saves. A refusal at any of these steps
// leaves the frame open with the data typed; after a save it closes and the grids are reloaded.
void Form_Ingreso_Cheques::Btn_Grabar_Chq_Click()
{
    ChequeEditado c = leeFrame();
    if (const auto falla = ValidaCheque(c, perfil_, campus_)) {
        // ValidaCheque works on c itself, so the holder's run is shown as it left it, here and
        // after a successful check.
        Text4->setText(c.runTitular);
        platform::msgBox(falla->mensaje, platform::Icon::Critical, QStringLiteral("Error de Validación"));
        // The failure names its control by object name. If no widget has that name the focus stays
        // where it is.
        if (QWidget* w = findChild<QWidget*>(falla->control))
            w->setFocus();
        return;
    }
    Text4->setText(c.runTitular);
    if (platform::dialogs().message(PreguntaGrabar(agno(), perfil_)) != platform::Answer::Ok)
        return;
    // Done just before saving, so the stored name and the one on screen are the same.
    c.nomTitular = c.nomTitular.toUpper();
    Text3->setText(c.nomTitular);
    // New is tested before Edit; with neither flag set the mode passed on is Ninguno.
    const ModoCheque modo = ModoNuevoCheque ? ModoCheque::Nuevo : ModoEdicionCheque ? ModoCheque::Edicion : ModoCheque::Ninguno;
    const ResultadoCheque r = GrabaCheque(modo, c, Text2->text(), agno(), perfil_, common::mainConnection());
    if (!r.control.isEmpty()) {
        // Refused before anything was written: the frame stays open with what was typed.
        muestra(r.aviso);
        if (QWidget* w = findChild<QWidget*>(r.control))
            w->setFocus();
        return;
    }
    // Closed before the notice and the reload, so the modes are already off if the reload fails.
    cierraFrame();
    muestra(r.aviso);
    Btn_Ver_Click();
    // The label goes blank, so Edit asks for a cheque to be selected again instead of reopening
    // the one just saved.
    LB_Folio_chq->clear();
}

// Deletes the cheque of the current row after a Yes. The empty row is ignored without asking.
void Form_Ingreso_Cheques::Grid_Chq_Solo_Backspace()
{
    const int fila = Grid_Chq_Solo->row();
    if (!esFilaDatos(*Grid_Chq_Solo, fila))
        return;
    if (platform::dialogs().message(PreguntaEliminarCheque()) != platform::Answer::Yes)
        return;
    // The folio is read before the reload, which rewrites the rows. The grids are reloaded
    // whatever the result, so they match the database.
    const ResultadoCheque r =
        EliminaChequeIngresado(Grid_Chq_Solo->textMatrix(fila, 2).toLongLong(), Text2->text(), common::mainConnection());
    muestra(r.aviso);
    Btn_Ver_Click();
}

// Removes the link of the current row after a Yes, naming it by both folios: cheque in column 3,
// movement in column 2.
void Form_Ingreso_Cheques::Grid_Chq_Mvto_Ok_Backspace()
{
    const int fila = Grid_Chq_Mvto_Ok->row();
    if (!esFilaDatos(*Grid_Chq_Mvto_Ok, fila))
        return;
    if (platform::dialogs().message(PreguntaEliminarVinculo()) != platform::Answer::Yes)
        return;
    const ResultadoVinculo r = DesvinculaCheque(Grid_Chq_Mvto_Ok->textMatrix(fila, 3).toLongLong(),
                                                Grid_Chq_Mvto_Ok->textMatrix(fila, 2).toLongLong(), Text2->text(),
                                                common::mainConnection());
    muestra(r.aviso);
    Btn_Ver_Click();
}

// Links the chosen cheques and movements. Rows and guardian are read from the screen first,
// because the reload that follows rewrites the grids. The notice comes last, over grids that
// already show the result.
void Form_Ingreso_Cheques::Btn_Chq_Link_Click()
{
    auto& cn = common::mainConnection();
    ResultadoVinculo r;
    if (perfil_ == PerfilIngreso::Principal) {
        // The button is enabled only with a data row chosen in each grid, so both hidden folio
        // columns hold a number here.
        r = VinculaCheque(Grid_Chq_Solo->textMatrix(Grid_Chq_Solo->row(), 2).toLongLong(),
                          Grid_Mvto_Solo->textMatrix(Grid_Mvto_Solo->row(), 1).toLongLong(), Text2->text(),
                          Text14->text(), cn);
    } else {
        // Rows without a number (the empty row under the data) are skipped.
        std::vector<qint64> cheques, movimientos;
        // The folios go in the order recorrido walks, from the active row outwards. With row 2
        // active and the selection reaching row 4, the cheques of rows 2, 3 and 4 are passed in
        // that order.
        for (int f : recorrido(*Grid_Chq_Solo))
            cheques.push_back(Grid_Chq_Solo->textMatrix(f, 2).toLongLong());
        for (int f : recorrido(*Grid_Mvto_Solo))
            movimientos.push_back(Grid_Mvto_Solo->textMatrix(f, 1).toLongLong());
        r = VinculaChequesCampus(cheques, movimientos, Text2->text().trimmed(), Text14->text().trimmed(), cn);
    }
    Btn_Ver_Click();
    // llenaGrillas has already done this on a normal reload, but Btn_Ver_Click returns early when
    // name or run is empty, and the choice must be dropped then too.
    ChequeElegido = MovimientoElegido = false;
    HabilitaVincular();
    muestra(r.aviso);
}

// Works on the student, year and guardian, not on the rows chosen in the grids. The guardian's run
// comes from the student frame, so a cheque loaded in the edit frame has no influence.
void Form_Ingreso_Cheques::Command1_Click()
{
    const ResultadoVinculo r = VinculacionContado(Text2->text(), agno(), Text12->text(), common::mainConnection());
    Btn_Ver_Click();
    muestra(r.aviso);
}

// Like Command1_Click, it takes its data from the student frame and ignores the grid selection.
void Form_Ingreso_Cheques::Command2_Click()
{
    const ResultadoVinculo r = VinculaTodos(Text2->text(), agno(), Text12->text(), common::mainConnection());
    Btn_Ver_Click();
    muestra(r.aviso);
}

void Form_Ingreso_Cheques::Btn_Imprimir_Click()
{
    if (perfil_ != PerfilIngreso::Principal)
        return;  // the campus variant has no report
    const auto impresion = PreparaChequesVinculados(Text2->text(), agno(), common::mainConnection());
    // Without holders there is nothing to print: the prepared notice is shown and the report is
    // left alone.
    if (!impresion.hayTitulares) {
        platform::dialogs().message(impresion.aviso);
        return;
    }
    // The control is reused between prints. Without this a shorter list of formulas would leave
    // some of the previous report's in place.
    common::LimpiaFormulas(CrystalReport1, 30);
    CrystalReport1.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\cheques_vinculados.rpt"));
    CrystalReport1.setWindowState(platform::report::ReportControl::Maximized);
    // The list counts from 0 and the report's formulas from 1, so formulas[0] becomes formula 1.
    for (int i = 0; i < impresion.formulas.size(); ++i)
        CrystalReport1.setFormula(i + 1, impresion.formulas[i]);
    CrystalReport1.setDestination(platform::report::ReportControl::ToWindow);
    // Starts the report, so the file name, formulas and destination must be set before it.
    CrystalReport1.setAction(1);
}

}  // namespace kalmeo::finance
