/*
 * Manages debt-collection letters from one window: the list of formats, an editor for a format,
 * and the browser of printed letters. The three frames share one layout cell, and the click
 * handlers switch between them. The grid of formats is also the input to generation, since
 * generaFila reads the code and the condition from its current row. In the browser, mes_, agno_,
 * ensenanza_ and gradoLetra_ hold the filter, and folios_ holds the letters listed, which is what
 * Command3_Click prints. cargado_ carries the format as loaded from CargaFormato to the save.
 */
#include "finance/collection/ui/form_cartacob_def.h"

#include "common/dinero.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "finance/collection/estadisticas_deuda.h"
#include "finance/collection/ui/informes_cobranza.h"
#include "finance/collection/ui/llena_image_combo.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Sets the object name and returns the widget with its own type, so a control is built, named and
// stored in one expression. Command2_Click depends on these names: it looks up the control to
// focus by name.
template <typename W>
W* cartacobNombre(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

struct CartacobTab {
    const char* titulo;
    const char* caja;
};
// The position here is the paragraph's index everywhere: entry 2 is page 2, TxDes[2] and
// parrafos[2]. Reordering the entries would put the titles on other paragraphs' boxes.
const CartacobTab kCartacobTabs[5] = {
    {"Cabecera", "Texto de Cabecera"},
    {"Cuerpo", "Texto del Cuerpo"},
    {"Detalle Deuda", "Detalle (Nota: Los Datos  de la deuda serán agregado automaticamente)"},
    {"Texto Post Detalle", "Texto del Cuerpo"},
    {"Post Data", "Texto del Post Data"},
};

// Highlights the current row of a grid across all its columns.
void cartacobMarcaFila(platform::FlexGrid& g)
{
    if (g.row() < g.fixedRows())
        return;
    g.setCol(0);
    g.setColSel(g.cols() - 1);
}

// Starts the report with the letters' folios as its only selection value; both the double click on
// a letter and the print buttons end here.
void cartacobLanzaCartas(const PedidoInformeCartas& p)
{
    LanzaInformeCobranza(p.plantilla, p.titulo, {{p.campoFolio, p.folios}}, p.destino);
}

}  // namespace

