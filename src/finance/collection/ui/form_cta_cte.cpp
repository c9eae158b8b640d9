/*
 * Shows a guardian's account for one year: the students with what each owes, and the movements
 * with their totals. Choosing a guardian or activating another year loads the whole account
 * through LlenaCuentaApoderado, while a double click on a student narrows the movements through
 * LlenaCuentaAlumno; both end in muestraMovimientos. That method fills the grid for the eye and
 * keeps the raw cells in movimientos_ for the printed summary. silencio_ mutes the grid and year
 * handlers while code changes the controls. A loaded guardian stays locked in the search boxes
 * until Command4_Click releases them.
 */
#include "finance/collection/ui/form_cta_cte.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "finance/collection/cuenta_corriente.h"
#include "finance/collection/cuenta_corriente_impresion.h"
#include "finance/collection/ui/ensancha_columnas.h"
#include "finance/collection/ui/form_deuda.h"
#include "finance/collection/ui/lanza_cartola.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <typename W>
W* conNombreCtaCte(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

const QColor kVerdeCtaCte(192, 255, 192);
const QColor kRojoCtaCte(255, 192, 192);
const QColor kMagentaCtaCte(255, 192, 255);

// One width for each heading set in vaciaGrillaAlumnos, in the same order; a column added there
// needs an entry here and in the sample texts.
constexpr int kAnchosAlumnosCtaCte[] = {1010, 3400, 1050, 2100, 760};
// Columns 4, 6, 9 and 10 keep the grid's default width.
constexpr int kAnchosMovimientosCtaCte[] = {400, 800, 800, 1000, -1, 1000, -1, 1000, 1420, -1, -1};

// The widest a column of each grid shows of a family's year: the window opens wide enough for
// them, and a look-up never has to widen it under the user's mouse.
const QStringList kMuestraAlumnosCtaCte = {QStringLiteral("25.850.011-K"), QStringLiteral("MATIAS BENJAMIN VALENZUELA MUÑOZ"),
                                           QStringLiteral("1º A PreKinder"), QStringLiteral("ARDESSA BRISAL ANEXO PARVULARIO"),
                                           QStringLiteral("99.999.999")};
const QStringList kMuestraMovimientosCtaCte = {
    QStringLiteral("99"),         QStringLiteral("-1"),         QStringLiteral("Septiembre"),
    QStringLiteral("30/09/2026"), QStringLiteral("9.999.999"),  QStringLiteral("Aprobado"),
    QStringLiteral("-9.999.999"), QStringLiteral("30/09/2026"), QStringLiteral("Caja Tarjeta de Débito"),
    QStringLiteral("9999999"),    QStringLiteral("-9.999.999")};
// The movement columns holding amounts, shown with their thousands grouped.
constexpr int kMontosMovimientosCtaCte[] = {4, 6, 10};

// Text that cannot be read as an amount comes back unchanged, so a cell without a figure keeps
// what it held.
QString milesCtaCte(const QString& monto)
{
    const std::optional<common::Pesos> p = common::Pesos::deTexto(monto);
    return p ? p->textoMiles() : monto;
}

QLineEdit* totalCtaCte(QWidget* padre, const char* nombre)
{
    auto* caja = conNombreCtaCte(new QLineEdit(QStringLiteral("0"), padre), nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    caja->setMaximumWidth(120);
    return caja;
}

// A small coloured square for the legend. It takes no focus, so the Tab key passes over it, and
// its colour comes from the same constants that paint the rows, which keeps both in step.
QLineEdit* leyendaCtaCte(QWidget* padre, const char* nombre, const QColor& color)
{
    auto* caja = conNombreCtaCte(new QLineEdit(padre), nombre);
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setFixedSize(18, 18);
    caja->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
    return caja;
}

}  // namespace

Form_cta_cte::Form_cta_cte(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cta_cte"));
    // The workstation's date serves until the connection gives its own near the end of the
    // constructor; the date box needs a value when it is created.
    hoy_ = QDate::currentDate();

    Label15 = conNombreCtaCte(new QLabel(QStringLiteral("Apoderado"), this), "Label15");
    Text15 = conNombreCtaCte(new QLineEdit(this), "Text15");
    Label15->setBuddy(Text15);
    List1 = conNombreCtaCte(new QListWidget(this), "List1");
    Label1 = conNombreCtaCte(new QLabel(QStringLiteral("Rut"), this), "Label1");
    Text1 = conNombreCtaCte(new QLineEdit(this), "Text1");
    Label1->setBuddy(Text1);
    List2 = conNombreCtaCte(new QListWidget(this), "List2");
    for (QListWidget* l : {List1, List2}) {
        l->setMaximumHeight(110);
        l->hide();
    }
    LabelAgno = conNombreCtaCte(new QLabel(QStringLiteral("Periodo"), this), "LabelAgno");
    Cmb_Agno = conNombreCtaCte(new QComboBox(this), "Cmb_Agno");
    Cmb_Agno->setEditable(true);
    Cmb_Agno->setInsertPolicy(QComboBox::NoInsert);
    LabelAgno->setBuddy(Cmb_Agno);
    LabelFecha = conNombreCtaCte(new QLabel(QStringLiteral("Fecha Cartola"), this), "LabelFecha");
    DTPicker2 = conNombreCtaCte(new platform::DateBox(hoy_, this), "DTPicker2");
    DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker2->setEnabled(false);

    FlexGrid1 = conNombreCtaCte(new platform::FlexGrid(this), "FlexGrid1");
    FlexGrid1->setMinimumHeight(130);
    auto* etiquetaCantidad = new QLabel(QStringLiteral("Cantidad de Alumnos : "), this);
    Text3 = totalCtaCte(this, "Text3");
    auto* etiquetaCuotas = new QLabel(QStringLiteral("Cuotas :"), this);
    Text4 = totalCtaCte(this, "Text4");
    auto* etiquetaForma = new QLabel(QStringLiteral("Forma Pago :"), this);
    Text7 = conNombreCtaCte(new QLineEdit(this), "Text7");
    Text7->setReadOnly(true);
    auto* etiquetaDeuda = new QLabel(QStringLiteral("Total Deuda:"), this);
    Text5 = totalCtaCte(this, "Text5");

    FrameMovimientos = conNombreCtaCte(new QGroupBox(QStringLiteral("Detalle de Movimientos a la Fecha Consultada"), this),
                                       "FrameMovimientos");
    FlexGrid2 = conNombreCtaCte(new platform::FlexGrid(FrameMovimientos), "FlexGrid2");
    FlexGrid2->setMinimumSize(760, 240);
    Text12 = totalCtaCte(FrameMovimientos, "Text12");
    Text13 = totalCtaCte(FrameMovimientos, "Text13");
    Text14 = totalCtaCte(FrameMovimientos, "Text14");
    Text8 = leyendaCtaCte(FrameMovimientos, "Text8", kRojoCtaCte);
    Text6 = leyendaCtaCte(FrameMovimientos, "Text6", kMagentaCtaCte);
    Text2 = leyendaCtaCte(FrameMovimientos, "Text2", kVerdeCtaCte);

    Command2 = conNombreCtaCte(new QPushButton(QStringLiteral("Deuda"), this), "Command2");
    Command3 = conNombreCtaCte(new QPushButton(QStringLiteral("Imprimir"), this), "Command3");
    Command4 = conNombreCtaCte(new QPushButton(QStringLiteral("Cancelar"), this), "Command4");
    Command5 = conNombreCtaCte(new QPushButton(QStringLiteral("Salir"), this), "Command5");

    auto* busqueda = new QGridLayout;
    busqueda->addWidget(Label15, 0, 0);
    busqueda->addWidget(Text15, 0, 1);
    busqueda->addWidget(List1, 1, 1);
    busqueda->addWidget(Label1, 0, 2);
    busqueda->addWidget(Text1, 0, 3);
    busqueda->addWidget(List2, 1, 3);
    busqueda->addWidget(LabelAgno, 0, 4);
    busqueda->addWidget(Cmb_Agno, 0, 5);
    busqueda->addWidget(LabelFecha, 0, 6);
    busqueda->addWidget(DTPicker2, 0, 7);
    busqueda->setColumnStretch(1, 3);
    busqueda->setColumnStretch(3, 1);
    auto* resumen = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{etiquetaCantidad, Text3, etiquetaCuotas, Text4, etiquetaForma, Text7,
                                                      etiquetaDeuda, Text5})
        resumen->addWidget(w);
    resumen->addStretch();
    auto* totales = new QGridLayout;
    // fila is the next free row of the layout. Each total takes two rows, label above box, so the
    // three fill rows 0 to 5; the legends take 6 to 8, and the stretch on row 9 pushes everything
    // up.
    int fila = 0;
    for (const auto& [texto, caja] : {std::pair{"Total Cuotas", Text12}, std::pair{"Total Pagos", Text13},
                                      std::pair{"Total de Saldos", Text14}}) {
        auto* e = new QLabel(QString::fromUtf8(texto), FrameMovimientos);
        e->setBuddy(caja);
        totales->addWidget(e, fila, 0, 1, 2);
        totales->addWidget(caja, fila + 1, 0, 1, 2);
        fila += 2;
    }
    for (const auto& [caja, texto] : {std::pair{Text8, "Crédito a favor"}, std::pair{Text6, "Nulo"},
                                      std::pair{Text2, "Último pago mes"}}) {
        totales->addWidget(caja, fila, 0);
        totales->addWidget(new QLabel(QString::fromUtf8(texto), FrameMovimientos), fila, 1);
        ++fila;
    }
    totales->setRowStretch(fila, 1);
    auto* marco = new QHBoxLayout(FrameMovimientos);
    marco->addWidget(FlexGrid2, 1);
    marco->addLayout(totales);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {Command2, Command3, Command4, Command5})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(busqueda);
    todo->addWidget(FlexGrid1, 1);
    todo->addLayout(resumen);
    todo->addWidget(FrameMovimientos, 2);
    todo->addLayout(botones);

    buscador_ = new BuscadorApoderado(Text15, Text1, List1, List2, this);
    buscador_->rutEnHomonimos = true;
    buscador_->atrapa = [this](const char*, const std::function<void()>& f) { common::AtrapaEnVentana(this, f); };
    // The signal's two arguments are ignored because LlenaCuentaApoderado reads the RUT from Text1
    // itself.
    connect(buscador_, &BuscadorApoderado::apoderadoElegido, this, [this](const QString&, const QString&) {
        LlenaCuentaApoderado();
    });
    connect(Cmb_Agno, &QComboBox::activated, this, [this](int) {
        if (silencio_)
            return;
        reinicia();
        LlenaCuentaApoderado();
    });
    // Moving through the students looks up the payment form of the current row. Filling or
    // emptying the grid can move the current cell too, and silencio_ keeps that from starting
    // queries or messages.
    connect(FlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this](int fila, int) {
        if (!silencio_)
            muestraFormaPago(fila);
    });
    connect(FlexGrid1, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { LlenaCuentaAlumno(FlexGrid1->textMatrix(fila, 0)); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    // The print and debt handlers call these two members instead of opening the dialogs
    // themselves, so assigning another function changes what is shown without touching the
    // handlers.
    pideOpciones = [this] { return Form_cta_cte_dialog::Elige(ModoDialogoCartola::Completo, this); };
    muestraDeuda = [](Form_Deuda& deuda) { deuda.exec(); };

    vaciaGrillaAlumnos();
    vaciaGrillaMovimientos();
    // Open as the family's year will need it, so nothing moves when it is looked up: every column
    // of the movements in sight and room for a year's movements below.
    FlexGrid2->setMinimumWidth(FlexGrid2->widthShowingAllColumns());
    resize(sizeHint().width(), std::max(sizeHint().height(), 640));
    common::AtrapaEnVentana(this, [this] {
        // The date comes first because LlenaComboAgno preselects the year of hoy_, and the title
        // set after this block shows that year too.
        hoy_ = common::Reloj::Hoy(common::mainConnection());
        DTPicker2->setDate(hoy_);
        LlenaComboAgno();
    });
    setWindowTitle(QStringLiteral("Cartola de Cuenta Corriente por Apoderado - Año ") + QString::number(hoy_.year()));
}

// Offers the years found for statements and starts on the current one. A current year missing from
// the list is still written in the edit field, so it can be consulted; with no years at all the
// field is left empty.
void Form_cta_cte::LlenaComboAgno()
{
    const QStringList agnos = AgnosCartola(common::mainConnection());
    Cmb_Agno->clear();
    Cmb_Agno->addItems(agnos);
    if (agnos.isEmpty())
        return;
    silencio_ = true;
    const QString actual = QString::number(hoy_.year());
    const int i = agnos.indexOf(actual);
    if (i >= 0)
        Cmb_Agno->setCurrentIndex(i);
    Cmb_Agno->setEditText(actual);
    silencio_ = false;
}

// Reads the edit text rather than the selected index, since a year may be typed that the list does
// not offer. An unreadable year is reported here, so callers just stop on nullopt without a
// message of their own.
std::optional<int> Form_cta_cte::agnoElegido()
{
    const std::optional<int> agno = LeeAgnoCartola(Cmb_Agno->currentText());
    if (!agno)
        platform::msgBox(QString::fromUtf8(kAgnoInvalidoCartola), platform::Icon::Information, windowTitle());
    return agno;
}

// Locks or frees the guardian's two search boxes. The year stays open on purpose of the flow:
// changing it reloads the same guardian. The date box is disabled in both states.
void Form_cta_cte::bloquea(bool bloqueado)
{
    Text1->setReadOnly(bloqueado);
    Text15->setReadOnly(bloqueado);
    DTPicker2->setEnabled(false);
}

// Leaves the heading and one blank row. clear discards the earlier layout, so headings, fixed rows
// and widths are all set again here.
void Form_cta_cte::vaciaGrillaAlumnos()
{
    platform::FlexGrid& g = *FlexGrid1;
    g.clear();
    g.setFixedCols(0);
    g.setFormatString(QStringLiteral("^RUN|<Alumno|<Curso|<Colegio|>Monto Adeudado"));
    g.setRows(2);
    g.setFixedRows(1);
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, kAnchosAlumnosCtaCte[c]);
    EnsanchaColumnas(g, kMuestraAlumnosCtaCte);
}

