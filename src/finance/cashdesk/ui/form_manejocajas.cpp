/*
 * Runs the cash desk window as a small state machine: choose a till, see its folio ranges, edit
 * its data or enter a range, with one of three frames in sight at a time. The text chosen in
 * Combo1 identifies the till throughout, and choosing is disabled while a till is open, so the
 * name and campus the handlers read again stay the same. Saving or cancelling leads back through
 * muestraCaja, which reloads the till, or through Command3_Click, which returns to an empty
 * selection. Database work is done by free functions on the shared connection.
 */
#include "finance/cashdesk/ui/form_manejocajas.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "finance/cashdesk/cajas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Last entry of the till list and also the mark of "new till": the handlers compare the combo's
// text with it, so the entry and the comparisons must share this constant.
const QString kAgregarCaja = QStringLiteral("Agregar Caja");
const QString kFechaGrillaCajas = QStringLiteral("yyyy-MM-dd HH:mm:ss");

template <typename W>
W* conNombreCaja(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_ManejoCajas::Form_ManejoCajas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ManejoCajas"));
    setWindowTitle(QStringLiteral("Manejo de Cajas"));
    Option1 = conNombreCaja(new QRadioButton(QStringLiteral("Colegio")), "Option1");
    Option2 = conNombreCaja(new QRadioButton(QStringLiteral("PreKinder")), "Option2");
    Option1->setChecked(true);
    Combo1 = conNombreCaja(new QComboBox, "Combo1");
    Command2 = conNombreCaja(new QPushButton(QStringLiteral("Ver")), "Command2");
    fraSeleccion = conNombreCaja(new QGroupBox(QStringLiteral("Caja Seleccionada")), "fraSeleccion");
    auto* sel = new QHBoxLayout(fraSeleccion);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Combo1, Command2})
        sel->addWidget(w);

    // A `largo` of 0 means no length limit; it is used for the read-only boxes, which only the
    // code fills.
    const auto caja = [](const char* nombre, int largo, bool soloLectura) {
        auto* t = conNombreCaja(new QLineEdit, nombre);
        if (largo > 0)
            common::LimitaCaja(t, largo);
        t->setReadOnly(soloLectura);
        return t;
    };
    Text1 = caja("Text1", 0, true);
    Text2 = caja("Text2", 0, true);
    Text3 = caja("Text3", 0, true);
    auto* detalles = new QFormLayout;
    detalles->addRow(QStringLiteral("Cajero"), Text1);
    detalles->addRow(QStringLiteral("Colegio"), Text2);
    detalles->addRow(QStringLiteral("Ubicación"), Text3);

    fraGrilla = conNombreCaja(new QGroupBox(QStringLiteral("Boletas Asignadas")), "fraGrilla");
    Grilla = conNombreCaja(new platform::FlexGrid, "Grilla");
    (new QVBoxLayout(fraGrilla))->addWidget(Grilla);

    fraDatos = conNombreCaja(new QGroupBox(QStringLiteral("Datos Caja")), "fraDatos");
    Text4 = caja("Text4", 0, true);
    Text5 = caja("Text5", 10, false);
    Text6 = caja("Text6", 100, false);
    Text7 = caja("Text7", 100, false);
    Command5 = conNombreCaja(new QPushButton(QStringLiteral("Guardar Caja")), "Command5");
    Command6 = conNombreCaja(new QPushButton(QStringLiteral("Cancelar")), "Command6");
    auto* datos = new QFormLayout(fraDatos);
    datos->addRow(QStringLiteral("Colegio"), Text4);
    datos->addRow(QStringLiteral("Nombre de la Caja"), Text5);
    datos->addRow(QStringLiteral("Nombre del Cajero"), Text6);
    datos->addRow(QStringLiteral("Ubicación"), Text7);
    datos->addRow(Command5, Command6);

    fraFolios = conNombreCaja(new QGroupBox(QStringLiteral("Asignar Folios")), "fraFolios");
    Text8 = caja("Text8", 10, false);
    Text9 = caja("Text9", 10, false);
    Command8 = conNombreCaja(new QPushButton(QStringLiteral("Guardar")), "Command8");
    Command9 = conNombreCaja(new QPushButton(QStringLiteral("Cancelar")), "Command9");
    // This hidden label is state, not decoration: "SI" means the folio frame edits the range
    // double-clicked in the grid, "NO" that it adds a new one. Command8_Click reads it to decide
    // what to save.
    Label10 = conNombreCaja(new QLabel(QStringLiteral("NO")), "Label10");
    Label10->hide();
    auto* folios = new QFormLayout(fraFolios);
    folios->addRow(QStringLiteral("Folio Inicial"), Text8);
    folios->addRow(QStringLiteral("Folio Final"), Text9);
    folios->addRow(Command8, Command9);
    folios->addRow(Label10);

    Command7 = conNombreCaja(new QPushButton(QStringLiteral("Editar Caja")), "Command7");
    Command4 = conNombreCaja(new QPushButton(QStringLiteral("Asignar Folios")), "Command4");
    Command3 = conNombreCaja(new QPushButton(QStringLiteral("Otra Caja")), "Command3");
    Command1 = conNombreCaja(new QPushButton(QStringLiteral("Cerrar")), "Command1");
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {Command7, Command4, Command3, Command1})
        botones->addWidget(b);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fraSeleccion);
    todo->addLayout(detalles);
    todo->addWidget(fraGrilla);
    todo->addWidget(fraDatos);
    todo->addWidget(fraFolios);
    todo->addLayout(botones);

    // `clicked` fires for the user's click on one button, whereas `toggled` would also fire for
    // the button being switched off and fill the list twice.
    connect(Option1, &QRadioButton::clicked, this, &Form_ManejoCajas::LlenaComboCajas);
    connect(Option2, &QRadioButton::clicked, this, &Form_ManejoCajas::LlenaComboCajas);
    connect(Command2, &QPushButton::clicked, this, &Form_ManejoCajas::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_ManejoCajas::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_ManejoCajas::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form_ManejoCajas::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form_ManejoCajas::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form_ManejoCajas::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form_ManejoCajas::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form_ManejoCajas::muestraCaja);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Grilla, &platform::FlexGrid::cellDoubleClicked, this, &Form_ManejoCajas::Grilla_DblClick);
    // A single folio needs only the first box; a longer range is typed first, then its last folio.
    connect(Text8, &QLineEdit::textChanged, Text9, &QLineEdit::setText);
    // Last, because both calls touch widgets built above, and carga already queries the database
    // for the till list.
    vista(fraGrilla);
    carga();
}

