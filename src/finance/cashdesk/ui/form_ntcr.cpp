/*
 * Runs the window that builds a guardian's pending credit note, prints it or sends it
 * electronically, and enters it in the book. Choosing a guardian fills years, schools, students,
 * receipts and the pending note; from there a student leads to receipts, a receipt to its
 * movements, and a double-clicked movement to a panel that adds a credit line. The grids, the
 * combos and a hidden folio label are the shared state that later steps read back. The Carga
 * methods append rows, so the matching Inicia method has to run first. Handlers that change the
 * note end by reading it again from the database.
 */
#include "finance/cashdesk/ui/form_ntcr.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "finance/cashdesk/ui/grilla_caja.h"
#include "finance/ledger/notas_credito.h"
#include "finance/cashdesk/ui/form_mant_glosa.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/ledger/ui/cabecera_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/raw_port.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Background of annulled lines in the note grid; CargaNota paints the whole row with it.
const QColor kRojoNtcr(255, 192, 192);

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// in one expression.
template <typename T>
T* nombradoNtcr(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The grid keeps room for its header and `filas` lines however the window's room is shared out.
void filasMinimasNtcr(FlexGrid* g, int filas)
{
    // Adds the header, the wanted lines and the frame's top and bottom edges. With a 24-pixel
    // header, 30-pixel rows, a 1-pixel frame and 4 lines the minimum is 24 + 4 * 30 + 2 * 1 = 146.
    g->setMinimumHeight(g->horizontalHeader()->sizeHint().height() + filas * g->verticalHeader()->defaultSectionSize() +
                        2 * g->frameWidth());
}

// CargaNota shows this when colegio() is empty, which is how a guardian with no receipt years or
// no schools ends up.
const QString kSinBoletasNtcr = QStringLiteral(
    "El apoderado seleccionado no tiene boletas asociadas. Esposible que el alumno haya sufrido un cambio de apoderado. "
    "Por favor verifique el rut del apoderado al cual se le realizó la boleta.");

// For notices whose answer does not matter. Yes/No questions call dialogs().message directly
// because they need the returned answer.
void muestraNtcr(const MessageRequest& m)
{
    platform::dialogs().message(m);
}

}  // namespace