// Builds all the controls first, then the connections, and reads the database last, inside
// AtrapaEnVentana. The Llena methods run there need the grid, the combos and the labels to exist
// already.
Form_cartacob_def::Form_cartacob_def(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cartacob_def"));
    setWindowTitle(QStringLiteral("Definición de Cartas de Cobranza"));

    // --- The list frame -----------------------------------------------------------------------------
    FrameLista = cartacobNombre(new QGroupBox(QStringLiteral("Lista de Cartas de Cobranza"), this), "FrameLista");
    MSFGcartas = cartacobNombre(new platform::FlexGrid(FrameLista), "MSFGcartas");
    MSFGcartas->setMinimumSize(700, 260);
    Text1 = cartacobNombre(new QPlainTextEdit(FrameLista), "Text1");
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral("\r\nNo Hay Formatos Definidos\r\nDebe Crear un Formato\r\n"));
    Text1->setFixedSize(260, 90);
    FrameControl = cartacobNombre(new QGroupBox(QStringLiteral("Control Formato"), FrameLista), "FrameControl");
    CmbNuevo = cartacobNombre(new QPushButton(QStringLiteral("Nuevo Formato Carta"), FrameControl), "CmbNuevo");
    CmbEdi = cartacobNombre(new QPushButton(QStringLiteral("Editar Formato"), FrameControl), "CmbEdi");
    CmbBorrar = cartacobNombre(new QPushButton(QStringLiteral("Eliminar Formato"), FrameControl), "CmbBorrar");
    cmbImpForm = cartacobNombre(new QPushButton(QStringLiteral("&Ver o Imprimir Formato"), FrameControl), "cmbImpForm");
    auto* control = new QVBoxLayout(FrameControl);
    for (QPushButton* b : {CmbNuevo, CmbEdi, CmbBorrar, cmbImpForm})
        control->addWidget(b);
    FrameGeneracion = cartacobNombre(new QGroupBox(QStringLiteral("Administracion de Generación"), FrameLista), "FrameGeneracion");
    cmb_generar = cartacobNombre(new QPushButton(QStringLiteral("&Generar"), FrameGeneracion), "cmb_generar");
    Command6 = cartacobNombre(new QPushButton(QStringLiteral("&Generar Todas"), FrameGeneracion), "Command6");
    cmb_administrar = cartacobNombre(new QPushButton(QStringLiteral("&Administrar"), FrameGeneracion), "cmb_administrar");
    Command4 = cartacobNombre(new QPushButton(QStringLiteral("&Recalcular"), FrameGeneracion), "Command4");
    Command5 = cartacobNombre(new QPushButton(QStringLiteral("&Estadisticas"), FrameGeneracion), "Command5");
    auto* generacion = new QVBoxLayout(FrameGeneracion);
    for (QPushButton* b : {cmb_generar, Command6, cmb_administrar, Command4, Command5})
        generacion->addWidget(b);
    framebarra = cartacobNombre(new QGroupBox(QStringLiteral("Generación de Cartas"), FrameLista), "framebarra");
    probar_gencarta = cartacobNombre(new QProgressBar(framebarra), "probar_gencarta");
    (new QVBoxLayout(framebarra))->addWidget(probar_gencarta);
    framebarra->hide();
    auto* lista = new QGridLayout(FrameLista);
    lista->addWidget(MSFGcartas, 0, 0, 1, 2);
    // The notice lies over the grid in the same cells; LlenaGrillaFormatos shows and raises it
    // when there are no formats and hides it otherwise.
    lista->addWidget(Text1, 0, 0, 1, 2, Qt::AlignCenter);
    lista->addWidget(FrameControl, 1, 0);
    lista->addWidget(FrameGeneracion, 1, 1);
    lista->addWidget(framebarra, 2, 0, 1, 2);

    // --- The editor ---------------------------------------------------------------------------------
    FrameCarta = cartacobNombre(new QGroupBox(QStringLiteral("Formato de la Carta"), this), "FrameCarta");
    Text2 = cartacobNombre(new QLineEdit(FrameCarta), "Text2");
    Text2->setReadOnly(true);
    IMCcuotas = cartacobNombre(new QComboBox(FrameCarta), "IMCcuotas");
    Text3 = cartacobNombre(new QLineEdit(FrameCarta), "Text3");
    Text4 = cartacobNombre(new QLineEdit(FrameCarta), "Text4");
    auto* etTitulo = new QLabel(QStringLiteral("Título de la Carta:"), FrameCarta);
    etTitulo->setBuddy(Text3);
    auto* etDescripcion = new QLabel(QStringLiteral("Título de la Carta:"), FrameCarta);
    etDescripcion->setBuddy(Text4);
    SSTab1 = cartacobNombre(new QTabWidget(FrameCarta), "SSTab1");
    for (int i = 0; i < 5; ++i) {
        auto* pagina = new QWidget(SSTab1);
        TxDes[i] = cartacobNombre(new QPlainTextEdit(pagina), QStringLiteral("TxDes_%1").arg(i));
        IMClabel[i] = cartacobNombre(new QComboBox(pagina), QStringLiteral("IMClabel_%1").arg(i));
        auto* info = new QGroupBox(QStringLiteral("Información Adicional"), pagina);
        Label3[i] = cartacobNombre(new QLabel(info), QStringLiteral("Label3_%1").arg(i));
        Label3[i]->setWordWrap(true);
        (new QVBoxLayout(info))->addWidget(Label3[i]);
        auto* boceto = new QGroupBox(QStringLiteral("Carta"), pagina);
        auto* piezas = new QVBoxLayout(boceto);
        for (int k = 0; k < 5; ++k) {
            auto* pieza = new QLabel(QString::fromUtf8(kCartacobTabs[k].titulo), boceto);
            pieza->setFrameShape(QFrame::Box);
            // Only the piece of this page is enabled, so on page 1 the sketch shows Cuerpo in
            // normal text and the other four greyed.
            pieza->setEnabled(k == i);
            piezas->addWidget(pieza);
        }
        Command2[i] = cartacobNombre(new QPushButton(QStringLiteral("Aceptar y Grabar"), pagina), QStringLiteral("Command2_%1").arg(i));
        Command1[i] = cartacobNombre(new QPushButton(QStringLiteral("Cancelar"), pagina), QStringLiteral("Command1_%1").arg(i));
        auto* g = new QGridLayout(pagina);
        g->addWidget(new QLabel(QString::fromUtf8(kCartacobTabs[i].caja), pagina), 0, 0, 1, 2);
        g->addWidget(TxDes[i], 1, 0, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Campo a Insertar:"), pagina), 1, 1);
        g->addWidget(IMClabel[i], 2, 1);
        g->addWidget(info, 3, 1);
        g->addWidget(boceto, 1, 2, 3, 1);
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(Command2[i]);
        botones->addWidget(Command1[i]);
        g->addLayout(botones, 4, 0, 1, 3);
        g->setColumnStretch(0, 1);
        SSTab1->addTab(pagina, QString::fromUtf8(kCartacobTabs[i].titulo));
    }
    auto* editor = new QGridLayout(FrameCarta);
    auto* primera = new QHBoxLayout;
    primera->addWidget(new QLabel(QStringLiteral("Codigo de la Carta:"), FrameCarta));
    primera->addWidget(Text2);
    primera->addWidget(new QLabel(QStringLiteral("Condición de Emisión "), FrameCarta));
    primera->addWidget(IMCcuotas);
    primera->addWidget(new QLabel(QStringLiteral("Mensualidades Atrasadas"), FrameCarta));
    primera->addStretch();
    editor->addLayout(primera, 0, 0, 1, 2);
    editor->addWidget(etTitulo, 1, 0);
    editor->addWidget(Text3, 1, 1);
    editor->addWidget(etDescripcion, 2, 0);
    editor->addWidget(Text4, 2, 1);
    editor->addWidget(SSTab1, 3, 0, 1, 2);

    // --- The printed letters --------------------------------------------------------------------------
    FrameFilro = cartacobNombre(new QGroupBox(QStringLiteral("Administrador de Cartas Impresas"), this), "FrameFilro");
    imcagno = cartacobNombre(new QComboBox(FrameFilro), "imcagno");
    imcmes = cartacobNombre(new QComboBox(FrameFilro), "imcmes");
    mgcur = cartacobNombre(new platform::FlexGrid(FrameFilro), "mgcur");
    msfgcobra = cartacobNombre(new platform::FlexGrid(FrameFilro), "msfgcobra");
    Command3[0] = cartacobNombre(new QPushButton(QStringLiteral("&Vista Previa"), FrameFilro), "Command3_0");
    Command3[1] = cartacobNombre(new QPushButton(QStringLiteral("&Imprimir Curso"), FrameFilro), "Command3_1");
    auto* filtro = new QGridLayout(FrameFilro);
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(new QLabel(QStringLiteral("Año"), FrameFilro));
    pickers->addWidget(imcagno);
    pickers->addWidget(new QLabel(QStringLiteral("Mes"), FrameFilro));
    pickers->addWidget(imcmes);
    pickers->addStretch();
    pickers->addWidget(Command3[0]);
    pickers->addWidget(Command3[1]);
    filtro->addLayout(pickers, 0, 0, 1, 2);
    filtro->addWidget(mgcur, 1, 0);
    filtro->addWidget(msfgcobra, 1, 1);
    filtro->setColumnStretch(1, 2);

    auto* todo = new QGridLayout(this);
    // All three frames sit in cell 0, 0, so one of them must be hidden before another is shown;
    // the list is the one left showing at the start.
    todo->addWidget(FrameLista, 0, 0);
    todo->addWidget(FrameCarta, 0, 0);
    todo->addWidget(FrameFilro, 0, 0);
    FrameCarta->hide();
    FrameCarta->setEnabled(false);
    FrameFilro->hide();

    connect(CmbNuevo, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { CmbNuevo_Click(); }); });
    connect(CmbEdi, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { CmbEdi_Click(); }); });
    connect(CmbBorrar, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { CmbBorrar_Click(); }); });
    connect(cmbImpForm, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { cmbImpForm_Click(); }); });
    for (int i = 0; i < 5; ++i) {
        // The buttons of each page save or cancel the whole letter, so they pass no index. Only
        // the field combo needs the page, because its text goes into that page's box.
        connect(Command2[i], &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
        connect(Command1[i], &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
        connect(IMClabel[i], qOverload<int>(&QComboBox::activated), this, [this, i] { IMClabel_Click(i); });
    }
    connect(MSFGcartas, &QTableView::clicked, this, [this] { cartacobMarcaFila(*MSFGcartas); });
    connect(cmb_generar, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { cmb_generar_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command6_Click(); }); });
    connect(cmb_administrar, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { cmb_administrar_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command4_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command5_Click(); }); });
    // The activated signal comes from the user's choice and not from code, so filling these combos
    // in cmb_administrar_Click does not start a reload.
    connect(imcmes, qOverload<int>(&QComboBox::activated), this, [this] { common::AtrapaEnVentana(this, [this] { imcmes_Click(); }); });
    connect(imcagno, qOverload<int>(&QComboBox::activated), this, [this] { common::AtrapaEnVentana(this, [this] { imcagno_Click(); }); });
    // The index counts rows below the headings, while the grid's own row numbers include them:
    // with one heading row, index row 0 is grid row 1.
    connect(mgcur, &QTableView::clicked, this,
            [this](const QModelIndex& i) { common::AtrapaEnVentana(this, [this, i] { mgcur_Click(i.row() + mgcur->fixedRows()); }); });
    connect(msfgcobra, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        common::AtrapaEnVentana(this, [this, i] { msfgcobra_DblClick(i.row() + msfgcobra->fixedRows()); });
    });
    connect(Command3[0], &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(0); }); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(1); }); });

    common::AtrapaEnVentana(this, [this] {
        platform::Connection& cn = common::mainConnection();
        common::LimitaCajas(QStringLiteral("cob_cartaformato"), {{Text3, "titulo"}, {Text4, "descripcion"}}, cn);
        MSFGcartas->setFormatString(QStringLiteral("Codigo|Titulo|Descripción|Condición Cuotas"));
        MSFGcartas->setRows(1);
        const int anchos[4] = {900, 3600, 4400, 2000};
        for (int c = 0; c < 4; ++c)
            MSFGcartas->setColWidth(c, anchos[c]);
        QFont negrita = MSFGcartas->horizontalHeader()->font();
        negrita.setBold(true);
        MSFGcartas->horizontalHeader()->setFont(negrita);
        CmbEdi->setEnabled(false);
        CmbBorrar->setEnabled(false);
        cmbImpForm->setEnabled(false);
        LlenaGrillaFormatos();
        LlenaCamposInsertar();
        LlenaInfoAdicional();
        // Zero lies outside 1 to 24, so this fills the combo and selects nothing.
        LlenaCondiciones(0);
        // The window opens wide enough for the four columns as the formats widened them: the
        // condition was out of sight.
        MSFGcartas->setMinimumWidth(std::max(MSFGcartas->minimumWidth(), MSFGcartas->widthShowingAllColumns()));
    });
}