// Worked out from the radio button at each call and not cached. It queries the database and may
// throw, so the callers keep it inside their try blocks.
QString Form_ManejoCajas::campus()
{
    return CampusDeCajas(Option2->isChecked(), *common::ConexionBD);
}

void Form_ManejoCajas::vista(QGroupBox* visible)
{
    for (QGroupBox* f : {fraGrilla, fraDatos, fraFolios})
        f->setVisible(f == visible);
}

// Back to "no till chosen": the boxes are emptied and the two till actions disabled until
// muestraCaja enables them. It does not enable the selection frame again; Command3_Click does
// that.
void Form_ManejoCajas::carga()
{
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        t->clear();
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    LlenaComboCajas();
    IniciaGrillaFolios();
}

void Form_ManejoCajas::LlenaComboCajas()
{
    Combo1->clear();
    try {
        Combo1->addItems(ListaCajas(campus(), *common::ConexionBD));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.LlenaComboCajas"));
    }
    // Added after the try block, so a new till can still be chosen when the list could not be
    // read.
    Combo1->addItem(kAgregarCaja);
    // Qt selects the first item added to an empty combo by itself. Undoing that leaves the text
    // empty, which makes Command2_Click do nothing until the user chooses.
    Combo1->setCurrentIndex(-1);
}

