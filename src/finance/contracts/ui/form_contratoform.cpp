/*
 * Edits the contract template of one school year: a header text and a grid of clauses. Choosing a
 * year or pressing "Nuevo" sets agnoact, which the later queries, saves and preview all use, and
 * then opens the detail area and fills it. Clauses are added and changed in Form_Contrato_linea,
 * which stores the clause itself and then calls back actualizargrilla, while the header is saved
 * by Guardar_Click. Handlers run their database work inside atrapaContrato.
 */
#include "finance/contracts/ui/form_contratoform.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/contracts/contrato_formato.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Names the widget and hands back the same pointer with its own type, so creating, naming and
// assigning fit in one expression.
template <typename T>
T* hechoContrato(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// The caller isn't told whether the action failed. Where it matters, callers set a flag or an
// optional as the last step inside the action and test it afterwards, as Guardar_Click does with
// `hecho`.
template <typename F>
void atrapaContrato(const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ContratoForm.") + QLatin1String(origen));
    }
}

// Cleared first because the editor refills its list whenever a year is opened, and the labels
// would pile up. The user sees the description; the label to insert is the item data.
void llenaCombo(QComboBox* combo, platform::Connection& cn)
{
    combo->clear();
    for (const EtiquetaFormato& e : EtiquetasFormatoContrato(cn))
        combo->addItem(e.descripcion, e.label);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

// Appends the trimmed label at the end of the text, not at the cursor: "Don " with a label " [A] "
// becomes "Don [A]". A blank label changes nothing.
void agregaEtiqueta(QComboBox* combo, QPlainTextEdit* caja)
{
    const QString label = combo->currentData().toString().trimmed();
    if (!label.isEmpty())
        caja->setPlainText(caja->toPlainText() + label);
}

}  // namespace