// --- The formats ----------------------------------------------------------------------------------------

void Form_cartacob_def::LlenaGrillaFormatos()
{
    // Rereads the formats and sets the grid and its buttons to match. It runs at the start, on
    // leaving the editor, after a deletion and when generation finds a format changed.
    const std::vector<FilaFormatoCarta> filas = ListaFormatosCarta(common::mainConnection());
    if (filas.empty()) {
        Text1->show();
        Text1->raise();
        MSFGcartas->setRows(1);
        CmbEdi->setEnabled(false);
        CmbBorrar->setEnabled(false);
        return;
    }
    Text1->hide();
    CmbEdi->setEnabled(true);
    CmbBorrar->setEnabled(true);
    cmbImpForm->setEnabled(true);
    MSFGcartas->setRows(int(filas.size()) + 1);
    for (int k = 0; k < int(filas.size()); ++k) {
        const FilaFormatoCarta& f = filas[k];
        MSFGcartas->setTextMatrix(k + 1, 0, QString::number(f.nformato));
        MSFGcartas->setTextMatrix(k + 1, 1, f.titulo);
        MSFGcartas->setTextMatrix(k + 1, 2, f.descripcion);
        MSFGcartas->setTextMatrix(k + 1, 3, QString::number(f.condCuotas));
    }
    // The last format becomes the current row, the one that edit, delete and generate act on until
    // the user picks another.
    MSFGcartas->setRow(int(filas.size()));
}