void Form_ManejoCajas::IniciaGrillaFolios()
{
    Grilla->clear();
    Grilla->setCols(6);
    // The header and one empty row. CargaFoliosCaja inserts above that empty row, so it stays as
    // the last one.
    Grilla->setRows(2);
    Grilla->setFixedRows(1);
    Grilla->setFixedCols(0);
    Grilla->setFormatString(
        QStringLiteral("^Fec. Asignación|>Folio Inic.|>Folio Final|^Fec. Ult. Modif.|>Disponibles|>Folio"));
    // The sixth column has width 0: it carries the range's folioAsig out of sight, for
    // Grilla_DblClick and Command8_Click to read back.
    const int anchos[] = {1700, 900, 900, 1700, 1000, 0};
    for (int c = 0; c < 6; ++c)
        Grilla->setColWidth(c, anchos[c]);
}

void Form_ManejoCajas::Command2_Click()
{
    if (Combo1->currentText().isEmpty())
        return;
    // Closes the selection for as long as the till is open; changing the campus or the name now
    // would make later lookups refer to another till.
    fraSeleccion->setEnabled(false);
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    if (Combo1->currentText() == kAgregarCaja) {
        // The frame opens before the campus name is looked up, so a failed lookup gives a notice
        // and an empty Text4 but still lets the user enter the till.
        vista(fraDatos);
        try {
            Text4->setText(NombreCampusCaja(campus(), *common::ConexionBD));
        } catch (const std::exception& e) {
            common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.Command2_Click"));
        }
        return;
    }
    muestraCaja();
}

// Common return point after opening a till, saving its data or a range, or cancelling. The grid is
// set up afresh before loading, since the rows are inserted and would otherwise pile up on those
// of the last load.
void Form_ManejoCajas::muestraCaja()
{
    fraSeleccion->setEnabled(false);
    vista(fraGrilla);
    Command4->setEnabled(true);
    Command7->setEnabled(true);
    MuestraDatosCaja();
    IniciaGrillaFolios();
    CargaFoliosCaja();
}

void Form_ManejoCajas::MuestraDatosCaja()
{
    try {
        // Read once, so the till and the campus name shown belong to the same campus. If LeeCaja
        // throws, the three boxes keep what they held.
        const QString colegio = campus();
        const DatosCaja d = LeeCaja(Combo1->currentText(), colegio, *common::ConexionBD);
        Text1->setText(d.cajero);
        Text2->setText(NombreCampusCaja(colegio, *common::ConexionBD));
        Text3->setText(d.ubicacion);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.MuestraDatosCaja"));
    }
}