// Builds the widgets, formats the empty grids and connects the signals last. It reads no data
// itself: the glosas, the date and the proposed folio come with abre(), and the rest once a
// guardian is chosen.
Form_NTCR::Form_NTCR(VarianteNota variante, QWidget* parent) : QWidget(parent), variante_(variante)
{
    setWindowTitle(QStringLiteral("Notas de Credito"));
    // The name tells the two variants apart beyond this constructor: atrapa passes objectName()
    // along with the failing handler's name.
    setObjectName(variante == VarianteNota::Papel ? QStringLiteral("Form_NTCR") : QStringLiteral("Form_NTCR_elec"));
    auto* raiz = new QGridLayout(this);

    auto* marcoApo = nombradoNtcr(new QGroupBox(QStringLiteral("Apoderado")), "Frame_Apoderado");
    Text1 = nombradoNtcr(new QLineEdit, "Text1");
    Text2 = nombradoNtcr(new QLineEdit, "Text2");
    {
        auto* l = new QGridLayout(marcoApo);
        l->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
        l->addWidget(Text1, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Run")), 0, 2);
        l->addWidget(Text2, 0, 3);
    }
    List1 = nombradoNtcr(new QListWidget, "List1");
    List2 = nombradoNtcr(new QListWidget, "List2");
    List1->hide();
    List2->hide();
    auto* marcoAnno = nombradoNtcr(new QGroupBox(QStringLiteral("Año")), "Frame_Anno");
    Combo1 = nombradoNtcr(new QComboBox, "Combo1");
    (new QHBoxLayout(marcoAnno))->addWidget(Combo1);
    auto* marcoColegio = nombradoNtcr(new QGroupBox(QStringLiteral("Colegio")), "Frame_Colegio");
    ImageCombo2 = nombradoNtcr(new QComboBox, "ImageCombo2");
    (new QHBoxLayout(marcoColegio))->addWidget(ImageCombo2);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marcoApo, 4);
    arriba->addWidget(marcoAnno, 1);
    arriba->addWidget(marcoColegio, 2);
    raiz->addLayout(arriba, 0, 0, 1, 2);
    auto* listas = new QHBoxLayout;
    listas->addWidget(List1);
    listas->addWidget(List2);
    raiz->addLayout(listas, 1, 0, 1, 2);

    auto grilla = [](const char* nombre) { return nombradoNtcr(new FlexGrid, nombre); };
    auto* marcoAlumnos = nombradoNtcr(new QGroupBox(QStringLiteral("Alumno(s)")), "Frame_Alumnos");
    Grilla = grilla("Grilla");
    (new QVBoxLayout(marcoAlumnos))->addWidget(Grilla);
    auto* marcoBoletas = nombradoNtcr(new QGroupBox(QStringLiteral("Boletas Alumno")), "Frame_Boletas");
    GrdNtcr = grilla("GrdNtcr");
    (new QVBoxLayout(marcoBoletas))->addWidget(GrdNtcr);
    auto* marcoDeta = nombradoNtcr(new QGroupBox(QStringLiteral("Detalle Boleta")), "Frame_Detalle_Boleta");
    grilladeta = grilla("grilladeta");
    (new QVBoxLayout(marcoDeta))->addWidget(grilladeta);
    raiz->addWidget(marcoAlumnos, 2, 0, 1, 2);
    raiz->addWidget(marcoBoletas, 3, 0);
    raiz->addWidget(marcoDeta, 3, 1);

    auto* marcoNota = nombradoNtcr(new QGroupBox(QStringLiteral("Detalle Nota de Credito")), "Frame_Nota");
    Option1 = nombradoNtcr(new QRadioButton(QStringLiteral("Abierta")), "Option1");
    Option2 = nombradoNtcr(new QRadioButton(QStringLiteral("Cerrada y Pendiente")), "Option2");
    // Radio buttons exclude each other within their parent widget, so these two and the three
    // payment options, which sit in another frame, form independent groups.
    Option1->setChecked(true);
    GrillaDetaNtcr = grilla("GrillaDetaNtcr");
    Text_tot_ntcr = nombradoNtcr(new QLineEdit(QStringLiteral("0")), "Text_tot_ntcr");
    Text_tot_ntcr->setReadOnly(true);
    {
        // The note's state and its total share the line above its lines, which keep the height.
        auto* l = new QGridLayout(marcoNota);
        l->addWidget(Option1, 0, 0);
        l->addWidget(Option2, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Total de la Nota de Crédito:")), 0, 2, Qt::AlignRight);
        l->addWidget(Text_tot_ntcr, 0, 3);
        l->addWidget(GrillaDetaNtcr, 1, 0, 1, 4);
        l->setColumnStretch(2, 1);
    }
    raiz->addWidget(marcoNota, 4, 0);

    Frame_Asociar = nombradoNtcr(new QGroupBox(QStringLiteral("Asociar Boleta")), "Frame_Asociar");
    cmb_glosa = nombradoNtcr(new QComboBox, "cmb_glosa");
    lb_credito = nombradoNtcr(new QLabel, "lb_credito");
    txt_credito = nombradoNtcr(new QLineEdit, "txt_credito");
    common::LimitaCaja(txt_credito, 15);
    Command3 = nombradoNtcr(new QPushButton(QStringLiteral("Aceptar")), "Command3");
    Command2 = nombradoNtcr(new QPushButton(QStringLiteral("Cancelar")), "Command2");
    {
        auto* l = new QGridLayout(Frame_Asociar);
        l->addWidget(new QLabel(QStringLiteral("Glosa :")), 0, 0);
        l->addWidget(cmb_glosa, 0, 1, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Valor Detalle :")), 1, 0);
        l->addWidget(lb_credito, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Valor Credito :")), 2, 0);
        l->addWidget(txt_credito, 2, 1);
        l->addWidget(Command3, 3, 1);
        l->addWidget(Command2, 3, 2);
    }
    // Stays hidden until grilladeta_DblClick has fixed the movement and its remaining amount;
    // Command2_Click hides it again.
    Frame_Asociar->hide();
    Frame_Anular = nombradoNtcr(new QGroupBox(QStringLiteral("Anular Detalle Nota de Credito")), "Frame_Anular");
    Command4 = nombradoNtcr(new QPushButton(QStringLiteral("Aceptar")), "Command4");
    Command5 = nombradoNtcr(new QPushButton(QStringLiteral("Cancelar")), "Command5");
    {
        auto* l = new QGridLayout(Frame_Anular);
        auto* texto = new QLabel(QStringLiteral(
            "Se encuentra a punto de anular la linea de detalle seleccionada esta seguro de continuar?"));
        texto->setWordWrap(true);
        l->addWidget(texto, 0, 0, 1, 2);
        l->addWidget(Command4, 1, 0);
        l->addWidget(Command5, 1, 1);
    }
    // GrillaDetaNtcr_DblClick shows this panel after storing the line it will act on.
    Frame_Anular->hide();
    // Both confirmation panels share the cell beside the note; the trailing stretch keeps
    // whichever is visible at the top.
    auto* paneles = new QVBoxLayout;
    paneles->addWidget(Frame_Asociar);
    paneles->addWidget(Frame_Anular);
    paneles->addStretch();
    raiz->addLayout(paneles, 4, 1);

    auto* marcoEmision = nombradoNtcr(new QGroupBox(QStringLiteral("Emisión de Nota de Credito")), "Frame_Emision");
    DTP_Fec_NTCR = nombradoNtcr(new platform::DateBox(QDate::currentDate()), "DTP_Fec_NTCR");
    DTP_Fec_NTCR->setCalendarPopup(true);
    DTP_Fec_NTCR->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Text8 = nombradoNtcr(new QLineEdit, "Text8");
    common::LimitaCaja(Text8, 10);
    Option3 = nombradoNtcr(new QRadioButton(QStringLiteral("Cheque(s)")), "Option3");
    Option4 = nombradoNtcr(new QRadioButton(QStringLiteral("Contado")), "Option4");
    Option5 = nombradoNtcr(new QRadioButton(QStringLiteral("Otro")), "Option5");
    Option5->setChecked(true);
    Command8 = nombradoNtcr(new QPushButton(QStringLiteral("Imprimir N. de C.")), "Command8");
    // Nothing can be printed until CargaNota has found a note with lines, and that method switches
    // the button from then on.
    Command8->setEnabled(false);
    Command6 = nombradoNtcr(new QPushButton(QStringLiteral("Ingresar N. de C. al Libro")), "Command6");
    Command1 = nombradoNtcr(new QPushButton(QStringLiteral("Salir")), "Command1");
    {
        auto* l = new QHBoxLayout(marcoEmision);
        auto* fecha = new QGroupBox(QStringLiteral("Fecha"));
        auto* fl = new QHBoxLayout(fecha);
        fl->addWidget(new QLabel(QStringLiteral("Fecha N.de C.")));
        fl->addWidget(DTP_Fec_NTCR);
        l->addWidget(fecha);
        auto* folio = new QGroupBox(QStringLiteral("Folio Impreso"));
        (new QHBoxLayout(folio))->addWidget(Text8);
        l->addWidget(folio);
        auto* forma = new QGroupBox(QStringLiteral("Forma de Pago"));
        auto* pl = new QHBoxLayout(forma);
        pl->addWidget(Option3);
        pl->addWidget(Option4);
        pl->addWidget(Option5);
        l->addWidget(forma);
        l->addWidget(Command8);
        l->addWidget(Command6);
    }
    // "Salir" closes the last row, beside the issue frame, so the grids keep that height.
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(marcoEmision, 1);
    abajo->addWidget(Command1, 0, Qt::AlignBottom);
    raiz->addLayout(abajo, 5, 0, 1, 2);
    // The guardian list opens between the search and the grids and takes its room from them (a
    // row stretch of its own would keep that room empty once the list closes); the grids share
    // the height, the note's lines the largest part, and each keeps a few lines.
    raiz->setRowStretch(2, 1);
    raiz->setRowStretch(3, 2);
    raiz->setRowStretch(4, 3);
    // The note's line of state and total makes the left column its widest: both columns share the
    // width a wider window gains.
    raiz->setColumnStretch(0, 1);
    raiz->setColumnStretch(1, 1);
    filasMinimasNtcr(Grilla, 1);
    filasMinimasNtcr(GrdNtcr, 2);
    filasMinimasNtcr(grilladeta, 2);
    filasMinimasNtcr(GrillaDetaNtcr, 4);
    // Frames inside frames: narrow margins, or on the 768-line screen the frames eat the grids' lines.
    raiz->setVerticalSpacing(4);
    // The search goes down through nested frames, so it has to run after the last frame is in
    // place; one added later would keep the style's wider margins.
    for (QGroupBox* marco : findChildren<QGroupBox*>())
        if (QLayout* l = marco->layout())
            l->setContentsMargins(6, 3, 6, 3);
    // Never visible: it carries the internal folio of the receipt clicked last. GrdNtcr_Click
    // writes it; CargaMovimientos, grilladeta_DblClick and Command3_Click read it.
    lb_folio_boleta = nombradoNtcr(new QLabel, "lb_folio_boleta");
    lb_folio_boleta->hide();
    resize(1100, 820);

    // These calls set the columns and also empty boletas_, movimientos_ and nota_, so grids and
    // vectors start in step.
    IniciaGrillaAlumnos();
    IniciaGrillaBoletas();
    IniciaGrillaMovimientos();
    IniciaGrillaNota();

    buscador_ = new BuscadorApoderado(Text1, Text2, List1, List2, this);
    // Routes the search helper's actions through this form's own wrapper, so they are reported
    // under this window's name.
    buscador_->atrapa = [this](const char* origen, const std::function<void()>& f) { atrapa(origen, f); };
    // The rut passed on is not used by eligeApoderado; the loaders read it from Text2.
    connect(buscador_, &BuscadorApoderado::apoderadoElegido, this, [this](const QString& rut) { eligeApoderado(rut); });
    // activated comes from a choice by the user, not from clear() or setCurrentIndex(), so
    // refilling the combos in code does not start these handlers in the middle of a load.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(ImageCombo2, &QComboBox::activated, this, [this] { ImageCombo2_Click(); });
    connect(Grilla, &FlexGrid::cellClicked, this, [this](int fila) { Grilla_Click(fila); });
    connect(GrdNtcr, &FlexGrid::cellClicked, this, [this](int fila) { GrdNtcr_Click(fila); });
    connect(grilladeta, &FlexGrid::cellDoubleClicked, this, [this](int fila) { grilladeta_DblClick(fila); });
    connect(GrillaDetaNtcr, &FlexGrid::cellDoubleClicked, this, [this](int fila) { GrillaDetaNtcr_DblClick(fila); });
    connect(cmb_glosa, &QComboBox::activated, this, [this] { cmb_glosa_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

// Callers that need a result declare it outside the lambda, fill it by reference and test it
// afterwards, so an unfilled result has to be recognisable, as an empty document or a folio of 0
// is.
void Form_NTCR::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(objectName(), origen, accion);
}

// Both variants load the glosas and reset the date to today. The electronic one goes on to move
// receipts and propose a folio; on paper the folio box is left as it is.
void Form_NTCR::abre()
{
    CargaGlosas();
    DTP_Fec_NTCR->setDate(QDate::currentDate());
    if (variante_ != VarianteNota::Electronica)
        return;
    atrapa("Form_Load", [this] {
        platform::Connection& cn = *common::ConexionBD;
        TrasladaBoletasAlAbrir(cn);
        const AjustesCaja ajustes = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(ajustes, cn);
        const PropuestaFolioNota p = ProponeFolioNota(*almacen, ajustes, cn);
        // Without a proposed folio the box is emptied, so an earlier number cannot pass for the
        // proposal, and the notice gives the reason and asks for the folio by hand.
        if (p.folio) {
            Text8->setText(QString::number(*p.folio));
        } else {
            Text8->clear();
            muestraNtcr({QStringLiteral("No se pudo leer el último folio de notas de crédito del sistema contable (%1). "
                                        "Ingrese el folio a mano.")
                             .arg(p.problema),
                         {}, Icon::Information});
        }
    });
}

// An empty result means there is no school to work with. It covers both the "none" placeholder
// added by CargaColegios and a combo with no items, whose current data is a null variant that
// converts to an empty string.
QString Form_NTCR::colegio() const
{
    const QString clave = ImageCombo2->currentData().toString();
    return clave == QLatin1String("none") ? QString() : clave;
}

// The state key used to read the note and to issue it: "pend" for an open note, "penf" for one
// closed and still pending.
QString Form_NTCR::estado() const
{
    return Option1->isChecked() ? QStringLiteral("pend") : QStringLiteral("penf");
}

// Payment code in the order of the buttons: 0 for cheques, 1 for cash, 2 for other. -1 would mean
// that none is checked.
int Form_NTCR::forma() const
{
    return Option3->isChecked() ? 0 : Option4->isChecked() ? 1 : Option5->isChecked() ? 2 : -1;
}

// Also runs as the callback of the glosa window, so it clears the list first; otherwise the
// entries would appear twice.
void Form_NTCR::CargaGlosas()
{
    atrapa("CargaGlosas", [this] {
        cmb_glosa->clear();
        // Keys are the code with an "A" in front: code 7 is stored as "A7". ValidaLineaNota
        // receives the key in that form.
        for (const GlosaNota& g : GlosasValidas(*common::ConexionBD))
            cmb_glosa->addItem(g.descripcion, QStringLiteral("A") + QString::number(g.codigo));
        // Added last, so it becomes the default choice only when there are no valid glosas.
        cmb_glosa->addItem(QString::fromUtf8(kTextoOtraGlosa), QString::fromLatin1(kClaveOtraGlosa));
        cmb_glosa->setCurrentIndex(0);
    });
}

// The note comes last because CargaNota needs the school that CargaDatosApoderado has just
// selected.
void Form_NTCR::eligeApoderado(const QString&)
{
    atrapa("List_DblClick", [this] {
        CargaDatosApoderado();
        IniciaGrillaMovimientos();
        IniciaGrillaNota();
        CargaNota();
    });
}

// Reloads years, schools, students and receipts for the rut in Text2, leaving the first of each
// selected. It does not touch the note, so the callers follow it with IniciaGrillaNota and
// CargaNota.
void Form_NTCR::CargaDatosApoderado()
{
    platform::Connection& cn = *common::ConexionBD;
    const std::vector<int> annos = AnnosBoletasNota(Text2->text(), cn);
    Combo1->clear();
    if (annos.empty()) {
        // With no receipt years the school combo is emptied too. That makes colegio() empty, and
        // the caller's CargaNota then explains that the guardian has no receipts.
        ImageCombo2->clear();
        IniciaGrillaAlumnos();
        IniciaGrillaBoletas();
        return;
    }
    for (int a : annos)
        Combo1->addItem(QString::number(a));
    // The year has to be selected before the steps below, since CargaColegios, CargaAlumnos and
    // CargaBoletas read it from the combo.
    Combo1->setCurrentIndex(0);
    // The students first, so the receipts listed are those of the first student of this guardian.
    CargaColegios();
    IniciaGrillaAlumnos();
    CargaAlumnos();
    IniciaGrillaBoletas();
    IniciaGrillaMovimientos();
    CargaBoletas();
}

// With no schools the combo still gets one entry, a text naming the year, under the key "none"
// that colegio() turns into an empty string.
void Form_NTCR::CargaColegios()
{
    ImageCombo2->clear();
    const auto colegios = ColegiosNota(Text2->text(), *common::ConexionBD);
    for (const auto& [codigo, nombre] : colegios)
        ImageCombo2->addItem(nombre, codigo);
    if (colegios.empty())
        ImageCombo2->addItem(QStringLiteral("Sin Alumnos para el año ") + Combo1->currentText().trimmed(),
                             QStringLiteral("none"));
    ImageCombo2->setCurrentIndex(0);
    // One school, or just the placeholder, leaves nothing to choose, so the combo is enabled from
    // two schools on.
    ImageCombo2->setEnabled(colegios.size() > 1);
}

void Form_NTCR::IniciaGrillaAlumnos()
{
    ReiniciaGrillaCaja(Grilla, QStringLiteral("<RUN|<Nombre|<Curso|<Colegio"), {1200, 4100, 1000});
}

// Appends the students of the selected year and school, and does nothing when either is missing.
// The fourth column, Colegio, is left blank.
void Form_NTCR::CargaAlumnos()
{
    if (colegio().isEmpty() || Combo1->currentIndex() < 0)
        return;
    const int agno = Combo1->currentText().toInt();
    for (const AlumnoCaja& a : AlumnosApoderado(Text2->text().trimmed(), agno, colegio(), *common::ConexionBD,
                                                LetraCurso::SinCambio))
        AgregaFilaCaja(Grilla, {a.run, a.nombre, a.curso, QString()});
    if (Grilla->rows() > 2)
        Grilla->setRow(1);
    Grilla->setFocus();
}

// Empties the receipts grid together with boletas_, which CargaBoletas fills in the same order.
// The last column gets width 0: it holds the internal folio, while the first shows the printed
// one.
void Form_NTCR::IniciaGrillaBoletas()
{
    ReiniciaGrillaCaja(GrdNtcr, QStringLiteral("<Folio Boleta|<Fecha Boleta|<Monto Boleta|<folio Boleta"),
                       {1000, 1000, 1100, 0});
    EnsanchaGrillaCaja(GrdNtcr, {QString(), QStringLiteral("31/12/2026")});
    boletas_.clear();
}

// Lists the receipts of the student in the current row of Grilla, so that row has to be set
// beforehand.
void Form_NTCR::CargaBoletas()
{
    if (Combo1->currentIndex() < 0)
        return;
    // Row 0 is the header. When the current row is outside the data rows the run stays empty and
    // the query is made with that.
    const QString run = Grilla->row() >= 1 && Grilla->row() < Grilla->rows() ? Grilla->textMatrix(Grilla->row(), 0) : QString();
    boletas_ = BoletasNota(Text2->text(), run, Combo1->currentText().toInt(), *common::ConexionBD);
    for (const BoletaNota& b : boletas_)
        AgregaFilaCaja(GrdNtcr, {b.folioFisico, b.fecha.toString(QStringLiteral("dd/MM/yyyy")), b.monto.texto(),
                                 QString::number(b.folioBlta)});
}

// Columns 2 and 3 get width 0 and hold the folios of the movement and its detail. movimientos_ is
// emptied with the grid because grilladeta_DblClick finds a movement by its row number.
void Form_NTCR::IniciaGrillaMovimientos()
{
    ReiniciaGrillaCaja(grilladeta, QStringLiteral("<Monto|<Fecha Venc|>FolioMVTO|>FolioDTLL"), {1000, 1000, 0, 0});
    EnsanchaGrillaCaja(grilladeta, {QString(), QStringLiteral("31/12/2026")});
    movimientos_.clear();
}

// Reads the receipt from the hidden label, not from the grid, so GrdNtcr_Click has to store the
// folio before calling this. Text that is not a number converts to 0.
void Form_NTCR::CargaMovimientos()
{
    movimientos_ = MovimientosNota(lb_folio_boleta->text().toLongLong(), *common::ConexionBD);
    for (const MovimientoNota& m : movimientos_)
        AgregaFilaCaja(grilladeta, {m.monto.texto(), m.vencimiento.toString(QStringLiteral("dd/MM/yyyy")),
                                    QString::number(m.folioMvto), QString::number(m.folioDtll)});
    grilladeta->setFocus();
}

// Resets the three parts of the shown note together: the lines, the total and nota_. Columns 3 to
// 5 get width 0; column 3 holds the key of the line and column 5 its annulled mark, both read by
// GrillaDetaNtcr_DblClick.
void Form_NTCR::IniciaGrillaNota()
{
    ReiniciaGrillaCaja(GrillaDetaNtcr,
                       QStringLiteral("<Folio Boleta|<Monto Credito|<Glosa|>folio_deta_ntcr|>folioDTLL|>nulo|^Mes"),
                       {1000, 1100, 3000, 0, 0, 0, 1000});
    EnsanchaGrillaCaja(GrillaDetaNtcr, {});
    Text_tot_ntcr->setText(QStringLiteral("0"));
    nota_ = {};
}

// Appends the pending note for the current guardian, school and state, so IniciaGrillaNota must
// run first or the old lines would remain. The print button ends up enabled only when lines were
// found.
void Form_NTCR::CargaNota()
{
    if (colegio().isEmpty()) {
        Command8->setEnabled(false);
        muestraNtcr({kSinBoletasNtcr, QStringLiteral("Kalmeo"), Icon::Information});
        return;
    }
    // Enabled before the read and turned off again if the note turns out empty.
    Command8->setEnabled(true);
    nota_ = LeeNotaPendiente(Text2->text(), colegio(), estado(), *common::ConexionBD);
    if (nota_.lineas.empty()) {
        Command8->setEnabled(false);
        return;
    }
    for (const LineaNota& l : nota_.lineas) {
        const int fila = AgregaFilaCaja(GrillaDetaNtcr, {l.folioBoleta, l.monto.texto(), l.glosa,
                                                         QString::number(l.folioDtllNtcr), QString::number(l.folioDtllRel),
                                                         l.nula ? QStringLiteral("SI") : QStringLiteral("NO"), l.mes});
        // Annulled lines stay listed in red, and their "SI" in column 5 keeps them from being
        // annulled again.
        if (l.nula)
            for (int c = 0; c < GrillaDetaNtcr->cols(); ++c)
                GrillaDetaNtcr->setCellBackColor(fila, c, kRojoNtcr);
    }
    // The total comes with the note as it was read; it is not added up from the rows shown.
    Text_tot_ntcr->setText(nota_.total.texto());
    grilladeta->setFocus();
}

// Changing the year reloads the receipts and clears the movements. The note is left alone because
// it is read by guardian, school and state, not by year.
void Form_NTCR::Combo1_Click()
{
    atrapa("Combo1_Click", [this] {
        IniciaGrillaBoletas();
        IniciaGrillaMovimientos();
        CargaBoletas();
    });
}

// The school decides the students and the note, so both are read again.
void Form_NTCR::ImageCombo2_Click()
{
    atrapa("ImageCombo2_Click", [this] {
        IniciaGrillaAlumnos();
        CargaAlumnos();
        IniciaGrillaNota();
        CargaNota();
    });
}

void Form_NTCR::Grilla_Click(int fila)
{
    // The clicked row has to become current before the reload, because CargaBoletas takes the
    // student's run from Grilla->row().
    if (fila >= 1 && fila < Grilla->rows())
        Grilla->setRow(fila);
    atrapa("Grilla_Click", [this] {
        IniciaGrillaBoletas();
        IniciaGrillaMovimientos();
        CargaBoletas();
    });
}

// Clicking the header does nothing; clicking a row without an amount just clears the movements,
// since there is no receipt behind it.
void Form_NTCR::GrdNtcr_Click(int fila)
{
    if (fila < 1 || fila >= GrdNtcr->rows())
        return;
    GrdNtcr->setRow(fila);
    atrapa("GrdNtcr_Click", [this, fila] {
        if (GrdNtcr->textMatrix(fila, 2).isEmpty()) {
            IniciaGrillaMovimientos();
            return;
        }
        // Must come before CargaMovimientos, which looks up the receipt through this label.
        lb_folio_boleta->setText(GrdNtcr->textMatrix(fila, 3));
        IniciaGrillaMovimientos();
        CargaMovimientos();
    });
}

// Opens the panel that credits part of a movement. New lines are accepted only while the open
// state is selected, so a closed note cannot grow from here.
void Form_NTCR::grilladeta_DblClick(int fila)
{
    if (!Option1->isChecked())
        return;
    // Two rows are left out of the count, so the limit of 20 is reached when the grid has 22 rows:
    // 22 - 2 = 20.
    if (GrillaDetaNtcr->rows() - 2 >= 20) {
        muestraNtcr({QStringLiteral("Esta Nota de Crédito esta llena, debe imprimirla antes de continuar."),
                     QStringLiteral("Nota de Crédito llena"), Icon::Information});
        return;
    }
    // The current receipt row is raised to at least 1; otherwise the header's own text in row 0
    // would pass for an amount.
    if (fila < 1 || fila >= grilladeta->rows() || GrdNtcr->textMatrix(std::max(1, GrdNtcr->row()), 2).isEmpty() ||
        grilladeta->textMatrix(fila, 2).isEmpty())
        return;
    grilladeta->setRow(fila);
    atrapa("grilladeta_DblClick", [this, fila] {
        const qint64 folioBlta = lb_folio_boleta->text().toLongLong();
        // Row 1 is index 0, because row 0 is the header: a double click on row 3 takes
        // movimientos_[2]. at() throws when no movement matches the row, instead of reading past
        // the end.
        const MovimientoNota& m = movimientos_.at(static_cast<size_t>(fila - 1));
        // The remaining amount and the movement are fixed here, so selecting another movement row
        // while the panel is open does not change what Command3_Click uses. The panel is shown
        // last, after everything it needs has been obtained.
        remanentePanel_ = RemanenteMovimiento(folioBlta, m, *common::ConexionBD);
        lb_credito->setText(remanentePanel_.texto());
        mvtoPanel_ = m.folioMvto;
        txt_credito->clear();
        Frame_Asociar->show();
    });
}

// Choosing the "other" entry opens the glosa window, which gets CargaGlosas as its callback to
// rebuild this list. The remaining entries need no action.
void Form_NTCR::cmb_glosa_Click()
{
    if (cmb_glosa->currentData().toString() != QLatin1String(kClaveOtraGlosa))
        return;
    AbreMantGlosa([this] { CargaGlosas(); });
}

// Hands the texts as typed to ValidaLineaNota, together with the amount left when the panel
// opened. A rejection returns with the panel still open, so the entry can be corrected; otherwise
// the line is created from the validated values.
void Form_NTCR::Command3_Click()
{
    EntradaLineaNota e;
    e.folioBoleta = lb_folio_boleta->text();
    e.textoGlosa = cmb_glosa->currentText();
    e.claveGlosa = cmb_glosa->currentData().toString();
    e.textoMonto = txt_credito->text();
    e.remanente = remanentePanel_;
    const LineaValidada v = ValidaLineaNota(e);
    if (v.rechazo) {
        muestraNtcr(*v.rechazo);
        return;
    }
    atrapa("Command3_Click", [&] {
        const Resultado<bool> r = CreaNTCR(v.folioBlta, mvtoPanel_, v.monto, Text2->text().trimmed(), v.codGlosa,
                                           *common::ConexionBD);
        for (const MessageRequest& m : r.avisos.mensajes)
            muestraNtcr(m);
    });
    // Same ending as Cancel: hides the panel and reads the note again, which brings in the new
    // line and total.
    Command2_Click();
}

// Serves the Cancel button and the end of Command3_Click, which is why it reloads the note even
// though cancelling changes nothing.
void Form_NTCR::Command2_Click()
{
    Frame_Asociar->hide();
    atrapa("Command2_Click", [this] {
        IniciaGrillaNota();
        CargaNota();
    });
}

// Accepts only rows marked "NO" that have an amount, which leaves out the header, blank rows and
// lines already annulled.
void Form_NTCR::GrillaDetaNtcr_DblClick(int fila)
{
    if (fila < 1 || fila >= GrillaDetaNtcr->rows() || GrillaDetaNtcr->textMatrix(fila, 5) != QLatin1String("NO") ||
        GrillaDetaNtcr->textMatrix(fila, 1).isEmpty())
        return;
    lineaPanel_ = GrillaDetaNtcr->textMatrix(fila, 3).toLongLong();
    Frame_Anular->show();
}

void Form_NTCR::Command4_Click()
{
    atrapa("Command4_Click", [this] {
        const Resultado<bool> r = QuitaLineaNota(lineaPanel_, *common::ConexionBD);
        for (const MessageRequest& m : r.avisos.mensajes)
            muestraNtcr(m);
    });
    Command5_Click();
}

void Form_NTCR::Command5_Click()
{
    Frame_Anular->hide();
    atrapa("Command5_Click", [this] {
        IniciaGrillaNota();
        CargaNota();
    });
}

// Shared by both state buttons. By the time clicked arrives the check mark has moved, so estado()
// already gives the new state.
void Form_NTCR::Option_Click()
{
    atrapa("Option_Click", [this] {
        IniciaGrillaNota();
        CargaNota();
    });
}

// Copies the form's values and the loaded note into one object. Printing and booking both work
// from that copy, taken before any question is asked. With no student row selected, the student
// fields keep their defaults.
EmisionNota Form_NTCR::emision() const
{
    EmisionNota e;
    e.rutApo = Text2->text().trimmed();
    e.colegio = colegio();
    e.estado = estado();
    e.textoFolio = Text8->text();
    e.fecha = DTP_Fec_NTCR->date();
    e.formaPago = forma();
    const int fila = Grilla->row();
    if (fila >= 1 && fila < Grilla->rows()) {
        e.runAlu = Grilla->textMatrix(fila, 0);
        e.nombreAlu = Grilla->textMatrix(fila, 1);
        e.cursoAlu = Grilla->textMatrix(fila, 2);
    }
    e.agnoBoletas = Combo1->currentText();
    e.textoTotal = Text_tot_ntcr->text();
    e.nota = nota_;
    return e;
}

// Goes back to the open state and reloads the guardian from the start. setChecked does not emit
// clicked, so the note is read once, here; it has to come first because CargaNota asks estado().
void Form_NTCR::refresca()
{
    Option1->setChecked(true);
    atrapa("Refresca", [this] {
        CargaDatosApoderado();
        IniciaGrillaNota();
        CargaNota();
    });
}

// Issues the note, then asks whether it came out well, and enters it in the book only on a Yes.
// The paper variant writes to the printer port and the electronic one sends the note; both take
// the same last steps.
void Form_NTCR::Command8_Click()
{
    const EmisionNota e = emision();
    const MessageRequest pregunta{QStringLiteral("Si la impresión salio correctamente,\nla Nota de Crédito será agregada al "
                                                 "libro.\n\n¿Salio bien la impresión?"),
                                  QStringLiteral("Agregar al Libro."), Icon::Question, platform::Buttons::YesNo, {}};
    bool termino = false;
    if (variante_ == VarianteNota::Papel) {
        ImpresionNota p;
        atrapa("Command8_Click", [&] { p = PreparaImpresionNota(e, *common::ConexionBD); });
        if (p.rechazo) {
            muestraNtcr(*p.rechazo);
            return;
        }
        // An empty document means there is nothing to print, so neither the question nor the
        // reload follows.
        if (p.documento.isEmpty())
            return;
        try {
            const auto puerto = common::openLpt1();
            puerto->writeText(p.documento);
            puerto->close();
        } catch (const platform::RawPortError& err) {
            // A port failure is reported and the form reloaded, but the question is skipped, so a
            // note that did not print is not entered in the book from here.
            muestraNtcr({QStringLiteral("No se pudo imprimir la Nota de Crédito en LPT1: %1").arg(err.description()), {},
                         Icon::Critical});
            refresca();
            return;
        }
        termino = true;
    } else {
        EnvioNota envio;
        atrapa("Command8_Click", [&] { envio = EnviaNotaElectronica(e, ajustesCaja(), *common::ConexionBD); });
        if (envio.rechazo) {
            muestraNtcr(*envio.rechazo);
            return;
        }
        // Folio 0 means that no note was sent, which also covers an envio left unfilled; the
        // question must not appear then.
        if (envio.folio == 0)
            return;
        for (const MessageRequest& m : envio.avisos.mensajes)
            muestraNtcr(m);
        termino = true;
    }
    if (termino && platform::dialogs().message(pregunta) == platform::Answer::Yes) {
        atrapa("Command8_Click", [&] {
            // The third argument is false on this path, after printing or sending, and true when
            // Command6_Click enters the note directly.
            const ResultadoNota r = IngresaNotaLibro(
                e, variante_ == VarianteNota::Papel ? ClaseNota::Papel : ClaseNota::Electronica, false, *common::ConexionBD);
            if (r.rechazo)
                muestraNtcr(*r.rechazo);
        });
    }
    // Runs whether the answer was Yes or No, so the grids show the note as the database now has
    // it.
    refresca();
}

// Enters the note in the book without printing or sending it. The electronic variant first has its
// folio checked against the campus given by the configuration; the paper variant skips that step.
void Form_NTCR::Command6_Click()
{
    const EmisionNota e = emision();
    if (variante_ == VarianteNota::Electronica) {
        std::optional<MessageRequest> piso;
        atrapa("Command6_Click", [&] {
            platform::Connection& cn = *common::ConexionBD;
            const QString cod = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                                 {QStringLiteral("CODVQ")}, cn)
                                    .trimmed();
            piso = PisoLibroNota(e.textoFolio, CampusNota(cod, cn));
        });
        // A filled value is a rejection message: it is shown and nothing is written. An empty one
        // lets the entry go on.
        if (piso) {
            muestraNtcr(*piso);
            return;
        }
    }
    // A folio that cannot be read counts as 0 here. This notice does not stop the entry; the
    // question that follows decides.
    if (LeeFolioNota(e.textoFolio).value_or(0) == 0)
        muestraNtcr({QString(), QStringLiteral("DATOS INCORRECTOS"), Icon::Warning});
    // Any answer other than Yes leaves before anything is written, and the form stays as it was.
    if (platform::dialogs().message({QStringLiteral("Estan todos los datos correctos, para ingresar al libro??"), {},
                                     Icon::Question, platform::Buttons::YesNo, {}}) != platform::Answer::Yes)
        return;
    atrapa("Command6_Click", [&] {
        const ResultadoNota r = IngresaNotaLibro(
            e, variante_ == VarianteNota::Papel ? ClaseNota::Papel : ClaseNota::Electronica, true, *common::ConexionBD);
        if (r.rechazo)
            muestraNtcr(*r.rechazo);
    });
    refresca();
}

}  // namespace kalmeo::finance