// The editor is also the Qt parent, so it outlives the dialog and editor_ stays valid for the save
// and the refresh.
Form_Contrato_linea::Form_Contrato_linea(Form_ContratoForm* editor, int orden, const QString& cardinal,
                                         const QString& texto)
    : QDialog(editor), editor_(editor), orden_(orden)
{
    setObjectName(QStringLiteral("Form_Contrato_linea"));
    setWindowTitle(QStringLiteral("Detalle de Linea"));
    auto* marco = new QGroupBox(QStringLiteral("Nueva Linea"), this);
    lbl_linea = hechoContrato(new QLabel(cardinal), "lbl_linea");
    txt_linea = hechoContrato(new QPlainTextEdit(texto), "txt_linea");
    imcbCab1 = hechoContrato(new QComboBox, "imcbCab(1)");
    cmd_aceptar = hechoContrato(new QPushButton(QStringLiteral("&Aceptar")), "cmd_aceptar");
    cmd_cancelar = hechoContrato(new QPushButton(QStringLiteral("&Cancelar")), "cmd_cancelar");
    auto* l = new QVBoxLayout(marco);
    l->addWidget(lbl_linea);
    l->addWidget(txt_linea);
    auto* f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("Datos a Insertar:")));
    f->addWidget(imcbCab1, 1);
    l->addLayout(f);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmd_aceptar);
    b->addWidget(cmd_cancelar);
    l->addLayout(b);
    (new QVBoxLayout(this))->addWidget(marco);
    resize(560, 320);
    atrapaContrato("Form_Load", [&] { llenaCombo(imcbCab1, *common::ConexionBD); });
    connect(imcbCab1, &QComboBox::activated, this, [this] { agregaEtiqueta(imcbCab1, txt_linea); });
    connect(cmd_aceptar, &QPushButton::clicked, this, &Form_Contrato_linea::Aceptar_Click);
    connect(cmd_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Saves the clause together with the editor's year and current header text. The outcome is taken
// out of the trapped action in two variables, so that messages and closing are handled after it;
// an exception leaves both at their initial values and the dialog stays open.
void Form_Contrato_linea::Aceptar_Click()
{
    std::optional<platform::MessageRequest> aviso;
    bool guardado = false;
    atrapaContrato("Aceptar_Click", [&] {
        const ResultadoLinea r =
            AceptaLineaContrato(editor_->agnoact, orden_, editor_->cabecera(), txt_linea->toPlainText(), *common::ConexionBD);
        aviso = r.aviso;
        // An order above 0 means the clause was stored. Otherwise the dialog stays open with its
        // text, after any notice has been shown.
        guardado = r.orden > 0;
    });
    if (aviso)
        platform::dialogs().message(*aviso);
    if (!guardado)
        return;
    txt_linea->clear();
    // Trapped apart from the save: if the refresh fails, the error is reported and the dialog
    // still closes, since the clause is already stored.
    atrapaContrato("actualizargrilla", [&] { editor_->actualizargrilla(); });
    accept();
}

Form_ContratoForm::Form_ContratoForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ContratoForm"));
    setWindowTitle(QStringLiteral("Formato de Contratos"));
    frm_principal = hechoContrato(new QGroupBox, "frm_principal");

    auto* marcoAnno = new QGroupBox(QStringLiteral("Año Contrato"));
    cmbiango = hechoContrato(new QComboBox, "cmbiango");
    cmd_nuevo = hechoContrato(new QPushButton(QStringLiteral("&Nuevo")), "cmd_nuevo");
    auto* fa = new QHBoxLayout(marcoAnno);
    fa->addWidget(new QLabel(QStringLiteral("Año:")));
    fa->addWidget(cmbiango, 1);
    fa->addWidget(cmd_nuevo);

    detalle_ = new QWidget;
    Label3 = hechoContrato(new QLabel, "Label3");
    auto* marcoCab = new QGroupBox(QStringLiteral("Cabecera"));
    txt_cabecera = hechoContrato(new QPlainTextEdit, "txt_cabecera");
    imcbCab0 = hechoContrato(new QComboBox, "imcbCab(0)");
    auto* lc = new QVBoxLayout(marcoCab);
    lc->addWidget(txt_cabecera);
    auto* fc = new QHBoxLayout;
    fc->addWidget(new QLabel(QStringLiteral("Datos a Insertar:")));
    fc->addWidget(imcbCab0, 1);
    lc->addLayout(fc);

    auto* marcoLineas = new QGroupBox(QStringLiteral("Lineas"));
    msfglineas = hechoContrato(new platform::FlexGrid, "msfglineas");
    (new QVBoxLayout(marcoLineas))->addWidget(msfglineas);
    auto* marcoAlumnos = new QGroupBox(QStringLiteral("Detalle de Alumnos"));
    (new QVBoxLayout(marcoAlumnos))
        ->addWidget(new QLabel(QStringLiteral("Nombre : [NOM_APOALU]       CURSO 2005:[CURSOALU]")));

    cmd_guardar = hechoContrato(new QPushButton(QStringLiteral("Guardar")), "cmd_guardar");
    cmd_nueva_linea = hechoContrato(new QPushButton(QStringLiteral("Nueva Linea")), "cmd_nueva_linea");
    cmd_vista_previa = hechoContrato(new QPushButton(QStringLiteral("Vista Previa")), "cmd_vista_previa");
    cmd_guardar->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_nueva_linea);
    botones->addWidget(cmd_vista_previa);
    botones->addStretch();
    botones->addWidget(cmd_guardar);

    auto* ld = new QVBoxLayout(detalle_);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(Label3);
    ld->addWidget(marcoCab);
    ld->addWidget(marcoLineas, 1);
    ld->addWidget(marcoAlumnos);
    ld->addLayout(botones);
    // The header, clauses and their buttons stay out of sight until tomaTamanoCompleto shows them,
    // because they mean nothing before agnoact is set.
    detalle_->hide();

    auto* lp = new QVBoxLayout(frm_principal);
    lp->addWidget(marcoAnno);
    lp->addWidget(detalle_, 1);
    (new QVBoxLayout(this))->addWidget(frm_principal);

    atrapaContrato("Form_Load", [&] {
        cmbiango->addItems(AnnosFormatoContrato(*common::ConexionBD));
        // Filling an empty combo box selects its first item; -1 leaves the year open, so that the
        // template shown is one the user asked for.
        cmbiango->setCurrentIndex(-1);
    });
    connect(cmbiango, &QComboBox::textActivated, this, &Form_ContratoForm::eligeAnno);
    connect(cmd_nuevo, &QPushButton::clicked, this, &Form_ContratoForm::Nuevo_Click);
    connect(cmd_guardar, &QPushButton::clicked, this, &Form_ContratoForm::Guardar_Click);
    connect(cmd_nueva_linea, &QPushButton::clicked, this, &Form_ContratoForm::NuevaLinea_Click);
    connect(cmd_vista_previa, &QPushButton::clicked, this, &Form_ContratoForm::VistaPrevia_Click);
    connect(imcbCab0, &QComboBox::activated, this, [this] { agregaEtiqueta(imcbCab0, txt_cabecera); });
    connect(msfglineas, &platform::FlexGrid::cellClicked, this, [this](int fila, int) { EditaLinea(fila); });
}