void Form_ManejoCajas::CargaFoliosCaja()
{
    if (Combo1->currentText() == kAgregarCaja)
        return;
    try {
        const QString colegio = campus();
        const DatosCaja d = LeeCaja(Combo1->currentText(), colegio, *common::ConexionBD);
        // The `finance::` is needed: inside the class the plain name finds this method, which
        // hides the free function.
        const std::vector<RangoCaja> rangos = finance::CargaFoliosCaja(d.folioCaja, colegio, *common::ConexionBD);
        // Row 0 is the header, so the first range goes in at row 1 and the others follow in the
        // order received.
        int fila = 1;
        for (const RangoCaja& r : rangos) {
            Grilla->addItem(QStringList{r.fechaAsig.toString(kFechaGrillaCajas), QString::number(r.folioIni),
                                        QString::number(r.folioFin), r.fechaMod.toString(kFechaGrillaCajas),
                                        QString::number(r.disponibles), QString::number(r.folioAsig)}
                                .join(QLatin1Char('\t')),
                            fila++);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.CargaFoliosCaja"));
    }
}

void Form_ManejoCajas::Command7_Click()
{
    fraSeleccion->setEnabled(false);
    vista(fraDatos);
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    // The edit boxes start from what the window shows, so MuestraDatosCaja must have run before.
    // Combo1 keeps the old name, which Command5_Click needs to tell the till being changed from
    // its new name.
    Text5->setText(Combo1->currentText());
    Text6->setText(Text1->text());
    Text7->setText(Text3->text());
}

void Form_ManejoCajas::Command5_Click()
{
    const bool agregando = Combo1->currentText() == kAgregarCaja;
    ResultadoCaja r;
    try {
        // An empty second argument stands for a new till; otherwise it is the till's present name,
        // while Text5 holds the name wanted.
        r = GuardaCaja(campus(), agregando ? QString() : Combo1->currentText(), Text5->text(), Text6->text(),
                       Text7->text(), *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.Command5_Click"));
        return;
    }
    // A refusal or an exception leaves the frame and its texts in place, so the user can correct
    // them and save again.
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return;
    }
    if (!r.escrita)
        return;
    if (agregando) {
        Command3_Click();
        return;
    }
    // The till may have been renamed, so the list is read again and the new name selected before
    // muestraCaja looks the till up by it. For " Caja 2 " the search is for "Caja 2"; findText
    // compares exactly, case included, and gives -1, no selection, when nothing matches.
    const QString nombre = Text5->text().trimmed();
    LlenaComboCajas();
    Combo1->setCurrentIndex(Combo1->findText(nombre));
    muestraCaja();
}

void Form_ManejoCajas::Command6_Click()
{
    // A new till has nothing to show yet, so cancelling goes back to the selection; an existing
    // one is shown again with its stored data.
    if (Combo1->currentText() == kAgregarCaja)
        Command3_Click();
    else
        muestraCaja();
}

void Form_ManejoCajas::Command4_Click()
{
    fraSeleccion->setEnabled(false);
    vista(fraFolios);
    Text8->clear();
    Text9->clear();
    Text8->setFocus();
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    // Resets the mark that an earlier double-click may have left at "SI"; otherwise a new range
    // would be saved as a change to the grid's current row.
    Label10->setText(QStringLiteral("NO"));
}

void Form_ManejoCajas::Grilla_DblClick()
{
    const int fila = Grilla->row();
    // Leaves out the header and the empty last row, whose blank sixth cell converts to 0.
    if (fila < 1 || Grilla->textMatrix(fila, 5).toLongLong() == 0)
        return;
    fraSeleccion->setEnabled(false);
    vista(fraFolios);
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    Label10->setText(QStringLiteral("SI"));
    // The first folio must be set before the last, because its change is copied into Text9. For
    // 100 to 150 the reverse order would leave 100 in both boxes.
    Text8->setText(Grilla->textMatrix(fila, 1));
    Text9->setText(Grilla->textMatrix(fila, 2));
}

void Form_ManejoCajas::Command8_Click()
{
    RangoPedido p;
    p.inicial = Text8->text();
    p.final_ = Text9->text();
    Rechazo rechazo;
    try {
        if (Label10->text() == QLatin1String("SI")) {
            // The grid has been out of sight since the double-click, so its current row is still
            // the range being edited. `editado` carries the range as loaded, while `inicial` and
            // `final_` carry the texts as they now stand.
            const int fila = Grilla->row();
            RangoCaja r;
            r.folioAsig = Grilla->textMatrix(fila, 5).toLongLong();
            r.folioIni = Grilla->textMatrix(fila, 1).toLongLong();
            r.folioFin = Grilla->textMatrix(fila, 2).toLongLong();
            p.editado = r;
        } else {
            // A new range is tied to its till by folioCaja, read again here because the window
            // keeps only the till's name.
            p.folioCaja = LeeCaja(Combo1->currentText(), campus(), *common::ConexionBD).folioCaja;
        }
        rechazo = GuardaRango(p, *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ManejoCajas.Command8_Click"));
        return;
    }
    if (rechazo) {
        platform::dialogs().message(*rechazo);
        return;
    }
    // Loads the ranges again, so the grid shows what is stored and not what was typed.
    muestraCaja();
}

// Leaves the open till and starts over. It is also where adding a till ends, saved or cancelled,
// and carga then reads the list afresh, so a till just added can appear in it.
void Form_ManejoCajas::Command3_Click()
{
    fraSeleccion->setEnabled(true);
    vista(fraGrilla);
    carga();
}

}  // namespace kalmeo::finance