void Form_cta_cte::vaciaGrillaMovimientos()
{
    platform::FlexGrid& g = *FlexGrid2;
    g.clear();
    g.setFormatString(QStringLiteral("|^Cuota|<Mes|^Vencimiento|>Valor Cuota|<Estado Pago|>Monto Pago|^Fecha Pago|"
                                     "^Forma de Pago|>Folio Boleta|>Saldo Cuota"));
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // A width of -1 is skipped, which leaves the grid's default for that column.
    for (int c = 0; c < 11; ++c)
        if (kAnchosMovimientosCtaCte[c] > 0)
            g.setColWidth(c, kAnchosMovimientosCtaCte[c]);
    EnsanchaColumnas(g, kMuestraMovimientosCtaCte);
    // Emptied together with the grid, because the printed summary takes its movements from here
    // and must match the rows on screen.
    movimientos_.clear();
}

// Clears the results but not the guardian or the year. It always leaves silencio_ false, so a
// caller that needs silence for later steps has to set it again afterwards.
void Form_cta_cte::reinicia()
{
    silencio_ = true;
    vaciaGrillaAlumnos();
    vaciaGrillaMovimientos();
    silencio_ = false;
    for (QLineEdit* caja : {Text3, Text4, Text5, Text12, Text13, Text14})
        caja->setText(QStringLiteral("0"));
    Text7->clear();
}

