/*
 * Drives one window with three faces: the month register of a course, the editor of a course's
 * calendar, and the annual totals of its students. The constructor builds the controls of the
 * three faces hidden, and an opening method then shows the ones it needs. Within a face the lists
 * are chosen from the widest to the narrowest, each pick filling the next list. What is loaded
 * lives in mes_ or totales_; the grids paint it, and keys caught by the event filter change the
 * marks or the figures. Guardado and mes_ together decide whether leaving a month first asks about
 * unsaved marks, and database errors are reported here rather than passed on by the handlers.
 */
#include "attendance/ui/form_asistencia.h"

#include "attendance/asistencia_calendario.h"
#include "attendance/ui/asistencia_calendario.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/form_progress.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/printing/drawing_surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kalmeo::attendance {

using common::loginState;
using platform::Answer;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Positions and sizes are written in twips, 15 to a pixel at 96 dpi, and the integer division
// drops the rest: px(255) is 17 and px(400) is 26. Going through px and back through tw can
// therefore lose up to 14 twips; 400 comes back as 390.
int px(int twips) { return twips / 15; }
int tw(int pixels) { return pixels * 15; }

void pon(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// The parent owns the widget and deletes it along with itself, so the plain pointers the form
// keeps need no delete of their own.
template <typename W>
W* crea(QWidget* padre, const char* nombre)
{
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width,
                 int height = 255)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    pon(l, left, top, width, height);
    return l;
}

// Editable so that vaciaTexto can show a blank while the items stay in the list. NoInsert keeps
// typed text from becoming an item on Enter, but currentText() still returns what was typed, and
// that is what the handlers read.
QComboBox* lista(QWidget* padre, const char* nombre, int left, int top, int width)
{
    auto* c = crea<QComboBox>(padre, nombre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    pon(c, left, top, width, 315);
    return c;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width,
                   int height = 375)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    pon(b, left, top, width, height);
    return b;
}

// Blanks the shown text alone; the items and the current index stay. It has an effect on editable
// boxes only, because setEditText works on the line edit.
void vaciaTexto(QComboBox* c)
{
    c->setEditText(QString());
}

// Qt makes the first item current when items go into an empty box, so the text is blanked last.
// Otherwise the first item would look like a choice the user had made.
void llena(QComboBox* c, const QStringList& items)
{
    c->clear();
    c->addItems(items);
    c->setEditText(QString());
}

// Text that is not a number gives 0, so comparisons with a real year then fail and the month is
// treated as one of another year.
int annoActual() { return loginState().AnnoActual.trimmed().toInt(); }

platform::Connection& cn() { return common::mainConnection(); }

// The look of a day cell.
const QColor kAzulClaro(192, 192, 255);   // no classes
const QColor kRojoClaro(255, 192, 192);   // changed by Space

// An invalid QDate gives an empty string, so a student without, say, a withdrawal date gets a
// blank cell.
QString textoFecha(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// The register's columns: 0 to 6 hold the student's data, day d stands in column d + 6 (day 1 in
// 7, day 31 in 37), 38 takes a 32nd cell, and the counts and the course entry date follow. The
// painting, the key handler and the day pick all count on this offset of 6.
constexpr int kCols = 43;
constexpr int kColIdeal = 39;
constexpr int kColInasist = 40;
constexpr int kColAsist = 41;
constexpr int kColIngreso = 42;

// The totals panel's design size, in twips.
constexpr int kPanelAncho = 9015;
constexpr int kPanelAlto = 6375;
// What the original window's caption and borders took, in twips, beside its client area.
constexpr int kBordeAncho = 120;
constexpr int kBordeAlto = 400;
// What the month calendar's column of lists is wider than its first design, in twips: seven
// weekday headings ("Dom" too) show whole side by side.
constexpr int kMasCalendario = 900;

}  // namespace

// Handed to GrabaCalendario as the function it asks its questions through, which ties the answer
// to the dialogs in use at that moment.
Answer preguntaPorDialogo(const MessageRequest& pregunta)
{
    return platform::dialogs().message(pregunta);
}

// Builds the three faces whichever one will be opened, so an opening method and the handlers can
// use any control without testing for null. No face is visible until abreRegistro, abreCalendario
// or abreTotales runs.
Form_asistencia::Form_asistencia(ModoRegistro modo, QWidget* parent) : QWidget(parent), modo_(modo)
{
    setWindowTitle(modo == ModoRegistro::Atrasos ? QStringLiteral("Registar atrasos")
                                                  : QStringLiteral("Registrar Atrasos"));
    construyeRegistro();
    construyeCalendario();
    construyeTotales();

    // Load: the year of the register is the working year, nothing unsaved, the years from 2005 on.
    AgnoRegistro = annoActual();
    Guardado = true;
    lblCursoMes->clear();
    for (int anno = 2005; anno <= QDate::currentDate().year(); ++anno)
        cmb_agno->addItem(QString::number(anno));
    // findText gives -1 when the working year is not between 2005 and today's year, and the box
    // then shows no year. Setting the index from code does not emit activated, so cmb_agno_Click
    // does not run here.
    cmb_agno->setCurrentIndex(cmb_agno->findText(loginState().AnnoActual.trimmed()));

    // arregla finds the panel to lay out by testing that it is both enabled and visible, so the
    // register and the totals panel start with neither.
    fraAsiAlum->hide();
    fraAsiAlum->setEnabled(false);
    fraEscogeModal->hide();
    fraCalendario->hide();
    fraCalendario->setEnabled(false);
    fraTotalAsistencia->hide();
    fraTotalAsistencia->setEnabled(false);
}

// Runs a handler's body and turns a database error into a message that names the handler. Other
// exceptions pass through. What the body did before the error stays done, and the caller goes on
// with the line after this call, so statements that depend on the read belong inside the body.
template <typename F>
void Form_asistencia::atrapa(const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_asistencia.") + QString::fromLatin1(origen));
    }
}

// --- Construction ------------------------------------------------------------------------------