void Form_cartacob_def::LlenaCamposInsertar()
{
    const std::vector<EtiquetaCarta> etiquetas = LeeEtiquetasCarta(common::mainConnection());
    for (QComboBox* c : IMClabel) {
        // Silences the combo while it is emptied and filled, since clear and addItem can change
        // the current index.
        const QSignalBlocker callado(c);
        c->clear();
        // The user sees the description; the label travels as item data and is what IMClabel_Click
        // inserts.
        for (const EtiquetaCarta& e : etiquetas)
            c->addItem(e.descripcion, e.label);
        c->setCurrentIndex(-1);
    }
}

void Form_cartacob_def::LlenaInfoAdicional()
{
    const QStringList textos = LeeExplicacionesCarta(common::mainConnection());
    for (int i = 0; i < 5; ++i)
        Label3[i]->setText(i < textos.size() ? textos[i] : QString());
}

void Form_cartacob_def::LlenaCondiciones(int condicion)
{
    // The 24 choices are built on the first call alone; later calls find the count right and at
    // most move the selection.
    if (IMCcuotas->count() != 24) {
        const QSignalBlocker callado(IMCcuotas);
        IMCcuotas->clear();
        for (int i = 1; i <= 24; ++i)
            IMCcuotas->addItem(QString::number(i));
        IMCcuotas->setCurrentIndex(-1);
    }
    // A condition of 3 selects index 2, whose text is 3. A value outside 1 to 24 leaves the
    // selection as it stands.
    if (condicion >= 1 && condicion <= 24)
        IMCcuotas->setCurrentIndex(condicion - 1);
}

void Form_cartacob_def::muestraEditor(bool editor)
{
    FrameLista->setVisible(!editor);
    FrameLista->setEnabled(!editor);
    FrameCarta->setVisible(editor);
    FrameCarta->setEnabled(editor);
}

void Form_cartacob_def::CmbNuevo_Click()
{
    muestraEditor(true);
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Text2->setText(QString::number(ProponeCodigoFormato(common::mainConnection())));
    // An empty cargado_ tells GrabaFormatoCarta that no stored format was loaded into the editor.
    cargado_.reset();
    Text3->setFocus();
}

