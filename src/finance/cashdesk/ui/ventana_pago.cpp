/*
 * Runs the cash desk's payment window: choose a guardian, a year and a campus, pick a student,
 * mark fee details and issue a receipt. Each choice reloads what depends on it, from campuses to
 * months, students, fee details and documents, and the loaders read their keys from the controls.
 * The details, their marks and the totals are shared state: grid row r stands for detail r-1, and
 * totals are recomputed whenever marks change. A profile selects layout, columns and options, and
 * derived variants add the rest. While a receipt is being issued, the choosing controls are
 * disabled.
 */
#include "finance/cashdesk/ui/ventana_pago.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/anchos.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/montos_caja.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"
#include "finance/cashdesk/ui/grilla_caja.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/ledger/ui/cabecera_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using platform::Icon;
using platform::MessageRequest;

namespace {

const QColor kVerde(192, 255, 192);
const QColor kAmarilloPago(255, 255, 192);
const QColor kRojo(255, 192, 192);
const QColor kBlancoPago(255, 255, 255);
const QColor kNaranjoPago(255, 224, 192);
const QColor kCianPago(0, 255, 255);

// The colour of a state in both grids; `protCian`: the windows that paint protested rows cyan.
QColor colorEstadoPago(const QString& estado, bool protCian)
{
    if (protCian && estado == QLatin1String("prot"))
        return kCianPago;
    if (estado == QLatin1String("clda"))
        return kVerde;
    if (estado == QLatin1String("abon"))
        return kAmarilloPago;
    if (estado == QLatin1String("cred"))
        return kRojo;
    // Any other state gives an invalid colour, which the callers test: the months' grid leaves
    // such a row as it is, the fee details' grid paints it white. "prot" ends here too in windows
    // that do not paint it cyan.
    return {};
}

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// in one expression. The object names matter beyond looks: usaNombresImpresos finds some frames by
// them.
template <typename T>
T* nombradoPago(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QGroupBox* marco(const QString& titulo, const char* nombre)
{
    return nombradoPago(new QGroupBox(titulo), nombre);
}

// A total is output only: it is read-only, starts at "0" and is written by muestraTotales. The
// width limits keep six of them from stretching their frame.
QLineEdit* total(const char* nombre)
{
    auto* t = nombradoPago(new QLineEdit(QStringLiteral("0")), nombre);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    t->setMinimumWidth(90);
    t->setMaximumWidth(120);
    return t;
}

// Colours each cell, zero-width columns included, so the row's colour does not depend on which
// columns are visible.
void pintaFila(FlexGrid* g, int fila, const QColor& color)
{
    for (int c = 0; c < g->cols(); ++c)
        g->setCellBackColor(fila, c, color);
}

}  // namespace

// Builds every control first, then lets one of two layouts place them, and connects signals last.
// The layouts expect the controls to exist, and the search helper is given controls that must
// already have been created. No data is loaded here; abre does that.
VentanaPago::VentanaPago(const PerfilVentanaPago& perfil, QWidget* parent) : QWidget(parent), perfil_(perfil)
{
    setWindowTitle(QStringLiteral("Pago de Mensualidades"));

    // Guardian, year, campus.
    Frame_Apoderado = marco(QStringLiteral("Apoderado"), "Frame_Apoderado");
    Text1 = nombradoPago(new QLineEdit, "Text1");
    Text2 = nombradoPago(new QLineEdit, "Text2");
    Text2->setMaximumWidth(120);
    Label1 = nombradoPago(new QLabel(QStringLiteral("Nombre")), "Label1");
    Label2 = nombradoPago(new QLabel(QStringLiteral("Run")), "Label2");
    {
        auto* l = new QGridLayout(Frame_Apoderado);
        l->addWidget(Label1, 0, 0);
        l->addWidget(Text1, 0, 1);
        l->addWidget(Label2, 0, 2);
        l->addWidget(Text2, 0, 3);
    }
    List1 = nombradoPago(new QListWidget, "List1");
    List2 = nombradoPago(new QListWidget, "List2");
    List1->hide();
    List2->hide();
    Frame_Anno = marco(QStringLiteral("Año de Consulta"), "Frame_Anno");
    Combo1 = nombradoPago(new QComboBox, "Combo1");
    (new QHBoxLayout(Frame_Anno))->addWidget(Combo1);
    Frame_Colegio = marco(QStringLiteral("Colegio"), "Frame_Colegio");
    ImageCombo2 = nombradoPago(new QComboBox, "ImageCombo2");
    // A campus name whole ("ARDESSA BRISAL ANEXO PARVULARIO", "Sin Alumnos para el año 2026").
    ImageCombo2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ImageCombo2->setMinimumContentsLength(32);
    (new QHBoxLayout(Frame_Colegio))->addWidget(ImageCombo2);

    // Students, monthly rows, last folio.
    Frame_Alumnos = marco(QStringLiteral("Alumno(s)"), "Frame_Alumnos");
    Grilla = nombradoPago(new FlexGrid, "Grilla");
    (new QVBoxLayout(Frame_Alumnos))->addWidget(Grilla);
    Frame_Mensualidad = marco(QStringLiteral("Detalle Mensualidad"), "Frame_Mensualidad");
    GrillaMens = nombradoPago(new FlexGrid, "GrillaMens");
    (new QVBoxLayout(Frame_Mensualidad))->addWidget(GrillaMens);
    Frame_Folio = marco(QStringLiteral("Último Folio de Boleta Emitido"), "Frame_Folio");
    Label8 = nombradoPago(new QLabel(QStringLiteral("Colegio")), "Label8");
    Label7 = nombradoPago(new QLabel(QStringLiteral("00000000")), "Label7");
    QFont grande = Label7->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    Label7->setFont(grande);
    {
        auto* l = new QVBoxLayout(Frame_Folio);
        l->addWidget(Label8);
        l->addWidget(Label7);
    }

    // Fee details with the mass-update frame.
    Frame_Detalle = marco(QStringLiteral("Detalle de la Mensualidad del Alumno"), "Frame_Detalle");
    GrillaDtll = nombradoPago(new FlexGrid, "GrillaDtll");
    // Lets eventFilter see the grid's keys before the grid does, which is how the B key reaches
    // EliminaMensualidad.
    GrillaDtll->installEventFilter(this);
    Frame_Actualizacion_Masivo = marco(QStringLiteral("Actualizar Masivo"), "Frame_Actualizacion_Masivo");
    progreso = nombradoPago(new QProgressBar, "progreso");
    Label11 = nombradoPago(new QLabel(QStringLiteral("Espere Mientras el Sistema Actualiza los Datos")), "Label11");
    Label12 = nombradoPago(new QLabel, "Label12");
    Label13 = nombradoPago(new QLabel, "Label13");
    {
        auto* l = new QVBoxLayout(Frame_Actualizacion_Masivo);
        l->addWidget(Label11);
        l->addWidget(progreso);
        l->addWidget(Label12);
        l->addWidget(Label13);
    }
    Frame_Actualizacion_Masivo->hide();
    {
        auto* l = new QVBoxLayout(Frame_Detalle);
        l->addWidget(GrillaDtll);
        l->addWidget(Frame_Actualizacion_Masivo);
    }

    // Documents, discounts, totals.
    Frame_Info = marco(QStringLiteral("Información Adicional Mes de "), "Frame_Info");
    GrillaBlta = nombradoPago(new FlexGrid, "GrillaBlta");
    Label10 = nombradoPago(new QLabel, "Label10");
    Label10->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    {
        auto* l = new QVBoxLayout(Frame_Info);
        l->addWidget(GrillaBlta, 1);
        l->addWidget(Label10);
    }
    // The warning's line is there only while it says something: empty, it took its height from the
    // fee details' lines above.
    Label10->hide();
    Frame_Descuentos = marco(QStringLiteral("Descuentos"), "Frame_Descuentos");
    GrillaDescuentos = nombradoPago(new FlexGrid, "GrillaDescuentos");
    // Its titles are the window's own; a fill cuts it back to them and adds the student's discounts.
    ReiniciaGrillaCaja(GrillaDescuentos, QStringLiteral("^Descuento|^Porcentaje|^Observación"), {4250, 900, 2800});
    (new QVBoxLayout(Frame_Descuentos))->addWidget(GrillaDescuentos);
    Frame_Montos = marco(QStringLiteral("Montos"), "Frame_Montos");
    // The box numbers do not follow their order on screen. Text5 holds the fees, Text4 the
    // exemptions, Text6 the part payments, Text3 the amount to pay, Text8 the scholarships and
    // Text9 the other exemptions; camposBoleta and muestraTotales rely on this pairing.
    Text5 = total("Text5");
    Text4 = total("Text4");
    Text6 = total("Text6");
    Text3 = total("Text3");
    Text8 = total("Text8");
    Text9 = total("Text9");
    Label5 = nombradoPago(new QLabel(QStringLiteral("Total Cuotas")), "Label5");
    Label4 = nombradoPago(new QLabel(QStringLiteral("Total Exención")), "Label4");
    Label6 = nombradoPago(new QLabel(QStringLiteral("Total Abonos")), "Label6");
    Label3 = nombradoPago(new QLabel(QStringLiteral("Total a Pagar")), "Label3");
    Label14 = nombradoPago(new QLabel(QStringLiteral("Total Exencion Becas")), "Label14");
    Label15 = nombradoPago(new QLabel(QStringLiteral("Total Otras Exenciones")), "Label15");
    {
        auto* l = new QGridLayout(Frame_Montos);
        l->addWidget(Label5, 0, 0);
        l->addWidget(Text5, 0, 1);
        l->addWidget(Label4, 1, 0);
        l->addWidget(Text4, 1, 1);
        l->addWidget(Label6, 2, 0);
        l->addWidget(Text6, 2, 1);
        l->addWidget(Label3, 3, 0);
        l->addWidget(Text3, 3, 1);
        l->addWidget(Label14, 0, 2);
        l->addWidget(Text8, 0, 3);
        l->addWidget(Label15, 1, 2);
        l->addWidget(Text9, 1, 3);
    }
    // This must follow the layout, which has made these controls children of the frame: showing a
    // widget that has no parent would open it as a window of its own.
    for (QWidget* w : std::initializer_list<QWidget*>{Label14, Text8, Label15, Text9})
        w->setVisible(perfil_.totalesBecas);
    Frame_Botones = marco(QString(), "Frame_Botones");
    Command1 = nombradoPago(new QPushButton(QString::fromUtf8(perfil_.textoCommand1)), "Command1");
    Command2 = nombradoPago(new QPushButton(QStringLiteral("Emitir Boleta")), "Command2");
    Btn_Recalcula = nombradoPago(new QPushButton(QStringLiteral("Recalcular Mensualidad")), "Btn_Recalcula");
    Command9 = nombradoPago(new QPushButton(QStringLiteral("Documentar con 10 cheques")), "Command9");
    // The documents and discounts take the height their row has beside the totals and buttons,
    // asking for none: the room goes to the grids above.
    for (FlexGrid* g : {GrillaBlta, GrillaDescuentos})
        g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    // Receipt issue.
    Frame_Emision = marco(QStringLiteral("Emisión de Boleta"), "Frame_Emision");
    CboFormaPago1 = nombradoPago(new QComboBox, "CboFormaPago1");
    CboFormaPago2 = nombradoPago(new QComboBox, "CboFormaPago2");
    // Both combos list the payment forms in the profile's order, so an index means the same form
    // in either one. usaOpcionesFormaPago builds its buttons in that order too.
    for (const auto& f : perfilRecibo().formas) {
        CboFormaPago1->addItem(f.item);
        CboFormaPago2->addItem(f.item);
    }
    TxtMonto1 = nombradoPago(new QLineEdit, "TxtMonto1");
    TxtMonto2 = nombradoPago(new QLineEdit, "TxtMonto2");
    // The electronic desk checks the second amount on leaving it; the others when booking.
    if (perfil_.variante == VarianteCaja::Electronica)
        TxtMonto2->installEventFilter(this);
    // Each beside its payment form, so a refusal names it by its own.
    TxtMonto1->setAccessibleName(QStringLiteral("Monto de la forma de pago 1"));
    TxtMonto2->setAccessibleName(QStringLiteral("Monto de la forma de pago 2"));
    Text7 = nombradoPago(new QLineEdit, "Text7");
    common::LimitaCaja(Text7, 10);
    Dtp_Fec_emision = nombradoPago(new QDateEdit(QDate::currentDate()), "Dtp_Fec_emision");
    Dtp_Fec_emision->setCalendarPopup(true);
    Dtp_Fec_emision->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Command3 = nombradoPago(new QPushButton(QStringLiteral("Imprimir Boleta")), "Command3");
    Command4 = nombradoPago(new QPushButton(QStringLiteral("Agregar al Libro")), "Command4");
    Command5 = nombradoPago(new QPushButton(QStringLiteral("Cancelar")), "Command5");
    Label9 = nombradoPago(new QLabel(QStringLiteral("Fecha Boleta")), "Label9");
    auto* forma = marco(QStringLiteral("Forma de Pago"), "Frame_FormaPago");
    {
        auto* fl = new QGridLayout(forma);
        fl->addWidget(CboFormaPago1, 0, 0);
        fl->addWidget(TxtMonto1, 0, 1);
        fl->addWidget(CboFormaPago2, 1, 0);
        fl->addWidget(TxtMonto2, 1, 1);
    }
    auto* folio = marco(QStringLiteral("Folio Impreso"), "Frame_Folio_Impreso");
    (new QHBoxLayout(folio))->addWidget(Text7);
    auto* fecha = marco(QStringLiteral("Fecha Pago"), "Frame_Fecha_Pago");
    {
        auto* fh = new QHBoxLayout(fecha);
        fh->addWidget(Label9);
        fh->addWidget(Dtp_Fec_emision);
    }

    // The three small frames are passed as arguments because they are not members; afterwards they
    // are reached through Frame_Emision or a control inside them.
    if (perfil_.dosColumnas)
        disponeEnDosColumnas(forma, folio, fecha);
    else
        disponeEnFilas(forma, folio, fecha);
    // From here on, showing or hiding the receipt frame swaps it with the months' frame in
    // eventFilter, whichever of the two layouts was used.
    Frame_Emision->installEventFilter(this);

    buscador_ = BuscadorPlan(this, Text1, Text2, List1, List2, {Frame_Detalle, Frame_Alumnos, Frame_Colegio},
                             [this](const char* origen, const std::function<void()>& f) { atrapa(origen, f); });
    connect(buscador_, &BuscadorApoderado::apoderadoElegido, this, [this](const QString& rut) { eligeApoderado(rut); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(ImageCombo2, &QComboBox::activated, this, [this] { ImageCombo2_Click(); });
    connect(Grilla, &FlexGrid::cellClicked, this, [this](int fila) { Grilla_Click(fila); });
    // A row reached with the keyboard shows that student as a click does; a mouse press moves the
    // row too, and its click that follows loads him once.
    connect(Grilla, &FlexGrid::currentCellChanged, this, [this](int fila) {
        // filaAlumno_ is the row whose details were last loaded, so coming back to it queries
        // nothing. The loading flag keeps row moves made during a reload from starting another
        // one.
        if (!cargando_ && fila != filaAlumno_ && QGuiApplication::mouseButtons() == Qt::NoButton)
            Grilla_Click(fila);
    });
    EnterEnGrilla(Grilla, [this](int fila) { Grilla_Click(fila); });
    connect(GrillaDtll, &FlexGrid::cellDoubleClicked, this, [this](int fila) { GrillaDtll_DblClick(fila); });
    EnterEnGrilla(GrillaDtll, [this](int fila) { GrillaDtll_DblClick(fila); });
    connect(GrillaDtll, &FlexGrid::currentCellChanged, this, [this](int fila) { GrillaDtll_SelChange(fila); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // The grids' column widths are the desk's own, in twips (a little wider for dates, years and RUTs
    // so they show whole): their text in the small type they were laid out for.
    for (FlexGrid* g : {Grilla, GrillaMens, GrillaDtll, GrillaBlta, GrillaDescuentos}) {
        QFont f = g->font();
        f.setPointSizeF(8);
        g->setFont(f);
    }
    // In two columns the documents and discounts have rows of their own: a few lines each, always.
    if (perfil_.dosColumnas)
        for (FlexGrid* g : {GrillaBlta, GrillaDescuentos})
            g->setMinimumHeight(g->fontMetrics().height() * 5);
    conectaCorrecciones();
}

// Places the window in three bands: guardian, year and campus on top, the grids in the middle,
// information and buttons below. It also stores the four layouts that a variant can add to, which
// disponeEnDosColumnas must set as well.
void VentanaPago::disponeEnFilas(QGroupBox* forma, QGroupBox* folio, QGroupBox* fecha)
{
    auto* raiz = new QGridLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame_Apoderado, 3);
    arriba->addWidget(Frame_Anno);
    arriba->addWidget(Frame_Colegio, 1);
    raiz->addLayout(arriba, 0, 0, 1, 2);
    filaSuperior_ = arriba;

    // The students over their fee details on the left, the guardian's months with the last folio
    // beside them: on a low screen the months then take the height of both, and every grid grows
    // with the window. The search lists open over the students, under the guardian's boxes: across
    // the window they took the months' height too.
    auto* izquierda = new QVBoxLayout;
    auto* listas = new QHBoxLayout;
    listas->addWidget(List1, 3);
    listas->addWidget(List2, 1);
    izquierda->addLayout(listas);
    filaAlumnos_ = new QHBoxLayout;
    filaAlumnos_->addWidget(Frame_Alumnos, 1);
    izquierda->addLayout(filaAlumnos_, 1);
    izquierda->addWidget(Frame_Detalle, 3);
    // The receipt frame opens in the months' place (eventFilter): a row of its own under the
    // totals took the months' lines.
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame_Mensualidad, 1);
    derecha->addWidget(Frame_Emision, 1);
    derecha->addWidget(Frame_Folio);
    auto* medio = new QHBoxLayout;
    medio->addLayout(izquierda, 4);
    medio->addLayout(derecha, 1);
    raiz->addLayout(medio, 1, 0, 1, 2);
    // Only the middle band stretches, so a taller window gives its extra height to the grids and
    // leaves the top and bottom bands as they are.
    raiz->setRowStretch(1, 1);

    herramientas_ = new QVBoxLayout(Frame_Botones);
    herramientas_->addWidget(Command1);
    herramientas_->addWidget(Command2);
    herramientas_->addSpacing(8);
    herramientas_->addWidget(Btn_Recalcula);
    herramientas_->addWidget(Command9);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame_Info, 4);
    abajo->addWidget(Frame_Descuentos, 3);
    abajo->addWidget(Frame_Montos, 2);
    abajo->addWidget(Frame_Botones);
    raiz->addLayout(abajo, 2, 0, 1, 2);
    // Here the lower layout is horizontal, while in two columns it is vertical: a frame appended
    // to it lands on the right in one arrangement and underneath in the other.
    filaInferior_ = abajo;

    // In the months' column, one frame over the other, the buttons two to a row.
    auto* l = new QVBoxLayout(Frame_Emision);
    l->addWidget(fecha);
    l->addWidget(folio);
    l->addWidget(forma);
    auto* botones = new QGridLayout;
    botones->addWidget(Command3, 0, 0);
    botones->addWidget(Command4, 0, 1);
    botones->addWidget(Command5, 1, 0, 1, 2);
    l->addLayout(botones);
    l->addStretch(1);
    // Hidden after being placed, so the layout gives its width to its neighbours without any
    // change to the code that arranges them.
    Frame_Descuentos->setVisible(perfil_.descuentos);
    resize(1180, 820);
}

// Splits the window three to one: the guardian, students, fee details and documents on the left;
// the campus, months or receipt, totals and buttons on the right. The plan tools stand beside the
// students here, so Frame_Botones holds just the two main buttons.
void VentanaPago::disponeEnDosColumnas(QGroupBox* forma, QGroupBox* folio, QGroupBox* fecha)
{
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    raiz->addLayout(izquierda, 3);
    raiz->addLayout(derecha, 1);

    // The year beside the guardian: stacked over the plan tools beside the students, it made their
    // row as high as four controls, taken from the fee details' lines.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame_Apoderado, 1);
    arriba->addWidget(Frame_Anno);
    izquierda->addLayout(arriba);
    filaSuperior_ = arriba;
    auto* listas = new QHBoxLayout;
    listas->addWidget(List1, 3);
    listas->addWidget(List2, 1);
    izquierda->addLayout(listas);
    // Beside the students, the plan tools; a variant adds its frames there.
    auto* alumnos = new QHBoxLayout;
    filaAlumnos_ = alumnos;
    alumnos->addWidget(Frame_Alumnos, 1);
    herramientas_ = new QVBoxLayout;
    herramientas_->addWidget(Btn_Recalcula);
    herramientas_->addWidget(Command9);
    herramientas_->addStretch(1);
    alumnos->addLayout(herramientas_);
    izquierda->addLayout(alumnos, 2);
    izquierda->addWidget(Frame_Detalle, 4);
    // The month information over the discounts; without them it takes their height too.
    auto* abajo = new QVBoxLayout;
    abajo->addWidget(Frame_Info, 1);
    if (perfil_.descuentos)
        abajo->addWidget(Frame_Descuentos, 1);
    else
        Frame_Descuentos->hide();
    // The lower block's share depends on what it contains. With discounts the stretches are 2, 4
    // and 3, so it gets three parts in nine; without them they are 2, 4 and 2, so it gets two in
    // eight.
    izquierda->addLayout(abajo, perfil_.descuentos ? 3 : 2);
    filaInferior_ = abajo;

    derecha->addWidget(Frame_Colegio);
    // The receipt frame opens in the months' place: shown, it takes theirs (eventFilter).
    derecha->addWidget(Frame_Mensualidad, 1);
    derecha->addWidget(Frame_Emision, 1);
    derecha->addWidget(Frame_Montos);
    derecha->addWidget(Frame_Folio);
    {
        auto* l = new QHBoxLayout(Frame_Botones);
        l->addWidget(Command1);
        l->addWidget(Command2);
    }
    derecha->addWidget(Frame_Botones);
    {
        auto* l = new QVBoxLayout(Frame_Emision);
        auto* fechaFolio = new QHBoxLayout;
        fechaFolio->addWidget(fecha, 3);
        fechaFolio->addWidget(folio, 2);
        l->addLayout(fechaFolio);
        l->addWidget(forma);
        auto* botones = new QHBoxLayout;
        botones->addWidget(Command3);
        botones->addWidget(Command4);
        botones->addWidget(Command5);
        l->addLayout(botones);
        l->addStretch(1);
    }
    // The campus box sits in the narrow column here, so it asks for 24 characters instead of the
    // 32 set at construction; the larger minimum would widen the whole column.
    ImageCombo2->setMinimumContentsLength(24);
    resize(1080, 700);
}

// The single way from this window to atrapaAnomalia: it adds the window's name from the profile to
// the name of the event. The origins are plain labels, so renaming a method does not change them.
void VentanaPago::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(QString::fromLatin1(perfil_.nombre), origen, accion);
}

// By default the rows stay as DetallesAlumno returned them. It is called before the grid and
// detalles_ are filled, the one moment when reordering keeps grid row r and detail r-1 together.
void VentanaPago::ordenaDetalles(std::vector<FilaDetalleCaja>&) {}

// CalculaTotales calls this last, when totales_ is already up to date; the base window has nothing
// more to show.
void VentanaPago::muestraOcultos() {}

// Called on a change of guardian or year, after the months are loaded and before the students are.
// A change of campus does not call it.
void VentanaPago::ActualizaCuotasUF() {}

void VentanaPago::valorUFCambiado() {}

void VentanaPago::usaNombresImpresos()
{
    const std::pair<QWidget*, const char*> nombres[] = {
        {Frame_Apoderado, "Frame1"}, {Frame_Alumnos, "Frame2"},  {Frame_Detalle, "Frame3"},
        {Frame_Mensualidad, "Frame4"}, {Frame_Montos, "Frame5"}, {Frame_Colegio, "Frame6"},
        {Frame_Folio, "Frame7"},       {Frame_Emision, "Frame8"}, {Frame_Botones, "Frame12"},
        {Frame_Anno, "Frame13"},       {Frame_Info, "Frame14"},   {Frame_Descuentos, "Frame15"},
    };
    for (const auto& [w, nombre] : nombres)
        w->setObjectName(QString::fromLatin1(nombre));
    // These three frames have no member, so they are looked up by their construction names inside
    // Frame_Emision. That needs the layout to be in place already, and a second call finds none of
    // them and leaves them alone.
    for (const auto& [w, nombre] : {std::pair{"Frame_FormaPago", "Frame9"}, std::pair{"Frame_Folio_Impreso", "Frame10"},
                                    std::pair{"Frame_Fecha_Pago", "Frame11"}})
        if (auto* m = Frame_Emision->findChild<QGroupBox*>(QString::fromLatin1(w)))
            m->setObjectName(QString::fromLatin1(nombre));
    Label5->setToolTip(QStringLiteral("Valor total de las cuotas a pagar"));
    Label4->setToolTip(QStringLiteral("Suma total de las exenciones del alumno"));
    Label6->setToolTip(QStringLiteral("Suma de los Abonos realizados por el apoderado"));
    Label3->setToolTip(QStringLiteral("Valor total a pagar en la boleta."));
}

// Replaces the two combos and their amounts with one radio button per payment form. The old
// controls are only hidden, so code that reads or writes them, such as CalculaTotales filling
// TxtMonto1, keeps working.
void VentanaPago::usaOpcionesFormaPago()
{
    QStringList textos;
    for (const auto& f : perfilRecibo().formas)
        textos << f.item;
    auto* forma = CboFormaPago1->parentWidget();
    auto* l = qobject_cast<QGridLayout*>(forma->layout());
    for (QWidget* w : std::initializer_list<QWidget*>{CboFormaPago1, CboFormaPago2, TxtMonto1, TxtMonto2})
        w->hide();
    // Three to a row, as they fit the narrow receipt frame.
    for (int i = 0; i < textos.size(); ++i) {
        auto* o = new QRadioButton(textos[i]);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Rows 0 and 1 still belong to the hidden controls, so the buttons start at row 2: the
        // fifth one, i = 4, goes to row 3, column 1. Being added to the same parent also makes
        // them exclusive, as Qt's radio buttons are by default.
        l->addWidget(o, 2 + i / 3, i % 3);
        opcionesPago_.push_back(o);
    }
}

// Returns the window to its empty state before any query: no guardian, grids with headings only,
// nothing marked, and the working frames disabled until a load enables them. Then it fills the
// years and sets the input limits from the database's columns. A year of 0 or less means the
// computer's current year.
void VentanaPago::abre(int agnoReloj)
{
    BoletaAgregada = false;
    move(0, 0);
    buscador_->escribe({}, {});
    TxtMonto1->clear();
    TxtMonto2->clear();
    List1->hide();
    List2->hide();
    IniciaGrillaAlumnos();
    // This also empties detalles_, so the marks and totals of an earlier use of the window go with
    // it.
    IniciaGrillaDtll();
    IniciaGrillaMens();
    IniciaGrillaBlta();
    ReiniciaSeleccion();
    Frame_Detalle->setEnabled(false);
    Frame_Alumnos->setEnabled(false);
    Frame_Emision->setEnabled(false);
    Frame_Emision->hide();
    Btn_Recalcula->setEnabled(false);
    Command9->setEnabled(false);

    cargando_ = true;
    const AjustesCaja ajustes = ajustesCaja();
    // Only the year of the clock counts, as the date is built on 1 January: 2026 gives 2026-01-01.
    // The list says which entry to select, since that need not be the first.
    const auto lista = ListaAnnos(QDate(agnoReloj > 0 ? agnoReloj : QDate::currentDate().year(), 1, 1),
                                  ajustes.annoMinimoLista);
    Combo1->clear();
    for (int a : lista.annos)
        Combo1->addItem(QString::number(a));
    Combo1->setCurrentIndex(lista.seleccion);
    cargando_ = false;

    atrapa("Form_Load", [&] {
        // The receipt's folio and amounts go to whole-number columns.
        common::LimitaCajas(QStringLiteral("fnza_boletas"),
                            {{Text7, "folio_blta_fisico"}, {TxtMonto1, "monto_blta"}, {TxtMonto2, "monto_blta"}},
                            *common::ConexionBD);
    });
    atrapa("Form_Load", [&] {
        const ResultadoArreglos r = ArreglaLibroAlAbrir(perfil_.variante, ajustes, *common::ConexionBD);
        // The rows another desk changed meanwhile were passed over; the text log names them.
        if (!common::logFilePath().isEmpty())
            for (const QString& a : r.anomalias)
                common::Log_AddAnotacion(a, true);
    });
}

// With no year in the combo the text is empty and the result is 0, not an error.
int VentanaPago::anno() const
{
    return Combo1->currentText().trimmed().toInt();
}

// "none" is also the data of the entry CargaColegios adds when the guardian has no campus, so the
// queries receive the same code whether nothing is selected or nothing exists.
QString VentanaPago::colegio() const
{
    return ImageCombo2->currentIndex() < 0 ? QStringLiteral("none") : ImageCombo2->currentData().toString();
}

// Row 0 holds the headings, so a student starts at row 1. Anything outside the grid's rows gives
// an empty text, which CargaDetalleMensualidad and CargaDescuentos take as "no student" and stop.
QString VentanaPago::runAlumno() const
{
    return Grilla->row() >= 1 && Grilla->row() < Grilla->rows() ? Grilla->textMatrix(Grilla->row(), 0) : QString();
}

QString VentanaPago::nombreAlumno() const
{
    return Grilla->row() >= 1 && Grilla->row() < Grilla->rows() ? Grilla->textMatrix(Grilla->row(), 1) : QString();
}

// The RUT argument is ignored: the loaders read Text2, which must therefore already hold the
// chosen guardian's RUT. Campuses come first because the months and students are filtered by the
// selected one, and the student's details come last because they need a current row.
void VentanaPago::eligeApoderado(const QString&)
{
    atrapa("List_DblClick", [this] {
        RellenaColegios();
        IniciaGrillaMens();
        CargaMensualidades();
        IniciaGrillaAlumnos();
        ActualizaCuotasUF();
        CargaAlumnos();
        MuestraAlumno();
    });
}

void VentanaPago::Combo1_Click()
{
    // Without a guardian there is nothing to load for the new year; the choice stays in the combo
    // and is used when a guardian is chosen.
    if (cargando_ || Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    atrapa("Combo1_Click", [this] {
        ReiniciaSeleccion();
        RellenaColegios();
        IniciaGrillaMens();
        CargaMensualidades();
        IniciaGrillaAlumnos();
        ActualizaCuotasUF();
        CargaAlumnos();
        MuestraAlumno();
    });
}

void VentanaPago::RellenaColegios()
{
    // A campus list that cannot be read must not leave the window believing it is still filling
    // itself, or no year or campus change would load the plan again.
    cargando_ = true;
    const auto fin = qScopeGuard([this] { cargando_ = false; });
    ImageCombo2->clear();
    CargaColegios();
}

// Reloads everything below the campus but not the campus list itself: refilling it would select
// its first entry again and undo the choice just made.
void VentanaPago::ImageCombo2_Click()
{
    if (cargando_)
        return;
    atrapa("ImageCombo2_Click", [this] {
        IniciaGrillaMens();
        CargaMensualidades();
        IniciaGrillaAlumnos();
        CargaAlumnos();  // the months' load has shown the campus's last folio
        MuestraAlumno();
    });
}

// The row is made current first, since MuestraAlumno reads the student from the grid and takes no
// argument. A row outside the list leaves the current one, whose data is then loaded again.
void VentanaPago::Grilla_Click(int fila)
{
    if (fila >= 1 && fila < Grilla->rows())
        Grilla->setRow(fila);
    atrapa("Grilla_Click", [this] { MuestraAlumno(); });
}

// The old student's marks, details and documents are cleared before the new ones are read, so a
// student without fee details shows empty grids rather than the previous student's.
void VentanaPago::MuestraAlumno()
{
    ReiniciaSeleccion();
    IniciaGrillaDtll();
    CargaDetalleMensualidad();
    IniciaGrillaBlta();
    // detalles_ tells whether the load found rows; without them the folio cell would hold no folio
    // to ask for. The folio comes from the hidden column 0 of the current row.
    if (!detalles_.empty())
        CargaInfoAdicional(GrillaDtll->textMatrix(GrillaDtll->row(), 0).toLongLong());
    CargaDescuentos();
}

void VentanaPago::GrillaDtll_DblClick(int fila)
{
    // Grid rows count from 1 and details from 0, hence the subtraction. The rows are then all
    // repainted, because the colours must follow the marks as MarcaDetalles left them, not just
    // the clicked row.
    if (fila >= 1)
        MarcaDetalles(seleccion_, fila - 1);
    for (size_t i = 0; i < detalles_.size(); ++i)
        ColorGrillaDtll(static_cast<int>(i) + 1);
    // The row left current shows its month's documents, once (a move by code raises no row change).
    if (fila >= 1 && fila <= static_cast<int>(detalles_.size()) + 1 && fila != GrillaDtll->row()) {
        GrillaDtll->setRow(fila);
        GrillaDtll_SelChange(fila);
    }
    // The totals are derived from the marks and must be refreshed after each change of them, or
    // the receipt would carry the amounts of the earlier selection.
    CalculaTotales();
}

void VentanaPago::GrillaDtll_SelChange(int fila)
{
    // While a load fills the grid, row changes are ignored; otherwise a fill could query documents
    // for rows that are still being added.
    if (cargando_ || fila < 1)
        return;
    if (fila > static_cast<int>(detalles_.size())) {  // the empty last row: no fee detail, no documents
        IniciaGrillaBlta();
        Frame_Info->setTitle(QStringLiteral("Información Adicional Mes de "));
        return;
    }
    atrapa("GrillaDtll_SelChange", [this, fila] {
        IniciaGrillaBlta();
        CargaInfoAdicional(GrillaDtll->textMatrix(fila, 0).toLongLong());
    });
}

void VentanaPago::ReiniciaSeleccion()
{
    // The selection is rebuilt from detalles_ so that its marks match the rows in number, and any
    // marks it starts with are cleared. Repainting and recalculating complete the step, so callers
    // need not do either.
    seleccion_ = SeleccionCaja::De(detalles_);
    std::fill(seleccion_.seleccionado.begin(), seleccion_.seleccionado.end(), false);
    for (size_t i = 0; i < detalles_.size(); ++i)
        ColorGrillaDtll(static_cast<int>(i) + 1);
    CalculaTotales();
}

void VentanaPago::IniciaGrillaAlumnos()
{
    ReiniciaGrillaCaja(Grilla, QStringLiteral("<RUN|<Nombre|<Curso"), {1200, 4100, 1000});
}

void VentanaPago::IniciaGrillaMens()
{
    // The zero width hides the state code while keeping it in the row, next to the description
    // that is shown.
    ReiniciaGrillaCaja(GrillaMens, QStringLiteral("^Fecha Venc.|^Monto|^Cod Estado|^Estado"), {1200, 850, 0, 1000});
    // Its few columns whole, however narrow the window leaves its frame.
    GrillaMens->setMinimumWidth(GrillaMens->widthShowingAllColumns());
}

void VentanaPago::IniciaGrillaDtll()
{
    Frame_Detalle->setTitle(QStringLiteral("Detalle de la Mensualidad del Alumno"));
    QString formato = QStringLiteral("<Folio|<Mes|^Año|>Cuota|>Exen. Hno|> Exen. Beca|>Exen. Dscto.|>Exen. Conv.|>Total "
                                     "Exen.|>Abonado|^Convenio|>A Pagar|^Cod Estado|^Estado|<Fecha Venc.|^Cod Concepto|<Concepto");
    // There is one width per heading, and both follow the order of the cells in
    // CargaDetalleMensualidad. A width of 0 hides a column but leaves its text readable: column 0,
    // the folio, is how the document queries find their detail. Inserting a column shifts the
    // positions other methods read.
    std::vector<int> anchos = {0, 1150, 650, 1000, 0, 0, 0, 0, 1000, 1000, 0, 1000, 0, 1000, 0, 0, 1400};
    if (perfil_.columnaTaller) {  // "tipo_taller - taller", hidden, without a heading
        // The trailing bar adds an eighteenth column with an empty heading.
        // CargaDetalleMensualidad adds its cell under the same profile flag, so the two conditions
        // must change together.
        formato += QLatin1Char('|');
        anchos.push_back(0);
    }
    ReiniciaGrillaCaja(GrillaDtll, formato, anchos);
    // An emptied grid has nothing marked: the totals and hidden values say so.
    detalles_.clear();
    ReiniciaSeleccion();
}

void VentanaPago::IniciaGrillaBlta()
{
    Label10->clear();
    Label10->hide();
    ReiniciaGrillaCaja(GrillaBlta, QStringLiteral("^Tipo Doc.|^Folio|^Fecha|>Monto|^Forma Pago|^Estado|^Rut Apod.|^E. Chq."),
                   {950, 950, 1200, 950, 950, 950, 1150, 950});
    EnsanchaGrillaCaja(GrillaBlta, {QStringLiteral("N. Crédito"), QStringLiteral("0001501"), QStringLiteral("31/12/2026"),
                                    QStringLiteral("9999999"), QStringLiteral("Contado"), QStringLiteral("Aprobado"),
                                    QStringLiteral("12345678-5"), QStringLiteral("Sin Reg.")});
}

void VentanaPago::CargaColegios()
{
    const auto colegios = ColegiosApoderado(Text2->text().trimmed(), anno(), *common::ConexionBD);
    // Without campuses the combo gets one explanatory entry carrying "none" and is disabled, so
    // colegio() still returns a usable code and the later loads can run.
    if (colegios.empty()) {
        ImageCombo2->addItem(QStringLiteral("Sin Alumnos para el año %1").arg(anno()), QStringLiteral("none"));
        ImageCombo2->setCurrentIndex(0);
        ImageCombo2->setEnabled(false);
        habilitaHerramientasPlan();
        return;
    }
    Frame_Colegio->setEnabled(true);
    for (const auto& c : colegios)
        ImageCombo2->addItem(c.nombre, c.codigo);
    ImageCombo2->setCurrentIndex(0);
    // A single campus leaves nothing to choose, so the combo is enabled from two on. The first
    // campus is selected in either case, which gives the loads that follow their filter.
    ImageCombo2->setEnabled(colegios.size() > 1);
    habilitaHerramientasPlan();
}

void VentanaPago::MuestraUltimoFolio()
{
    // The label repeats the selected campus, so this must run after the combo has been filled.
    // camposBoleta later takes the campus name for the receipt from this label.
    Label8->setText(ImageCombo2->currentText());
    // The electronic window shows its campus's series; the others the campus database's highest
    // folio, the same whichever campus is chosen.
    const qint64 ultimo = perfil_.variante == VarianteCaja::Electronica
                              ? UltimoFolioSerie(colegio(), ajustesCaja(), *common::ConexionBD)
                              : Ult_Folio_Fisico(colegio(), *common::ConexionBD);
    Label7->setText(QString::number(ultimo));
}

void VentanaPago::CargaMensualidades()
{
    MuestraUltimoFolio();
    const auto filas = MensualidadesApoderado(Text2->text().trimmed(), anno(), colegio(), *common::ConexionBD);
    GrillaMens->setRedraw(false);
    for (const auto& m : filas) {
        const int i = AgregaFilaCaja(GrillaMens, {common::FormatoFecha(m.vencimiento, QStringLiteral("D")), m.monto.texto(),
                                              m.estado, m.descEstado});
        // The cell shows formatted text; the date itself goes with the row as its data, so it need
        // not be parsed back from the text.
        GrillaMens->setRowData(i, m.vencimiento);
        if (const QColor c = colorEstadoPago(m.estado, perfil_.protCian); c.isValid())
            pintaFila(GrillaMens, i, c);
    }
    GrillaMens->setRedraw(true);
}

void VentanaPago::CargaAlumnos()
{
    const auto alumnos = AlumnosApoderado(Text2->text().trimmed(), anno(), colegio(), *common::ConexionBD);
    // With no students the grid keeps its headings alone, runAlumno returns an empty text, and the
    // MuestraAlumno call that follows clears the details.
    if (alumnos.empty())
        return;
    for (const auto& a : alumnos)
        AgregaFilaCaja(Grilla, {a.run, a.nombre, a.curso});
    // At least one row was added, so row 1 exists. It must be current before MuestraAlumno runs,
    // as the student is read from there.
    Grilla->setRow(1);
    Frame_Alumnos->setEnabled(true);
    Grilla->setFocus();
}

void VentanaPago::CargaDetalleMensualidad()
{
    // Recorded before the early returns, so a student without details also counts as shown and the
    // same row does not start another load.
    filaAlumno_ = Grilla->row();
    const QString run = runAlumno();
    Frame_Detalle->setTitle(QStringLiteral("Detalle de la Mensualidad del Alumno ") + nombreAlumno());
    if (run.isEmpty())
        return;
    auto filas = DetallesAlumno(run, anno(), colegio(), *common::ConexionBD);
    if (filas.empty())
        return;
    // The last chance to change the order: the same vector fills the grid and then becomes
    // detalles_, so the two match row by row.
    ordenaDetalles(filas);
    // Stays set until the details, the marks and the current row are all in place, so that row
    // changes during the fill do not act on half-loaded data.
    cargando_ = true;
    GrillaDtll->setRedraw(false);
    for (const auto& f : filas) {
        QStringList celdas = {QString::number(f.folio), f.nombreMes, QString::number(f.agno), f.cuota.texto(),
                              f.exenHno.texto(), f.exenBeca.texto(), f.exenDscto.texto(), f.exenConv.texto(),
                              f.totalExen.texto(), f.abonado.texto(), f.convenio, f.aPagar.texto(), f.estado,
                              f.descEstado, common::FormatoFecha(f.vencimiento, QStringLiteral("D")), f.concepto,
                              f.descConcepto};
        if (perfil_.columnaTaller)
            celdas << f.textoTaller;
        GrillaDtll->setRowData(AgregaFilaCaja(GrillaDtll, celdas), f.vencimiento);
    }
    // The rows are moved, so `filas` must not be read after this. The details and the selection
    // have to be set before the colours, because ColorGrillaDtll reads both and paints nothing for
    // a row it has no detail for.
    detalles_ = std::move(filas);
    seleccion_ = SeleccionCaja::De(detalles_);
    for (size_t i = 0; i < detalles_.size(); ++i)
        ColorGrillaDtll(static_cast<int>(i) + 1);
    GrillaDtll->setRow(1);
    GrillaDtll->setRedraw(true);
    cargando_ = false;
    Frame_Detalle->setEnabled(true);
    GrillaDtll->setFocus();
}

void VentanaPago::ColorGrillaDtll(int fila)
{
    // Row 0 becomes -1, which wraps to the largest size_t and fails the next test, so the headings
    // are skipped by the same check that rejects rows past the last detail.
    const size_t i = static_cast<size_t>(fila - 1);
    if (i >= detalles_.size())
        return;
    const bool marcado = i < seleccion_.seleccionado.size() && seleccion_.seleccionado[i];
    // A mark wins over the state: a paid row that is marked shows orange, and gets its state's
    // colour back once unmarked.
    const QColor c = marcado ? kNaranjoPago : colorEstadoPago(detalles_[i].estado, perfil_.protCian);
    // White is painted explicitly when the state has no colour, otherwise a row would stay orange
    // after its mark was removed.
    pintaFila(GrillaDtll, fila, c.isValid() ? c : kBlancoPago);
}

void VentanaPago::CargaInfoAdicional(Folio folio)
{
    Label10->clear();
    Label10->hide();
    // The month comes from the grid's current row, not from the folio passed in, so the caller
    // must have made that detail's row current first. GrillaDtll_DblClick does so before it calls
    // GrillaDtll_SelChange.
    Frame_Info->setTitle(QStringLiteral("Información Adicional Mes de ") +
                         GrillaDtll->textMatrix(GrillaDtll->row(), 1));
    const auto docs = DocumentosDetalle(folio, Text2->text(), *common::ConexionBD);
    for (const auto& d : docs.filas) {
        const int i = AgregaFilaCaja(GrillaBlta, {d.tipo, d.folio, common::FormatoFecha(d.fecha, QStringLiteral("D")),
                                              d.monto.texto(), d.formaPago, d.estado, d.rutApo, d.estadoCheque});
        // Only cheques are coloured, and only in column 7, their state. A cheque without a record
        // is magenta whatever its code says, since that test comes first; a code outside the three
        // groups keeps black text on the default background.
        if (d.esCheque) {
            QColor texto = Qt::black, fondo;
            const QString e = d.codEstadoCheque;
            if (d.sinRegistro)
                texto = Qt::magenta;
            else if (e == QLatin1String("resc") || e == QLatin1String("acla"))
                fondo = kAmarilloPago;
            else if (e == QLatin1String("inco") || e == QLatin1String("prto") || e == QLatin1String("cjud"))
                texto = Qt::red;
            else if (e == QLatin1String("dsto") || e == QLatin1String("gtia") || e == QLatin1String("endo") ||
                     e == QLatin1String("fact"))
                texto = Qt::blue;
            GrillaBlta->setCellForeColor(i, 7, texto);
            if (fondo.isValid())
                GrillaBlta->setCellBackColor(i, 7, fondo);
        }
    }
    // The states come from the code tables ("Protestado", "Aclarado"): each column takes its widest.
    EnsanchaGrillaCajaASusCeldas(GrillaBlta);
    if (docs.otroApoderado) {
        Label10->setText(QStringLiteral("El alumno tiene otro apoderado en la(s) boleta(s) de este mes."));
        Label10->show();
    }
}

void VentanaPago::CargaDescuentos()
{
    if (!perfil_.descuentos)
        return;
    // Cutting the grid to its heading row drops the previous student's discounts before the early
    // return, so a missing student leaves the list empty.
    GrillaDescuentos->setRows(1);
    GrillaDescuentos->setColWidth(0, 4250);
    GrillaDescuentos->setColWidth(1, 900);
    GrillaDescuentos->setColWidth(2, 2800);
    const QString run = runAlumno();
    if (run.isEmpty())
        return;
    for (const auto& d : DescuentosAlumno(run, Text2->text().trimmed(), anno(), *common::ConexionBD))
        GrillaDescuentos->addItem(QStringList{d.nombre, d.porcentaje, d.nota}.join(QLatin1Char('\t')));
}

void VentanaPago::CalculaTotales()
{
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function of the same name.
    totales_ = finance::CalculaTotales(detalles_, seleccion_);
    muestraTotales();
    // The first payment form is offered the whole amount to pay, replacing whatever was typed
    // there; the second amount is left as it is.
    TxtMonto1->setText(textoTotal(totales_.aPagar));
    muestraOcultos();
}

QString VentanaPago::textoTotal(common::Pesos valor) const
{
    return perfil_.totalesConSigno ? TextoTotalCaja(valor) : valor.texto();
}

// Shows totales_ as it stands without recalculating, which lets Command1_Click display adjusted
// amounts that do not come straight from the marks. Unlike CalculaTotales, it does not touch the
// payment amounts.
void VentanaPago::muestraTotales()
{
    Text5->setText(textoTotal(totales_.cuotas));
    Text4->setText(textoTotal(totales_.exencion));
    Text6->setText(textoTotal(totales_.abonos));
    Text3->setText(textoTotal(totales_.aPagar));
    Text8->setText(textoTotal(totales_.becas));
    Text9->setText(textoTotal(totales_.otras));
}

void VentanaPago::Command1_Click()
{
    // The button's caption in the profile decides what it does: with "Salir" it closes the window,
    // with any other text it starts a receipt with the totals of AbonoMitad. Changing that caption
    // therefore changes the behaviour.
    if (qstrcmp(perfil_.textoCommand1, "Salir") == 0) {
        // In the work area the frame goes with it; closing the window alone would leave it empty.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->close();
        else
            close();
        return;
    }
    const TotalesCaja antes = totales_;
    // The adjusted totals must be in place before Command2_Click opens the issue, since
    // camposBoleta reads totales_ and the boxes that show them. The earlier totals are kept in
    // case the receipt frame does not open.
    totales_ = AbonoMitad(totales_);
    muestraTotales();
    Command2_Click();
    if (Frame_Emision->isHidden()) {  // nothing to issue, or no folio: the selection's own totals again
        totales_ = antes;
        muestraTotales();
    }
}

// Switches between choosing and issuing: the choosing frames and the receipt frame are never
// enabled together by this method, so the guardian, student and marks cannot be changed from them
// while a receipt is open. Showing or hiding the frame also swaps the months' frame through
// eventFilter.
void VentanaPago::modoEmision(bool emitiendo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Apoderado, Frame_Alumnos, Frame_Detalle, Frame_Colegio,
                                                      Frame_Anno, Frame_Botones, Command1, Command2})
        w->setEnabled(!emitiendo);
    Frame_Emision->setEnabled(emitiendo);
    Frame_Emision->setVisible(emitiendo);
    habilitaHerramientasPlan();
}