QString Form_ContratoForm::cabecera() const
{
    return txt_cabecera->toPlainText();
}

// Opens the detail area for the year in agnoact, which must be set beforehand because the title
// shows it. The grid is cut back to its heading row, so actualizargrilla has to run afterwards to
// bring in the clauses.
void Form_ContratoForm::tomaTamanoCompleto()
{
    detalle_->show();
    // At 15 twips a pixel, 8325 / 15 = 555 and 8300 / 15 = 553.3, cut to 553.
    resize(555, 553);  // 8325 x 8300 twips
    Label3->setText(QStringLiteral("Contrato Educacional Año ") + QString::number(agnoact));
    msfglineas->setCols(3);
    msfglineas->setRows(1);
    msfglineas->setFixedRows(1);
    msfglineas->setFormatString(QStringLiteral("<|<Linea|<Parrafo"));
    // Column 0 has no width but isn't unused: it carries the clause's order, which EditaLinea
    // reads back to find the clause.
    msfglineas->setColWidth(0, 0);
    msfglineas->setColWidth(1, 900);
    msfglineas->setColWidth(2, 6000);
    msfglineas->setCellFontBold(0, 1, true);
    msfglineas->setCellFontBold(0, 2, true);
    cmd_guardar->setEnabled(true);
    // Once a year is open, "Nuevo" can't replace the template being edited.
    cmd_nuevo->setEnabled(false);
}

void Form_ContratoForm::llenaEtiquetas()
{
    llenaCombo(imcbCab0, *common::ConexionBD);
}

// Blank text is ignored. The year is set first, as the header, title and grid are all looked up by
// it; a year without a stored header gets an empty box.
void Form_ContratoForm::eligeAnno(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return;
    atrapaContrato("cmbiango_Click", [&] {
        agnoact = texto.trimmed().toInt();
        txt_cabecera->setPlainText(CabeceraFormatoContrato(agnoact, *common::ConexionBD).value_or(QString()));
        tomaTamanoCompleto();
        actualizargrilla();
        llenaEtiquetas();
    });
}

void Form_ContratoForm::Nuevo_Click()
{
    atrapaContrato("Nuevo_Click", [&] {
        // Works on the year after the current one: pressed during 2030, it opens 2031.
        agnoact = QDate::currentDate().year() + 1;
        // A template already stored for next year is loaded, never overwritten by an empty one.
        if (const auto cab = CabeceraFormatoContrato(agnoact, *common::ConexionBD))
            txt_cabecera->setPlainText(*cab);
        llenaEtiquetas();
        tomaTamanoCompleto();
        actualizargrilla();
    });
}