void Form_cartacob_def::CmbEdi_Click()
{
    const int fila = MSFGcartas->row();
    // Row 0 is the heading, so there is no format to edit. CmbBorrar_Click and cmbImpForm_Click
    // make the same test.
    if (fila < 1)
        return;
    muestraEditor(true);
    CargaFormato(MSFGcartas->textMatrix(fila, 0).toInt());
}

// Puts the stored format into the editor's boxes and keeps it in cargado_, for Command2_Click to
// pass on when the editor is saved.
void Form_cartacob_def::CargaFormato(int codigo)
{
    const std::optional<FormatoGuardado> f = CargaFormatoCarta(codigo, common::mainConnection());
    if (!f) {
        cargado_.reset();
        return;
    }
    Text2->setText(QString::number(f->fila.nformato));
    Text3->setText(f->fila.titulo);
    Text4->setText(f->fila.descripcion);
    LlenaCondiciones(f->fila.condCuotas);
    for (int i = 0; i < 5; ++i)
        if (f->parrafos[i])
            TxDes[i]->setPlainText(*f->parrafos[i]);
    // The snapshot pairs the stored format with what the boxes read back, so it must follow the
    // filling above; taken earlier, it would hold the previous contents of the boxes.
    cargado_ = CargaEditorFormato{*f, leeEditor()};
}

EdicionFormato Form_cartacob_def::leeEditor() const
{
    // Collects the boxes as text, with no check here. The condition is the combo's text, empty
    // while nothing is selected, and Command2_Click hands the whole to GrabaFormatoCarta.
    EdicionFormato e;
    e.codigo = Text2->text();
    e.titulo = Text3->text();
    e.descripcion = Text4->text();
    e.condicion = IMCcuotas->currentText();
    for (int i = 0; i < 5; ++i)
        e.parrafos[i] = TxDes[i]->toPlainText();
    return e;
}

void Form_cartacob_def::IMClabel_Click(int indice)
{
    QComboBox* c = IMClabel[indice];
    if (c->currentIndex() < 0)
        return;
    QPlainTextEdit* caja = TxDes[indice];
    // The field goes at the end of the text, wherever the cursor was: after "Debe " a label X
    // gives "Debe [X]". Setting the text again puts the cursor at the start, hence the move that
    // follows.
    caja->setPlainText(caja->toPlainText() + u'[' + c->currentData().toString() + u']');
    caja->moveCursor(QTextCursor::End);
}

void Form_cartacob_def::Command2_Click()
{
    const ResultadoFormato r = GrabaFormatoCarta(leeEditor(), cargado_, common::mainConnection());
    if (r.grabado) {
        // The saved state replaces the loaded one, so a second press starts from this save and not
        // from the first load.
        cargado_ = r.cargado;
        Text2->setText(QString::number(r.nformato));
    }
    // The messages come before the focus moves, so the user has answered them when the cursor
    // lands in the control the result names.
    for (const platform::MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
    if (QWidget* foco = findChild<QWidget*>(r.control))
        foco->setFocus();
}

void Form_cartacob_def::Command1_Click()
{
    muestraEditor(false);
    // An earlier save in the same visit may have changed the list, so it is reread even on
    // cancelling.
    LlenaGrillaFormatos();
}

void Form_cartacob_def::CmbBorrar_Click()
{
    const int fila = MSFGcartas->row();
    if (fila < 1)
        return;
    const int codigo = MSFGcartas->textMatrix(fila, 0).toInt();
    // Only Ok deletes; any other answer leaves the formats alone and falls through to marking the
    // row.
    if (platform::dialogs().message({QStringLiteral("¿ Desea Realmente Eliminar el Formato Nº%1 de la Carta de Cobranza ?").arg(codigo),
                                     QStringLiteral("Eliminación Formato"), Icon::None, Buttons::OkCancel}) == Answer::Ok) {
        const ResultadoEliminaFormato r = EliminaFormatoCobranza(codigo, common::mainConnection());
        platform::dialogs().message(r.mensaje);
        // The grid is refilled only when the format has gone; the refill makes the last remaining
        // format current, and that is the row marked below.
        if (r.eliminado)
            LlenaGrillaFormatos();
    }
    cartacobMarcaFila(*MSFGcartas);
}

void Form_cartacob_def::cmbImpForm_Click()
{
    const int fila = MSFGcartas->row();
    if (fila < 1)
        return;
    const int codigo = MSFGcartas->textMatrix(fila, 0).toInt();
    LanzaInformeCobranza(QStringLiteral("reporteformato.rpt"), QStringLiteral("Formato de Carta de Cobranza %1").arg(codigo),
                         {{QStringLiteral("{cob_cartaformato.nformato}"), {codigo}}});
}

// --- Generation ---------------------------------------------------------------------------------------

bool Form_cartacob_def::RevisaFecha()
{
    // Returns false once the window is due to close. A call that arrives while another is still
    // running, as when a message box closes and the window becomes active again, returns at once
    // and does not ask twice.
    if (cerrada_ || revisando_)
        return !cerrada_;
    revisando_ = true;
    bool bien = true;
    // A database error is reported but leaves bien true, so a date that could not be checked does
    // not close the window.
    try {
        bien = FechaEstacionCoincide(common::mainConnection());
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_cartacob_def.Form_Activate"));
    }
    if (!bien) {
        platform::msgBox(QStringLiteral("Tiene que cambiar la fecha por una actual, verifique su fecha en el computador"),
                         Icon::Critical, QStringLiteral("Error de fechas"));
        cerrada_ = true;
        // Closing waits for the event loop, because this can run inside changeEvent and the window
        // should not close under its own handler. cerrada_ is set first and stops further checks
        // meanwhile.
        QTimer::singleShot(0, this, [this] { common::CierraVentana(this); });
    }
    revisando_ = false;
    return bien;
}

void Form_cartacob_def::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well as on gaining it; the second test keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RevisaFecha();
}