void VentanaPago::Command5_Click()
{
    modoEmision(false);
    // When nothing was booked, the loaded data is still current, so recomputing the totals from
    // the marks is enough and no query is made.
    if (!BoletaAgregada) {
        // A half payment left unissued must not be halved again by the next press.
        totales_ = finance::CalculaTotales(detalles_, seleccion_);
        muestraTotales();
        return;
    }
    atrapa("Command5_Click", [this] {
        // The student's row is remembered so the same student is shown after the reload. The
        // students' grid is not refilled, but the months and details are, as the booking may have
        // changed their states and amounts.
        const int alumno = Grilla->row();
        cargando_ = true;
        IniciaGrillaMens();
        CargaMensualidades();
        IniciaGrillaDtll();
        if (alumno >= 1 && alumno < Grilla->rows())
            Grilla->setRow(alumno);
        cargando_ = false;
        CargaDetalleMensualidad();
        ReiniciaSeleccion();
        // Cleared last: if one of the loads throws, the flag stays set and the next press of the
        // button tries the reload again.
        BoletaAgregada = false;
    });
}

// Reached through eventFilter, and so only in the electronic variant, where the filter is
// installed on this box. It compares the texts as shown and can only warn: neither the amounts nor
// the focus are changed.
void VentanaPago::TxtMonto2_LostFocus()
{
    if (auto m = RevisaMonto2(Text3->text(), TxtMonto1->text(), TxtMonto2->text()))
        platform::dialogs().message(*m);
}