void Form_cta_cte::LlenaCuentaApoderado()
{
    // The lock comes before the year is checked: with an invalid year the guardian stays chosen
    // and locked, and activating a valid year loads the account without a new search.
    bloquea(true);
    const std::optional<int> agno = agnoElegido();
    if (!agno)
        return;
    common::AtrapaEnVentana(this, [&] {
        const CuentaApoderado c = LeeCuentaApoderado(Text1->text(), *agno, common::mainConnection());
        // A guardian without students for the year leaves grids and totals as they were.
        if (c.alumnos.empty())
            return;
        silencio_ = true;
        platform::FlexGrid& g = *FlexGrid1;
        // One row for the heading and one blank row at the end. Three students give 5 rows:
        // heading in 0, students in 1 to 3, blank in 4. muestraFormaPago and Command3_Click count
        // on that last row being blank and skip it.
        g.setRows(static_cast<int>(c.alumnos.size()) + 2);
        common::Pesos total;
        for (size_t i = 0; i < c.alumnos.size(); ++i) {
            const AlumnoCuenta& a = c.alumnos[i];
            const int r = static_cast<int>(i) + 1;
            g.setTextMatrix(r, 0, a.run);
            g.setTextMatrix(r, 1, a.nombre);
            g.setTextMatrix(r, 2, a.curso);
            g.setTextMatrix(r, 3, a.colegio);
            g.setTextMatrix(r, 4, a.adeudado.textoMiles());
            total += a.adeudado;
        }
        EnsanchaColumnas(g);
        silencio_ = false;
        Text3->setText(QString::number(c.alumnos.size()));
        Text5->setText(total.textoMiles());
        Text4->setText(QString::number(c.cuotas));
        muestraMovimientos(ArmaListadoMovimientos(c.movimientos));
    });
}