// Generates the letters of the format in the current row. With a lote the outcome of that format
// is added to it as one paragraph; with null it is shown in a box. The result is true only when
// the run came back marked neither as repeated nor as having found the format changed.
bool Form_cartacob_def::generaFila(QStringList* lote)
{
    const int fila = MSFGcartas->row();
    if (fila < 1 || MSFGcartas->rows() < 2) {
        platform::msgBox(QStringLiteral("No hay formatos definidos: cree un formato antes de generar cartas."), Icon::Information,
                         QStringLiteral("Cartas de Cobranza"));
        return false;
    }
    platform::Connection& cn = common::mainConnection();
    // Both numbers are read back from the grid's text, code in column 0 and condition in column 3,
    // so this depends on the column order LlenaGrillaFormatos uses.
    const PedidoCartas pedido{MSFGcartas->textMatrix(fila, 0).toInt(), MSFGcartas->textMatrix(fila, 3).toInt()};
    const QString formato =
        QStringLiteral("Formato %1 «%2»: ").arg(pedido.nformato).arg(MSFGcartas->textMatrix(fila, 1).trimmed());
    const int agno = common::loginState().AnnoActual.toInt();
    // The test goes by condition, year and date and not by format number. If there are letters
    // already, nothing is generated: a batch notes it and goes on, and a single run asks, but both
    // answers end in false.
    if (HayCartasDelMes(pedido.condicion, agno, common::Reloj::Hoy(cn), cn)) {
        if (lote) {
            *lote << formato + QStringLiteral("ya hay cartas de esta condición en el mes; no se generan de nuevo.");
            return false;
        }
        if (platform::dialogs().message({QStringLiteral("   Existen Carta ya creadas en este Mes para la condición actual\n"
                                                        "¿ Desea Crea Nuevamente estas Cartas ?"),
                                         QStringLiteral("Monitor de Verificacion"), Icon::None, Buttons::YesNo}) == Answer::Yes)
            platform::msgBox(QStringLiteral("No esta permitida tal accion"));
        return false;
    }
    framebarra->setTitle(QStringLiteral("Generación de Cartas"));
    framebarra->show();
    // The bar stands halfway, 1 of 2, while the selection is made and its size is still unknown.
    // It is then rescaled: 40 guardians give a range of 0 to 41.
    probar_gencarta->setRange(0, 2);
    probar_gencarta->setValue(1);
    // Paints at once, since the work below runs in this same call and an ordinary update would
    // wait for the event loop.
    framebarra->repaint();
    // Hides the bar when the function ends, by a return or by an exception on its way to
    // AtrapaEnVentana.
    struct Oculta {
        QGroupBox* marco;
        ~Oculta() { marco->hide(); }
    } oculta{framebarra};
    const SeleccionCartas s = SeleccionaCartas(pedido, cn);
    probar_gencarta->setRange(0, int(s.apoderados.size()) + 1);
    const ResultadoCartas r = GeneraCartas(s, cn);
    probar_gencarta->setValue(probar_gencarta->maximum());
    const platform::MessageRequest mensaje = MensajeCartas(r, pedido.condicion);
    if (lote)
        *lote << formato + mensaje.text;
    else
        platform::dialogs().message(mensaje);
    // The grid still shows the format as it was before the change, and the next run would read its
    // condition from there.
    if (r.formatoCambiado)
        LlenaGrillaFormatos();
    return !r.repetida && !r.formatoCambiado;
}

void Form_cartacob_def::cmb_generar_Click()
{
    generaFila();
}