void Form_asistencia::construyeRegistro()
{
    fraAsiAlum = crea<QFrame>(this, "fraAsiAlum");
    pon(fraAsiAlum, 0, 0, 15400 + kMasCalendario, 8100);

    labelc = etiqueta(fraAsiAlum, QStringLiteral("labelc"), QStringLiteral("Año a Revisar"), 120, 150, 1300);
    cmb_agno = lista(fraAsiAlum, "cmb_agno", 1440, 120, 1000);
    // Not editable: a typed year would count as a choice when the box loses the focus.
    cmb_agno->setEditable(false);
    connect(cmb_agno, &QComboBox::activated, this, [this](int i) { cmb_agno_Click(cmb_agno->itemText(i)); });

    frmFormaLista = crea<QGroupBox>(fraAsiAlum, "frmFormaLista");
    pon(frmFormaLista, 120, 480, 3075 + kMasCalendario, 4815);
    etiqueta(frmFormaLista, QStringLiteral("lblMes"), QStringLiteral("Mes"), 120, 240, 1000);
    cmbListaMeses = lista(frmFormaLista, "cmbListaMeses", 120, 480, 2835 + kMasCalendario);
    gridCalend = crea<platform::FlexGrid>(frmFormaLista, "gridCalend");
    pon(gridCalend, 120, 840, 2835 + kMasCalendario, 1920);
    // The minimum is set first because a header does not make a section smaller than its minimum,
    // and the style's own minimum can be more than the 16 pixels wanted here.
    gridCalend->verticalHeader()->setMinimumSectionSize(px(240));
    gridCalend->verticalHeader()->setDefaultSectionSize(px(240));
    gridCalend->setToolTip(QStringLiteral("Marque el dia que desea ver"));
    gridCalend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridCalend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const char* opciones[] = {"Todo el &Mes", "Por &Semana", "Por &dia"};
    for (int i = 0; i < 3; ++i) {
        optFormaGrilla[i] = new QRadioButton(QString::fromUtf8(opciones[i]), frmFormaLista);
        optFormaGrilla[i]->setObjectName(QStringLiteral("optFormaGrilla_%1").arg(i));
        pon(optFormaGrilla[i], 120, 2800 + i * 240, 2700, 240);
        // These stay disabled until Command7_Click has loaded a month, and choosing another month
        // disables them again.
        optFormaGrilla[i]->setEnabled(false);
        connect(optFormaGrilla[i], &QRadioButton::clicked, this, [this, i] { optFormaGrilla_Click(i); });
    }
    etiqueta(frmFormaLista, QStringLiteral("lblModal"), QStringLiteral("Tipo de Enseñanza"), 120, 3540, 2000);
    cmbListaModal = lista(frmFormaLista, "cmbListaModal", 120, 3780, 2835 + kMasCalendario);
    etiqueta(frmFormaLista, QStringLiteral("lblNivel"), QStringLiteral("Nivel"), 120, 4140, 800);
    etiqueta(frmFormaLista, QStringLiteral("lblLetra"), QStringLiteral("Letra"), 1080, 4140, 800);
    cmbListaNiveles = lista(frmFormaLista, "cmbListaNiveles", 120, 4380, 855);
    cmbListaLetras = lista(frmFormaLista, "cmbListaLetras", 1080, 4380, 855);
    Command7 = boton(frmFormaLista, QStringLiteral("Command7"), QStringLiteral("&Ver"), 2040, 4350, 915);
    // The choice runs month, type of teaching, level, letter and then "Ver". Each handler enables
    // the next control, so a query is not started from here with a wider choice still open.
    cmbListaModal->setEnabled(false);
    cmbListaNiveles->setEnabled(false);
    cmbListaLetras->setEnabled(false);
    Command7->setEnabled(false);
    // activated comes from the user's pick and not from setCurrentIndex or addItems. Code can
    // therefore fill and preset the lists without setting off the chain, and calls the handler
    // itself where it wants the effect.
    connect(cmbListaMeses, &QComboBox::activated, this, [this] { cmbListaMeses_Click(); });
    connect(cmbListaModal, &QComboBox::activated, this, [this] { cmbListaModal_Click(); });
    connect(cmbListaNiveles, &QComboBox::activated, this, [this] { cmbListaNiveles_Click(); });
    connect(cmbListaLetras, &QComboBox::activated, this, [this] { cmbListaLetras_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(gridCalend, &platform::FlexGrid::cellClicked, this, [this] { gridCalend_Click(); });

    lblCursoMes = crea<QLabel>(fraAsiAlum, "lblCursoMes");
    pon(lblCursoMes, 3240 + kMasCalendario, 180, 10000, 255);
    cmdFull = boton(fraAsiAlum, QStringLiteral("cmdFull"), QStringLiteral("<"), 3210 + kMasCalendario, 480, 150, 4815);
    cmdFull->setToolTip(QStringLiteral("haga Click para mover la persina"));
    cmdFull->hide();
    cmdFull->setEnabled(false);
    connect(cmdFull, &QPushButton::clicked, this, [this] { cmdFull_Click(); });

    grAlumnos = crea<platform::FlexGrid>(fraAsiAlum, "grAlumnos");
    pon(grAlumnos, 3240 + kMasCalendario, 480, 12000, 7000);
    grAlumnos->verticalHeader()->setMinimumSectionSize(px(255));
    grAlumnos->verticalHeader()->setDefaultSectionSize(px(255));
    // Brings the grid's key presses to eventFilter, which turns the printable ones into marks.
    grAlumnos->installEventFilter(this);
    connect(grAlumnos, &platform::FlexGrid::cellClicked, this, [this] { grAlumnos_Click(); });

    fraLeyendo = crea<QFrame>(fraAsiAlum, "fraLeyendo");
    fraLeyendo->setFrameShape(QFrame::Box);
    // The panel lies over the area of the grid, so it needs a filled background to hide what is
    // under it while a month loads.
    fraLeyendo->setAutoFillBackground(true);
    pon(fraLeyendo, 6000, 2400, 4200, 1200);
    lblLeyendo = crea<QLabel>(fraLeyendo, "lblLeyendo");
    lblLeyendo->setAlignment(Qt::AlignCenter);
    pon(lblLeyendo, 120, 120, 3960, 960);
    fraLeyendo->hide();

    Command4 = boton(fraAsiAlum, QStringLiteral("Command4"), QStringLiteral("&Guardar"), 120, 5400, 1455);
    Command5 = boton(fraAsiAlum, QStringLiteral("Command5"), QStringLiteral("&Cancelar"), 1740, 5400, 1455);
    Command4->setEnabled(false);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // close() goes through closeEvent, so cancelling with changed marks still brings the question
    // about saving.
    connect(Command5, &QPushButton::clicked, this, [this] { close(); });
    ProgBar = crea<QProgressBar>(fraAsiAlum, "ProgBar");
    pon(ProgBar, 120, 5925, 3075, 255);
    ProgBar->hide();
    Command2 = boton(fraAsiAlum, QStringLiteral("Command2"), QStringLiteral("Valores anuales"), 120, 6400, 1455);
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_asistencia::construyeCalendario()
{
    fraEscogeModal = crea<QGroupBox>(this, "fraEscogeModal");
    pon(fraEscogeModal, 120, 120, 5775, 1695);
    etiqueta(fraEscogeModal, QStringLiteral("lblModalidad"), QStringLiteral("Tipo de Enseñanza"), 120, 240, 2500);
    cmbModalidad = lista(fraEscogeModal, "cmbModalidad", 120, 480, 3000);
    etiqueta(fraEscogeModal, QStringLiteral("lblNivelCal"), QStringLiteral("Nivel"), 3240, 240, 855);
    cmbNivel = lista(fraEscogeModal, "cmbNivel", 3240, 480, 1035);
    etiqueta(fraEscogeModal, QStringLiteral("lblLetraCal"), QStringLiteral("Letra"), 4380, 240, 855);
    cmbLetra = lista(fraEscogeModal, "cmbLetra", 4380, 480, 1035);
    cmdVer = boton(fraEscogeModal, QStringLiteral("cmdVer"), QStringLiteral("&Ver Calendario"), 120, 1080, 1815);
    cmbModalidad->setEnabled(false);
    cmbNivel->setEnabled(false);
    cmbLetra->setEnabled(false);
    cmdVer->setEnabled(false);
    connect(cmbModalidad, &QComboBox::activated, this, [this] { cmbModalidad_Click(); });
    connect(cmbNivel, &QComboBox::activated, this, [this] { cmbNivel_Click(); });
    connect(cmbNivel, &QComboBox::editTextChanged, this, [this](const QString& t) { cmbNivel_Change(t); });
    // The letter is the last of the three choices, so picking one is what unlocks the calendar
    // button.
    connect(cmbLetra, &QComboBox::activated, this, [this] { cmdVer->setEnabled(true); });
    connect(cmdVer, &QPushButton::clicked, this, [this] { cmdVer_Click(); });

    fraCalendario = crea<QGroupBox>(this, "fraCalendario");
    pon(fraCalendario, 80, 1700, 5775, 4215);
    etiqueta(fraCalendario, QStringLiteral("lblMesCal"), QStringLiteral("Mes:"), 120, 270, 500);
    cmbMuestraMes = lista(fraCalendario, "cmbMuestraMes", 600, 240, 2000);
    // With typing ruled out, the text is one of the month names that cmdVer_Click adds, or empty
    // while nothing is chosen.
    cmbMuestraMes->setEditable(false);
    connect(cmbMuestraMes, &QComboBox::activated, this, [this] { cmbMuestraMes_Click(); });
    MesCalendario = crea<QLabel>(fraCalendario, "MesCalendario");
    pon(MesCalendario, 2760, 270, 2000, 255);
    const char* dias[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    for (int i = 0; i < 7; ++i) {
        Label1[i] = etiqueta(fraCalendario, QStringLiteral("Label1_%1").arg(i), QString::fromLatin1(dias[i]),
                             360 + 600 * i, 720, 495);
        if (i == 6)
            Label1[i]->setStyleSheet(QStringLiteral("color: red"));
    }
    // Six weeks of seven days hold any month: the latest start is offset 6, and 6 + 31 is 37. Box
    // i stands in column i % 7 and row i / 7, so box 9 is the third day of the second week, at
    // left 360 + 1200 = 1560 and top 1000 + 255 = 1255.
    for (int i = 0; i < 42; ++i) {
        Check1[i] = new QCheckBox(fraCalendario);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        pon(Check1[i], 360 + 600 * (i % 7), 1000 + 255 * (i / 7), 560, 255);
        if (i % 7 == 6)
            Check1[i]->setStyleSheet(QStringLiteral("color: red"));
        // clicked, unlike toggled, is not emitted by setChecked, so filling the calendar from code
        // does not recount the days once per box. The code that sets boxes calls cuentaDias itself
        // at the end.
        connect(Check1[i], &QCheckBox::clicked, this, [this] { Check1_Click(); });
    }
    etiqueta(fraCalendario, QStringLiteral("Dias"), QStringLiteral("Días hábiles"), 360, 2760, 1300);
    Text1 = crea<QLineEdit>(fraCalendario, "Text1");
    pon(Text1, 1800, 2730, 615, 285);
    for (int i = 0; i < 2; ++i) {
        Command3[i] = boton(fraCalendario, QStringLiteral("Command3_%1").arg(i),
                            i == 0 ? QStringLiteral("&Aceptar") : QStringLiteral("&Cancelar"), 1200 + 1800 * i, 3480,
                            1455);
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }
}

void Form_asistencia::construyeTotales()
{
    fraTotalAsistencia = crea<QGroupBox>(this, "fraTotalAsistencia");
    pon(fraTotalAsistencia, 0, 0, kPanelAncho, kPanelAlto);
    const char* titulos[] = {"Tipo de Enseñanza", "Nivel", "Letra", "Asis Total"};
    const int izquierdas[] = {240, 5040, 6000, 7200};
    const int anchos[] = {1815, 855, 615, 855};
    for (int i = 0; i < 4; ++i)
        lblTotAsist[i] = etiqueta(fraTotalAsistencia, QStringLiteral("lblTotAsist_%1").arg(i),
                                  QString::fromUtf8(titulos[i]), izquierdas[i], 360, anchos[i]);
    cmbTipoEtot = lista(fraTotalAsistencia, "cmbTipoEtot", 240, 600, 4455);
    cmbNiveltot = lista(fraTotalAsistencia, "cmbNiveltot", 5040, 600, 735);
    cmbLetratot = lista(fraTotalAsistencia, "cmbLetratot", 6000, 600, 735);
    Text2 = crea<QLineEdit>(fraTotalAsistencia, "Text2");
    pon(Text2, 7200, 600, 735, 285);
    msfGTotal = crea<platform::FlexGrid>(fraTotalAsistencia, "msfGTotal");
    pon(msfGTotal, 120, 1200, 8775, 4095);
    msfGTotal->verticalHeader()->setMinimumSectionSize(px(255));
    msfGTotal->verticalHeader()->setDefaultSectionSize(px(255));
    msfGTotal->installEventFilter(this);
    msfGTotal->hide();
    for (int i = 0; i < 2; ++i) {
        cmdTotAsis[i] = boton(fraTotalAsistencia, QStringLiteral("cmdTotAsis_%1").arg(i), QString(), 2160 + 3720 * i,
                              5760, 1575);
        connect(cmdTotAsis[i], &QPushButton::clicked, this, [this, i] { cmdTotAsis_Click(i); });
    }
    // Stays disabled until cmbLetratot_Click has put a course's figures on the grid.
    cmdTotAsis[0]->setEnabled(false);
    connect(cmbTipoEtot, &QComboBox::activated, this, [this] { cmbTipoEtot_Click(); });
    connect(cmbNiveltot, &QComboBox::activated, this, [this] { cmbNiveltot_Click(); });
    connect(cmbLetratot, &QComboBox::activated, this, [this] { cmbLetratot_Click(); });
}

// The widget whose size and window state count on screen: the MDI subwindow when the form sits in
// one, otherwise the form itself.
QWidget* Form_asistencia::marco()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

// --- Openings ----------------------------------------------------------------------------------

void Form_asistencia::abreRegistro()
{
    // The panel is shown and enabled before arregla runs, since arregla passes over a panel that
    // is hidden or disabled. The list read below is not wrapped in atrapa, so a database error in
    // it reaches the caller of this method.
    fraAsiAlum->setVisible(true);
    fraAsiAlum->setEnabled(true);
    common::centraAlAbrir(this, QSize(15600 + kMasCalendario, 8600));
    arregla();
    PreparaCalendario({cmbListaMeses, cmbModalidad, cmbListaNiveles, cmbListaLetras, optFormaGrilla[0], gridCalend},
                      loginState().AnnoActual, cn());
    optFormaGrilla_Click(0);
    muestraMesInicial();
}

void Form_asistencia::muestraMesInicial()
{
    // The filled list shows a month; the register shows that month's days and courses with it,
    // never a month with nothing under it: this month when it has calendars, the first otherwise.
    if (cmbListaMeses->count() == 0)
        return;
    if (mes_) {
        // A month on display stays until another is chosen; the list names none rather than one
        // it does not show.
        vaciaTexto(cmbListaMeses);
        return;
    }
    const QDate hoy = QDate::currentDate();
    // Today's month is looked for only when the register's year is the current one. In another
    // year, or when the month is not in the list, the result is -1 and std::max turns it into the
    // first entry.
    const int esteMes = hoy.year() == AgnoRegistro ? cmbListaMeses->findText(common::NombreMes(hoy.month())) : -1;
    cmbListaMeses->setCurrentIndex(std::max(esteMes, 0));
    // Called by hand because setCurrentIndex does not emit activated.
    cmbListaMeses_Click();
}

void Form_asistencia::abreCalendario()
{
    fraEscogeModal->setVisible(true);
    common::centraAlAbrir(this, QSize(6100, 2300));
    llena(cmbModalidad, DescripcionesEnsenanza(cn()));
    cmbModalidad->setEnabled(true);
}

void Form_asistencia::abreTotales()
{
    fraTotalAsistencia->setEnabled(true);
    fraTotalAsistencia->setVisible(true);
    fraTotalAsistencia->move(0, 0);
    // These sums undo the ones in arregla: 9015 + 120 - 40 is 9095, and arregla adds 120 and takes
    // 200 off, which is 9015 again; in height 6375 + 400 - 300 is 6475, plus 400 less 500 is 6375.
    // With a client area of this size the panel gets its design size, give or take a pixel of
    // rounding.
    common::centraAlAbrir(this, QSize(kPanelAncho + kBordeAncho - 40, kPanelAlto + kBordeAlto - 300));
    cmbTipoEtot->setEnabled(true);
    cmbNiveltot->setEnabled(false);
    cmbLetratot->setEnabled(false);
    vaciaTexto(cmbTipoEtot);
    vaciaTexto(cmbNiveltot);
    vaciaTexto(cmbLetratot);
    // Read before the old items are dropped, so an error thrown here leaves the list as it was.
    const QStringList tipos = EnsenanzasTotales(cn());
    cmbTipoEtot->clear();
    msfGTotal->hide();
    cmbTipoEtot->addItems(tipos);
    // Blanked again because addItems has just made the first type current.
    vaciaTexto(cmbTipoEtot);
    cmdTotAsis[0]->setText(QStringLiteral("&Aceptar"));
    cmdTotAsis[1]->setText(QStringLiteral("&Cancelar"));
}

// --- Arrangement -------------------------------------------------------------------------------

void Form_asistencia::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arregla();
}

void Form_asistencia::arregla()
{
    // The arithmetic below counts in outer window sizes, so the borders are added to the client
    // area first. A client 1000 pixels wide gives 15000 + 120 = 15120 twips and a panel of 14920,
    // or 994 pixels.
    const int ancho = tw(width()) + kBordeAncho;
    const int alto = tw(height()) + kBordeAlto;
    if (fraAsiAlum->isEnabled() && fraAsiAlum->isVisibleTo(this)) {
        // A minimized window reports sizes that would squeeze the grid, so the arrangement waits
        // until it is restored. Both the top window and the MDI subwindow are asked, as either can
        // be the minimized one.
        if (!(window()->windowState() & Qt::WindowMinimized) && !(marco()->windowState() & Qt::WindowMinimized)) {
            setMinimumSize(px(6150 - kBordeAncho), px(2350 - kBordeAlto));
            fraAsiAlum->resize(px(ancho - 200), px(alto - 500));
            const int fraAlto = tw(fraAsiAlum->height());
            const int fraAncho = tw(fraAsiAlum->width());
            const int gridLeft = tw(grAlumnos->x());
            // The grid takes what is left to the right of its own left edge less a margin. With
            // the panel at 994 pixels (14910 twips) and the grid at 4140, that is 14910 - 4140 -
            // 200 = 10570 twips, 704 pixels.
            grAlumnos->resize(px(fraAncho - gridLeft - 200), px(fraAlto - 600));
            cmdFull->resize(cmdFull->width(), grAlumnos->height());
            Command4->move(Command4->x(), px(fraAlto - 1215));
            Command5->move(Command5->x(), px(fraAlto - 1215));
            // Placed from the button's new position, so this has to follow the move of Command4.
            ProgBar->move(ProgBar->x(), Command4->y() + Command4->height() + px(150));
        }
        // Not a choice: the year on display and the lists stay as they are.
        QSignalBlocker bloqueo(cmb_agno);
        cmb_agno->setCurrentIndex(cmb_agno->findText(loginState().AnnoActual.trimmed()));
    } else if (fraTotalAsistencia->isEnabled() && fraTotalAsistencia->isVisibleTo(this)) {
        fraTotalAsistencia->resize(px(ancho - 200), px(alto - 500));
        const int w = fraTotalAsistencia->width();
        const int h = fraTotalAsistencia->height();
        // The two buttons are centred on the first and third quarter of the panel's width,
        // whatever that width is.
        cmdTotAsis[0]->move(w / 4 - cmdTotAsis[0]->width() / 2, h - cmdTotAsis[0]->height() - px(150));
        cmdTotAsis[1]->move(w * 3 / 4 - cmdTotAsis[1]->width() / 2, h - cmdTotAsis[1]->height() - px(150));
        // The grid ends 120 twips above the buttons, so it is sized after they are moved. The
        // lower limits keep the size positive when the window becomes very small.
        msfGTotal->resize(std::max(w - msfGTotal->x() - px(120), px(2000)),
                          std::max(cmdTotAsis[0]->y() - msfGTotal->y() - px(120), px(1000)));
    }
}

// --- Month register: lists ---------------------------------------------------------------------

CursoMes Form_asistencia::cursoDeListas() const
{
    // The key of the course month as the lists name it now. The entries of the teaching list begin
    // with a three-character code, and that code is what identifies the type. The month on display
    // has its own copy in mes_->curso, which can differ once another choice is made.
    CursoMes c;
    c.codEns = cmbListaModal->currentText().left(3);
    c.numGra = cmbListaNiveles->currentText();
    c.letCur = cmbListaLetras->currentText();
    c.mesNombre = cmbListaMeses->currentText();
    c.agno = AgnoRegistro;
    return c;
}

bool Form_asistencia::listasCompletas() const
{
    return !cmbListaMeses->currentText().isEmpty() && !cmbListaModal->currentText().isEmpty() &&
           !cmbListaNiveles->currentText().isEmpty() && !cmbListaLetras->currentText().isEmpty();
}

void Form_asistencia::cmb_agno_Click(const QString& anno)
{
    // AgnoRegistro changes last: if the lists cannot be read for the new year, the error skips the
    // assignment and the register keeps its former year.
    atrapa("cmb_agno_Click", [&] {
        PreparaCalendario({cmbListaMeses, cmbModalidad, cmbListaNiveles, cmbListaLetras, optFormaGrilla[0], gridCalend},
                          anno, cn());
        optFormaGrilla_Click(0);
        AgnoRegistro = anno.trimmed().toInt();
    });
    // With no month loaded this opens a month of the new year. With one on display it only blanks
    // the month list, so the unsaved marks are still there to be asked about at the next choice.
    muestraMesInicial();
}

void Form_asistencia::cmbListaMeses_Click()
{
    // Asked before anything changes, since a true result has already emptied the grid and a false
    // one means that a save failed and the marks must stay.
    if (!AvisaNoGuardado())
        return;
    for (QRadioButton* o : optFormaGrilla)
        o->setEnabled(false);
    const QString mes = cmbListaMeses->currentText();
    const int dias = common::DiasDelMes(common::NumeroMes(mes), AgnoRegistro);
    platform::FlexGrid& g = *grAlumnos;
    g.setCols(kCols);
    // Row 0 holds the day codes that pintaRegistro writes; height 0 keeps them in the grid but out
    // of sight.
    g.setRowHeight(0, 0);
    // For a month of 28 days, columns 7 to 34 get width 400 and a heading from "01" to "28", while
    // 35 to 37 get width 0 and no heading.
    for (int d = 1; d <= 31; ++d) {
        // Days past the month's end are not shown.
        g.setColWidth(6 + d, d <= dias ? 400 : 0);
        g.setTextMatrix(1, 6 + d, d <= dias ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString());
    }
    g.setTextMatrix(1, kColIdeal, QStringLiteral("Ideal"));
    g.setTextMatrix(1, kColInasist, QStringLiteral("Inasist."));
    g.setTextMatrix(1, kColAsist, QStringLiteral("Asist."));
    // Width 1 makes these columns as good as invisible while their text stays readable through
    // textMatrix.
    for (int c : {0, 2, 3, 4, 5, 6, kColIngreso})
        g.setColWidth(c, 1);
    g.setColWidth(1, 4000);
    g.setFixedCols(6);
    atrapa("cmbListaMeses_Click", [&] {
        LlenaComboEnsenanzas(*cmbListaModal, mes, QString::number(AgnoRegistro), cn());
        vaciaTexto(cmbListaModal);
    });
    LlenaCalendario(*gridCalend, mes, AgnoRegistro);
    cmbListaModal->setEnabled(true);
    // The course is no longer complete after a new month, so "Ver" stays locked until a letter is
    // picked again.
    Command7->setEnabled(false);
}

void Form_asistencia::cmbListaModal_Click()
{
    if (!AvisaNoGuardado())
        return;
    atrapa("cmbListaModal_Click", [&] {
        LlenaComboGrados(*cmbListaNiveles, cmbListaModal->currentText().left(3), cmbListaMeses->currentText(),
                         QString::number(AgnoRegistro), cn());
        vaciaTexto(cmbListaNiveles);
    });
    cmbListaNiveles->setEnabled(true);
    // The letters belong to the former level, so they go as soon as the levels change.
    cmbListaLetras->clear();
    Command7->setEnabled(false);
}

void Form_asistencia::cmbListaNiveles_Click()
{
    if (!AvisaNoGuardado())
        return;
    atrapa("cmbListaNiveles_Click", [&] {
        const QStringList letras = LetrasConCalendario(cmbListaModal->currentText().left(3),
                                                       cmbListaNiveles->currentText(), cmbListaMeses->currentText(),
                                                       QString::number(AgnoRegistro), cn());
        cmbListaLetras->clear();
        // The bar runs from 0 to the number of letters. It is shown inside the guarded body, after
        // the read, and hidden outside it.
        ProgBar->setRange(0, static_cast<int>(letras.size()));
        ProgBar->show();
        for (int i = 0; i < letras.size(); ++i) {
            cmbListaLetras->addItem(letras[i]);
            ProgBar->setValue(i + 1);
        }
        vaciaTexto(cmbListaLetras);
    });
    cmbListaLetras->setEnabled(true);
    ProgBar->hide();
    Command7->setEnabled(false);
}

void Form_asistencia::cmbListaLetras_Click()
{
    // There is no question about unsaved marks here: the month on display keeps its own course in
    // mes_ and stays until Command7_Click replaces it, and that method asks.
    atrapa("cmbListaLetras_Click", [&] {
        const DiasCalendario leido =
            LeeDiasCalendario(QString::number(AgnoRegistro), cmbListaModal->currentText().left(3),
                              cmbListaNiveles->currentText(), cmbListaLetras->currentText(),
                              cmbListaMeses->currentText(), cn());
        if (leido.falla) {
            platform::dialogs().message(*leido.falla);
            return;
        }
        // A course without stored days leaves the small calendar unmarked, but "Ver" is enabled
        // all the same.
        if (leido.dias)
            MarcaCalendarioCurso(*gridCalend, *leido.dias);
        Command7->setEnabled(true);
    });
}

void Form_asistencia::optFormaGrilla_Click(int indice)
{
    switch (indice) {
    case 0:
        gridCalend->setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    case 1:
        grAlumnos->setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case 2:
        grAlumnos->setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    default:
        break;
    }
}

// --- Month register: loading and painting ------------------------------------------------------

void Form_asistencia::vaciaGrilla()
{
    // mes_ goes first because the handlers take an empty mes_ as "no month on display". The grid
    // keeps two rows so that its one fixed row still has a normal row under it. Guardado is not
    // touched; the callers set it.
    mes_.reset();
    grAlumnos->setRows(2);
    grAlumnos->setFixedRows(1);
    lblCursoMes->clear();
}

bool Form_asistencia::AvisaNoGuardado()
{
    // The marks on display belong to the year of the month loaded, even after another year was
    // chosen in the year list.
    const int agno = mes_ ? mes_->curso.agno : AgnoRegistro;
    // Every path that replaces or drops the month goes through this question. It is put when the
    // month is of the working year and a mark was made since the last load or save.
    if (agno == annoActual() && !Guardado) {
        MessageRequest r;
        r.text = QStringLiteral("La informacion se modifico y no se ha guardado\n¿Desea hacerlo ahora?");
        r.title = QStringLiteral("No Guardado");
        r.icon = Icon::Question;
        r.buttons = platform::Buttons::YesNo;
        r.defaultAnswer = Answer::No;
        // False comes back only when the user asked to save and the save failed; the marks then
        // stay on the grid and the caller must stop. After "No", which is also the default answer,
        // the marks are dropped with the grid.
        if (platform::dialogs().message(r) == Answer::Yes && mes_ && !guardaMes())
            return false;
        Guardado = true;
    }
    vaciaGrilla();
    return true;
}

void Form_asistencia::Command7_Click()
{
    const CursoMes curso = cursoDeListas();
    if (!AvisaNoGuardado())
        return;
    lblLeyendo->setText(QStringLiteral("Cargando ... \n") + curso.codEns + QStringLiteral(" - ") + curso.numGra +
                        QStringLiteral(" - ") + curso.letCur);
    fraLeyendo->show();
    fraLeyendo->raise();
    grAlumnos->hide();
    // Nothing takes input while the month loads.
    cargando_ = true;
    frmFormaLista->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    // Lets the "Cargando" panel paint before the load blocks the event loop. User input is
    // excluded so that no click can start a second load from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    std::optional<MessageRequest> aviso;
    try {
        ResultadoCarga r = CargaMes(modo_, curso, cn());
        aviso = r.aviso;
        if (r.mes) {
            // Set before pintaRegistro, which reads the month from mes_. It was empty until now
            // because AvisaNoGuardado cleared it, so mes_ further down tells whether this load
            // brought a month.
            mes_ = std::move(r.mes);
            pintaRegistro();
            grAlumnos->show();
            lblCursoMes->setText(QStringLiteral("Modalidad: ") + curso.codEns + QStringLiteral("   Nivel: ") +
                                 curso.numGra + QStringLiteral("   Letra: ") + curso.letCur);
            lblCursoMes->show();
        }
    } catch (const platform::DbError& e) {
        // Caught here rather than by atrapa because the controls locked above have to be released
        // before the message appears. "Guardar" stays disabled, since there is no month to save.
        fraLeyendo->hide();
        frmFormaLista->setEnabled(true);
        Command5->setEnabled(true);
        cargando_ = false;
        common::AvisaErrorBD(e, QStringLiteral("Form_asistencia.Command7_Click"));
        return;
    }
    frmFormaLista->setEnabled(true);
    Command5->setEnabled(true);
    cargando_ = false;
    if (mes_) {
        Command4->setEnabled(true);
        for (QRadioButton* o : optFormaGrilla)
            o->setEnabled(true);
    }
    // A notice can come with a month or in place of one, so it is shown in both cases, after the
    // controls are usable again.
    if (aviso)
        platform::dialogs().message(*aviso);
    lblLeyendo->hide();
    fraLeyendo->hide();
    lblLeyendo->show();
}

void Form_asistencia::pintaRegistro()
{
    const MesRegistro& mes = *mes_;
    platform::FlexGrid& g = *grAlumnos;
    // Needs a month in mes_. The rows are day codes, headings, one per student, a blank one and
    // three of totals, n + 6 in all. With 30 students they stand in rows 2 to 31, row 32 is blank
    // and the totals take 33 to 35.
    const int n = static_cast<int>(mes.alumnos.size());
    // Repainting is off while the thousands of cells are written, and the last line must turn it
    // on again.
    g.setRedraw(false);
    g.setCols(kCols);
    g.setRows(n + 6);
    for (int d = 1; d <= 31; ++d) {
        // The string of day codes can be shorter than 31, so the length is tested before at() is
        // called, which must not go past the end.
        g.setTextMatrix(0, 6 + d, d <= mes.dias.size() ? QString(mes.dias.at(d - 1)) : QString());
        g.setTextMatrix(1, 6 + d, d <= mes.diasDelMes ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString());
        g.setColWidth(6 + d, d <= mes.diasDelMes ? 400 : 0);
    }
    g.setTextMatrix(1, kColIdeal, QStringLiteral("Ideal"));
    g.setTextMatrix(1, kColInasist, QStringLiteral("Inasist."));
    g.setTextMatrix(1, kColAsist, QStringLiteral("Asist."));
    g.setColWidth(1, 4000);
    for (int c = kColIdeal; c <= kColAsist; ++c)
        g.setColWidth(c, 800);
    for (int c = 7; c <= 37; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    // Texts and colours of the month shown before would otherwise remain in the blank row and in
    // cells that get no value now.
    for (int r = 2; r < n + 6; ++r)
        for (int c = 0; c < kCols; ++c) {
            g.setTextMatrix(r, c, QString());
            g.setCellBackColor(r, c, QColor());
        }
    for (int i = 0; i < n; ++i) {
        const AlumnoMes& a = mes.alumnos[static_cast<size_t>(i)];
        const int r = i + 2;
        g.setTextMatrix(r, 0, a.ciAlu);
        g.setTextMatrix(r, 1, a.nombre);
        g.setTextMatrix(r, 2, a.sexo);
        g.setTextMatrix(r, 3, textoFecha(a.fechas.matricula));
        g.setTextMatrix(r, 4, textoFecha(a.fechas.retiro));
        g.setTextMatrix(r, 5, textoFecha(a.fechas.cambio));
        g.setTextMatrix(r, 6, a.activo);
        g.setTextMatrix(r, kColIngreso, textoFecha(a.fechas.ingresoCurso));
        // Goes to 32 because each student carries one cell more than the days of the longest
        // month; it lands in column 38.
        for (int d = 1; d <= 32; ++d)
            pintaCelda(i, d);
        // The 0 leaves out the day totals, which are the same for the whole grid and are painted
        // once, below the loop, with -1 in place of a student.
        pintaTotales(i, 0);
    }
    g.setTextMatrix(n + 3, 1, QStringLiteral("Asistencias"));
    g.setTextMatrix(n + 4, 1, QStringLiteral("Inasistencias"));
    g.setTextMatrix(n + 5, 1, QStringLiteral("Matrícula"));
    for (int d = 1; d <= 31; ++d)
        pintaTotales(-1, d);
    g.setFixedCols(7);
    g.setFixedRows(2);
    g.setRowHeight(0, 0);
    for (int c : {0, 2, 3, 4, 5, 6, kColIngreso})
        g.setColWidth(c, 1);
    g.setColWidth(38, 350);
    g.setRedraw(true);
}

// Student 0 on day 1 goes to row 2, column 7. The colours have an order: a day outside the
// student's enrolment comes first, then a day without classes, and a changed mark shows its colour
// only where neither holds. An invalid QColor stands for no background, which also removes an
// earlier colour.
void Form_asistencia::pintaCelda(int alumno, int dia)
{
    const AlumnoMes& a = mes_->alumnos[static_cast<size_t>(alumno)];
    const size_t i = static_cast<size_t>(dia - 1);
    const int r = alumno + 2, c = dia + 6;
    grAlumnos->setTextMatrix(r, c, a.celdas[i]);
    QColor fondo;
    if (a.estados[i] == EstadoCelda::NoVigente)
        fondo = palette().color(QPalette::Button);
    else if (a.estados[i] == EstadoCelda::SinClases)
        fondo = kAzulClaro;
    else if (a.cambiadas[i])
        fondo = kRojoClaro;
    grAlumnos->setCellBackColor(r, c, fondo);
}

// The counts of a student row (alumno >= 0) and of a day column (dia >= 1).
void Form_asistencia::pintaTotales(int alumno, int dia)
{
    // Either argument can be switched off: -1 skips the student and a day outside 1 to 31 skips
    // the column, so a mark in cell 32 repaints the student's counts alone. A day without totals
    // gets blank cells rather than zeros.
    const int n = static_cast<int>(mes_->alumnos.size());
    if (alumno >= 0) {
        const Cuentas& c = mes_->alumnos[static_cast<size_t>(alumno)].cuentas;
        grAlumnos->setTextMatrix(alumno + 2, kColIdeal, QString::number(c.ideal()));
        grAlumnos->setTextMatrix(alumno + 2, kColInasist, QString::number(c.ausencias));
        grAlumnos->setTextMatrix(alumno + 2, kColAsist, QString::number(c.presentes));
    }
    if (dia >= 1 && dia <= 31) {
        const std::optional<Cuentas>& t = mes_->totalesDia[static_cast<size_t>(dia - 1)];
        grAlumnos->setTextMatrix(n + 3, dia + 6, t ? QString::number(t->presentes) : QString());
        grAlumnos->setTextMatrix(n + 4, dia + 6, t ? QString::number(t->ausencias) : QString());
        grAlumnos->setTextMatrix(n + 5, dia + 6, t ? QString::number(t->ideal()) : QString());
    }
}

// --- Month register: marking -------------------------------------------------------------------

bool Form_asistencia::eventFilter(QObject* watched, QEvent* event)
{
    // Sees the key presses of the two grids before they do. True means the key was used and must
    // not reach the table, which would take letters for its own search or editing; false lets it
    // through.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (watched == grAlumnos) {
        const QString texto = tecla->text();
        // Arrows and function keys have no text, and Enter, Tab and Escape give codes under 0x20.
        // They pass on to the grid so that moving between cells keeps working.
        if (texto.isEmpty() || texto.front().unicode() < 0x20)
            return false;
        grAlumnos_KeyPress(texto.front());
        return true;
    }
    if (watched == msfGTotal) {
        // Backspace has a code under 0x20 and would be let through by the test below, so it is
        // caught first and sent on as character 8.
        if (tecla->key() == Qt::Key_Backspace) {
            msfGTotal_KeyPress(QChar(8));
            return true;
        }
        const QString texto = tecla->text();
        if (texto.isEmpty() || texto.front().unicode() < 0x20)
            return false;
        msfGTotal_KeyPress(texto.front());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form_asistencia::grAlumnos_KeyPress(QChar caracter)
{
    if (!mes_ || cargando_)
        return;
    const bool editable = annoActual() == AgnoRegistro;
    if (!editable)
        return;
    // The headings and the three totals rows take no marks, nor do the columns outside 7 to 38.
    // Row 2 and column 7 become student 0 and day 1; column 38 becomes 32.
    const int r = grAlumnos->row(), c = grAlumnos->col();
    if (r < 2 || r >= grAlumnos->rows() - 3 || c < 7 || c > 38)
        return;
    const int alumno = r - 2, dia = c - 6;
    // MarcaCelda changes the month in mes_ and says what happened. Only Cambio touches the grid
    // and Guardado; the other results explain the refusal or do nothing.
    switch (MarcaCelda(*mes_, alumno, dia, TeclaDe(caracter), editable)) {
    case ResultadoMarca::NoVigente: {
        const AlumnoMes& a = mes_->alumnos[static_cast<size_t>(alumno)];
        if (platform::dialogs().message(PreguntaNoVigente(a)) == Answer::Yes)
            platform::dialogs().message(DetalleNoVigente(a));
        break;
    }
    case ResultadoMarca::SinClases:
        platform::dialogs().message(AvisoSinClases(*mes_, dia, AgnoRegistro));
        break;
    case ResultadoMarca::Cerrada:
        platform::dialogs().message(AvisoDiaCerrado());
        break;
    case ResultadoMarca::Cambio:
        Guardado = false;
        // Just the cell, its student's counts and its day's totals can have changed, so the rest
        // of the grid is not painted again.
        pintaCelda(alumno, dia);
        pintaTotales(alumno, dia);
        break;
    case ResultadoMarca::Ignorada:
    case ResultadoMarca::Tragada:
        break;
    }
}

void Form_asistencia::grAlumnos_Click()
{
    // A click counts as pressing Space on the cell. The focus is needed so that keys typed next
    // reach the event filter.
    grAlumnos->setFocus();
    grAlumnos_KeyPress(QChar(u' '));
}

void Form_asistencia::gridCalend_Click()
{
    // The day pick acts only while the small calendar selects otherwise than freely, which no step
    // of the window asks for.
    if (gridCalend->selectionBehavior() == QAbstractItemView::SelectItems)
        return;
    // A heading or an empty cell is not a number and gives 0, which is no day.
    const int dia = gridCalend->text().trimmed().toInt();
    if (dia == 0)
        return;
    atrapa("gridCalend_Click", [&] {
        const DiasCalendario leido =
            LeeDiasCalendario(QString::number(AgnoRegistro), cmbListaModal->currentText().left(3),
                              cmbListaNiveles->currentText(), cmbListaLetras->currentText(),
                              cmbListaMeses->currentText(), cn());
        if (leido.falla) {
            platform::dialogs().message(*leido.falla);
            return;
        }
        if (!EsDiaHabil(CodigoDia(leido.dias.value_or(QString()), dia))) {
            platform::msgBox(QStringLiteral("Marcaste el Dia %1 que no es un dia de trabajo ").arg(dia), Icon::Warning);
            return;
        }
        // Leaves visible just the column whose heading in row 1 is the chosen day: "05" reads as
        // 5. Unused columns have an empty heading, which reads as 0 and so never matches. The
        // widths come back when a month is chosen or loaded.
        for (int c = 7; c <= 37; ++c)
            grAlumnos->setColWidth(c, grAlumnos->textMatrix(1, c).toInt() == dia ? 400 : 0);
    });
}

void Form_asistencia::cmdFull_Click()
{
    const int fraAncho = fraAsiAlum->width();
    // The button's caption is the state: "<" while the lists are in view, ">" while the grid
    // covers them. The button moves first because the grid's new position and width are worked out
    // from it.
    if (cmdFull->text() == QLatin1String("<")) {
        cmdFull->move(frmFormaLista->x() - 1, cmdFull->y());
        grAlumnos->move(cmdFull->x() + cmdFull->width() + 1, grAlumnos->y());
        grAlumnos->resize(fraAncho - (cmdFull->x() + cmdFull->width() + px(110)), grAlumnos->height());
        cmdFull->setText(QStringLiteral(">"));
    } else {
        cmdFull->move(frmFormaLista->width() + cmdFull->width() + 1, cmdFull->y());
        grAlumnos->move(cmdFull->x() + cmdFull->width(), grAlumnos->y());
        grAlumnos->resize(fraAncho - (cmdFull->x() + cmdFull->width()), grAlumnos->height());
        cmdFull->setText(QStringLiteral("<"));
    }
    lblCursoMes->setGeometry(grAlumnos->x(), lblCursoMes->y(), grAlumnos->width(), lblCursoMes->height());
    grAlumnos->setFocus();
}

void Form_asistencia::ImprimeGrilla(platform::FlexGrid& grilla)
{
    platform::DrawingSurface& p = platform::printer();
    p.setFontSize(8);
    // Each row is one line of text with 30 units of space above and below. The font size is set
    // before this, since textHeight depends on it.
    const double alto = p.textHeight() + 60;
    for (int r = 0; r < grilla.rows(); ++r) {
        double x = 0;
        const double y = r * alto;
        for (int c = 0; c < grilla.cols(); ++c) {
            const int ancho = grilla.colWidth(c);
            // A column of width 0 is hidden in the grid, such as day 31 in a month of 30; it is
            // not printed and takes no room, so the next one closes up.
            if (ancho <= 0)
                continue;
            p.moveTo(x + 30, y + 30);
            p.printInline(grilla.textMatrix(r, c));
            if (grilla.showGrid())
                p.box(x, y, x + ancho, y + alto);
            x += ancho;
        }
    }
    platform::msgBox(QStringLiteral("OK"));
    p.endDoc();
}

// --- Month register: saving and closing --------------------------------------------------------

bool Form_asistencia::guardaMes()
{
    // Callers read the result as "the marks may be dropped". Having no month counts as success,
    // because nothing can be lost.
    if (!mes_)
        return true;
    try {
        QString rechazo, fueraDelCurso;
        GrabaMes(*mes_, cn(), &rechazo, &fueraDelCurso);
        // A refusal stops the save and keeps the marks. The text about students outside the course
        // is only a warning, and the save still counts as done.
        if (!rechazo.isEmpty()) {
            platform::msgBox(rechazo, platform::Icon::Warning);
            return false;
        }
        if (!fueraDelCurso.isEmpty())
            platform::msgBox(fueraDelCurso, platform::Icon::Warning);
        return true;
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_asistencia.GrabaMes"));
        return false;
    }
}

void Form_asistencia::reiniciaTrasGrabar(bool avisar)
{
    // Blanking the letter and locking "Ver" makes the user pick a course again before the next
    // load. The confirmation is given in Atrasos mode alone; in the other mode the emptied grid is
    // the sign.
    Guardado = true;
    vaciaTexto(cmbListaLetras);
    vaciaGrilla();
    Command7->setEnabled(false);
    Command4->setEnabled(false);
    if (avisar && modo_ == ModoRegistro::Atrasos)
        platform::msgBox(QStringLiteral("Los datos fueron grabados satisfactoriamente"), Icon::Information);
}

void Form_asistencia::Command4_Click()
{
    // Without a chosen month there is nothing to save, and the button acts as a way out of the
    // window.
    if (cmbListaMeses->currentText().isEmpty()) {
        close();
        return;
    }
    if (cmbListaModal->currentText().isEmpty() || cmbListaNiveles->currentText().isEmpty() ||
        cmbListaLetras->currentText().isEmpty())
        return;
    // Only a course month on display of the working year is written.
    if (!mes_ || mes_->curso.agno != annoActual())
        return;
    if (guardaMes())
        reiniciaTrasGrabar(true);
}

void Form_asistencia::closeEvent(QCloseEvent* event)
{
    // Only marks that differ from the month as loaded are worth the question; a month of another
    // year is never written.
    if (mes_ && mes_->curso.agno == annoActual() && mes_->cambiado()) {
        MessageRequest r;
        r.text = QStringLiteral("¿Desea guardar antes de salir?");
        r.icon = Icon::Question;
        r.buttons = platform::Buttons::YesNo;
        // Here Enter saves, unlike in AvisaNoGuardado, where the default answer drops the marks.
        r.defaultAnswer = Answer::Yes;
        if (platform::dialogs().message(r) == Answer::Yes && listasCompletas()) {
            // A save that failed keeps the window and its marks.
            if (!guardaMes()) {
                event->ignore();
                return;
            }
            // Also clears mes_, so a further close event finds no month and does not ask again.
            reiniciaTrasGrabar(true);
        }
    }
    event->accept();
}

void Form_asistencia::Command2_Click()
{
    common::openWindow(QStringLiteral("Form_asistencia"));
}

// --- Course calendar editor --------------------------------------------------------------------

void Form_asistencia::cmbModalidad_Click()
{
    // Typed text can leave the box empty, and there are no levels to look up for an empty type.
    if (cmbModalidad->currentText().isEmpty())
        return;
    atrapa("cmbModalidad_Click", [&] {
        const QStringList niveles = NivelesDeEnsenanza(cmbModalidad->currentText(), cn());
        cmbNivel->setEnabled(true);
        cmbNivel->clear();
        cmbNivel->addItems(niveles);
        // Presets the last level; an empty list gives -1, no level. setCurrentIndex does not emit
        // activated, so the letters have to be filled by the call that follows.
        cmbNivel->setCurrentIndex(cmbNivel->count() - 1);
        cmbNivel_Click();
    });
}

void Form_asistencia::cmbNivel_Click()
{
    // This guard has its own report, so when cmbModalidad_Click calls here an error in the letters
    // is caught here and not a second time there.
    atrapa("cmbNivel_Click", [&] {
        const QStringList letras =
            LetrasDeNivel(cmbModalidad->currentText(), cmbNivel->currentText(), loginState().AnnoActual, cn());
        llena(cmbLetra, letras);
        cmbLetra->setEnabled(true);
    });
}

// Hangs on editTextChanged, so it runs for typed text and for an index set from code, not just for
// a pick.
void Form_asistencia::cmbNivel_Change(const QString& texto)
{
    if (texto == kTodos)
        cmbLetra->setEnabled(false);
}

void Form_asistencia::cmdVer_Click()
{
    // Takes the form's own height off the frame's and adds the new one, 6140 twips or 409 pixels,
    // so the caption and borders of an MDI subwindow are kept. Without a subwindow the two heights
    // are the same and cancel out.
    marco()->resize(marco()->width(), marco()->height() - height() + px(4215 + 1695 + 630 - kBordeAlto));
    fraCalendario->show();
    LimpiaCalendario();
    fraCalendario->move(px(80), px(1700));
    cmbMuestraMes->clear();
    for (int m = 1; m <= 12; ++m)
        cmbMuestraMes->addItem(common::NombreMes(m));
    // No month is preset, because its marks must first be read; cmbMuestraMes_Click does that and
    // then enables "Aceptar".
    cmbMuestraMes->setCurrentIndex(-1);
    // The course is locked from here on: cmbMuestraMes_Click reads and Command3_Click saves with
    // whatever these boxes say, and both must mean the same course.
    cmdVer->setEnabled(false);
    cmbNivel->setEnabled(false);
    cmbLetra->setEnabled(false);
    cmbModalidad->setEnabled(false);
    Command3[0]->setEnabled(false);
    common::CentraFormulario(marco());
}

void Form_asistencia::LimpiaCalendario()
{
    fraCalendario->setEnabled(true);
    const char* dias[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    for (int i = 0; i < 7; ++i)
        Label1[i]->setText(QString::fromLatin1(dias[i]));
    // A hidden box is how the form says "no day of this month"; the count and the save skip such
    // boxes. Every box has to be hidden here, or days of the month shown before would remain.
    for (QCheckBox* c : Check1) {
        c->hide();
        c->setText(QString());
        c->setChecked(false);
    }
    Text1->setText(QStringLiteral("0"));
}

// Lays out a month on boxes cleared by LimpiaCalendario. With an offset of 2 the first day is a
// Wednesday and goes to box 2; day 3 is in box 4, a Friday, and starts ticked, while day 4 is in
// box 5, a Saturday, and does not.
void Form_asistencia::ArmaCalendario(int mes, int anno)
{
    const DisposicionMes d = Disposicion(mes, anno);
    for (int dia = 1; dia <= d.dias; ++dia) {
        QCheckBox* c = Check1[static_cast<size_t>(d.desplazamiento + dia - 1)];
        c->setText(QString::number(dia));
        c->show();
        if ((d.desplazamiento + dia - 1) % 7 < 5)
            c->setChecked(true);
    }
    cuentaDias();
}

void Form_asistencia::cmbMuestraMes_Click()
{
    // Lowered before the read, so that a notice or an error does not leave the answer of the month
    // shown before.
    CalendarioExiste = false;
    LimpiaCalendario();
    const QString nombre = cmbMuestraMes->currentText();
    const int mes = common::NumeroMes(nombre);
    atrapa("cmbMuestraMes_Click", [&] {
        const CalendarioLeido leido = LeeCalendario(cmbModalidad->currentText(), cmbNivel->currentText(),
                                                    cmbLetra->currentText(), nombre, annoActual(), cn());
        if (leido.aviso) {
            platform::dialogs().message(*leido.aviso);
            return;
        }
        MesCalendario->setText(nombre);
        // Monday to Friday are ticked first as the proposal, and the marks that were read then
        // replace it day by day. A list of marks shorter than the month leaves the proposal on the
        // remaining days.
        ArmaCalendario(mes, annoActual());
        const DisposicionMes d = Disposicion(mes, annoActual());
        for (int dia = 1; dia <= d.dias && dia <= static_cast<int>(leido.marcas.size()); ++dia)
            Check1[static_cast<size_t>(d.desplazamiento + dia - 1)]->setChecked(leido.marcas[static_cast<size_t>(dia - 1)]);
        // setChecked does not run Check1_Click, so the total is still that of the proposal until
        // it is counted again.
        cuentaDias();
        CalendarioExiste = leido.existe;
        fraCalendario->show();
        Command3[0]->setEnabled(true);
    });
}

void Form_asistencia::Check1_Click()
{
    cuentaDias();
}

void Form_asistencia::cuentaDias()
{
    Guardado = false;
    int marcados = 0;
    // isHidden looks at the box's own state, whereas isVisible would also be false while the
    // window is not on screen, and the count would drop to 0.
    for (QCheckBox* c : Check1)
        if (!c->isHidden() && c->isChecked())
            ++marcados;
    Text1->setText(QString::number(marcados));
}

void Form_asistencia::Command3_Click(int indice)
{
    if (indice == 0) {
        PeticionCalendario p;
        p.ensenanza = cmbModalidad->currentText();
        p.nivel = cmbNivel->currentText();
        p.letra = cmbLetra->currentText();
        // Taken from the label, which is set once a month has been read, so the marks are saved
        // under the month they were laid out for.
        p.mes = MesCalendario->text();
        // The boxes stand in calendar order and those outside the month are hidden, so the first
        // mark pushed is day 1 and there are as many marks as days.
        for (QCheckBox* c : Check1)
            if (!c->isHidden())
                p.marcas.push_back(c->isChecked());
        p.calendarioExiste = CalendarioExiste;
        atrapa("GrabaCalendario", [&] { GrabaCalendario(p, cn(), preguntaPorDialogo); });
    }
    if (indice == 0 || indice == 1)
        close();
}

// --- Annual totals -----------------------------------------------------------------------------

void Form_asistencia::cmbTipoEtot_Click()
{
    // A new type makes the level, the letter and the figures on display out of date. The letter is
    // locked and the grid hidden before the read, so they stay so if it fails.
    cmbNiveltot->setEnabled(true);
    cmbLetratot->setEnabled(false);
    msfGTotal->hide();
    atrapa("cmbTipoEtot_Click", [&] {
        const QStringList niveles = NivelesTotales(cmbTipoEtot->currentText().left(3), cn());
        cmbNiveltot->clear();
        vaciaTexto(cmbNiveltot);
        common::ProgressRun progreso(QStringLiteral("Niveles"), static_cast<int>(niveles.size()));
        for (int i = 0; i < niveles.size(); ++i) {
            progreso.paso(i + 1);
            cmbNiveltot->addItem(niveles[i]);
        }
        // Filling the emptied list made its first entry current, so the text is blanked once more.
        vaciaTexto(cmbNiveltot);
    });
}

void Form_asistencia::cmbNiveltot_Click()
{
    atrapa("cmbNiveltot_Click", [&] {
        const QStringList letras =
            LetrasTotales(cmbTipoEtot->currentText().left(3), cmbNiveltot->currentText(), cn());
        cmbLetratot->clear();
        vaciaTexto(cmbLetratot);
        common::ProgressRun progreso(QStringLiteral("Letras"), static_cast<int>(letras.size()));
        for (int i = 0; i < letras.size(); ++i) {
            progreso.paso(i + 1);
            cmbLetratot->addItem(letras[i]);
        }
        vaciaTexto(cmbLetratot);
    });
    cmbLetratot->setEnabled(true);
    msfGTotal->hide();
}

void Form_asistencia::cmbLetratot_Click()
{
    // The figures are worked out from the year's ideal number of days, so it is asked for when the
    // field is empty. Answering other than "Yes" leaves everything as it was.
    if (Text2->text().isEmpty()) {
        MessageRequest r;
        r.text = QStringLiteral("Falta ingresar el ideal de asistencia para el año\n¿Desea incorporar la informacion ahora?");
        r.title = QStringLiteral("Falta informacion");
        r.icon = Icon::Question;
        r.buttons = platform::Buttons::YesNo;
        if (platform::dialogs().message(r) != Answer::Yes)
            return;
        Text2->setText(platform::inputBox(QStringLiteral("Ingrese la sistencia ideal del año"),
                                          QStringLiteral("Asistencia"), QStringLiteral("1")));
    }
    // Tests a typed value and one from the input box alike. On a bad value the text is selected so
    // that typing replaces it, and nothing is loaded.
    if (const auto aviso = ValidaIdeal(Text2->text())) {
        platform::dialogs().message(*aviso);
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    const ClaveTotales clave{cmbTipoEtot->currentText().left(3), cmbNiveltot->currentText(),
                             cmbLetratot->currentText()};
    atrapa("cmbLetratot_Click", [&] {
        totales_ = CargaTotales(clave, Text2->text(), AgnoRegistro, cn());
        TotalesExisten = totales_->totalesExisten;
        platform::FlexGrid& g = *msfGTotal;
        g.setRedraw(false);
        g.clear();
        // The fixed columns are dropped before the grid shrinks, and set again after it has its
        // new rows and columns, because the fixed ones must fit within the total.
        g.setFixedCols(0);
        g.setRows(1);
        g.setCols(9);
        // Columns: row number, student key, name, the four figures in 3 to 6, and two more of the
        // student's data. Those at width 1 are carried along without being readable on screen.
        const int anchos[] = {250, 1, 4000, 1000, 1000, 1000, 1000, 1, 1};
        const char* titulos[] = {"", "", "", "Ideal", "Inasistencia", "Asistencia", "Porcentaje", "", ""};
        for (int c = 0; c < 9; ++c) {
            g.setColWidth(c, anchos[c]);
            g.setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        }
        g.setRows(1 + static_cast<int>(totales_->filas.size()));
        for (int i = 0; i < static_cast<int>(totales_->filas.size()); ++i) {
            const FilaTotal& f = totales_->filas[static_cast<size_t>(i)];
            const int r = i + 1;
            const QString valores[] = {QString::number(r), f.ciAlu, f.nombre, f.ideal, f.inasistencia,
                                       f.asistencia, f.porcentaje, f.activo, f.fecMat};
            for (int c = 0; c < 9; ++c)
                g.setTextMatrix(r, c, valores[c]);
        }
        g.setFixedRows(1);
        g.setFixedCols(3);
        g.setRedraw(true);
        g.show();
        cmdTotAsis[0]->setEnabled(true);
    });
}

void Form_asistencia::msfGTotal_KeyPress(QChar tecla)
{
    // The keys act on the four figures, columns 3 to 6, and under the heading row. TeclaTotal gets
    // the cell's text and the key and returns the new text.
    const int r = msfGTotal->row(), c = msfGTotal->col();
    if (r < 1 || r >= msfGTotal->rows() || c < 3 || c > 6)
        return;
    msfGTotal->setTextMatrix(r, c, TeclaTotal(msfGTotal->textMatrix(r, c), tecla));
    // A percentage typed in column 6 stands as typed. After a key in 3 to 5, attendance and
    // percentage are worked out again from the ideal and the absences, and they keep their text
    // when RecalculaFila gives no result.
    if (c > 5)
        return;
    if (const auto nuevo = RecalculaFila(msfGTotal->textMatrix(r, 3), msfGTotal->textMatrix(r, 4))) {
        msfGTotal->setTextMatrix(r, 5, nuevo->asistencia);
        msfGTotal->setTextMatrix(r, 6, nuevo->porcentaje);
    }
}

void Form_asistencia::leeFilasTotales()
{
    // Needs totales_ to be set. Entry i was painted in row i + 1, under the heading, and just the
    // four figures are read back; the student's key and the rest stay as loaded. The second test
    // keeps the reading inside the grid.
    for (int i = 0; i < static_cast<int>(totales_->filas.size()) && i + 1 < msfGTotal->rows(); ++i) {
        FilaTotal& f = totales_->filas[static_cast<size_t>(i)];
        f.ideal = msfGTotal->textMatrix(i + 1, 3);
        f.inasistencia = msfGTotal->textMatrix(i + 1, 4);
        f.asistencia = msfGTotal->textMatrix(i + 1, 5);
        f.porcentaje = msfGTotal->textMatrix(i + 1, 6);
    }
}

void Form_asistencia::cmdTotAsis_Click(int indice)
{
    // Cancelling closes without a question about the figures, since closeEvent looks at the month
    // register alone.
    if (indice == 1) {
        close();
        return;
    }
    if (indice != 0)
        return;
    // The figures count as ready to save while the grid is shown with loaded data. Picking another
    // type or level hides the grid, so figures of a course no longer named by the lists are not
    // written.
    if (!msfGTotal->isHidden() && totales_) {
        leeFilasTotales();
        QString omitidos;
        try {
            omitidos = GrabaTotales(*totales_, cn());
        } catch (const platform::DbError& e) {
            // Nothing was stored: the figures stay on the grid for another try.
            common::AvisaErrorBD(e, QStringLiteral("Form_asistencia.cmdTotAsis_Click"));
            return;
        }
        // Dropped once stored, so pressing the button again does not write the same figures twice.
        totales_.reset();
        if (!omitidos.isEmpty())
            platform::msgBox(omitidos, platform::Icon::Information);
    }
    for (int r = 0; r < msfGTotal->rows(); ++r)
        for (int c = 0; c < msfGTotal->cols(); ++c)
            msfGTotal->setTextMatrix(r, c, QString());
    msfGTotal->hide();
    vaciaTexto(cmbLetratot);
    // The type and level stay chosen; blanking the letter and moving the focus here readies the
    // window for the next course.
    cmbNiveltot->setFocus();
}

}  // namespace kalmeo::attendance