// Replaces the movements with those of one student and leaves the student grid alone, so another
// can be double-clicked next. The instalment count in Text4 is asked for the guardian and year,
// not for the student, and Text5 goes to 0 until the whole account is loaded again.
void Form_cta_cte::LlenaCuentaAlumno(const QString& runAlu)
{
    bloquea(true);
    const std::optional<int> agno = agnoElegido();
    if (!agno)
        return;
    common::AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        Text5->setText(QStringLiteral("0"));
        Text4->setText(QString::number(CuotasCartola(Text1->text(), *agno, cn)));
        // Needed before showing the new list: muestraMovimientos appends to movimientos_, and
        // without this the printed summary would carry the earlier rows as well. It also drops the
        // old row colours.
        vaciaGrillaMovimientos();
        muestraMovimientos(ArmaListadoMovimientos(MovimientosCartola(Text1->text(), *agno, runAlu, cn)));
    });
}

// Writes the listing from row 1, with a blank row after the last movement, and sets the three
// totals from the listing instead of adding up cells. It only appends to movimientos_;
// vaciaGrillaMovimientos is what empties it.
void Form_cta_cte::muestraMovimientos(const ListadoMovimientos& l)
{
    platform::FlexGrid& g = *FlexGrid2;
    g.setRows(static_cast<int>(l.filas.size()) + 2);
    for (size_t i = 0; i < l.filas.size(); ++i) {
        const FilaCuentaCorriente& f = l.filas[i];
        const int r = static_cast<int>(i) + 1;
        // All eleven cells go in as they come, then the amount columns 4, 6 and 10 are written
        // again with grouped thousands.
        for (int c = 0; c < 11; ++c)
            g.setTextMatrix(r, c, f.celdas.value(c));
        for (int c : kMontosMovimientosCtaCte)
            g.setTextMatrix(r, c, milesCtaCte(f.celdas.value(c)));
        // Keeps the cells before grouping, since the summary is prepared from the stored amounts.
        movimientos_.push_back(f.celdas);
        QColor color;
        switch (f.color) {
        case ColorMovimiento::Verde:
            color = kVerdeCtaCte;
            break;
        case ColorMovimiento::Rojo:
            color = kRojoCtaCte;
            break;
        case ColorMovimiento::Magenta:
            color = kMagentaCtaCte;
            break;
        case ColorMovimiento::Ninguno:
            break;
        }
        // Ninguno leaves the colour invalid, so the row keeps the grid's normal background. Column
        // 0 is the fixed one and is not painted.
        if (color.isValid())
            for (int c = 1; c <= 10; ++c)
                g.setCellBackColor(r, c, color);
    }
    EnsanchaColumnas(g);
    Text12->setText(l.totalCuotas.textoMiles());
    Text13->setText(l.totalPagos.textoMiles());
    Text14->setText(l.totalSaldos().textoMiles());
    FlexGrid1->setFocus();
    FlexGrid2->setFocus();
    // Row 1 exists even for an empty listing, which still has the heading and the blank row.
    SeleccionaFlex2(1);
}