// Reloads the clauses of agnoact from the database. Row 0 is the heading, so four clauses need
// five rows and clause i goes to row i + 1.
void Form_ContratoForm::actualizargrilla()
{
    const std::vector<LineaFormato> lineas = LineasFormatoContrato(agnoact, *common::ConexionBD);
    msfglineas->setRows(static_cast<int>(lineas.size()) + 1);
    // With no clauses there is only the heading, and row 1, selected at the end, doesn't exist.
    if (lineas.empty())
        return;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int f = static_cast<int>(i) + 1;
        msfglineas->setTextMatrix(f, 0, QString::number(lineas[i].orden));
        msfglineas->setTextMatrix(f, 1, lineas[i].cardinal);
        msfglineas->setTextMatrix(f, 2, lineas[i].txt);
    }
    msfglineas->setRow(1);
    msfglineas->setCol(0);
}

void Form_ContratoForm::grabarCabecera()
{
    // The qualifier is needed: inside the class, a plain grabarCabecera would find this member,
    // which takes no arguments, and not the free function.
    finance::grabarCabecera(agnoact, txt_cabecera->toPlainText(), *common::ConexionBD);
}

void Form_ContratoForm::Guardar_Click()
{
    bool hecho = false;
    atrapaContrato("Guardar_Click", [&] {
        grabarCabecera();
        hecho = true;
    });
    // Closes only after a successful save; on an error the window stays open and the typed header
    // is kept.
    if (hecho)
        close();
}

// Asks for the next free clause and opens the dialog on it. No dialog appears if the query fails
// or if the clause number has no ordinal text to show as its title.
void Form_ContratoForm::NuevaLinea_Click()
{
    std::optional<LineaNueva> nueva;
    atrapaContrato("NuevaLinea_Click", [&] { nueva = ProximaLineaContrato(agnoact, *common::ConexionBD); });
    if (!nueva)
        return;
    if (!nueva->cardinal) {
        platform::msgBox(QStringLiteral("La línea %1 no tiene su ordinal en la tabla de cardinales.").arg(nueva->orden),
                         platform::Icon::Warning);
        return;
    }
    // Created on the heap because open() returns at once, while the dialog is still showing;
    // WA_DeleteOnClose frees it when it is accepted or cancelled. Order 0 marks the clause as new,
    // and its text starts as one space.
    auto* dialogo = new Form_Contrato_linea(this, 0, *nueva->cardinal, QStringLiteral(" "));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

void Form_ContratoForm::EditaLinea(int fila)
{
    // Row 0 is the heading and holds no clause, so a click there is ignored.
    if (fila < 1 || fila >= msfglineas->rows())
        return;
    std::optional<LineaFormato> linea;
    atrapaContrato("msfglineas_Click", [&] {
        // The clause is read again by the order in the hidden column, so the dialog starts from
        // the stored text and not from the grid's copy. If it is no longer found, or the read
        // fails, nothing opens.
        linea = LineaFormatoContrato(agnoact, msfglineas->textMatrix(fila, 0).toInt(), *common::ConexionBD);
    });
    if (!linea)
        return;
    auto* dialogo = new Form_Contrato_linea(this, linea->orden, linea->cardinal, linea->txt);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

void Form_ContratoForm::VistaPrevia_Click()
{
    atrapaContrato("VistaPrevia_Click", [&] {
        PedidoInforme p;
        p.archivo = QStringLiteral("contrato.rpt");
        p.titulo = QStringLiteral("Vista Previa");
        // The year is all that is passed on, so text typed in the header box but not yet saved is
        // not part of the request.
        p.filtros = {{QStringLiteral("{cont_formato_cab.agno}"), agnoact}};
        ResultadoContrato r;
        r.informes.push_back(p);
        MuestraResultado(r);
    });
}

}  // namespace kalmeo::finance