QString VentanaPago::textoMeses()
{
    return MesesBoleta(detalles_, seleccion_, runAlumno(), anno(), *common::ConexionBD);
}

// Gathers the receipt from what the window shows at this moment, so the boxes and totales_ must
// agree when it is called. The months and the course are queried anew each time; the folio and the
// date are the ones entered in the receipt frame.
CamposBoleta VentanaPago::camposBoleta()
{
    DatosBoletaPrevia d;
    d.folio = Text7->text();
    d.colegio = Label8->text();
    d.nombreApo = Text1->text();
    d.rutApo = Text2->text();
    d.nombreAlu = nombreAlumno();
    d.meses = textoMeses();
    d.curso = CursoAlumno(runAlumno(), anno(), *common::ConexionBD);
    d.totales = totales_;
    d.textoAPagar = Text3->text();
    d.textoExencion = Text4->text();
    d.textoCuotas = Text5->text();
    d.textoAbonos = Text6->text();
    d.agno = anno();
    d.fecha = Dtp_Fec_emision->date();
    return LlenaBoletaImprimir(d);
}

bool VentanaPago::vistaPrevia(const CamposBoleta& campos)
{
    // The preview exists for this call alone, so the answer must be taken from it before
    // returning; the caller gets only that answer.
    Form_Boleta_Imprimir previa(this);
    previa.llena(campos);
    return previa.muestra();
}

bool VentanaPago::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Shift is the one modifier let through, so "b" and "B" both work while Ctrl+B or Alt+B go
        // on to the grid. The key is consumed here, and the grid does not see it.
        if (objeto == GrillaDtll && k->key() == Qt::Key_B && !(k->modifiers() & ~Qt::ShiftModifier)) {
            EliminaMensualidad();
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objeto == TxtMonto2) {
        TxtMonto2_LostFocus();
    } else if (objeto == Frame_Emision && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)) {
        // Show hides the months and Hide brings them back, so the two frames take turns in the
        // same place. The event itself is not consumed and continues to the base class.
        Frame_Mensualidad->setHidden(evento->type() == QEvent::Show);
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