void Form_cartacob_def::Command6_Click()
{
    if (platform::dialogs().message({QStringLiteral("Desea Crear Todas las cartas para este mes"), QStringLiteral("Cartas de Cobranza"),
                                     Icon::None, Buttons::YesNo}) != Answer::Yes)
        return;
    // One report at the end, a paragraph a format, rather than a box each.
    QStringList lote;
    for (int fila = 1; fila < MSFGcartas->rows(); ++fila) {
        // generaFila takes no row number and works on the current row, so it must be set before
        // each call.
        MSFGcartas->setRow(fila);
        cartacobMarcaFila(*MSFGcartas);
        generaFila(&lote);
    }
    // With no formats the loop does not run, the list stays empty and no box appears.
    if (!lote.isEmpty())
        platform::dialogs().message(
            {lote.join(QStringLiteral("\n\n")), QStringLiteral("Cartas de Cobranza"), Icon::Information});
}

// --- The printed letters ------------------------------------------------------------------------------

void Form_cartacob_def::cmb_administrar_Click()
{
    platform::Connection& cn = common::mainConnection();
    if (CuentaCartasCobranza(cn) == 0) {
        platform::msgBox(QStringLiteral("No hay Cartas definidas"), Icon::Information, QStringLiteral("Monitor de Cartas"));
        return;
    }
    FrameLista->setEnabled(false);
    FrameLista->hide();
    FrameFilro->show();
    FrameFilro->setEnabled(true);
    const QDate hoy = common::Reloj::Hoy(cn);
    // The filter must be set before the grids are filled, since both read mes_ and agno_. Courses
    // go before letters because LlenaGrillaCursos sets the ensenanza_ by which the letters are
    // then selected.
    mes_ = QString::number(hoy.month());
    agno_ = QString::number(hoy.year());
    LlenaGrillaCursos();
    LlenaGrillaCartas();
    LlenaImageCombo(*imcmes, MesesConCartas(hoy.year(), cn));
    LlenaImageCombo(*imcagno, AgnosConCartas(cn));
    // The letters' list shows every column: the window grows to it, once it has laid the frame out.
    QMetaObject::invokeMethod(this, [this] { common::CreceDentroDelArea(this); }, Qt::QueuedConnection);
}

void Form_cartacob_def::LlenaGrillaCursos()
{
    mgcur->setFormatString(QStringLiteral("Codens|Enseñanza|Curso|Mes|Año"));
    mgcur->setRows(1);
    // Width 0 hides the code in column 0, which mgcur_Click still reads from there.
    const int anchos[5] = {0, 1500, 800, 600, 750};
    for (int c = 0; c < 5; ++c)
        mgcur->setColWidth(c, anchos[c]);
    mgcur->setMinimumWidth(mgcur->widthShowingAllColumns());
    const std::vector<FilaCursoCartas> filas = CursosConCartas(mes_.toInt(), agno_.toInt(), common::mainConnection());
    if (filas.empty())
        return;
    mgcur->setRows(int(filas.size()) + 1);
    for (int k = 0; k < int(filas.size()); ++k) {
        mgcur->setTextMatrix(k + 1, 0, filas[k].codEns);
        mgcur->setTextMatrix(k + 1, 1, filas[k].ensenanza);
        mgcur->setTextMatrix(k + 1, 2, filas[k].curso);
        mgcur->setTextMatrix(k + 1, 3, QString::number(filas[k].mes));
        mgcur->setTextMatrix(k + 1, 4, QString::number(filas[k].agno));
    }
    // The first course's code becomes the filter for the letters. NODEF stands for none and is
    // turned into an empty string, as in mgcur_Click.
    ensenanza_ = filas[0].codEns == QLatin1String("NODEF") ? QString() : filas[0].codEns;
}

void Form_cartacob_def::LlenaGrillaCartas()
{
    // folios_ is rebuilt with the rows and in the same order, so that printing takes exactly the
    // letters on screen.
    folios_.clear();
    msfgcobra->setFormatString(QStringLiteral("Folio|Formato|Rut Deudor|Apellidos Nombre|Deuda|A la fecha"));
    msfgcobra->setRows(1);
    const int anchos[6] = {700, 850, 1450, 3400, 1100, 1300};
    for (int c = 0; c < 6; ++c)
        msfgcobra->setColWidth(c, anchos[c]);
    msfgcobra->setMinimumWidth(msfgcobra->widthShowingAllColumns());
    const std::vector<FilaCartaLista> filas =
        CartasDelCurso(mes_.toInt(), agno_.toInt(), ensenanza_, gradoLetra_, common::mainConnection());
    msfgcobra->setRows(int(filas.size()) + 1);
    for (int k = 0; k < int(filas.size()); ++k) {
        const FilaCartaLista& c = filas[k];
        msfgcobra->setTextMatrix(k + 1, 0, QString::number(c.folio));
        msfgcobra->setTextMatrix(k + 1, 1, QString::number(c.nformato));
        msfgcobra->setTextMatrix(k + 1, 2, c.rut);
        msfgcobra->setTextMatrix(k + 1, 3, c.nombre);
        msfgcobra->setTextMatrix(k + 1, 4, common::Pesos(c.deuda).textoMiles());
        msfgcobra->setTextMatrix(k + 1, 5, c.fecha);
        folios_.push_back(c.folio);
    }
}