// Selects columns 1 to 10 of a row as one block. The current cell is set first and the far corner
// after it, so the selection spans from one to the other; a row beyond the grid is ignored.
void Form_cta_cte::SeleccionaFlex2(int fila)
{
    if (fila >= FlexGrid2->rows())
        return;
    FlexGrid2->setRow(fila);
    FlexGrid2->setCol(1);
    FlexGrid2->setRowSel(fila);
    FlexGrid2->setColSel(10);
}

void Form_cta_cte::muestraFormaPago(int fila)
{
    // Skips the heading and the blank last row, neither of which holds a RUN to look up. With 5
    // rows only 1 to 3 pass.
    if (fila <= 0 || fila >= FlexGrid1->rows() - 1)
        return;
    common::AtrapaEnVentana(this, [&] {
        const std::optional<QString> forma =
            FormaPagoCartola(Text1->text(), FlexGrid1->textMatrix(fila, 0), common::mainConnection());
        // No value means the student has no enrolment to take a payment form from: the user is
        // told, and Text7 shows a mark instead of the previous student's form.
        if (forma) {
            Text7->setText(*forma);
            return;
        }
        platform::msgBox(QStringLiteral("Alumno Sin Matrícula"), platform::Icon::None, QStringLiteral("Falta de Información"));
        Text7->setText(QStringLiteral("S/Inf"));
    });
}

