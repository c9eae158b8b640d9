/*
 * Builds a window that searches credit notes, shows the lines of the chosen one, and voids a line,
 * a whole note or an unused folio. Each search button fills a FiltroNotas and passes it to
 * CargaGrillaNtcr; a click on a note then loads its lines into the second grid. Voiding takes two
 * steps: a click copies the target from the grids into Label8, montoNotaPanel_ and lineaPanel_ and
 * shows a panel, and the panel's accept button acts on those copies. The constructor only lays out
 * and wires the widgets, so abre() has to run afterwards to fill the school combos and set the
 * starting view.
 */
#include "finance/cashdesk/ui/form_mant_ntcr.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/ledger/ui/cabecera_apoderado.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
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

// Returns its argument with the type unchanged, so creation, naming and assignment fit in one
// expression.
template <typename T>
T* nombradoMant(T* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

// Starts at today's date and shows it in the same day/month/year form that the notes grid uses.
QDateEdit* fechaMant(const char* nombre)
{
    auto* d = nombradoMant(new platform::DateBox(QDate::currentDate()), QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton* botonMant(const QString& texto, const char* nombre)
{
    return nombradoMant(new QPushButton(texto), QString::fromLatin1(nombre));
}

// Makes a confirmation panel that starts hidden. The two buttons must already exist; adding them
// to the layout makes them children of the panel, while the form keeps its own pointers for the
// connections.
QGroupBox* panelMant(const QString& titulo, const char* nombre, const QString& texto, QPushButton* a, QPushButton* b)
{
    auto* p = nombradoMant(new QGroupBox(titulo), QString::fromLatin1(nombre));
    auto* l = new QGridLayout(p);
    auto* t = new QLabel(texto);
    t->setWordWrap(true);
    l->addWidget(t, 0, 0, 1, 2);
    l->addWidget(a, 1, 0);
    l->addWidget(b, 1, 1);
    p->hide();
    return p;
}

}  // namespace

Form_mant_ntcr::Form_mant_ntcr(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Mantencion Notas de Creditos Emitidas"));
    setObjectName(QStringLiteral("Form_mant_ntcr"));
    auto* raiz = new QGridLayout(this);

    auto* buscar = new QGroupBox(QStringLiteral("Buscar Por"));
    auto* bl = new QHBoxLayout(buscar);
    // The order matters: the position of each text is the index Option1_Click receives and uses to
    // pick a frame, so 0 is Fecha and 3 is No Emitidas.
    const char* opciones[] = {"Fecha", "Apoderado", "Folio", "No Emitidas"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = nombradoMant(new QRadioButton(QString::fromLatin1(opciones[i])), QStringLiteral("Option1(%1)").arg(i));
        bl->addWidget(Option1[i]);
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Check1 = nombradoMant(new QCheckBox(QStringLiteral("Ver solo Emitidas")), QStringLiteral("Check1"));
    bl->addWidget(Check1);
    raiz->addWidget(buscar, 0, 0, 1, 2);

    Frame_Fecha = nombradoMant(new QGroupBox(QStringLiteral("Fecha")), QStringLiteral("Frame_Fecha"));
    DTPicker1 = fechaMant("DTPicker1");
    DTPicker2 = fechaMant("DTPicker2");
    Command1 = botonMant(QStringLiteral("Buscar"), "Command1");
    {
        auto* l = new QHBoxLayout(Frame_Fecha);
        l->addWidget(new QLabel(QStringLiteral("Desde :")));
        l->addWidget(DTPicker1);
        l->addWidget(new QLabel(QStringLiteral("Hasta :")));
        l->addWidget(DTPicker2);
        l->addWidget(Command1);
    }
    Frame_Apoderado = nombradoMant(new QGroupBox(QStringLiteral("Apoderado")), QStringLiteral("Frame_Apoderado"));
    Text1 = nombradoMant(new QLineEdit, QStringLiteral("Text1"));
    Text2 = nombradoMant(new QLineEdit, QStringLiteral("Text2"));
    Command3 = botonMant(QStringLiteral("Ver"), "Command3");
    List1 = nombradoMant(new QListWidget, QStringLiteral("List1"));
    List2 = nombradoMant(new QListWidget, QStringLiteral("List2"));
    {
        auto* l = new QGridLayout(Frame_Apoderado);
        l->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
        l->addWidget(Text1, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Run")), 0, 2);
        l->addWidget(Text2, 0, 3);
        l->addWidget(Command3, 0, 4);
        l->addWidget(List1, 1, 1);
        l->addWidget(List2, 1, 3);
    }
    Frame_Folio = nombradoMant(new QGroupBox(QStringLiteral("Folio")), QStringLiteral("Frame_Folio"));
    Text4 = nombradoMant(new QLineEdit, QStringLiteral("Text4"));
    common::LimitaCaja(Text4, 10);
    ImageCombo2 = nombradoMant(new QComboBox, QStringLiteral("ImageCombo2"));
    Command6 = botonMant(QStringLiteral("buscar"), "Command6");
    {
        auto* l = new QHBoxLayout(Frame_Folio);
        l->addWidget(new QLabel(QStringLiteral("Folio")));
        l->addWidget(Text4);
        l->addWidget(new QLabel(QStringLiteral("Colegio")));
        l->addWidget(ImageCombo2);
        l->addWidget(Command6);
    }
    Frame_NoEmitidas = nombradoMant(new QGroupBox(QStringLiteral("No Emitidas")), QStringLiteral("Frame_NoEmitidas"));
    Command7 = botonMant(QStringLiteral("Mostrar"), "Command7");
    (new QHBoxLayout(Frame_NoEmitidas))->addWidget(Command7);
    auto* marcos = new QVBoxLayout;
    for (QGroupBox* g : {Frame_Fecha, Frame_Apoderado, Frame_Folio, Frame_NoEmitidas})
        marcos->addWidget(g);
    raiz->addLayout(marcos, 1, 0, 1, 2);

    auto* notas = new QGroupBox(QStringLiteral("Notas de Credito Emitidas"));
    grillantcr = nombradoMant(new FlexGrid, QStringLiteral("grillantcr"));
    (new QVBoxLayout(notas))->addWidget(grillantcr);
    auto* detalle = new QGroupBox(QStringLiteral("Detalle Nota de Credito"));
    GrillaDetaNtcr = nombradoMant(new FlexGrid, QStringLiteral("GrillaDetaNtcr"));
    (new QVBoxLayout(detalle))->addWidget(GrillaDetaNtcr);
    raiz->addWidget(notas, 2, 0);
    raiz->addWidget(detalle, 2, 1);

    Command4 = botonMant(QStringLiteral("Aceptar"), "Command4");
    Command5 = botonMant(QStringLiteral("Cancelar"), "Command5");
    // Command4 and Command5 are created just above because panelMant places them at once; the same
    // holds for Command8 and Command9 in the next panel.
    Frame_AnularDetalle = panelMant(QStringLiteral("Anular Detalle Nota de Credito"), "Frame_AnularDetalle",
                                    QStringLiteral("Se encuentra a punto de anular la linea de detalle seleccionada. ¿Está "
                                                   "seguro de continuar?"),
                                    Command4, Command5);
    Command8 = botonMant(QStringLiteral("Aceptar"), "Command8");
    Command9 = botonMant(QStringLiteral("Cancelar"), "Command9");
    Frame_AnularNota = panelMant(QStringLiteral("Anular Nota de Credito"), "Frame_AnularNota",
                                 QStringLiteral("Se encuentra a punto de anular la nota de credito seleccionada. ¿Está "
                                                "seguro de continuar?"),
                                 Command8, Command9);
    Frame_Nula = nombradoMant(new QGroupBox(QStringLiteral("Ingresar N. de C. Nula")), QStringLiteral("Frame_Nula"));
    Text3 = nombradoMant(new QLineEdit, QStringLiteral("Text3"));
    common::LimitaCaja(Text3, 10);
    DTPicker3 = fechaMant("DTPicker3");
    ImageCombo1 = nombradoMant(new QComboBox, QStringLiteral("ImageCombo1"));
    Command12 = botonMant(QStringLiteral("Anular Folio"), "Command12");
    Command13 = botonMant(QStringLiteral("Cancelar"), "Command13");
    {
        auto* l = new QGridLayout(Frame_Nula);
        l->addWidget(new QLabel(QStringLiteral("Folio:")), 0, 0);
        l->addWidget(Text3, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Fecha:")), 1, 0);
        l->addWidget(DTPicker3, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Colegio:")), 2, 0);
        l->addWidget(ImageCombo1, 2, 1);
        l->addWidget(Command12, 3, 0);
        l->addWidget(Command13, 3, 1);
    }
    Frame_Nula->hide();
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(Frame_AnularDetalle);
    paneles->addWidget(Frame_AnularNota);
    paneles->addWidget(Frame_Nula);
    raiz->addLayout(paneles, 3, 0, 1, 2);

    Command10 = botonMant(QStringLiteral("Anular N. de C"), "Command10");
    Command11 = botonMant(QStringLiteral("Ingresar N. de C. Nula"), "Command11");
    Command2 = botonMant(QStringLiteral("Salir"), "Command2");
    auto* barra = new QHBoxLayout;
    barra->addWidget(Command10);
    barra->addWidget(Command11);
    barra->addStretch();
    barra->addWidget(Command2);
    raiz->addLayout(barra, 4, 0, 1, 2);
    Label8 = nombradoMant(new QLabel, QStringLiteral("Label8"));
    // Label8 is never shown. It carries the internal number of the note to be voided from the
    // click that opens a panel to the button that confirms it, and both voiding panels use it.
    Label8->hide();
    resize(1000, 700);

    buscador_ = new BuscadorApoderado(Text1, Text2, List1, List2, this);
    // The connection is dereferenced when a search runs, not here, so the form can be constructed
    // before it is set.
    buscador_->buscaNombres = [](const QString& t) { return BuscaApoderadosConNotasPorNombre(t, *common::ConexionBD); };
    buscador_->buscaRuts = [](const QString& t) { return BuscaApoderadosConNotasPorRut(t, *common::ConexionBD); };
    // Routes the search helper's guarded calls through this form's atrapa, so they are reported
    // under the form's name.
    buscador_->atrapa = [this](const char* origen, const std::function<void()>& f) { atrapa(origen, f); };

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(grillantcr, &FlexGrid::cellClicked, this, [this](int fila) { grillantcr_Click(fila); });
    connect(GrillaDetaNtcr, &FlexGrid::cellClicked, this, [this](int fila) { GrillaDetaNtcr_Click(fila); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });

    // Gives both grids their headings and single blank row before the first search, since the
    // click handlers rely on that shape.
    FormateaGrillaNtcr();
    FormateaGrillaDetalle();
}

// Adds the form's name to the calling method's name. Results are written to locals captured by
// reference and read right after it returns, so the action must run synchronously.
void Form_mant_ntcr::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(QStringLiteral("Form_mant_ntcr"), origen, accion);
}

// Loads the school combos and puts the form in its No Emitidas state. It needs the connection to
// be set, and it does not run a search.
void Form_mant_ntcr::abre()
{
    atrapa("Form_Load", [this] {
        platform::Connection& cn = *common::ConexionBD;
        // Reads one configuration value and trims it, because the result is then used as a key in
        // the school lookup and as the combo data.
        auto cfg = [&](const char* p) {
            return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                    {QString::fromLatin1(p)}, cn)
                .trimmed();
        };
        auto nombre = [&](const QString& c) {
            return common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("nombre"), QStringLiteral("colegio = ?"),
                                    {c}, cn);
        };
        const QString vq = cfg("CODVQ");
        const QString pk = cfg("CODPK");
        for (QComboBox* c : {ImageCombo1, ImageCombo2}) {
            c->clear();
            // The name is what the user sees and the code travels as item data; Command6_Click and
            // Command12_Click read the data, never the text.
            c->addItem(nombre(vq), vq);
            c->addItem(nombre(pk), pk);
            c->setCurrentIndex(0);
        }
    });
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    // setChecked does not emit clicked, so Option1_Click does not run here. The other three frames
    // are therefore hidden by hand, and Frame_NoEmitidas is the one left visible.
    Option1[3]->setChecked(true);
    Frame_Fecha->hide();
    Frame_Apoderado->hide();
    Frame_Folio->hide();
    Check1->hide();
    List1->hide();
    List2->hide();
}

// Shows the one frame that matches the chosen option and drops the previous criteria and results.
// Nothing is searched until that frame's own button is pressed.
void Form_mant_ntcr::Option1_Click(int indice)
{
    // Keeps the radio button in step when the method is called directly; since this does not emit
    // clicked, the handler is not entered again.
    Option1[indice]->setChecked(true);
    for (QGroupBox* g : {Frame_Fecha, Frame_Apoderado, Frame_Folio, Frame_NoEmitidas})
        g->hide();
    List1->hide();
    List2->hide();
    Check1->show();
    QGroupBox* marcos[] = {Frame_Fecha, Frame_Apoderado, Frame_Folio, Frame_NoEmitidas};
    marcos[indice]->show();
    // The folio and No Emitidas searches do not read Check1, so it is offered only for indexes 0
    // and 1.
    if (indice >= 2)
        Check1->hide();
    limpia_datos();
}

// Resets the search criteria and empties both grids, so results from one kind of search do not
// remain under another. The school chosen in ImageCombo2 is kept.
void Form_mant_ntcr::limpia_datos()
{
    buscador_->escribe({}, {});
    Text4->clear();
    List1->clear();
    List2->clear();
    Check1->setChecked(false);
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    FormateaGrillaNtcr();
    FormateaGrillaDetalle();
}

// Leaves the headings and one blank row, which CargaGrillaNtcr inserts above.
void Form_mant_ntcr::FormateaGrillaNtcr()
{
    grillantcr->setRedraw(false);
    grillantcr->clear();
    grillantcr->setRows(2);
    grillantcr->setFormatString(
        QStringLiteral("<Folio |<Monto Credito|<Apoderado|<Fecha|<FolioNTCR|<FolioNTCR|<COLEGIO"));
    // Columns 4 and 5 are hidden but needed: 4 holds the note number used to load lines and to
    // void, and 5 holds the note's state, although both headings read FolioNTCR.
    const int anchos[] = {700, 1100, 3500, 1000, 0, 0, 1100};
    for (int c = 0; c < 7; ++c)
        grillantcr->setColWidth(c, anchos[c]);
    grillantcr->setRedraw(true);
}

// Common end of the four searches. Both grids are emptied before the query, so the old lines do
// not stay beside a new list of notes, and a search without matches leaves just the blank rows.
void Form_mant_ntcr::CargaGrillaNtcr(const FiltroNotas& f)
{
    FormateaGrillaNtcr();
    FormateaGrillaDetalle();
    atrapa("CargaGrillaNtcr", [&] {
        for (const NotaMantencion& n : BuscaNotas(f, *common::ConexionBD)) {
            // The field order must match the column numbers read elsewhere: 1 for the amount, 4
            // for the note number, 5 for the state.
            grillantcr->addItem(QStringList{QString::number(n.folioFisico), n.monto.texto(), n.apoderado,
                                            n.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString::number(n.folioNtcr),
                                            n.estado, n.colegio}
                                    .join(QLatin1Char('\t')),
                                grillantcr->rows() - 1);
            // The insertion kept the blank row last, so the new note is at rows() - 2: after the
            // first one the grid has 3 rows and the note is in row 1.
            if (n.estado == QLatin1String("nula"))
                for (int c = 0; c < 7; ++c)
                    grillantcr->setCellBackColor(grillantcr->rows() - 2, c, QColor(255, 192, 192));
        }
    });
    grillantcr->setFocus();
}

void Form_mant_ntcr::FormateaGrillaDetalle()
{
    GrillaDetaNtcr->setRedraw(false);
    GrillaDetaNtcr->clear();
    GrillaDetaNtcr->setRows(2);
    GrillaDetaNtcr->setFormatString(QStringLiteral("<Folio Boleta|<Monto Credito|<Glosa|<folio_deta_ntcr|<folioDTLL|<nulo"));
    // The last three columns are hidden: 3 identifies the line to void, and 5 says whether it is
    // already void.
    const int anchos[] = {1000, 1100, 3000, 0, 0, 0};
    for (int c = 0; c < 6; ++c)
        GrillaDetaNtcr->setColWidth(c, anchos[c]);
    GrillaDetaNtcr->setRedraw(true);
}

// Appends the lines of the note in grillantcr's current row. It does not clear the grid, so
// callers run FormateaGrillaDetalle first or the lines would pile up.
void Form_mant_ntcr::CargaGrillaDetalle()
{
    const int fila = grillantcr->row();
    if (fila < 1 || fila >= grillantcr->rows())
        return;
    const qint64 nota = grillantcr->textMatrix(fila, 4).trimmed().toLongLong();
    // The trailing blank row has no number, and converting its empty text gives 0, so selecting it
    // loads nothing.
    if (nota == 0)
        return;
    atrapa("CargaGrillaDetalle", [&] {
        for (const LineaMantencion& l : LineasNotaMantencion(nota, *common::ConexionBD)) {
            GrillaDetaNtcr->addItem(QStringList{l.folioBoleta, l.monto.texto(), l.glosa, QString::number(l.folioDtllNtcr),
                                                QString::number(l.folioDtllRel), l.nulo}
                                        .join(QLatin1Char('\t')),
                                    GrillaDetaNtcr->rows() - 1);
            // A voided line is tinted across its six columns, hidden ones included;
            // GrillaDetaNtcr_Click will not open the panel for it.
            if (l.nulo == QLatin1String("SI"))
                for (int c = 0; c < 6; ++c)
                    GrillaDetaNtcr->setCellBackColor(GrillaDetaNtcr->rows() - 2, c, QColor(255, 192, 192));
        }
    });
}

void Form_mant_ntcr::Command1_Click()
{
    FiltroNotas f;
    f.tipo = BusquedaNotas::Fecha;
    f.desde = DTPicker1->date();
    f.hasta = DTPicker2->date();
    f.soloEmitidas = Check1->isChecked();
    CargaGrillaNtcr(f);
}

void Form_mant_ntcr::Command3_Click()
{
    // The search goes by the Run in Text2, so a name alone in Text1 does nothing. The trim serves
    // only this test; the filter receives the text as typed.
    if (Text2->text().trimmed().isEmpty())
        return;
    FiltroNotas f;
    f.tipo = BusquedaNotas::Apoderado;
    f.rut = Text2->text();
    f.soloEmitidas = Check1->isChecked();
    CargaGrillaNtcr(f);
}

void Form_mant_ntcr::Command6_Click()
{
    FiltroNotas f;
    f.tipo = BusquedaNotas::Folio;
    // The folio goes on as raw text, without a check here. With no school loaded in the combo,
    // currentData() is invalid and colegio becomes an empty string.
    f.textoFolio = Text4->text();
    f.colegio = ImageCombo2->currentData().toString();
    CargaGrillaNtcr(f);
}

void Form_mant_ntcr::Command7_Click()
{
    // Sends a default-constructed filter, so the kind of search depends on FiltroNotas's initial
    // values; changing them changes this button.
    CargaGrillaNtcr(FiltroNotas{});
}

void Form_mant_ntcr::grillantcr_Click(int fila)
{
    if (fila < 1 || fila >= grillantcr->rows())
        return;
    // The row has to be set before loading, because CargaGrillaDetalle takes the note from
    // grillantcr->row() and not from a parameter.
    grillantcr->setRow(fila);
    FormateaGrillaDetalle();
    CargaGrillaDetalle();
}

void Form_mant_ntcr::GrillaDetaNtcr_Click(int fila)
{
    // Demanding exactly NO in column 5 excludes both voided lines and the blank row, whose flag is
    // empty.
    if (fila < 1 || fila >= GrillaDetaNtcr->rows() || GrillaDetaNtcr->textMatrix(fila, 5) != QLatin1String("NO") ||
        GrillaDetaNtcr->textMatrix(fila, 1).isEmpty())
        return;
    const int nota = grillantcr->row();
    if (nota < 1 || nota >= grillantcr->rows())
        return;
    // The target is copied now, so Command4_Click works on the note and line that were clicked
    // even if the grid selection moves while the panel is open.
    Label8->setText(grillantcr->textMatrix(nota, 4).trimmed());
    montoNotaPanel_ = grillantcr->textMatrix(nota, 1);
    lineaPanel_ = GrillaDetaNtcr->textMatrix(fila, 3).toLongLong();
    Frame_AnularDetalle->show();
}

void Form_mant_ntcr::Command4_Click()
{
    // Starts without the result of a call; the message below appears only when the voiding
    // returned a refusal.
    ResultadoAnulacion r;
    atrapa("Command4_Click",
           [&] { r = AnulaLineaNotaCredito(Label8->text().toLongLong(), lineaPanel_, montoNotaPanel_, *common::ConexionBD); });
    Frame_AnularDetalle->hide();
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    // Rereads the lines after an attempt, refused or not, using the note selected in grillantcr at
    // this moment.
    FormateaGrillaDetalle();
    CargaGrillaDetalle();
}

void Form_mant_ntcr::Command5_Click()
{
    Frame_AnularDetalle->hide();
}

// Opens the panel for voiding the selected note, unless it is already void. With no valid row the
// panel still opens, but Label8 is left empty.
void Form_mant_ntcr::Command10_Click()
{
    const int fila = grillantcr->row();
    const bool valida = fila >= 1 && fila < grillantcr->rows();
    if (valida && grillantcr->textMatrix(fila, 5).trimmed() == QLatin1String("nula"))
        return;
    Label8->setText(valida ? grillantcr->textMatrix(fila, 4).trimmed() : QString());
    montoNotaPanel_ = valida ? grillantcr->textMatrix(fila, 1) : QString();
    Frame_AnularNota->show();
}

void Form_mant_ntcr::Command8_Click()
{
    // An empty Label8 means that the panel was opened on the headings or on the blank row. The
    // early return leaves the panel open until it is cancelled or another note is chosen.
    if (Label8->text().isEmpty()) {
        platform::dialogs().message({QStringLiteral("No hay Notas de crédito seleccionadas"),
                                     QStringLiteral("Falta Información."), Icon::Warning});
        return;
    }
    ResultadoAnulacion r;
    atrapa("Command8_Click",
           [&] { r = AnulaNotaCredito(Label8->text().toLongLong(), montoNotaPanel_, *common::ConexionBD); });
    Frame_AnularNota->hide();
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    // Both grids are emptied and the search is not repeated, so the user has to search again to
    // see the note's new state. This also happens after a refusal.
    FormateaGrillaNtcr();
    FormateaGrillaDetalle();
}

void Form_mant_ntcr::Command9_Click()
{
    Frame_AnularNota->hide();
}

// Clears the folio and returns the date to today, but keeps the school chosen the last time.
void Form_mant_ntcr::Command11_Click()
{
    Text3->clear();
    DTPicker3->setDate(QDate::currentDate());
    Frame_Nula->show();
}

void Form_mant_ntcr::Command12_Click()
{
    // The input is fixed in one value, so the validation, the question and the registration all
    // work on the same folio, date and school.
    const NotaNula n{Text3->text(), DTPicker3->date(), ImageCombo1->currentData().toString()};
    // Validation comes before the question, so the user is not asked to confirm data that would be
    // turned down; a returned message means rejection.
    if (auto m = ValidaNotaNula(n)) {
        platform::dialogs().message(*m);
        return;
    }
    const platform::Answer a = platform::dialogs().message(
        {QStringLiteral("¿Está seguro qué la fecha de anulación, ") + n.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" , del folio ") + n.textoFolio + QStringLiteral(" es correcta?"),
         QStringLiteral("VALIDACIÓN"), Icon::Warning, platform::Buttons::YesNo, {}});
    if (a != platform::Answer::Yes)
        return;
    ResultadoNotaNula r;
    atrapa("Command12_Click", [&] { r = RegistraNotaNula(n, *common::ConexionBD); });
    // The message and the outcome are separate: a message can be shown with the panel still open,
    // and the panel closes only when registrada is true, so a failed entry can be corrected and
    // sent again.
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
    if (r.registrada)
        Frame_Nula->hide();
}

void Form_mant_ntcr::Command13_Click()
{
    Frame_Nula->hide();
}

}  // namespace kalmeo::finance