void Form_cartacob_def::imcmes_Click()
{
    mes_ = imcmes->currentText();
    // The courses come first: they set ensenanza_ for the new month, and the letters are read with
    // it.
    LlenaGrillaCursos();
    LlenaGrillaCartas();
}

void Form_cartacob_def::imcagno_Click()
{
    agno_ = imcagno->currentText();
    LlenaGrillaCartas();
    LlenaGrillaCursos();
}

void Form_cartacob_def::mgcur_Click(int fila)
{
    if (fila < 1 || fila >= mgcur->rows())
        return;
    const QString ens = mgcur->textMatrix(fila, 0).trimmed();
    ensenanza_ = ens == QLatin1String("NODEF") ? QString() : ens;
    const QString curso = mgcur->textMatrix(fila, 2).trimmed();
    // The grade and the letter are the first and last characters, so "1º A" gives "1A". A course
    // of just "º" gives the same character twice, which the next test turns into no filter.
    gradoLetra_ = curso.isEmpty() ? QString() : QString(curso.front()) + curso.back();
    if (gradoLetra_ == QStringLiteral("ºº"))
        gradoLetra_.clear();
    LlenaGrillaCartas();
    mgcur->setRow(fila);
    cartacobMarcaFila(*mgcur);
}

void Form_cartacob_def::msfgcobra_DblClick(int fila)
{
    if (fila < 1 || fila >= msfgcobra->rows() || msfgcobra->textMatrix(fila, 0).trimmed().isEmpty())
        return;
    common::LimpiaFormulas(common::CrystalReport(), 30);
    // One folio and destination 0, the value the preview button also passes, so a double click
    // opens that letter the way the preview does. If no request comes back, nothing is launched.
    if (const auto p = InformeCartas({msfgcobra->textMatrix(fila, 0).trimmed().toLongLong()}, 0, common::mainConnection()))
        cartacobLanzaCartas(*p);
    msfgcobra->setRow(fila);
    cartacobMarcaFila(*msfgcobra);
}

// Sends the listed letters to the report: indice is the button's, 0 for the preview and 1 for
// printing. Only printing is followed by a notice with the number of letters sent.
void Form_cartacob_def::Command3_Click(int indice)
{
    // An empty list prints nothing (never every letter ever written), and says so.
    const auto p = InformeCartas(folios_, indice == 1 ? 1 : 0, common::mainConnection());
    if (!p) {
        platform::msgBox(QStringLiteral("No hay cartas en la lista: elija un curso en la lista de cursos."), Icon::Information,
                         QStringLiteral("Administrador de Cartas Impresas"));
        return;
    }
    cartacobLanzaCartas(*p);
    if (indice == 1)
        common::AvisaEnviadoAImpresora(common::CrystalReport(),
                                       folios_.size() == 1 ? QStringLiteral("Se envió 1 carta")
                                                           : QStringLiteral("Se enviaron %1 cartas").arg(folios_.size()),
                                       QStringLiteral("Administrador de Cartas Impresas"));
}

// --- Statistics ---------------------------------------------------------------------------------------

void Form_cartacob_def::Command4_Click()
{
    platform::Connection& cn = common::mainConnection();
    // The dates are compared again at the click, since RevisaFecha runs only when the window
    // becomes active.
    if (!FechaEstacionCoincide(cn)) {
        platform::msgBox(QStringLiteral("La Fecha de la Estación de Trabajo no coincide con la del servidor"), Icon::Critical,
                         QStringLiteral("Monitor de Fechas"));
        return;
    }
    if (platform::dialogs().message(PreguntaRecalculo()) != Answer::Yes)
        return;
    framebarra->setTitle(QStringLiteral("CALCULANDO"));
    framebarra->show();
    probar_gencarta->setRange(0, 1);
    probar_gencarta->setValue(0);
    framebarra->repaint();
    // Puts a title back and hides the frame however the function ends, so a failed calculation
    // does not leave CALCULANDO on the screen.
    struct Oculta {
        QGroupBox* marco;
        ~Oculta()
        {
            marco->setTitle(QStringLiteral("Generando Cartas"));
            marco->hide();
        }
    } oculta{framebarra};
    RecalculaEstadisticasDeuda(cn);
    probar_gencarta->setValue(1);
}

void Form_cartacob_def::Command5_Click()
{
    common::openWindow(QStringLiteral("Form_Est_deuda"));
}

}  // namespace kalmeo::finance