// Hands over the year as text, unchecked by agnoElegido. The form lives only in this method, so
// muestraDeuda must not return before it is closed; exec waits for that.
void Form_cta_cte::Command2_Click()
{
    Form_Deuda deuda(Text1->text(), Text15->text(), Cmb_Agno->currentText(), this);
    deuda.Carga();
    muestraDeuda(deuda);
}

// Asks for the kind of statement first and checks the year after, so cancelling the options ends
// quietly even with an invalid year. The detailed statement is requested by RUT and year, while
// the summary is built from what the window has loaded.
void Form_cta_cte::Command3_Click()
{
    const std::optional<EleccionImpresionCartola> eleccion = pideOpciones();
    if (!eleccion)
        return;
    const std::optional<int> agno = agnoElegido();
    if (!agno)
        return;
    common::AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const ColegioCartola colegio = LeeColegioCartola(cn);
        const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        if (eleccion->detalle) {
            LanzaCartola(PedidoCartolaDetallada(Text1->text(), *agno, hora, colegio), eleccion->pantalla);
            return;
        }
        DatosResumen d;
        d.rutApo = Text1->text();
        d.nombreApo = Text15->text();
        d.agno = *agno;
        d.hora = hora;
        // What the grid shows, its trailing empty row too, with the amounts as stored.
        d.movimientos = movimientos_;
        d.movimientos.push_back(QStringList());
        // Stops before the blank last row. After reinicia the grid has 2 rows, so the loop adds no
        // student.
        for (int r = 1; r < FlexGrid1->rows() - 1; ++r)
            d.alumnos.push_back({FlexGrid1->textMatrix(r, 0), FlexGrid1->textMatrix(r, 1), FlexGrid1->textMatrix(r, 2),
                                 FlexGrid1->textMatrix(r, 3)});
        LanzaCartola(PreparaCartolaResumida(RutaTemporalCartola(), d, colegio, cn), eleccion->pantalla);
    });
}

// Gets the window ready for another guardian: frees the search boxes, empties them and restores
// the date, then clears the results. The chosen year is kept, so the next guardian is looked up in
// the same one.
void Form_cta_cte::Command4_Click()
{
    bloquea(false);
    silencio_ = true;
    buscador_->escribe(QString(), QString());
    DTPicker2->setDate(hoy_);
    silencio_ = false;
    reinicia();
    Text1->setFocus();
}

}  // namespace kalmeo::finance
